/*
 * Finds where the edges of a set of paths meet and puts those points into the paths as vertices,
 * then merges vertices that lie close together and drops repeats. The literal pass numbers the
 * vertices, lets a grid name the paths of each cell, and tests a cell's edges in pairs from end
 * records sorted by y. Hits go into one split list per path and are applied before the next cell,
 * which therefore reads edges already split. Budgets taken at the start limit the growth.
 * IntersectPaths hands its work to IntersectPathsFast, with or without a vertex order.
 */
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV {

int CompareEndpointRecord(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b) {
  int c = ComparePointYX(a.x1, a.y1, b.x1, b.y1);
  if (c != 0) return c;
  return ComparePointYX(a.x2, a.y2, b.x2, b.y2);
}

// Higher edges come first, so that ApplySplitPoints works from a path's back: a vertex put into
// edge 7 moves nothing that a record for edge 3 refers to.
int CompareSplitByEdge(const KVOverlaySplitRecord& a, const KVOverlaySplitRecord& b) {
  // A three-way comparison (a subtraction could overflow).
  return Compare3(static_cast<int64_t>(b.edge), static_cast<int64_t>(a.edge));
}

// Path, edge and upper break ties, because std::sort may leave equal records in any order and the
// pairs would then be tested in a varying order.
bool EndpointRecordBefore(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b) {
  const int c = CompareEndpointRecord(a, b);
  if (c != 0) return c < 0;
  if (a.path != b.path) return a.path < b.path;
  if (a.edge != b.edge) return a.edge < b.edge;
  return a.upper < b.upper;
}

namespace {

void Record(KVOverlaySplitList& list, int32_t path, int32_t edge, const KVGePoint& p) {
  list.push_back(KVOverlaySplitRecord{p.x, p.y, path, edge});
}

bool InBox(const KVGePoint& p, const KVGePoint& s1, const KVGePoint& s2) {
  return p.x >= std::min(s1.x, s2.x) && p.x <= std::max(s1.x, s2.x) && p.y >= std::min(s1.y, s2.y) &&
         p.y <= std::max(s1.y, s2.y);
}

}  // namespace

void RecordSplitPoints(KVOverlaySplitList& splitsA, int32_t a, int32_t ea, const KVGePoint& a1,
                       const KVGePoint& a2, KVOverlaySplitList& splitsB, int32_t b, int32_t eb,
                       const KVGePoint& b1, const KVGePoint& b2, const KVGePoint& o, int code, double tol) {
  // The position in this array is the number a code uses for an end: 1 and 2 belong to a, 3 and 4
  // to b.
  const KVGePoint* ends[5] = {&o, &a1, &a2, &b1, &b2};
  if (code == kSegmentsCross) {
    int nearest = 1;
    double best = Distance(o.x, o.y, a1.x, a1.y);
    for (int k = 2; k <= 4; ++k) {
      const double d = Distance(o.x, o.y, ends[k]->x, ends[k]->y);
      if (d < best) {
        best = d;
        nearest = k;
      }
    }
    // A crossing within tol of an end is moved onto that end, and only the other segment is split,
    // as the end is already a vertex of its own. With tol 0.01 and o 0.004 from b1, nearest is 3
    // and a alone gets b1.
    if (best > tol) {
      Record(splitsA, a, ea, o);
      Record(splitsB, b, eb, o);
    } else if (nearest <= 2) {
      Record(splitsB, b, eb, *ends[nearest]);
    } else {
      Record(splitsA, a, ea, *ends[nearest]);
    }
    return;
  }
  // The code names one end to put into the other segment, whatever its sign: 3 and -3 both put b1
  // into a.
  if (code >= -4 && code <= 4 && code != 0) {
    const int k = code < 0 ? -code : code;
    if (k <= 2)
      Record(splitsB, b, eb, *ends[k]);
    else
      Record(splitsA, a, ea, *ends[k]);
    return;
  }
  if (code < -4 && code != kSegmentsIdentical) {
    // Two ends are packed as decimal digits: -23 gives 2 and 3, so a2 goes into b and b1 into a,
    // each only if it falls within the other segment's box.
    const int ks[2] = {(-code) / 10, (-code) % 10};
    for (int k : ks) {
      if (k < 1 || k > 4) continue;
      if (k >= 3 && InBox(*ends[k], a1, a2)) Record(splitsA, a, ea, *ends[k]);
      if (k <= 2 && InBox(*ends[k], b1, b2)) Record(splitsB, b, eb, *ends[k]);
    }
  }
}

bool IsCrowdedInsertion(const KVGePoint& p, const KVGePoint& s, const KVGePoint& next, double tol) {
  const double near = std::max(tol, kOverlayMinTolerance);
  return Distance(p.x, p.y, s.x, s.y) <= near || Distance(p.x, p.y, next.x, next.y) <= near;
}

// Inserts the recorded points and returns how many were crowded; those go in all the same. Records
// are grouped by edge alone and the path is read from a run's first record, so one list must not
// mix paths. Runs with a path or edge out of range are passed over.
uint64_t ApplySplitPoints(KVOverlaySplitList& splits, KVOverlayPathList& paths, double tol) {
  uint64_t crowded = 0;
  if (splits.empty()) return crowded;
  std::stable_sort(splits.begin(), splits.end(), [](const KVOverlaySplitRecord& a, const KVOverlaySplitRecord& b) {
    return CompareSplitByEdge(a, b) < 0;
  });
  for (size_t runStart = 0; runStart < splits.size();) {
    size_t runEnd = runStart;
    while (runEnd < splits.size() && splits[runEnd].edge == splits[runStart].edge) ++runEnd;
    const int32_t edge = splits[runStart].edge;
    if (splits[runStart].path < 0 || static_cast<size_t>(splits[runStart].path) >= paths.size()) {
      runStart = runEnd;
      continue;
    }
    auto& v = paths[static_cast<size_t>(splits[runStart].path)].vertices;
    if (edge < 0 || static_cast<size_t>(edge) + 1 >= v.size()) {
      runStart = runEnd;
      continue;
    }
    const double sx = v[static_cast<size_t>(edge)].x, sy = v[static_cast<size_t>(edge)].y;
    // Farthest first; selection sort, the earlier record wins ties.
    for (size_t i = runStart; i < runEnd; ++i) {
      // Each point is inserted right behind the edge's start, so the farthest must go first. On an
      // edge from 0 to 10 with points 3 and 7, inserting 7 gives 0, 7, 10 and then 3 gives 0, 3,
      // 7, 10.
      size_t best = i;
      double bestD = Distance(sx, sy, splits[i].x, splits[i].y);
      for (size_t j = i + 1; j < runEnd; ++j) {
        const double d = Distance(sx, sy, splits[j].x, splits[j].y);
        if (d > bestD) {
          best = j;
          bestD = d;
        }
      }
      std::swap(splits[i], splits[best]);
    }
    for (size_t i = runStart; i < runEnd; ++i) {
      // Tag -1 tells an inserted vertex from the numbered ones, whose tags start at 1.
      const KVOverlayPathVertex inserted{splits[i].x, splits[i].y, -1};
      const size_t at = static_cast<size_t>(edge) + 1;
      // A pair can be tested more than once and record the same point again; v[at] is then the
      // copy just inserted, and the repeat is left out.
      if (SamePoint(inserted, v[at]) || SamePoint(inserted, v[at - 1])) continue;
      if (IsCrowdedInsertion(KVGePoint(inserted.x, inserted.y), KVGePoint(v[at - 1].x, v[at - 1].y),
                             KVGePoint(v[at].x, v[at].y), tol))
        ++crowded;
      v.insert(v.begin() + static_cast<long>(at), inserted);
    }
    runStart = runEnd;
  }
  return crowded;
}

// Tags are 32-bit and run from 1 to the total, so the largest total allowed is 2147483647.
bool VertexCountFitsTags(uint64_t total) { return total < (uint64_t{1} << 31); }

// Tags run on across the paths: paths of 3 and 2 vertices get 1 to 3 and 4 to 5. The count is
// checked first, so on false no tag has been written.
bool NumberPathVertices(KVOverlayPathList& paths) {
  uint64_t total = 0;
  for (const auto& p : paths) total += p.vertices.size();
  if (!VertexCountFitsTags(total)) return false;
  int32_t tag = 0;
  for (auto& p : paths)
    for (auto& v : p.vertices) v.tag = ++tag;
  return true;
}

uint64_t VertexTotal(const KVOverlayPathList& paths) {
  uint64_t total = 0;
  for (const auto& p : paths) total += p.vertices.size();
  return total;
}

// A limit for the vertex total, not for the additions alone: one path of 5 vertices has 4 edges
// and gets 5 + 4 * 16 + 64 = 133.
uint64_t InsertionBudget(const KVOverlayPathList& paths) {
  uint64_t edges = 0;
  for (const auto& p : paths)
    if (p.vertices.size() > 1) edges += p.vertices.size() - 1;
  return VertexTotal(paths) + 4 * edges * edges + 64;
}

uint64_t CrowdedBudget(const KVOverlayPathList& paths) { return kCrowdedPerVertex * VertexTotal(paths) + 64; }

namespace intersect_detail {

// WeldPathVerticesLiteral stops at the first record too far up, so it depends on this order by y.
std::vector<VertexPosition> SortedVertexPositions(const KVOverlayPathList& paths) {
  std::vector<VertexPosition> records;
  ListVertexPositions(paths, records);
  std::sort(records.begin(), records.end(), VertexPositionLess{});
  return records;
}

// lastColumnAt and lastRowAt are computed from columns and rows, which therefore have to be
// declared before them in the class.
GridCellMaps::GridCellMaps(const CKVOverlayGrid& grid)
    : originX(grid.OriginX()),
      originY(grid.OriginY()),
      width(grid.CellWidth()),
      height(grid.CellHeight()),
      columns(grid.Columns()),
      rows(grid.Rows()),
      lastColumnAt(columns - 1),
      lastRowAt(rows - 1) {}

// Cells that list each path, in cell order: (cell, path) pairs sorted.
std::vector<std::pair<int64_t, int32_t>> CellPathPairs(const KVOverlayPathList& paths, const CKVOverlayGrid& grid) {
  // A path is listed in the whole block of cells between those of an edge's two ends, so also in
  // cells the edge itself misses. Paths with fewer than two vertices are not listed; without a
  // valid grid all others share cell 0.
  std::vector<std::pair<int64_t, int32_t>> pairs;
  const GridCellMaps maps(grid);
  const double originX = maps.originX, originY = maps.originY, width = maps.width, height = maps.height;
  const int32_t columns = maps.columns, rows = maps.rows;
  auto column = [&](double x) { return maps.Column(x); };
  auto row = [&](double y) { return maps.Row(y); };
  // The numbers a cell's column (or row) takes, [low, high), each end found
  // by bisection over the doubles near the cell's line (the index never
  // decreases as the number grows); an empty span where the line's
  // neighbourhood does not hold the change.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Neighbouring doubles become neighbouring integers, which is what makes the bisection exact.
  // 1.0 has the bits 0x3FF0000000000000 and becomes 0xBFF0000000000000; -1.0 becomes
  // 0x400FFFFFFFFFFFFF, which is smaller.
  auto key = [](double d) {  // ascending with d
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return (b >> 63) != 0 ? ~b : b | (uint64_t{1} << 63);
  };
  auto number = [](uint64_t k) {
    const uint64_t b = (k >> 63) != 0 ? k & ~(uint64_t{1} << 63) : ~k;
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  };
  auto firstAbove = [&](const auto& index, int32_t i, double origin, double line) {
    // The least number whose index exceeds i (not-a-number: not found).
    const double near = 0x1p-48 * (std::fabs(origin) + std::fabs(line) + std::fabs(line - origin));
    const double below = line - near, above = line + near;
    // The bisection needs an index of at most i at the low end and above i at the high end, and
    // keeps it so until the two are neighbouring doubles; hi is then the least number past the
    // line.
    if (!(index(below) <= i && index(above) > i)) return std::nan("");
    uint64_t lo = key(below), hi = key(above);
    while (hi - lo > 1) {
      const uint64_t mid = lo + (hi - lo) / 2;
      (index(number(mid)) > i ? hi : lo) = mid;
    }
    return number(hi);
  };
  auto span = [&](const auto& index, int32_t i, int32_t last, double origin, double size, double& low, double& high) {
    low = i == 0 ? -kInf : firstAbove(index, i - 1, origin, origin + i * size);
    high = i == last ? kInf : firstAbove(index, i, origin, origin + (i + 1) * size);
    // A not-a-number end fails this test too. An empty span costs only speed, since the cells are
    // then computed edge by edge.
    if (!(low < high)) low = kInf, high = -kInf;
  };
  // (Spans are taken at most once every few edges of a path.)
  constexpr size_t kEdgesPerSpan = 32;
  // On a grid of few cells each cell marks the last path listed in it, so a
  // path's long edges add each of their cells once (else only a repeat of
  // the last pair is left out, and the sort drops the rest).
  constexpr int64_t kMarkedCells = int64_t{1} << 16;
  const bool marked = grid.IsValid() && grid.CellCount() <= kMarkedCells;
  std::vector<int32_t> lastPath(marked ? static_cast<size_t>(grid.CellCount()) : 0, -1);
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    if (v.size() < 2) continue;
    if (!grid.IsValid()) {
      pairs.emplace_back(0, static_cast<int32_t>(p));
      continue;
    }
    const auto path = static_cast<int32_t>(p);
    int64_t lastCell = -1;  // the cell of this path's last pair
    auto addCell = [&](int64_t cell) {
      if (cell == lastCell) return;  // neighbouring edges share cells
      lastCell = cell;
      if (marked) {
        // The mark holds the path's number, so it needs no clearing between paths.
        int32_t& last = lastPath[static_cast<size_t>(cell)];
        if (last == path) return;
        last = path;
      }
      pairs.emplace_back(cell, path);
    };
    auto add = [&](int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
      for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) addCell(static_cast<int64_t>(r) * columns + c);
    };
    int32_t lastColumn = column(v[0].x), lastRow = row(v[0].y);
    bool lastNan = std::isnan(v[0].x) || std::isnan(v[0].y);
    // The span of the last vertex's cell, once two edges in a row stayed in it.
    double x0 = kInf, x1 = -kInf, y0 = kInf, y1 = -kInf;
    size_t spanFrom = 0;  // the first edge that may take a span
    const size_t n = v.size();
    for (size_t e = 0; e + 1 < n; ++e) {
      const KVOverlayPathVertex &a = v[e], &b = v[e + 1];
      auto inSpan = [&](const KVOverlayPathVertex& w) { return w.x >= x0 && w.x < x1 && w.y >= y0 && w.y < y1; };
      if (inSpan(b)) {
        // Most edges lie in one cell: b in the last vertex's (no division),
        // and so the edges after it while their ends stay in it (the span in
        // locals, its four tests one branch).
        addCell(static_cast<int64_t>(lastRow) * columns + lastColumn);
        const double sx0 = x0, sx1 = x1, sy0 = y0, sy1 = y1;
        const KVOverlayPathVertex* w = v.data();
        // With e = 4 and vertices 5 to 8 in the span, last ends at 8 and e at 7, so the loop goes
        // on with the edge from 8 to 9. lastColumn and lastRow still hold, as vertex 8 is in the
        // same cell.
        size_t last = e + 1;
        while (last + 1 < n) {
          const double x = w[last + 1].x, y = w[last + 1].y;
          if (!((x >= sx0) & (x < sx1) & (y >= sy0) & (y < sy1))) break;
          ++last;
        }
        e = last - 1;
        continue;
      }
      const int32_t c = column(b.x), r = row(b.y);
      const bool nan = std::isnan(b.x) || std::isnan(b.y);
      if (nan | lastNan) {
        add(column(std::min(a.x, b.x)), column(std::max(a.x, b.x)), row(std::min(a.y, b.y)), row(std::max(a.y, b.y)));
      } else if (c == lastColumn && r == lastRow) {
        addCell(static_cast<int64_t>(r) * columns + c);
        // Bisecting is dear next to finding one cell, so after a span at edge 10 the next is taken
        // at edge 42 at the earliest.
        if (e >= spanFrom) {
          span(column, c, columns - 1, originX, width, x0, x1);
          span(row, r, rows - 1, originY, height, y0, y1);
          spanFrom = e + kEdgesPerSpan;
        }
      } else {
        add(std::min(lastColumn, c), std::max(lastColumn, c), std::min(lastRow, r), std::max(lastRow, r));
      }
      // The span describes the last vertex's cell and must be emptied when that cell changes;
      // otherwise the shortcut would add the wrong cell.
      if (c != lastColumn || r != lastRow || nan) x0 = kInf, x1 = -kInf, y0 = kInf, y1 = -kInf;
      lastColumn = c, lastRow = r, lastNan = nan;
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

// Each edge gives two records, one from each end, with (x1, y1) the record's own end. For a = (0,
// 0) and b = (2, 5) the record from a has upper 0 and the one from b upper 1. Edges without length
// get none, and the numbers of the others do not shift.
void AppendEndpointRecords(const KVOverlayPathList& paths, int32_t p, std::vector<KVOverlayEndpointRecord>& out) {
  const auto& v = paths[static_cast<size_t>(p)].vertices;
  for (size_t e = 0; e + 1 < v.size(); ++e) {
    const KVOverlayPathVertex& a = v[e];
    const KVOverlayPathVertex& b = v[e + 1];
    if (SamePoint(a, b)) continue;
    const bool aUpper = ComparePointYX(a.x, a.y, b.x, b.y) > 0;
    out.push_back({p, static_cast<int32_t>(e), a.x, a.y, b.x, b.y, static_cast<uint8_t>(aUpper ? 1 : 0)});
    out.push_back({p, static_cast<int32_t>(e), b.x, b.y, a.x, a.y, static_cast<uint8_t>(aUpper ? 0 : 1)});
  }
}

// The code names ends by position, so RecordSplitPoints must get them in the order
// IntersectSegments saw: the record's order, which may run against the path. For two edges of one
// path both list arguments are the same list.
void TestSegmentPair(const KVOverlayEndpointRecord& r, const KVOverlayEndpointRecord& q,
                     std::vector<KVOverlaySplitList>& splits, double tol) {
  double ox = 0, oy = 0;
  const int code = IntersectSegments(r.x1, r.y1, r.x2, r.y2, q.x1, q.y1, q.x2, q.y2, &ox, &oy, tol);
  // No point goes with these codes (most pairs along one line share an end).
  if (code == kSegmentsNone || (code >= 13 && code <= 24)) return;
  RecordSplitPoints(splits[static_cast<size_t>(r.path)], r.path, r.edge, KVGePoint(r.x1, r.y1),
                    KVGePoint(r.x2, r.y2), splits[static_cast<size_t>(q.path)], q.path, q.edge,
                    KVGePoint(q.x1, q.y1), KVGePoint(q.x2, q.y2), KVGePoint(ox, oy), code, tol);
}

// Returns false and leaves the outputs alone if no path has an edge. std::min and std::max keep
// the running value when the new one is a not-a-number.
bool PathsBox(const KVOverlayPathList& paths, double& minX, double& minY, double& maxX, double& maxY) {
  bool any = false;
  for (const auto& p : paths) {
    if (p.vertices.size() < 2) continue;
    if (!any) {
      minX = maxX = p.vertices[0].x;
      minY = maxY = p.vertices[0].y;
      any = true;
    }
    // Kept in locals: the loop then runs without a store per vertex.
    double x0 = minX, x1 = maxX, y0 = minY, y1 = maxY;
    for (const auto& v : p.vertices) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    minX = x0, maxX = x1, minY = y0, maxY = y1;
  }
  return any;
}

namespace {

// One path's part of the first pass: false when a coordinate is out.
template <bool kBoxed, bool kNumbered>
bool PassOverPath(std::vector<KVOverlayPathVertex>& v, double limit, int32_t& tag, double box[4]) {
  double x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  bool within = true;  // (one branch a path: the bound's tests are folded)
  for (auto& w : v) {
    // A not-a-number fails the comparison, so it counts as out of the limit.
    within &= (std::fabs(w.x) <= limit) & (std::fabs(w.y) <= limit);
    if constexpr (kBoxed) x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
    if constexpr (kNumbered) w.tag = ++tag;
  }
  box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
  return within;
}

}  // namespace

// Checks the limit, finds the box and numbers the vertices in one pass. A path of one vertex is
// checked and numbered but left out of the box. With too many vertices for the tags, numbered is
// false and no tag is written. A coordinate beyond the limit ends the pass at once: the box is not
// filled in, and the paths visited so far may already have new tags.
PathsFirstPass NumberPathsWithin(KVOverlayPathList& paths, double limit) {
  PathsFirstPass pass;
  pass.numbered = VertexCountFitsTags(VertexTotal(paths));
  int32_t tag = 0;
  double box[4] = {0, 0, 0, 0};  // min x, min y, max x, max y
  for (auto& p : paths) {
    auto& v = p.vertices;
    if (v.empty()) continue;
    const bool boxed = v.size() >= 2;
    if (boxed && !pass.any) {
      box[0] = box[2] = v[0].x;
      box[1] = box[3] = v[0].y;
      pass.any = true;
    }
    const bool within = boxed ? (pass.numbered ? PassOverPath<true, true>(v, limit, tag, box)
                                               : PassOverPath<true, false>(v, limit, tag, box))
                              : (pass.numbered ? PassOverPath<false, true>(v, limit, tag, box)
                                               : PassOverPath<false, false>(v, limit, tag, box));
    if (!within) {
      pass.within = false;
      return pass;
    }
  }
  pass.minX = box[0], pass.minY = box[1], pass.maxX = box[2], pass.maxY = box[3];
  return pass;
}

}  // namespace intersect_detail

using namespace intersect_detail;

// Goes through the cells one at a time and changes the paths between them. False means the
// vertices outnumber the tags, and the paths are then untouched. Running out of a budget ends only
// the search: welding and dropping repeats still follow, and the result is true.
bool IntersectPathsLiteral(KVOverlayPathList& paths, double tol) {
  if (!NumberPathVertices(paths)) return false;
  if (paths.empty()) return true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const bool any = PathsBox(paths, minX, minY, maxX, maxY);
  if (any) {
    CKVOverlayGrid grid;
    grid.Init(minX - 1, minY - 1, maxX - minX + 1, maxY - minY + 1, 0.0, 0.0);
    // The pairs name paths, not edges, so they stay usable after insertions have shifted the edge
    // numbers.
    const auto pairs = CellPathPairs(paths, grid);
    std::vector<KVOverlaySplitList> splits(paths.size());
    std::vector<KVOverlayEndpointRecord> records;
    // Taken once from the input; budgets taken again later would grow with the paths they are to
    // hold.
    const uint64_t budget = InsertionBudget(paths), crowdedBudget = CrowdedBudget(paths);
    uint64_t crowded = 0;
    std::vector<std::pair<std::vector<int32_t>, int>> insertingRuns;
    std::vector<int32_t> set;
    for (size_t first = 0; first < pairs.size() && VertexTotal(paths) <= budget && crowded <= crowdedBudget;) {
      size_t last = first;
      set.clear();
      while (last < pairs.size() && pairs[last].first == pairs[first].first) set.push_back(pairs[last++].second);
      // A set of paths that has already gained vertices in kMaxInsertingRuns cells is not tested
      // again. Paths ascend within a cell, so equal sets compare equal as vectors.
      auto runs = std::find_if(insertingRuns.begin(), insertingRuns.end(), [&](const auto& r) { return r.first == set; });
      if (runs != insertingRuns.end() && runs->second >= kMaxInsertingRuns) {
        first = last;
        continue;
      }
      const uint64_t before = VertexTotal(paths);
      records.clear();
      for (size_t k = first; k < last; ++k) AppendEndpointRecords(paths, pairs[k].second, records);
      std::sort(records.begin(), records.end(), EndpointRecordBefore);
      const size_t n = records.size();
      for (size_t idx = 0; idx < n; ++idx) {
        const KVOverlayEndpointRecord& r = records[idx];
        // An edge looks for partners only from its lower end. An edge that reaches past r both
        // above and below has neither end in r's range, but then r's ends lie in that edge's own
        // range, so the pair is still tested.
        if (r.upper != 0) continue;
        size_t start = 0;
        for (size_t i = idx; i-- > 0;) {
          if (records[i].y1 < r.y1 - tol) {
            start = i;
            break;
          }
        }
        size_t end = n - 1;
        for (size_t i = idx + 1; i < n; ++i) {
          if (records[i].y1 > r.y2 + tol) {
            end = i;
            break;
          }
        }
        for (size_t q = start; q <= end; ++q) {
          if (records[q].path == r.path && records[q].edge == r.edge) continue;
          TestPair(r, records[q], splits, tol);
        }
      }
      // Applied after all tests of the cell, since the records hold edge numbers from before the
      // insertions.
      for (size_t k = last; k-- > first;) {
        const auto p = static_cast<size_t>(pairs[k].second);
        crowded += ApplySplitPoints(splits[p], paths, tol);
        splits[p].clear();
      }
      if (VertexTotal(paths) != before) {
        if (runs == insertingRuns.end())
          insertingRuns.emplace_back(set, 1);
        else
          ++runs->second;
      }
      first = last;
    }
  }
  // Welding gives near vertices equal coordinates, and only then can they be dropped as repeats.
  WeldPathVerticesLiteral(paths);
  RemoveRepeatedVertices(paths);
  return true;
}

// Each vertex in turn gathers those from itself onward within kWeldDistance, and all take the
// place of the last. Distances are measured between old positions, and later moves overwrite
// earlier ones. With heights of 0, 0.6 and 1.2 weld distances on one vertical, the first goes to
// 0.6 and the second to 1.2, so a chain does not collapse into one point.
void WeldPathVerticesLiteral(KVOverlayPathList& paths) {
  const auto records = SortedVertexPositions(paths);
  const size_t n = records.size();
  std::vector<KVGePoint> moved(n);
  for (size_t i = 0; i < n; ++i) moved[i] = KVGePoint(records[i].x, records[i].y);
  std::vector<size_t> members;
  for (size_t i = 0; i < n; ++i) {
    members.clear();
    for (size_t j = i; j < n && records[j].y - records[i].y <= kWeldDistance; ++j)
      if (Distance(records[i].x, records[i].y, records[j].x, records[j].y) <= kWeldDistance) members.push_back(j);
    if (members.empty()) continue;  // a not-a-number vertex is not even its own member: it stays
    const size_t lastMember = members.back();
    for (size_t j : members) moved[j] = KVGePoint(records[lastMember].x, records[lastMember].y);
  }
  for (size_t i = 0; i < n; ++i) {
    auto& v = paths[static_cast<size_t>(records[i].path)].vertices[static_cast<size_t>(records[i].vertex)];
    v.x = moved[i].x;
    v.y = moved[i].y;
  }
}

namespace {

// Drops repeated vertices as RemoveRepeatedVertices does. With `renumbered`,
// a path that loses vertices gets there each old vertex's new index (-1:
// dropped); the others get none.
void DropRepeats(KVOverlayPathList& paths, std::vector<std::vector<int32_t>>* renumbered) {
  if (renumbered != nullptr) renumbered->assign(paths.size(), {});
  for (size_t p = 0; p < paths.size(); ++p) {
    auto& v = paths[p].vertices;
    // Up to the first repeat the path stays as it is.
    size_t first = 1;
    while (first < v.size() && !SamePoint(v[first], v[first - 1])) ++first;
    if (first >= v.size()) continue;
    int32_t* index = nullptr;
    if (renumbered != nullptr) {
      auto& renumber = (*renumbered)[p];
      renumber.resize(v.size());
      for (size_t i = 0; i + 1 < first; ++i) renumber[i] = static_cast<int32_t>(i);
      index = renumber.data();
    }
    // One pass: a run of equal vertices keeps its first, with the tag of the
    // last vertex of the run whose tag is not -1 (as removing from the back gives).
    size_t out = first - 1;
    // A, B, B, B, C with tags 1, 2, -1, 5, 6 become A, B, C with tags 1, 5, 6, and the new indices
    // are 0, 1, -1, -1, 2. out never passes i, so no vertex is overwritten before it is read. Only
    // neighbours are compared: a closed path keeps the end that repeats its start.
    for (size_t i = first - 1; i < v.size();) {
      size_t j = i + 1;
      int32_t tag = v[i].tag;
      while (j < v.size() && SamePoint(v[j], v[i])) {
        if (v[j].tag != -1) tag = v[j].tag;
        if (index != nullptr) index[j] = -1;
        ++j;
      }
      if (index != nullptr) index[i] = static_cast<int32_t>(out);
      v[out] = v[i];
      v[out].tag = tag;
      ++out;
      i = j;
    }
    v.resize(out);
  }
}

}  // namespace

void RemoveRepeatedVertices(KVOverlayPathList& paths) { DropRepeats(paths, nullptr); }

// order must describe the paths as they are before the drop. Entries of dropped vertices go and
// the rest keep their sequence; if no path loses a vertex, order stays as it was.
void RemoveRepeatedVertices(KVOverlayPathList& paths, std::vector<KVOverlayVertexPosition>& order) {
  std::vector<std::vector<int32_t>> renumbered;
  DropRepeats(paths, &renumbered);
  if (std::all_of(renumbered.begin(), renumbered.end(), [](const auto& r) { return r.empty(); })) return;
  // Dropping keeps the (path, vertex) order of the rest: only indices shift.
  size_t w = 0;
  for (const KVOverlayVertexPosition& at : order) {
    const auto& renumber = renumbered[static_cast<size_t>(at.path)];
    KVOverlayVertexPosition kept = at;
    if (!renumber.empty()) {
      kept.vertex = renumber[static_cast<size_t>(at.vertex)];
      if (kept.vertex < 0) continue;
    }
    order[w++] = kept;
  }
  order.resize(w);
}

bool IntersectPaths(KVOverlayPathList& paths, double tol) { return intersect_detail::IntersectPathsFast(paths, tol, nullptr); }

bool IntersectPaths(KVOverlayPathList& paths, double tol, std::vector<KVOverlayVertexPosition>& order) {
  return intersect_detail::IntersectPathsFast(paths, tol, &order);
}

// The order is listed from the finished paths, or from the paths as they came in when the result
// is false.
bool IntersectPathsLiteral(KVOverlayPathList& paths, double tol, std::vector<KVOverlayVertexPosition>& order) {
  const bool done = IntersectPathsLiteral(paths, tol);
  ListNodeOrder(paths, order);
  return done;
}

}  // namespace KV
