#include "polygon/stages/KVOverlayBoxIndex.h"

#include <algorithm>
#include <cmath>

namespace KV {

namespace {

// Level L splits the extent into 2^L cells per axis.
constexpr int kMaxLevel = 16;
constexpr uint64_t kNoKey = ~uint64_t{0};

double Cells(int level) { return static_cast<double>(uint64_t{1} << level); }

// The finest level whose cells are no narrower than the box along one axis
// (monotone: a larger box never has a finer level).
int LevelOf(double size, double extent) {
  int level = 0;
  while (level < kMaxLevel && size * Cells(level + 1) <= extent) ++level;
  return level;
}

uint64_t Key(int levelX, int levelY, int32_t col, int32_t row) {
  return (static_cast<uint64_t>(levelX * (kMaxLevel + 1) + levelY) << 40) | (static_cast<uint64_t>(col) << 20) |
         static_cast<uint64_t>(row);
}

// Cell of a coordinate along one axis; monotone in the coordinate, so a box
// holding a point has the point's cell among its own.
int32_t Cell(double v, double origin, double extent, int level) {
  if (!(extent > 0)) return 0;
  const double cells = Cells(level);
  const double q = (v - origin) / extent * cells;
  if (!(q > 0)) return 0;
  if (q >= cells - 1) return static_cast<int32_t>(cells) - 1;
  return static_cast<int32_t>(q);
}

size_t Slot(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask; }

}  // namespace

KVOverlayBoxIndex::KVOverlayBoxIndex(const std::vector<KVOverlayBox>& boxes) {
  if (boxes.empty()) return;
  double maxX = boxes[0].maxX, maxY = boxes[0].maxY;
  minX_ = boxes[0].minX;
  minY_ = boxes[0].minY;
  for (const auto& b : boxes) {
    minX_ = std::min(minX_, b.minX);
    minY_ = std::min(minY_, b.minY);
    maxX = std::max(maxX, b.maxX);
    maxY = std::max(maxY, b.maxY);
  }
  width_ = maxX - minX_;
  height_ = maxY - minY_;
  if (!std::isfinite(width_) || !std::isfinite(height_)) return;
  std::vector<char> used((kMaxLevel + 1) * (kMaxLevel + 1), 0);
  entries_.reserve(boxes.size() * 2);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const KVOverlayBox& b = boxes[i];
    // A box with a coordinate that is not a number holds no box.
    if (!(b.minX <= b.maxX) || !(b.minY <= b.maxY)) continue;
    const int lx = LevelOf(b.maxX - b.minX, width_), ly = LevelOf(b.maxY - b.minY, height_);
    used[static_cast<size_t>(lx * (kMaxLevel + 1) + ly)] = 1;
    const int32_t c0 = Column(b.minX, lx), c1 = Column(b.maxX, lx);
    const int32_t r0 = Row(b.minY, ly), r1 = Row(b.maxY, ly);
    for (int32_t c = c0; c <= c1; ++c)
      for (int32_t r = r0; r <= r1; ++r) entries_.emplace_back(Key(lx, ly, c, r), static_cast<int32_t>(i));
  }
  std::sort(entries_.begin(), entries_.end());
  for (int lx = 0; lx <= kMaxLevel; ++lx)
    for (int ly = 0; ly <= kMaxLevel; ++ly)
      if (used[static_cast<size_t>(lx * (kMaxLevel + 1) + ly)]) levels_.emplace_back(lx, ly);
  // Each cell's run of entries through a hash of its key.
  size_t distinct = 0;
  for (size_t i = 0; i < entries_.size(); ++i) distinct += (i == 0 || entries_[i].first != entries_[i - 1].first) ? 1 : 0;
  size_t capacity = 16;
  while (capacity < 2 * distinct) capacity *= 2;
  slots_.assign(capacity, Slot{kNoKey, 0, 0});
  for (size_t i = 0; i < entries_.size();) {
    size_t j = i;
    while (j < entries_.size() && entries_[j].first == entries_[i].first) ++j;
    size_t s = KV::Slot(entries_[i].first, capacity - 1);
    while (slots_[s].key != kNoKey) s = (s + 1) & (capacity - 1);
    slots_[s] = Slot{entries_[i].first, static_cast<uint32_t>(i), static_cast<uint32_t>(j)};
    i = j;
  }
  usable_ = true;
}

int32_t KVOverlayBoxIndex::Column(double x, int level) const { return Cell(x, minX_, width_, level); }
int32_t KVOverlayBoxIndex::Row(double y, int level) const { return Cell(y, minY_, height_, level); }

void KVOverlayBoxIndex::CellRanges(int32_t after, const KVOverlayBox& box, std::vector<Range>& out) const {
  out.clear();
  // A holder is no smaller along either axis, so its level is no finer.
  const int fx = LevelOf(box.maxX - box.minX, width_), fy = LevelOf(box.maxY - box.minY, height_);
  const size_t mask = slots_.size() - 1;
  for (const auto& [lx, ly] : levels_) {
    if (lx > fx || ly > fy) continue;
    const uint64_t key = Key(lx, ly, Column(box.minX, lx), Row(box.minY, ly));
    size_t s = KV::Slot(key, mask);
    while (slots_[s].key != key && slots_[s].key != kNoKey) s = (s + 1) & mask;
    if (slots_[s].key == kNoKey) continue;
    const Entry* last = entries_.data() + slots_[s].last;
    const Entry* first = std::lower_bound(entries_.data() + slots_[s].first, last, Entry{key, after + 1});
    if (first != last) out.push_back({first, last});
  }
}

}  // namespace KV
