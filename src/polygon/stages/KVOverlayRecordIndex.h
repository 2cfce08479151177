#pragma once
// Indexes over one run's endpoint records (in RecordOrder), for the fast
// intersection stage: a box tree, a uniform grid and the rows of equal
// first y. Each takes the records as any list with size() and [] (a path's
// own records, or a merged view of several paths' lists).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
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

// Storage for elements of a trivial type that are each written before they
// are read: grown without setting them (vector's resize would zero them
// all, for every stage's first build), and reused while it is large enough.
template <class T>
class UnsetBuffer {
 public:
  // Room for n elements (the earlier ones are kept only while it suffices).
  T* Room(size_t n) {
    if (room_ < n) data_.reset(new T[n]), room_ = n;
    return data_.get();
  }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* data() const { return data_.get(); }

 private:
  std::unique_ptr<T[]> data_;
  size_t room_ = 0;
};

// The x extents of consecutive records, in blocks, with a tree of block
// extents above. A query's window is a run of records in first-y order, so
// the window itself bounds y: the tree prunes by x alone.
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
    span_.Room(2 * leaves_);
    // Each block's extent straight from its records (no block is empty); the
    // leaves past the last block, and only they, are empty.
    for (size_t b = 0; b < blocks; ++b) {
      const size_t from = first_ + b * kBlock, to = std::min(count_, from + kBlock);
      double minX = kEmpty.minX, maxX = kEmpty.maxX;
      for (size_t i = from; i < to; ++i) {
        const KVOverlayEndpointRecord& q = recs[i];
        // (The ends as values: min and max of references to them branch.)
        const double a = q.x1, b = q.x2;
        minX = std::min(minX, std::min(a, b)), maxX = std::max(maxX, std::max(a, b));
      }
      span_[leaves_ + b] = Span{minX, maxX};
    }
    std::fill(span_.data() + leaves_ + blocks, span_.data() + 2 * leaves_, kEmpty);
    for (size_t n = leaves_; n-- > 1;) {
      const Span& a = span_[2 * n];
      const Span& b = span_[2 * n + 1];
      span_[n] = Span{std::min(a.minX, b.minX), std::max(a.maxX, b.maxX)};
    }
  }

  // Calls visit(q) for every record q in [lo, hi] (lo not before the
  // build's first) whose x extent meets the segment's (a superset of those
  // whose boxes meet it), in index order; returns the nodes and records it
  // went through.
  template <class Visit>
  size_t Query(size_t lo, size_t hi, const KVOverlayEndpointRecord& r, Visit&& visit) const {
    const Span rs{std::min(r.x1, r.x2), std::max(r.x1, r.x2)};
    size_t cost = 0;
    Walk(lo, hi, rs, visit, cost);
    return cost;
  }

 private:
  static constexpr size_t kBlock = 8;
  struct Span {
    double minX, maxX;
  };
  // (Disjoint from every extent.)
  static constexpr Span kEmpty{HUGE_VAL, -HUGE_VAL};

  // The nodes depth first, left before right (so the records come in index
  // order), from a stack of those still to look at.
  template <class Visit>
  void Walk(size_t lo, size_t hi, const Span& rs, Visit& visit, size_t& cost) const {
    struct Pending {
      size_t node, from, to;
    };
    Pending stack[2 * sizeof(size_t) * 8];  // (one right sibling a level, and the node)
    size_t depth = 0;
    stack[depth++] = Pending{1, first_, first_ + leaves_ * kBlock};
    while (depth > 0) {
      const Pending p = stack[--depth];
      ++cost;
      const Span& s = span_[p.node];
      if (p.to <= lo || p.from > hi || s.maxX < rs.minX || rs.maxX < s.minX) continue;
      if (p.node >= leaves_) {
        for (size_t i = std::max(p.from, lo); i <= hi && i < p.to && i < count_; ++i) visit(i), ++cost;
        continue;
      }
      const size_t mid = p.from + (p.to - p.from) / 2;
      stack[depth++] = Pending{2 * p.node + 1, mid, p.to};
      stack[depth++] = Pending{2 * p.node, p.from, mid};
    }
  }

  size_t count_ = 0, first_ = 0;
  size_t leaves_ = 1;
  UnsetBuffer<Span> span_;  // by node from 1 on
};

// Records listed in the columns of a uniform grid over x that their boxes
// cover; a record covering many columns is kept in a list of its own, tested
// always. A query's window is a run of records in first-y order, so the
// window itself bounds y: only x needs cells.
class RecordGrid {
 public:
  // Whether a grid can list recs (its offsets are 32-bit): each record in
  // up to kMaxCells columns, and each of up to n + 16 columns closed by an
  // end item.
  static bool Fits(size_t n) { return n <= (UINT32_MAX - 16) / (kMaxCells + 1); }

  // Lays the grid over recs (Fits), reusing the storage of an earlier build.
  template <class Records>
  void Build(const Records& recs) {
    big_.clear();
    const size_t n = recs.size();
    // Columns about four mean record widths wide, at most about one per
    // record. Every fourth record gives the mean and the x bounds: a column
    // map that is off only moves records between columns (Col clamps).
    constexpr size_t kSampleStep = 4;
    minX_ = recs[0].x1;
    double maxX = minX_, meanW = 0;
    size_t sampled = 0;
    for (size_t i = 0; i < n; i += kSampleStep, ++sampled) {
      const KVOverlayEndpointRecord& r = recs[i];
      minX_ = std::min(minX_, r.x1), maxX = std::max(maxX, r.x1);
      meanW += std::fabs(r.x2 - r.x1);
    }
    const double spanX = maxX - minX_;
    double cw = std::max(kWidthsPerColumn * meanW / sampled, spanX * 1e-6);
    if (!(cw > 0)) cw = 1;
    const double budget = static_cast<double>(n) + 16;
    double cols = spanX / cw + 1;
    if (!(cols <= budget)) cols = budget, cw = spanX / (budget - 1);
    if (!(cw > 0)) cw = 1;
    cols_ = std::max<int64_t>(1, static_cast<int64_t>(cols));
    lastCol_ = static_cast<double>(cols_ - 1);
    // Columns by multiplication: any map that never decreases along x
    // lists every record whose box meets a query's in the query's columns.
    perW_ = 1 / cw;
    const auto columns = static_cast<size_t>(cols_);
    start_.assign(columns + 1, 0);
    // One pass finds each record's columns (kept as its first column and
    // how many more, so the fill reads no record) and counts them; the fill
    // then goes backwards, putting each column's records in index order.
    span_.Room(n);
    for (size_t i = 0; i < n; ++i) {
      const KVOverlayEndpointRecord& q = recs[i];
      const double a = q.x1, b = q.x2;
      const int64_t c0 = Col(std::min(a, b)), c1 = Col(std::max(a, b));
      const auto first = static_cast<uint32_t>(c0), w = static_cast<uint32_t>(c1 - c0);
      if (w >= kMaxCells) {
        big_.push_back(static_cast<uint32_t>(i << 1));
        span_[i] = Span{0, kBig};
        continue;
      }
      span_[i] = Span{first, w};
      ++start_[first];
      for (uint32_t c = 1; c <= w; ++c) ++start_[first + c];
    }
    big_.push_back(kEnd);
    // Each column's start holds its end (past its closing kEnd), then moves
    // back to its begin.
    uint32_t end = 0;
    for (size_t k = 0; k < columns; ++k) end += start_[k] + 1, start_[k] = end;
    start_[columns] = end;
    items_.Room(end);
    for (size_t k = 0; k < columns; ++k) items_[--start_[k]] = kEnd;
    // Each item is a record's index and, in its low bit, whether this is not
    // the record's first column.
    for (size_t i = n; i-- > 0;) {
      const Span sp = span_[i];
      if (sp.w == kBig) continue;
      const auto item = static_cast<uint32_t>(i << 1);
      items_[--start_[sp.first]] = item;
      for (uint32_t c = 1; c <= sp.w; ++c) items_[--start_[sp.first + c]] = item | 1;
    }
    // Each column's first item at or after the last query's lo.
    cursor_.assign(start_.begin(), start_.end() - 1);
    bigCursor_ = 0;
    lastLo_ = 0;
  }

  // Calls visit(q) for the records q in [lo, hi] listed in the columns of
  // r's box, each once, in index order: every one whose box meets r's and
  // others (the caller tests the boxes); false (no call) when r covers too
  // many columns (the caller walks the tree then). Queries whose lo never
  // falls pass each column's records below lo once in all. Inline: the walk
  // asks it for each lower record of a long window.
  template <class Visit>
  __attribute__((always_inline)) bool Query(size_t lo, size_t hi, const KVOverlayEndpointRecord& r, Visit& visit) {
    const int64_t c0 = Col(std::min(r.x1, r.x2)), c1 = Col(std::max(r.x1, r.x2));
    if (c1 - c0 >= kMaxQueryCells) return false;
    if (lo < lastLo_) {
      cursor_.assign(start_.begin(), start_.end() - 1);
      bigCursor_ = 0;
    }
    lastLo_ = lo;
    const uint32_t low = Low(lo);
    const uint64_t high = High(hi);
    // The items to visit, up to the first above hi: one column's, every
    // record of it taken, while the list of its own has none in the window;
    // else those gathered.
    const uint32_t* from;
    if (c0 == c1 && !(big_[Advance(bigCursor_, big_.data(), BigEnd(), low)] <= high)) {
      const auto k = static_cast<size_t>(c0);
      from = items_.data() + Advance(cursor_[k], items_.data(), ColumnEnd(k), low);
    } else {
      Gather(c0, c1, low, high);
      from = found_.data();
    }
    for (; *from <= high; ++from) visit(*from >> 1);
    return true;
  }
  // Query out of line (for walks where inlining it costs the rest more).
  template <class Visit>
  __attribute__((noinline)) bool QueryApart(size_t lo, size_t hi, const KVOverlayEndpointRecord& r, Visit& visit) {
    return Query(lo, hi, r, visit);
  }

 private:
  // Records covering more columns go to the list of their own; queries
  // covering more go to the tree.
  static constexpr int64_t kMaxCells = 64;
  static constexpr int64_t kMaxQueryCells = 1024;
  static constexpr double kWidthsPerColumn = 4;
  // A record's columns: the first and how many more; w == kBig marks a
  // record of the list of its own.
  struct Span {
    uint32_t first, w;
  };
  static constexpr uint32_t kBig = UINT32_MAX;
  // (Without branches: a value that is not a number goes to column 0.)
  int64_t Col(double x) const {
    const double q = (x - minX_) * perW_;
    return static_cast<int64_t>(std::min(std::max(0.0, q), lastCol_));
  }
  // Items below lo and above hi (indexes below 2^31: the shift fits); kEnd
  // closes each list, above every hi.
  static uint32_t Low(size_t lo) { return static_cast<uint32_t>(lo << 1); }
  static uint64_t High(size_t hi) { return static_cast<uint64_t>(hi) << 1 | 1; }
  static constexpr uint32_t kEnd = UINT32_MAX;
  // Moves a list's cursor up to its first item at lo or above (a few steps,
  // then galloping up to the list's kEnd at `last`) and returns it.
  __attribute__((always_inline)) static uint32_t Advance(uint32_t& cursor, const uint32_t* items, uint32_t last,
                                                         uint32_t low) {
    // (An item below lo is not the list's kEnd: the next one can be read.)
    uint32_t at = cursor;
    if (items[at] < low && items[++at] < low && items[++at] < low && items[++at] < low) {
      uint32_t step = 1;
      while (last - at > step && items[at + step] < low) at += step, step *= 2;
      // The first at lo or above lies in (at, min(at + step, last)].
      uint32_t count = std::min(step, last - at);
      ++at;
      for (; count > 1; count -= count / 2) at = items[at + count / 2 - 1] < low ? at + count / 2 : at;
    }
    return cursor = at;
  }
  uint32_t ColumnEnd(size_t k) const { return start_[k + 1] - 1; }
  uint32_t BigEnd() const { return static_cast<uint32_t>(big_.size() - 1); }
  // The items of columns c0 to c1 and of the list of their own in the
  // window, each record's taken in its first column of those (and its low
  // bit cleared), in found_ in index order, closed by kEnd.
  __attribute__((noinline)) void Gather(int64_t c0, int64_t c1, uint32_t low, uint64_t high) {
    size_t count = 0;
    auto take = [&](uint32_t item) __attribute__((always_inline)) {
      if (count + 1 >= found_.size()) found_.resize(2 * count + 64);
      found_[count++] = item & ~1u;
    };
    const uint32_t* items = items_.data();
    for (int64_t c = c0; c <= c1; ++c) {
      const auto k = static_cast<size_t>(c);
      const uint32_t notFirst = c == c0 ? 0 : 1;
      for (uint32_t at = Advance(cursor_[k], items, ColumnEnd(k), low); items[at] <= high; ++at)
        if ((items[at] & notFirst) == 0) take(items[at]);
    }
    // (One column's finds alone ascend already.)
    const size_t listed = count;
    for (uint32_t b = Advance(bigCursor_, big_.data(), BigEnd(), low); big_[b] <= high; ++b) take(big_[b]);
    if (c1 > c0 || (listed > 0 && listed < count)) SortFew(found_.data(), count);
    if (found_.size() <= count) found_.resize(count + 1);
    found_[count] = kEnd;
  }
  // Runs of ascending values, mostly few.
  static void SortFew(uint32_t* v, size_t count) {
    if (count > 32) return std::sort(v, v + count);
    for (size_t i = 1; i < count; ++i) {
      const uint32_t x = v[i];
      size_t j = i;
      for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
      v[j] = x;
    }
  }

  double minX_ = 0, perW_ = 1, lastCol_ = 0;
  int64_t cols_ = 1;
  size_t lastLo_ = 0;
  uint32_t bigCursor_ = 0;
  std::vector<uint32_t> start_, cursor_, big_;
  UnsetBuffer<uint32_t> items_;  // start_[columns] of them
  UnsetBuffer<Span> span_;       // one a record
  std::vector<uint32_t> found_;  // (its size is its room)
};

// The records in runs of equal first y ("rows"; in x order inside each by
// the record order), with each row's widest x extent.
class RecordRows {
 public:
  template <class Records>
  void Build(const Records& recs) {
    const size_t n = recs.size();
    // (At most one row a record.)
    uint32_t* rowOf = row_.Room(n);
    uint32_t* begin = begin_.Room(n + 1);
    double* width = width_.Room(n);
    // One row at a time: its number and widest extent kept in locals.
    uint32_t row = 0;
    for (size_t i = 0; i < n; ++row) {
      const double y = recs[i].y1;
      double w = 0;
      begin[row] = static_cast<uint32_t>(i);
      do {
        const KVOverlayEndpointRecord& q = recs[i];
        rowOf[i] = row;
        w = std::max(w, std::fabs(q.x2 - q.x1));
      } while (++i < n && recs[i].y1 == y);
      // One ulp up: a rounded width can fall short of the extent it
      // measures, and x0 - w would then pass over a record reaching x0.
      width[row] = w + w * 0x1p-52;
    }
    begin[row] = static_cast<uint32_t>(n);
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

  UnsetBuffer<uint32_t> row_, begin_;  // by record; by row and one past the last
  UnsetBuffer<double> width_;          // by row
  uint32_t hintRow_ = UINT32_MAX;  // (none)
  size_t hint_ = 0;
};

}  // namespace KV::intersect_detail
