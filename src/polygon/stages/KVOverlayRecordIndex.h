#pragma once
// Indexes over one run's endpoint records (in RecordOrder), for the fast
// intersection stage: a box tree, a uniform grid and the rows of equal
// first y. Each takes the records as any list with size() and [] (a path's
// own records, or a merged view of several paths' lists).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

// The records of several paths' sorted lists in their merged order, as
// pointers into those lists (8 bytes a record instead of a copy of 40); the
// lists must not change while the view is in use.
class MergedRecords {
 public:
  const KVOverlayEndpointRecord& operator[](size_t i) const { return *at_[i]; }
  size_t size() const { return at_.size(); }
  std::vector<const KVOverlayEndpointRecord*>& Pointers() { return at_; }

 private:
  std::vector<const KVOverlayEndpointRecord*> at_;
};

// Boxes of consecutive records, in blocks, with a tree of block boxes above.
class RecordBoxTree {
 public:
  // Lays the tree over the records from `first` on (queries then begin
  // there or later), reusing the storage of an earlier build.
  template <class Records>
  void Build(const Records& recs, size_t first = 0) {
    count_ = recs.size();
    first_ = std::min(first, count_);
    const size_t blocks = (count_ - first_ + kBlock - 1) / kBlock;
    leaves_ = 1;
    while (leaves_ < blocks) leaves_ *= 2;
    box_.resize(2 * leaves_);
    // Each block's box straight from its records (no block is empty); the
    // leaves past the last block, and only they, are empty.
    for (size_t b = 0; b < blocks; ++b) {
      const size_t from = first_ + b * kBlock, to = std::min(count_, from + kBlock);
      const KVOverlayEndpointRecord& f = recs[from];
      double minX = std::min(f.x1, f.x2), maxX = std::max(f.x1, f.x2);
      double minY = std::min(f.y1, f.y2), maxY = std::max(f.y1, f.y2);
      for (size_t i = from + 1; i < to; ++i) {
        const KVOverlayEndpointRecord& q = recs[i];
        minX = std::min(minX, std::min(q.x1, q.x2)), maxX = std::max(maxX, std::max(q.x1, q.x2));
        minY = std::min(minY, std::min(q.y1, q.y2)), maxY = std::max(maxY, std::max(q.y1, q.y2));
      }
      Box& bx = box_[leaves_ + b];
      bx.minX = minX, bx.minY = minY, bx.maxX = maxX, bx.maxY = maxY, bx.empty = false;
    }
    std::fill(box_.begin() + static_cast<std::ptrdiff_t>(leaves_ + blocks), box_.end(), Box{});
    for (size_t n = leaves_; n-- > 1;) box_[n] = Box::Union(box_[2 * n], box_[2 * n + 1]);
  }

  // Calls visit(q) for every record q in [lo, hi] (lo not before the
  // build's first) whose box is not disjoint from the segment's box (and
  // maybe others), in index order; returns the nodes and records it went
  // through.
  template <class Visit>
  size_t Query(size_t lo, size_t hi, const KVOverlayEndpointRecord& r, Visit&& visit) const {
    Box rb;
    rb.Add(r);
    size_t cost = 0;
    Walk(1, first_, first_ + leaves_ * kBlock, lo, hi, rb, visit, cost);
    return cost;
  }

 private:
  static constexpr size_t kBlock = 8;
  struct Box {
    double minX = 1, minY = 1, maxX = 0, maxY = 0;  // empty
    bool empty = true;
    void Add(const KVOverlayEndpointRecord& q) {
      const double x0 = std::min(q.x1, q.x2), x1 = std::max(q.x1, q.x2);
      const double y0 = std::min(q.y1, q.y2), y1 = std::max(q.y1, q.y2);
      if (empty) {
        minX = x0, maxX = x1, minY = y0, maxY = y1;
        empty = false;
        return;
      }
      minX = std::min(minX, x0), maxX = std::max(maxX, x1), minY = std::min(minY, y0), maxY = std::max(maxY, y1);
    }
    static Box Union(const Box& a, const Box& b) {
      if (a.empty) return b;
      if (b.empty) return a;
      Box u = a;
      u.minX = std::min(a.minX, b.minX), u.maxX = std::max(a.maxX, b.maxX);
      u.minY = std::min(a.minY, b.minY), u.maxY = std::max(a.maxY, b.maxY);
      return u;
    }
    bool Disjoint(const Box& o) const {
      return empty || maxX < o.minX || maxY < o.minY || o.maxX < minX || o.maxY < minY;
    }
  };

  template <class Visit>
  void Walk(size_t node, size_t from, size_t to, size_t lo, size_t hi, const Box& rb, Visit& visit,
            size_t& cost) const {
    ++cost;
    if (to <= lo || from > hi || box_[node].Disjoint(rb)) return;
    if (node >= leaves_) {
      for (size_t i = std::max(from, lo); i <= hi && i < to && i < count_; ++i) visit(i), ++cost;
      return;
    }
    const size_t mid = from + (to - from) / 2;
    Walk(2 * node, from, mid, lo, hi, rb, visit, cost);
    Walk(2 * node + 1, mid, to, lo, hi, rb, visit, cost);
  }

  size_t count_ = 0, first_ = 0;
  size_t leaves_ = 1;
  std::vector<Box> box_;
};

// Records listed in the cells of a uniform grid that their boxes cover; a
// record covering many cells is kept in a list of its own, tested always.
class RecordGrid {
 public:
  // Whether a grid can list recs (its offsets are 32-bit).
  static bool Fits(size_t n) { return n <= UINT32_MAX / kMaxCells; }

  // Lays the grid over recs (Fits), reusing the storage of an earlier build.
  template <class Records>
  void Build(const Records& recs) {
    big_.clear();
    const size_t n = recs.size();
    // The records are in first-y order: the first and the last bound y.
    minX_ = maxX_ = recs[0].x1;
    minY_ = recs[0].y1, maxY_ = recs[n - 1].y1;
    // Cells about the size of a mean record box, at most about one per two
    // records (a query reads only the window's part of each cell's list, so
    // larger cells cost it little and the grid is laid for less).
    // Every fourth record gives the means and the x bounds: a cell map that
    // is off only moves records between cells (Col and Row clamp).
    constexpr size_t kSampleStep = 4;
    double meanW = 0, meanH = 0;
    size_t sampled = 0;
    for (size_t i = 0; i < n; i += kSampleStep, ++sampled) {
      const KVOverlayEndpointRecord& r = recs[i];
      minX_ = std::min(minX_, r.x1), maxX_ = std::max(maxX_, r.x1);
      meanW += std::fabs(r.x2 - r.x1), meanH += std::fabs(r.y2 - r.y1);
    }
    const double spanX = maxX_ - minX_, spanY = maxY_ - minY_;
    cw_ = std::max(meanW / sampled, spanX * 1e-6);
    ch_ = std::max(meanH / sampled, spanY * 1e-6);
    if (!(cw_ > 0)) cw_ = 1;
    if (!(ch_ > 0)) ch_ = 1;
    double cols = spanX / cw_ + 1, rows = spanY / ch_ + 1;
    const double budget = 0.5 * n + 16;
    if (cols * rows > budget) {
      const double f = std::sqrt(cols * rows / budget);
      cw_ *= f, ch_ *= f;
      cols = spanX / cw_ + 1, rows = spanY / ch_ + 1;
    }
    cols_ = std::max<int64_t>(1, std::min<int64_t>(static_cast<int64_t>(cols), static_cast<int64_t>(budget)));
    rows_ = std::max<int64_t>(1, std::min<int64_t>(static_cast<int64_t>(rows), static_cast<int64_t>(budget) / cols_ + 1));
    // Cells by multiplication: any map that never decreases along an axis
    // lists every record whose box meets a query's in the query's cells.
    perW_ = 1 / cw_, perH_ = 1 / ch_;
    const auto cells = static_cast<size_t>(cols_ * rows_);
    start_.assign(cells + 1, 0);
    // One pass finds each record's cells (kept as its first cell and its
    // extent, so the fill reads no record) and counts them; the fill then
    // goes backwards, putting each cell's records in index order.
    span_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      int64_t c0, c1, r0, r1;
      Range(recs[i], c0, c1, r0, r1);
      const int64_t w = c1 - c0, h = r1 - r0;
      if ((w + 1) * (h + 1) > kMaxCells) {
        big_.push_back(static_cast<uint32_t>(i));
        span_[i] = Span{0, kBig, 0};
        continue;
      }
      const auto first = static_cast<uint32_t>(r0 * cols_ + c0);
      span_[i] = Span{first, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
      if (w == 0 && h == 0) {
        ++start_[first];
        continue;
      }
      for (int64_t r = 0; r <= h; ++r)
        for (int64_t c = 0; c <= w; ++c) ++start_[first + static_cast<size_t>(r * cols_ + c)];
    }
    // Each cell's start holds its end, then moves back to its begin.
    for (size_t k = 1; k < cells; ++k) start_[k] += start_[k - 1];
    start_[cells] = cells ? start_[cells - 1] : 0;
    items_.resize(start_[cells]);
    for (size_t i = n; i-- > 0;) {
      const Span sp = span_[i];
      if (sp.w == kBig) continue;
      if (sp.w == 0 && sp.h == 0) {
        items_[--start_[sp.first]] = static_cast<uint32_t>(i);
        continue;
      }
      for (int64_t r = 0; r <= sp.h; ++r)
        for (int64_t c = 0; c <= sp.w; ++c)
          items_[--start_[sp.first + static_cast<size_t>(r * cols_ + c)]] = static_cast<uint32_t>(i);
    }
  }

  // The records in [lo, hi] whose boxes meet r's, in index order; false when
  // r covers too many cells (the caller walks the tree then: each cell costs
  // a bisection, so a long record's few cells are read). Inline: the
  // walk asks it for each lower record of a long window.
  template <class Records>
  __attribute__((always_inline)) bool Collect(const Records& recs, size_t lo, size_t hi,
                                              const KVOverlayEndpointRecord& r, std::vector<uint32_t>& out) const {
    int64_t c0, c1, r0, r1;
    Range(r, c0, c1, r0, r1);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxQueryCells) return false;
    out.clear();
    auto take = [&](uint32_t i) {
      const KVOverlayEndpointRecord& q = recs[i];
      if (!SegmentBoxesDisjoint(r.x1, r.y1, r.x2, r.y2, q.x1, q.y1, q.x2, q.y2)) out.push_back(i);
    };
    // Each cell's list ascends: only its part in [lo, hi] is read.
    auto takeWithin = [&](const uint32_t* from, const uint32_t* to) __attribute__((always_inline)) {
      // The first at lo or above, halving without branches.
      size_t count = static_cast<size_t>(to - from);
      for (; count > 1; count -= count / 2) from = from[count / 2 - 1] < lo ? from + count / 2 : from;
      if (count == 1 && *from < lo) ++from;
      for (; from != to && *from <= hi; ++from) take(*from);
    };
    for (int64_t row = r0; row <= r1; ++row)
      for (int64_t c = c0; c <= c1; ++c) {
        const auto cell = static_cast<size_t>(row * cols_ + c);
        takeWithin(items_.data() + start_[cell], items_.data() + start_[cell + 1]);
      }
    takeWithin(big_.data(), big_.data() + big_.size());
    // One cell's finds alone ascend already.
    if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }
  // Collect out of line (for walks where inlining it costs the rest more).
  template <class Records>
  __attribute__((noinline)) bool CollectApart(const Records& recs, size_t lo, size_t hi,
                                              const KVOverlayEndpointRecord& r, std::vector<uint32_t>& out) const {
    return Collect(recs, lo, hi, r, out);
  }

 private:
  // Records covering more cells go to the list of their own; queries
  // covering more go to the tree.
  static constexpr int64_t kMaxCells = 64;
  static constexpr int64_t kMaxQueryCells = 1024;
  // A record's cells: the first (lowest row and column) and how many more
  // columns and rows; w == kBig marks a record of the list of its own.
  struct Span {
    uint32_t first;
    uint16_t w, h;
  };
  static constexpr uint16_t kBig = UINT16_MAX;
  int64_t Col(double x) const {
    const double q = (x - minX_) * perW_;
    return !(q > 0) ? 0 : (q >= cols_ - 1 ? cols_ - 1 : static_cast<int64_t>(q));
  }
  int64_t Row(double y) const {
    const double q = (y - minY_) * perH_;
    return !(q > 0) ? 0 : (q >= rows_ - 1 ? rows_ - 1 : static_cast<int64_t>(q));
  }
  void Range(const KVOverlayEndpointRecord& r, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1) const {
    c0 = Col(std::min(r.x1, r.x2)), c1 = Col(std::max(r.x1, r.x2));
    r0 = Row(std::min(r.y1, r.y2)), r1 = Row(std::max(r.y1, r.y2));
  }

  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, cw_ = 1, ch_ = 1, perW_ = 1, perH_ = 1;
  int64_t cols_ = 1, rows_ = 1;
  std::vector<uint32_t> start_;
  std::vector<uint32_t> items_, big_;
  std::vector<Span> span_;
};

// The records in runs of equal first y ("rows"; in x order inside each by
// the record order), with each row's widest x extent.
class RecordRows {
 public:
  template <class Records>
  void Build(const Records& recs) {
    const size_t n = recs.size();
    row_.resize(n);
    begin_.clear();
    width_.clear();
    // One row at a time: its number and widest extent kept in locals.
    uint32_t row = 0;
    for (size_t i = 0; i < n;) {
      const double y = recs[i].y1;
      double w = 0;
      begin_.push_back(static_cast<uint32_t>(i));
      do {
        const KVOverlayEndpointRecord& q = recs[i];
        row_[i] = row;
        w = std::max(w, std::fabs(q.x2 - q.x1));
      } while (++i < n && recs[i].y1 == y);
      width_.push_back(w);
      ++row;
    }
    begin_.push_back(static_cast<uint32_t>(n));
    hintRow_ = UINT32_MAX;
  }
  // Whether the records in [start, end] lie in rows of eight or more on average.
  bool ManyPerRow(size_t start, size_t end) const { return 8 * (row_[end] - row_[start] + 1) <= end - start + 1; }
  // Calls visit(q) in index order for every q in [start, end] whose x extent
  // may meet [x0, x1] (a superset of those whose boxes meet it).
  template <class Records, class Fn>
  void Visit(size_t start, size_t end, double x0, double x1, const Records& recs, Fn&& visit) {
    for (uint32_t row = row_[start]; row <= row_[end]; ++row) {
      const size_t from = std::max<size_t>(begin_[row], start), to = std::min<size_t>(begin_[row + 1], end + 1);
      if (to - from < 8) {
        for (size_t q = from; q < to; ++q) visit(q);
        continue;
      }
      const double w = width_[row];
      // First q with x1 >= x0 - w, then up to the last with x1 <= x1 + w.
      const size_t first = FirstAtLeast(recs, row, from, to, x0 - w);
      for (size_t q = first; q < to && !(recs[q].x1 > x1 + w); ++q) visit(q);
    }
  }

 private:
  // The first q in [from, to) of the row with x1 >= x (else to): galloping
  // from the last answer in the same row (the next lower records' boxes lie
  // near the last one's), then bisection.
  template <class Records>
  size_t FirstAtLeast(const Records& recs, uint32_t row, size_t from, size_t to, double x) {
    auto below = [&](size_t i) { return recs[i].x1 < x; };
    size_t lo = from, hi = to;  // the answer lies in [lo, hi]
    if (row == hintRow_ && hint_ >= from && hint_ <= to) {
      size_t step = 1;
      if (hint_ == to || !below(hint_)) {
        for (hi = hint_;; step *= 2) {
          if (hi - from < step) break;
          if (below(hi - step)) {
            lo = hi - step + 1;
            break;
          }
          hi -= step;
        }
      } else {
        for (lo = hint_ + 1;; step *= 2) {
          if (lo + step - 1 >= to) break;
          if (!below(lo + step - 1)) {
            hi = lo + step - 1;
            break;
          }
          lo += step;
        }
      }
    }
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (below(mid)) lo = mid + 1; else hi = mid;
    }
    hintRow_ = row, hint_ = lo;
    return lo;
  }

  std::vector<uint32_t> row_, begin_;
  std::vector<double> width_;
  uint32_t hintRow_ = UINT32_MAX;  // (none)
  size_t hint_ = 0;
};

}  // namespace KV::intersect_detail
