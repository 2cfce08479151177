#pragma once
// Boxes indexed by the point they must hold: each box sits in the one or two
// cells per axis of the grid level that fits its size, so the boxes holding a
// point are among those of the point's cell at each level in use. Candidates
// come in rising box number, as a scan of the boxes in order meets them.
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

  // Offers `accept` the box numbers above `after` whose cells hold (x, y), in
  // rising order (a superset of the boxes that hold the point), and returns
  // the first it accepts, or -1.
  template <class Accept>
  int32_t FirstAccepted(int32_t after, double x, double y, Accept accept) const {
    std::vector<Range>& ranges = ranges_;
    CellRanges(after, x, y, ranges);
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
  void CellRanges(int32_t after, double x, double y, std::vector<Range>& out) const;
  int32_t Column(double x, int level) const;
  int32_t Row(double y, int level) const;

  bool usable_ = false;
  double minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<std::pair<int, int>> levels_;  // the (x level, y level) pairs in use
  std::vector<Entry> entries_;               // sorted
  mutable std::vector<Range> ranges_;
};

}  // namespace KV
