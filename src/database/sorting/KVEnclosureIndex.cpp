/*
 * Answers, for one place in a list, which later place is the first whose box encloses it. The
 * constructor fits a square over the finite boxes, halves it level by level and files each place
 * in the cells its box touches; boxes with non-finite coordinates go to a separate list. A query
 * looks at one cell per used level and at that list, and keeps the smallest match. Both vectors
 * are held by reference, so they must outlive the index and stay unchanged.
 */
#include "database/sorting/KVEnclosureIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KV::db {

namespace {

bool IsFinite(const SortItem& item) {
  return std::isfinite(item.umin) && std::isfinite(item.umax) && std::isfinite(item.vmin) &&
         std::isfinite(item.vmax);
}

}  // namespace

EnclosureIndex::EnclosureIndex(const std::vector<SortItem>& items,
                               const std::vector<int32_t>& list)
    : items_(items), list_(list) {
  double u1 = 0.0;
  double v1 = 0.0;
  bool first = true;
  for (const int32_t place : list) {
    const SortItem& item = items[place];
    if (!IsFinite(item)) continue;
    if (first) {
      u0_ = item.umin;
      v0_ = item.vmin;
      u1 = item.umax;
      v1 = item.vmax;
      first = false;
    }
    u0_ = std::min(u0_, item.umin);
    v0_ = std::min(v0_, item.vmin);
    u1 = std::max(u1, item.umax);
    v1 = std::max(v1, item.vmax);
  }
  side_ = std::max(u1 - u0_, v1 - v0_);
  // The side is 0 when no box is finite or all are the same point, and it can overflow to
  // infinity; the largest double keeps the divisor in CellOf finite and above zero.
  if (!(side_ > 0.0) || !std::isfinite(side_)) side_ = std::numeric_limits<double>::max();

  // Places are filed in increasing k, which leaves each cell and loose_ ascending; FirstEncloser
  // relies on that to stop early.
  for (int32_t k = 0; k < static_cast<int32_t>(list.size()); ++k) {
    const SortItem& item = items[list[k]];
    if (!IsFinite(item)) {
      loose_.push_back(k);
      continue;
    }
    const int32_t level = LevelOf(item);
    levelMask_ |= 1u << level;
    const int64_t u1Cell = CellOf(item.umax, u0_, level);
    const int64_t v1Cell = CellOf(item.vmax, v0_, level);
    for (int64_t cu = CellOf(item.umin, u0_, level); cu <= u1Cell; ++cu) {
      for (int64_t cv = CellOf(item.vmin, v0_, level); cv <= v1Cell; ++cv) {
        cells_[Key(level, cu, cv)].push_back(k);
      }
    }
  }
}

// The finest level whose cells are at least as large as the box both ways.
int32_t EnclosureIndex::LevelOf(const SortItem& item) const {
  const double extent = std::max(item.UExtent(), item.VExtent());
  if (!(extent > 0.0)) return kFinestLevel;
  // For a side of 100 and an extent of 30, log2(3.33) is 1.7, so level 1 with cells of 50; level 2
  // would give 25, too small. The loop corrects a level that rounding made too fine.
  int32_t level = static_cast<int32_t>(
      std::clamp(std::floor(std::log2(side_ / extent)), 0.0, static_cast<double>(kFinestLevel)));
  while (level > 0 && std::ldexp(side_, -level) < extent) --level;
  return level;
}

// Monotonic in value, so a box that covers a point is kept in the point's cell.
int64_t EnclosureIndex::CellOf(double value, double origin, int32_t level) const {
  const double cell = std::floor((value - origin) / std::ldexp(side_, -level));
  const double last = std::ldexp(1.0, level) - 1.0;
  return static_cast<int64_t>(std::clamp(cell, 0.0, last));
}

uint64_t EnclosureIndex::Key(int32_t level, int64_t cu, int64_t cv) {
  // Levels reach 20 and cell numbers stay below 2^20, so the three fields cannot overlap.
  return (static_cast<uint64_t>(level) << 58) | (static_cast<uint64_t>(cu) << 29) |
         static_cast<uint64_t>(cv);
}

bool EnclosureIndex::EnclosesAt(int32_t k, int32_t at) const {
  return items_[list_[k]].Encloses(items_[list_[at]]);
}

int32_t EnclosureIndex::FirstEncloser(int32_t at) const {
  int32_t best = std::numeric_limits<int32_t>::max();
  for (const int32_t k : loose_) {
    if (k >= best) break;
    if (k > at && EnclosesAt(k, at)) best = k;
  }
  const SortItem& item = items_[list_[at]];
  if (IsFinite(item)) {
    // Every box that encloses the item covers its lower corner.
    for (int32_t level = 0; level <= kFinestLevel; ++level) {
      if ((levelMask_ & (1u << level)) == 0) continue;
      const auto cell =
          cells_.find(Key(level, CellOf(item.umin, u0_, level), CellOf(item.vmin, v0_, level)));
      if (cell == cells_.end()) continue;
      const std::vector<int32_t>& places = cell->second;
      // The search starts just after at, and the first hit is the lowest in the cell; places from
      // best on cannot improve the answer.
      for (auto it = std::upper_bound(places.begin(), places.end(), at);
           it != places.end() && *it < best; ++it) {
        if (EnclosesAt(*it, at)) {
          best = *it;
          break;
        }
      }
    }
  }
  return best == std::numeric_limits<int32_t>::max() ? -1 : best;
}

}  // namespace KV::db
