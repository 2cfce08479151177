#pragma once
// Boxes indexed for the boxes that hold a box: each box sits in the one or
// two cells per axis of the grid level that fits its size, so a box's holders
// are among those of its corner's cell at each level no finer than its own.
// Candidates come in rising box number, as a scan of the boxes meets them.
#include <cstdint>
#include <utility>
#include <vector>

namespace KV {

struct KVOverlayBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class KVOverlayBoxIndex {
 public:
  // Box numbers are the positions in `boxes`. An extent that is not finite
  // leaves the index unusable (callers scan instead).
  explicit KVOverlayBoxIndex(const std::vector<KVOverlayBox>& boxes);
  bool Usable() const { return usable_; }

  // Offers `accept` the box numbers above `after` that may hold `box` (a
  // superset of those that do), in rising order, and returns the first it
  // accepts, or -1.
  template <class Accept>
  int32_t FirstAccepted(int32_t after, const KVOverlayBox& box, Accept accept) const {
    std::vector<Range>& ranges = ranges_;
    CellRanges(after, box, ranges);
    for (;;) {
      Range* next = nullptr;
      for (Range& r : ranges)
        if (r.first != r.last && (next == nullptr || r.first->second < next->first->second)) next = &r;
      if (next == nullptr) return -1;
      const int32_t box = (next->first++)->second;
      if (accept(box)) return box;
    }
  }

 private:
  using Entry = std::pair<uint64_t, int32_t>;  // (cell key, box number)
  struct Range {
    const Entry* first;
    const Entry* last;
  };
  void CellRanges(int32_t after, const KVOverlayBox& box, std::vector<Range>& out) const;
  int32_t Column(double x, int level) const;
  int32_t Row(double y, int level) const;

  bool usable_ = false;
  double minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<std::pair<int, int>> levels_;  // the (x level, y level) pairs in use
  std::vector<Entry> entries_;               // sorted
  struct Slot {
    uint64_t key;
    uint32_t first, last;  // the cell's run of entries
  };
  std::vector<Slot> slots_;                  // open addressing by cell key
  mutable std::vector<Range> ranges_;
};

}  // namespace KV
