// Welding: each vertex moves to the position of the last member of its own
// cluster in (y, x, path, vertex) order. The positions are sorted in that
// order and each vertex looks only at those after it within the weld
// distance in y; where those windows hold too many vertices (blobs, long
// runs a hair apart in y) a grid of the vertices finds the members instead
// (crowded cells hold finer cells).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

namespace {

// A cluster member lies within 1e-5 (plus rounding) on each axis.
constexpr double kReach = 1.5 * kWeldDistance;


// Some of the vertices in cells of the reach's width, keyed by their column
// and row from the box's corner (clamped, and monotone in the coordinate, so
// the cells meeting a box hold every vertex inside it). Each cell's vertices
// lie in descending order, so its first member met is its greatest.
class ReachCells {
 public:
  ReachCells(const std::vector<VertexPosition>& at, const uint32_t* first, const uint32_t* last) : at_(at) {
    // The lowest numbers (a not-a-number key goes to the first cell).
    for (auto it = first; it != last; ++it) minX_ = std::min(minX_, at[*it].x), minY_ = std::min(minY_, at[*it].y);
    const size_t n = static_cast<size_t>(last - first);
    std::vector<Keyed> keyed(n);
    for (size_t i = 0; i < n; ++i) keyed[i] = {Key(at[first[i]].y, minY_), Key(at[first[i]].x, minX_), first[i]};
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
      if (a.row != b.row) return a.row < b.row;
      if (a.col != b.col) return a.col < b.col;
      return VertexPositionBefore(at[b.index], at[a.index]);
    });
    items_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      items_[i] = keyed[i].index;
      if (i == 0 || keyed[i].row != keyed[i - 1].row || keyed[i].col != keyed[i - 1].col)
        cells_.push_back({keyed[i].row, keyed[i].col, static_cast<uint32_t>(i)});
    }
    cells_.push_back({kMaxKey + 1, 0, static_cast<uint32_t>(n)});
  }

  // The greatest of these vertices after v (in the order) and after best
  // within the weld distance of v, or best.
  uint32_t LastMember(const VertexPosition& v, uint32_t best) const {
    const int64_t c0 = Key(v.x - kReach, minX_), c1 = Key(v.x + kReach, minX_);
    const int64_t r1 = Key(v.y + kReach, minY_);
    for (int64_t r = Key(v.y - kReach, minY_); r <= r1; ++r) {
      auto cell = std::lower_bound(cells_.begin(), cells_.end() - 1, Cell{r, c0, 0}, [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
      });
      for (; cell->row == r && cell->col <= c1; ++cell) {
        auto first = items_.begin() + cell->start;
        const auto last = items_.begin() + (cell + 1)->start;
        // Members lie no more than the weld distance above v and after it.
        first = std::partition_point(first, last, [&](uint32_t q) { return !(at_[q].y - v.y <= kWeldDistance); });
        for (; first != last && VertexPositionBefore(v, at_[*first]); ++first) {
          const VertexPosition& w = at_[*first];
          if (!VertexPositionBefore(at_[best], w)) break;  // the rest of the cell comes before best
          if (Distance(v.x, v.y, w.x, w.y) <= kWeldDistance) {
            best = *first;
            break;
          }
        }
      }
    }
    return best;
  }

 private:
  struct Keyed {
    int64_t row, col;
    uint32_t index;
  };
  struct Cell {
    int64_t row, col;
    uint32_t start;
  };
  static constexpr int64_t kMaxKey = int64_t{1} << 60;

  static int64_t Key(double value, double low) {
    const double q = (value - low) / kReach;
    return !(q > 0) ? 0 : (q >= static_cast<double>(kMaxKey) ? kMaxKey : static_cast<int64_t>(q));
  }

  const std::vector<VertexPosition>& at_;
  double minX_ = std::numeric_limits<double>::infinity(), minY_ = std::numeric_limits<double>::infinity();
  std::vector<uint32_t> items_;
  std::vector<Cell> cells_;
};

// The vertices bucketed by a grid of about one cell per vertex over their
// box (a counting sort: two passes, contiguous lists).
class VertexCells {
 public:
  explicit VertexCells(const std::vector<VertexPosition>& at) : at_(at) {
    const size_t n = at.size();
    minX_ = maxX_ = at[0].x;
    minY_ = maxY_ = at[0].y;
    for (const auto& v : at) {
      minX_ = std::min(minX_, v.x), maxX_ = std::max(maxX_, v.x);
      minY_ = std::min(minY_, v.y), maxY_ = std::max(maxY_, v.y);
    }
    const double w = maxX_ - minX_, h = maxY_ - minY_;
    const double side = std::sqrt(std::max(w, kWeldDistance) * std::max(h, kWeldDistance) / static_cast<double>(n));
    cols_ = Axis(w, side, n);
    rows_ = Axis(h, side, n / static_cast<size_t>(cols_) + 1);
    cw_ = w > 0 ? w / static_cast<double>(cols_) : 1.0;
    ch_ = h > 0 ? h / static_cast<double>(rows_) : 1.0;
    start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
    std::vector<uint32_t> cell(n);
    for (size_t i = 0; i < n; ++i) {
      cell[i] = static_cast<uint32_t>(Row(at[i].y) * cols_ + Col(at[i].x));
      ++start_[cell[i] + 1];
    }
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    items_.resize(n);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < n; ++i) items_[fill[cell[i]]++] = static_cast<uint32_t>(i);
    // A crowded cell (vertices along a line) is sorted along its wider
    // spread; one that stays crowded within a reach along it (a blob) holds
    // finer cells of the reach's width instead.
    sortedBy_.assign(start_.size() - 1, kUnsorted);
    fine_.assign(start_.size() - 1, kCoarse);
    for (size_t c = 0; c + 1 < start_.size(); ++c) {
      const auto first = items_.begin() + static_cast<long>(start_[c]), last = items_.begin() + static_cast<long>(start_[c + 1]);
      if (last - first <= kCrowded) continue;
      double x0 = at[*first].x, x1 = x0, y0 = at[*first].y, y1 = y0;
      for (auto it = first; it != last; ++it)
        x0 = std::min(x0, at[*it].x), x1 = std::max(x1, at[*it].x), y0 = std::min(y0, at[*it].y), y1 = std::max(y1, at[*it].y);
      const uint8_t axis = x1 - x0 >= y1 - y0 ? 0 : 1;
      std::sort(first, last, [&](uint32_t a, uint32_t b) { return Coord(a, axis) < Coord(b, axis); });
      sortedBy_[c] = axis;
      long most = 0;
      for (auto low = first, high = first; low != last; ++low) {
        while (high != last && !(Coord(*high, axis) - Coord(*low, axis) > 2 * kReach)) ++high;
        most = std::max(most, static_cast<long>(high - low));
      }
      if (most <= kWindow) continue;
      fine_[c] = static_cast<uint32_t>(crowded_.size());
      crowded_.emplace_back(at, items_.data() + start_[c], items_.data() + start_[c + 1]);
    }
  }

  // The greatest vertex after v (in the order) within the weld distance of
  // it, among the cells meeting v's reach, or self.
  uint32_t LastMember(uint32_t self) const {
    const VertexPosition& v = at_[self];
    uint32_t best = self;
    const int64_t c0 = Col(v.x - kReach), c1 = Col(v.x + kReach), r1 = Row(v.y + kReach);
    for (int64_t r = Row(v.y - kReach); r <= r1; ++r)
      for (int64_t c = c0; c <= c1; ++c) {
        const auto cell = static_cast<size_t>(r * cols_ + c);
        if (fine_[cell] != kCoarse) {
          best = crowded_[fine_[cell]].LastMember(v, best);
          continue;
        }
        auto first = items_.begin() + static_cast<long>(start_[cell]);
        const auto last = items_.begin() + static_cast<long>(start_[cell + 1]);
        const uint8_t axis = sortedBy_[cell];
        double high = std::numeric_limits<double>::infinity();
        if (axis != kUnsorted) {
          const double low = axis == 0 ? v.x - kReach : v.y - kReach;
          high = axis == 0 ? v.x + kReach : v.y + kReach;
          first = std::lower_bound(first, last, low, [&](uint32_t a, double at) { return Coord(a, axis) < at; });
        }
        for (; first != last && (axis == kUnsorted || Coord(*first, axis) <= high); ++first) {
          const VertexPosition& w = at_[*first];
          if (std::fabs(w.x - v.x) > kReach || std::fabs(w.y - v.y) > kReach) continue;  // no member
          if (!VertexPositionBefore(v, w) || !VertexPositionBefore(at_[best], w)) continue;
          if (w.y - v.y <= kWeldDistance && Distance(v.x, v.y, w.x, w.y) <= kWeldDistance) best = *first;
        }
      }
    return best;
  }

 private:
  static int64_t Axis(double extent, double side, size_t most) {
    const double q = extent / side;
    if (!(q >= 1)) return 1;
    return static_cast<int64_t>(std::min(q, static_cast<double>(std::max<size_t>(most, 1))));
  }
  // Clamped and monotone in the coordinate: a box's cells hold every vertex inside it.
  int64_t Col(double x) const {
    const double q = (x - minX_) / cw_;
    return !(q > 0) ? 0 : (q >= static_cast<double>(cols_ - 1) ? cols_ - 1 : static_cast<int64_t>(q));
  }
  int64_t Row(double y) const {
    const double q = (y - minY_) / ch_;
    return !(q > 0) ? 0 : (q >= static_cast<double>(rows_ - 1) ? rows_ - 1 : static_cast<int64_t>(q));
  }

  static constexpr uint8_t kUnsorted = 2;
  static constexpr long kCrowded = 16;
  static constexpr long kWindow = 64;
  static constexpr uint32_t kCoarse = std::numeric_limits<uint32_t>::max();
  double Coord(uint32_t i, uint8_t axis) const { return axis == 0 ? at_[i].x : at_[i].y; }

  const std::vector<VertexPosition>& at_;
  double minX_, maxX_, minY_, maxY_, cw_ = 1, ch_ = 1;
  int64_t cols_ = 1, rows_ = 1;
  std::vector<uint32_t> start_, items_;
  std::vector<uint8_t> sortedBy_;
  std::vector<uint32_t> fine_;  // per cell: its finer cells, or kCoarse
  std::vector<ReachCells> crowded_;
};

// (Beyond the reach in x the distance is over the weld distance for sure:
// the square root is left out.)
bool Member(const VertexPosition& v, const VertexPosition& w) {
  return !(std::fabs(w.x - v.x) > kReach) && Distance(v.x, v.y, w.x, w.y) <= kWeldDistance;
}

// A vertex whose target holds its own coordinates bit for bit (copies of an
// outline) changes nothing: it is left out of the moves, and stays in the
// order just before its target (the order among them is by path and vertex).
bool SameBits(const VertexPosition& v, const VertexPosition& w) { return SamePointBits(v.x, v.y, w.x, w.y); }

bool AllFinite(const KVOverlayPathList& paths) {
  for (const auto& p : paths)
    for (const auto& v : p.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  return true;
}

struct Move {
  int32_t path, vertex;
  double x, y;
  uint32_t from, to;  // the positions' indices in the list welded
};

// The moves through the grid (any order of the positions).
void WeldByGrid(const std::vector<VertexPosition>& at, std::vector<Move>& moves) {
  const VertexCells cells(at);
  for (size_t i = 0; i < at.size(); ++i) {
    const uint32_t last = cells.LastMember(static_cast<uint32_t>(i));
    if (last == i || SameBits(at[i], at[last])) continue;  // stays
    moves.push_back({at[i].path, at[i].vertex, at[last].x, at[last].y, static_cast<uint32_t>(i), last});
  }
}

// The moves over positions sorted in the order, row by row: each vertex
// looks at the rows after it within the weld distance in y (the literal
// weld's window) and along its own row. Gives up once the windows would
// cost more than the grid.
class SortedRows {
 public:
  explicit SortedRows(size_t n) : budget_(32 * static_cast<uint64_t>(n) + 4096) {}

  // The rows of at from rowStart on whose windows are whole (all of them
  // when `whole`: nothing follows at), their moves added (at[0] being
  // position `base` of the list); rowStart moves to the first row left.
  // False once over the budget.
  bool Weld(const std::vector<VertexPosition>& at, size_t& rowFrom, bool whole, size_t base, std::vector<Move>& moves) {
    const size_t n = at.size();
    size_t rowStart = rowFrom;  // (a local: the loops below keep it in a register)
    while (rowStart < n) {
      // Most vertices are rows of their own with nothing within the weld
      // distance above them, or only the next beyond the reach in x (an
      // outline's other side): they stay, and cost the budget nothing. (One
      // branch a vertex: what FarFromItsFew finds for such a pair.)
      for (; rowStart + 1 < n; ++rowStart) {
        const VertexPosition &a = at[rowStart], &b = at[rowStart + 1];
        if (b.y - a.y > kWeldDistance) continue;
        if (rowStart + 2 == n || !((std::fabs(b.x - a.x) > kReach) & (at[rowStart + 2].y - a.y > kWeldDistance))) break;
      }
      // (A copy bit for bit next is a member: then the vertex is not far from its few.)
      if (rowStart + 1 < n && SameBits(at[rowStart + 1], at[rowStart])) {
        // Two copies with the next beyond the weld distance in y (an outline
        // and its copy): both stay, as StayingCopies finds.
        if (rowStart + 2 < n && at[rowStart + 2].y - at[rowStart].y > kWeldDistance) {
          NoteNeighbours(at, rowStart, rowStart + 2, moves);
          rowStart += 2;
          continue;
        }
        if (const size_t stay = StayingCopies(at, rowStart, whole)) {
          NoteNeighbours(at, rowStart, rowStart + stay, moves);
          rowStart += stay;
          continue;
        }
      } else if (rowStart < n && FarFromItsFew(at, rowStart, whole)) {
        ++rowStart;
        continue;
      }
      // A row: positions of one y, in x order (a not-a-number y is a row of its own).
      const double y = at[rowStart].y;
      size_t rowEnd = rowStart + 1;
      while (rowEnd < n && at[rowEnd].y == y) ++rowEnd;
      size_t windowEnd = rowEnd;
      while (windowEnd < n && at[windowEnd].y - y <= kWeldDistance) ++windowEnd;
      if (windowEnd == n && !whole) break;  // the row or its window may go on
      spent_ += static_cast<uint64_t>(rowEnd - rowStart) * (windowEnd - rowEnd);
      if (spent_ > budget_) return false;
      NoteNeighbours(at, rowStart, rowEnd, moves);
      for (size_t i = rowStart; i < rowEnd; ++i) {
        // (A vertex with a coordinate that is no finite number has no members: it stays.)
        const VertexPosition& v = at[i];
        size_t last = i;
        for (size_t j = windowEnd; j-- > rowEnd;)
          if (Member(v, at[j])) {
            last = j;
            break;
          }
        if (last == i && i + 1 < rowEnd && Member(v, at[i + 1])) {
          // In its own row the members follow it up to a distance in x: gallop, then bisect.
          size_t in = i + 1, step = 1;
          while (rowEnd - in > step && Member(v, at[in + step])) in += step, step *= 2;
          size_t out = std::min(in + step, rowEnd);
          while (out - in > 1) {
            const size_t mid = in + (out - in) / 2;
            (Member(v, at[mid]) ? in : out) = mid;
          }
          last = in;
        }
        if (last != i && !SameBits(v, at[last]))
          moves.push_back({v.path, v.vertex, at[last].x, at[last].y, static_cast<uint32_t>(base + i),
                           static_cast<uint32_t>(base + last)});
      }
      rowStart = rowEnd;
    }
    rowFrom = rowStart;
    return true;
  }

  // Whether two neighbours along a path came out next to each other with
  // equal coordinates. (Equal positions lie together in the order, by path
  // and vertex; every pair outside the rows and copies looked at lies apart.)
  bool SawEqualNeighbours() const { return equalNeighbours_; }

 private:
  // (Once a vertex moved, repeats may be left anyway: no more looking.)
  void NoteNeighbours(const std::vector<VertexPosition>& at, size_t first, size_t last, const std::vector<Move>& moves) {
    if (equalNeighbours_ || !moves.empty()) return;
    for (size_t i = first; i + 1 < last; ++i) {
      const VertexPosition &v = at[i], &w = at[i + 1];
      equalNeighbours_ |= w.path == v.path && w.vertex == v.vertex + 1 && w.x == v.x && w.y == v.y;
    }
  }

  // Whether the vertices from at[j] on within the weld distance in y of
  // at[i] are few (or none) and all lie beyond the reach in x (looking at
  // most kFew past i). Unknown while the block may go on.
  static constexpr size_t kFew = 4;
  static bool OthersFar(const std::vector<VertexPosition>& at, size_t i, size_t j, bool whole) {
    const VertexPosition& v = at[i];
    const size_t n = at.size(), last = std::min(n, i + 1 + kFew);
    for (; j < last && at[j].y - v.y <= kWeldDistance; ++j)
      if (!(std::fabs(at[j].x - v.x) > kReach)) return false;
    if (j < last) return true;  // the rest lie beyond the weld distance in y
    if (j == n) return whole;
    return !(at[j].y - v.y <= kWeldDistance);  // more than a few: the rows decide
  }

  // Whether at[i] has no member (its members lie after it, in its row or
  // window) and so stays.
  static bool FarFromItsFew(const std::vector<VertexPosition>& at, size_t i, bool whole) {
    return OthersFar(at, i, i + 1, whole);
  }

  // The same for a vertex with copies of it bit for bit right after it: when
  // the others are far, its members are its copies, so it and each copy
  // move onto the last copy, that is, stay. How many from at[i] on stay; 0
  // when the rows decide.
  static size_t StayingCopies(const std::vector<VertexPosition>& at, size_t i, bool whole) {
    const size_t last = std::min(at.size(), i + 1 + kFew);
    size_t j = i + 1;
    while (j < last && SameBits(at[j], at[i])) ++j;
    return OthersFar(at, i, j, whole) ? j - i : 0;
  }

  uint64_t budget_, spent_ = 0;
  bool equalNeighbours_ = false;
};

// The moves from a stream of the positions: only the rows still open and
// their windows are kept, a block at a time, unless `keep` (then `open`
// ends as the whole list). False once over the budget.
bool WeldStreamed(KVOverlayVertexStream& stream, bool keep, std::vector<VertexPosition>& open, std::vector<Move>& moves,
                  bool& equalNeighbours) {
  constexpr size_t kBlock = 4096;
  SortedRows rows(stream.Size());
  size_t rowStart = 0, base = 0;
  if (keep) open.reserve(stream.Size());
  for (;;) {
    if (!keep && rowStart >= kBlock && 2 * rowStart >= open.size()) {
      open.erase(open.begin(), open.begin() + static_cast<long>(rowStart));
      base += rowStart;
      rowStart = 0;
    }
    const bool whole = stream.Next(open, kBlock) == 0;
    if (!rows.Weld(open, rowStart, whole, base, moves)) {
      if (keep)
        while (stream.Next(open, kBlock) != 0) {
        }
      return false;
    }
    if (whole) {
      equalNeighbours = rows.SawEqualNeighbours();
      return true;
    }
  }
}

// Turns the sorted positions at into the node order of the positions after
// the moves (moves by ascending `from`): a moved vertex leaves its place and
// goes beside its target, among them by path and vertex. A target is the
// last of its run of equal positions, and the rest of that run moves to it
// too (each has the target as a member); those left out of the moves (the
// same bits) stay just before it, in path and vertex order. In place, in
// one pass.
void ReorderAfterMoves(std::vector<VertexPosition>& at, const std::vector<Move>& moves) {
  if (moves.empty()) return;
  struct Joining {
    uint32_t to;
    VertexPosition p;
  };
  std::vector<Joining> joining;
  joining.reserve(moves.size());
  for (const Move& m : moves) joining.push_back({m.to, {m.x, m.y, m.path, m.vertex}});
  auto before = [](const VertexPosition& a, const VertexPosition& b) {
    return a.path != b.path ? a.path < b.path : a.vertex < b.vertex;
  };
  auto joinsFirst = [&](const Joining& a, const Joining& b) { return a.to != b.to ? a.to < b.to : before(a.p, b.p); };
  // Targets mostly follow their vertices' order (copies, near-copies).
  if (!std::is_sorted(joining.begin(), joining.end(), joinsFirst)) std::sort(joining.begin(), joining.end(), joinsFirst);
  // Targets lie after their vertices: the writes never pass the position
  // read. Between a move's vertex and a target the positions keep their
  // order: those stretches move as blocks.
  const size_t n = at.size();
  size_t w = 0, next = 0, moved = 0;
  for (size_t r = 0; r < n;) {
    const size_t event = std::min(moved < moves.size() ? moves[moved].from : n, next < joining.size() ? joining[next].to : n);
    if (w != r) std::memmove(&at[w], &at[r], (event - r) * sizeof(VertexPosition));
    w += event - r;
    if ((r = event) == n) break;
    bool stays = true;
    if (moved < moves.size() && moves[moved].from == r) ++moved, stays = false;
    const VertexPosition here = at[r];
    size_t joiners = next;
    while (joiners < joining.size() && joining[joiners].to == r) ++joiners;
    // The run's vertices left out of the moves, just written (only before a target that stays).
    size_t tail = w;
    if (joiners != next && stays)
      while (tail > 0 && at[tail - 1].y == here.y && at[tail - 1].x == here.x) --tail;
    if (tail == w) {
      for (; next < joiners; ++next) {
        if (stays && before(here, joining[next].p)) at[w++] = here, stays = false;
        at[w++] = joining[next].p;
      }
      if (stays) at[w++] = here;
    } else {
      // Merged from the back with the joiners: the tail and the target are in
      // path and vertex order, the target last; every write lies at or before r.
      at[w++] = here;
      size_t i = w, out = w + (joiners - next);
      w = out;
      for (size_t j = joiners; j > next;) {
        if (i > tail && before(joining[j - 1].p, at[i - 1]))
          at[--out] = at[--i];
        else
          at[--out] = joining[--j].p;
      }
      next = joiners;
    }
    ++r;
  }
  at.resize(w);
}

}  // namespace

bool WeldPathVerticesFast(KVOverlayPathList& paths, std::vector<VertexPosition>* order,
                          const std::vector<std::vector<uint32_t>>* vertexOrders) {
  std::vector<Move> moves;
  bool equalNeighbours = true;  // unknown: the grid does not look
  std::vector<VertexPosition> local;
  std::vector<VertexPosition>& at = order != nullptr ? *order : local;
  at.clear();
  KVOverlayVertexStream stream;
  bool streamed = false;
  if (vertexOrders != nullptr ? stream.Open(paths, *vertexOrders) : stream.Open(paths)) {
    const bool welded = WeldStreamed(stream, order != nullptr, at, moves, equalNeighbours);
    // Merged from orders, a coordinate that is no finite number shows as it
    // goes out (a weld given up early has not seen them all): then the
    // positions are listed and sorted instead.
    streamed = stream.Finite() && (welded || order != nullptr || AllFinite(paths));
    if (streamed && !welded) {
      moves.clear();
      equalNeighbours = true;
      // Listed as they come, or, to give the order, as streamed.
      if (order == nullptr) ListVertexPositions(paths, at);
      WeldByGrid(at, moves);
    }
    if (!streamed) moves.clear();
  }
  if (!streamed) {
    ListVertexPositions(paths, at);
    if (at.empty()) return false;
    SortVertexPositions(at);
    size_t rowStart = 0;
    SortedRows rows(at.size());
    if (rows.Weld(at, rowStart, true, 0, moves)) {
      equalNeighbours = rows.SawEqualNeighbours();
    } else {
      moves.clear();
      equalNeighbours = true;
      WeldByGrid(at, moves);
    }
  }
  for (const Move& m : moves) {
    auto& v = paths[static_cast<size_t>(m.path)].vertices[static_cast<size_t>(m.vertex)];
    v.x = m.x;
    v.y = m.y;
  }
  if (order != nullptr) ReorderAfterMoves(*order, moves);
  return equalNeighbours || !moves.empty();
}

}  // namespace KV::intersect_detail
