#include "database/sorting/CKVSortEntityPath.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbCurve.h"
#include "database/entity/IKVDbEntity.h"
#include "database/sorting/KVEnclosureIndex.h"
#include "foundation/process/IKVProcess.h"
#include "foundation/resources/KVResourceManager.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"

using KV::db::SortItem;

namespace {

// The computed block length: extents closer than the step count as one, a
// largest extent within the frame tolerance of the whole u range is a frame,
// and the chosen extent grows by the factor.
constexpr double kExtentStep = 0.01;
constexpr double kFrameTolerance = 0.1;
constexpr double kBlockGrowth = 1.1;
// An item wider than the block length minus this joins the band its centre lies in.
constexpr double kWideMargin = 0.1;
// Row height: the factor times the largest v extent of the band, plus the margin.
constexpr double kRowGrowth = 1.2;
constexpr double kRowMargin = 0.1;

// Ascending, with values that are not numbers last, so every sort is well defined.
bool Less(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// The progress window of one sort, refreshed before each pass.
class Progress {
 public:
  Progress() {
    window_.Create();
    window_.CenterWindow();
    window_.ShowWindow(true);
    window_.SetMessage(
        KV::GetResourceManager().GetResourceString(CKVSortEntityPath::kProgressMessageId));
  }
  void Refresh() { window_.FreshDisplay(true); }

 private:
  IKVProcess window_;
};

// The reference point of an entity: its box centre, or for a curve the
// point at its import-point parameter (the origin when there is none).
KVGePoint ReferencePoint(IKVDbEntity* entity, const KVGePoint& centre) {
  if (entity->GetType() != IKVDbEntity::KVDBCURVE) return centre;
  auto* curve = dynamic_cast<IKVDbCurve*>(entity);
  IKVGeCurve* geometry = curve != nullptr ? curve->GetGeCurve() : nullptr;
  KVGePoint point;
  if (geometry == nullptr || !geometry->GetPointByParam(curve->GetImportPointParam(), point)) {
    return KVGePoint();
  }
  return point;
}

}  // namespace

template <class ItemLess>
void CKVSortEntityPath::SortList(size_t first, size_t last, ItemLess less) {
  std::stable_sort(list_.begin() + static_cast<long>(first), list_.begin() + static_cast<long>(last),
                   [&](int32_t a, int32_t b) { return less(items_[a], items_[b]); });
}

// Entries that are null or have no box take the last positions, in input order.
void CKVSortEntityPath::SortEntityData(const std::vector<IKVDbEntity*>& entities,
                                       std::vector<long>& order) {
  if (entities.empty()) return;
  Progress progress;
  progress.Refresh();
  MakeItems(entities);
  FindEnclosures();
  progress.Refresh();
  if (!items_.empty()) {
    if (blockLength_ == 0.0) ComputeBlockLength();
    AssignBands();
    AssignRows();
  }
  progress.Refresh();
  ChainCells();
  progress.Refresh();
  AssignKeys();
  if (innerFirst_) PutInnerFirst();

  order.assign(entities.size(), 0);
  std::vector<bool> placed(entities.size(), false);
  long position = 0;
  for (const int32_t place : list_) {
    order[static_cast<size_t>(items_[place].index)] = position++;
    placed[static_cast<size_t>(items_[place].index)] = true;
  }
  for (size_t k = 0; k < entities.size(); ++k) {
    if (!placed[k]) order[k] = position++;
  }
  items_.clear();
  list_.clear();
  bands_ = 0;
}

void CKVSortEntityPath::MakeItems(const std::vector<IKVDbEntity*>& entities) {
  items_.clear();
  items_.reserve(entities.size());
  for (size_t k = 0; k < entities.size(); ++k) {
    IKVDbEntity* entity = entities[k];
    if (entity == nullptr) continue;
    const KV::db::Owned<IKVBound> box(entity->GetBound());
    if (!box) continue;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    box->Get(xmin, xmax, ymin, ymax);
    const KVGePoint ref = ReferencePoint(entity, box->GetCenter());
    SortItem item;
    item.index = static_cast<int32_t>(k);
    if (xyFirst_ == 0) {
      item.umin = xmin, item.umax = xmax, item.vmin = ymin, item.vmax = ymax;
      item.refU = ref.x, item.refV = ref.y;
    } else {
      item.umin = ymin, item.umax = ymax, item.vmin = xmin, item.vmax = xmax;
      item.refU = ref.y, item.refV = ref.x;
    }
    item.area = item.UExtent() * item.VExtent();
    items_.push_back(std::move(item));
  }
  list_.resize(items_.size());
  std::iota(list_.begin(), list_.end(), 0);
}

// Every item's parent is the first item after it in area order whose box
// encloses its box (identical boxes: the later one encloses the earlier).
void CKVSortEntityPath::FindEnclosures() {
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) { return Less(a.area, b.area); });
  const KV::db::EnclosureIndex index(items_, list_);
  for (int32_t k = 0; k + 1 < static_cast<int32_t>(list_.size()); ++k) {
    const int32_t parent = index.FirstEncloser(k);
    if (parent >= 0) items_[list_[parent]].children.push_back(list_[k]);
  }
}

void CKVSortEntityPath::ComputeBlockLength() {
  std::vector<double> extents;
  extents.reserve(items_.size());
  double umin = items_.front().umin;
  double umax = items_.front().umax;
  for (const SortItem& item : items_) {
    extents.push_back(item.UExtent());
    umin = std::min(umin, item.umin);
    umax = std::max(umax, item.umax);
  }
  std::stable_sort(extents.begin(), extents.end(), [](double a, double b) { return Less(b, a); });
  std::vector<double> kept{extents.front()};
  for (size_t k = 1; k < extents.size(); ++k) {
    if (!(std::fabs(extents[k] - extents[k - 1]) < kExtentStep)) kept.push_back(extents[k]);
  }
  double chosen = kept.front();
  // A frame around the whole drawing does not set the band width.
  if (kept.size() >= 2 && std::fabs(kept.front() - (umax - umin)) < kFrameTolerance) {
    chosen = kept[1];
  }
  blockLength_ = chosen * kBlockGrowth;
}

void CKVSortEntityPath::AssignBands() {
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) { return Less(a.umin, b.umin); });
  int32_t band = 0;
  size_t firstFree = 0;
  for (;;) {
    while (firstFree < list_.size() && items_[list_[firstFree]].band >= 0) ++firstFree;
    if (firstFree == list_.size()) break;
    SortItem& first = items_[list_[firstFree]];
    first.band = band;
    const double limit = first.umin + blockLength_;
    for (size_t k = firstFree + 1; k < list_.size(); ++k) {
      SortItem& item = items_[list_[k]];
      // Sorted by u min: no later item reaches back below the limit.
      if (item.umin > limit) break;
      if (item.band >= 0) continue;
      const bool wide = item.UExtent() > blockLength_ - kWideMargin &&
                        (item.umin + item.umax) / 2.0 < limit;
      if (item.umax <= limit || wide) item.band = band;
    }
    ++band;
  }
  bands_ = band;
}

void CKVSortEntityPath::AssignRows() {
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) { return a.band < b.band; });
  for (size_t begin = 0; begin < list_.size();) {
    size_t end = begin;
    double height = 0.0;
    while (end < list_.size() && items_[list_[end]].band == items_[list_[begin]].band) {
      height = std::max(height, items_[list_[end]].VExtent());
      ++end;
    }
    height *= kRowGrowth;
    SortList(begin, end, [](const SortItem& a, const SortItem& b) { return Less(a.vmin, b.vmin); });
    int32_t row = 0;
    for (size_t firstFree = begin;;) {
      while (firstFree < end && items_[list_[firstFree]].row >= 0) ++firstFree;
      if (firstFree == end) break;
      SortItem& first = items_[list_[firstFree]];
      first.row = row;
      const double limit = first.vmin + height + kRowMargin;
      for (size_t k = firstFree + 1; k < end; ++k) {
        SortItem& item = items_[list_[k]];
        if (item.vmin > limit) break;
        if (item.row < 0 && item.vmax <= limit) item.row = row;
      }
      ++row;
    }
    begin = end;
  }
}

void CKVSortEntityPath::ChainCells() {
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) {
    return a.band != b.band ? a.band < b.band : a.row < b.row;
  });
  for (size_t begin = 0; begin < list_.size();) {
    const SortItem& head = items_[list_[begin]];
    size_t end = begin + 1;
    while (end < list_.size() && items_[list_[end]].band == head.band &&
           items_[list_[end]].row == head.row) {
      ++end;
    }
    ChainCell(begin, end);
    begin = end;
  }
}

// Nearest-neighbour chain from the start corner of the cell's box. Every
// item is chained, however far its reference point lies.
void CKVSortEntityPath::ChainCell(size_t first, size_t last) {
  if (last - first == 1) {
    items_[list_[first]].cell = 0;
    return;
  }
  const SortItem& head = items_[list_[first]];
  double umin = head.umin, umax = head.umax, vmin = head.vmin, vmax = head.vmax;
  for (size_t k = first; k < last; ++k) {
    const SortItem& item = items_[list_[k]];
    umin = std::min(umin, item.umin);
    umax = std::max(umax, item.umax);
    vmin = std::min(vmin, item.vmin);
    vmax = std::max(vmax, item.vmax);
  }
  const int32_t b = head.band + 1;
  const int32_t t = bands_ % 2 == 1 ? b : b + 1;
  double u = umin;
  bool low = true;
  switch (startPos_) {
    case 0:
      low = b % 2 == 1 || !serpentine_;
      break;
    case 1:
      low = b % 2 == 0 && serpentine_;
      break;
    case 2:
      u = umax;
      low = t % 2 == 1 || !serpentine_;
      break;
    default:
      u = umax;
      low = t % 2 == 0 && serpentine_;
      break;
  }
  double v = low ? vmin : vmax;
  for (int32_t order = 0; order < static_cast<int32_t>(last - first); ++order) {
    SortItem* best = nullptr;
    double bestDistance = 0.0;
    for (size_t k = first; k < last; ++k) {
      SortItem& item = items_[list_[k]];
      if (item.cell >= 0) continue;
      const double du = item.refU - u;
      const double dv = item.refV - v;
      const double distance = du * du + dv * dv;
      if (best == nullptr || distance < bestDistance) {
        best = &item;
        bestDistance = distance;
      }
    }
    best->cell = order;
    u = best->refU;
    v = best->refV;
  }
}

// The key of the packed form 1000 band + row + 0.001 cell, as a tuple, so
// that any number of bands, rows and cells keeps its order.
void CKVSortEntityPath::AssignKeys() {
  const bool shifted = FromHighU() && bands_ % 2 == 0;
  for (SortItem& item : items_) {
    int64_t b = item.band + 1;
    int64_t r = item.row + 1;
    int64_t c = item.cell + 1;
    if (shifted) ++b, ++r, ++c;
    const bool odd = b % 2 == 1;
    bool rising = true;
    switch (startPos_) {
      case 0:
      case 2:
        rising = !serpentine_ || odd;
        break;
      default:
        rising = serpentine_ && !odd;
        break;
    }
    item.bandKey = FromHighU() ? -b : b;
    item.rowKey = rising ? r : -r;
    item.cellKey = c;
  }
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) {
    if (a.bandKey != b.bandKey) return a.bandKey < b.bandKey;
    if (a.rowKey != b.rowKey) return a.rowKey < b.rowKey;
    return a.cellKey < b.cellKey;
  });
}

// Every item follows its children, depth first, in their sorted order.
void CKVSortEntityPath::PutInnerFirst() {
  std::vector<int32_t> position(items_.size());
  for (size_t k = 0; k < list_.size(); ++k) position[static_cast<size_t>(list_[k])] = static_cast<int32_t>(k);
  for (SortItem& item : items_) {
    std::sort(item.children.begin(), item.children.end(),
              [&](int32_t a, int32_t b) { return position[a] < position[b]; });
    item.number = -1;
  }
  int32_t counter = 0;
  // (item, next child) pairs; the enclosure tree can be as deep as the list is long.
  std::vector<std::pair<int32_t, size_t>> stack;
  for (const int32_t place : list_) {
    if (items_[place].number >= 0) continue;
    stack.emplace_back(place, 0);
    while (!stack.empty()) {
      auto& [current, next] = stack.back();
      const std::vector<int32_t>& children = items_[current].children;
      if (next < children.size()) {
        const int32_t child = children[next++];
        if (items_[child].number < 0) stack.emplace_back(child, 0);
        continue;
      }
      items_[current].number = counter++;
      stack.pop_back();
    }
  }
  SortList(0, list_.size(), [](const SortItem& a, const SortItem& b) { return a.number < b.number; });
}
