#include "polygon/stages/KVOverlayCellRuns.h"

#include <algorithm>
#include <cmath>

#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayIntersectParts.h"

namespace KV::intersect_detail {

std::vector<std::pair<int64_t, int32_t>> CellPathRuns(const KVOverlayPathList& paths, const CKVOverlayGrid& grid) {
  uint64_t vertices = 0;
  for (const auto& p : paths) vertices += p.vertices.size();
  constexpr int64_t kCellsPerVertex = 64;
  if (!grid.IsValid() || grid.CellCount() <= kCellsPerVertex * static_cast<int64_t>(vertices) + 4096)
    return CellPathPairs(paths, grid);
  // (A coordinate that is not a number takes CellPathPairs' own handling.)
  for (const auto& p : paths)
    for (const auto& v : p.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) return CellPathPairs(paths, grid);
  // CellPathPairs' column and row of a point.
  const GridCellMaps maps(grid);
  auto column = [&](double x) { return maps.Column(x); };
  auto row = [&](double y) { return maps.Row(y); };
  // Each edge lists the cells of the box of its ends' cells: per row it
  // crossed, a column span of its path.
  struct Span {
    int32_t row, c0, c1, path;
  };
  std::vector<Span> spans;
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    if (v.size() < 2) continue;
    int32_t lastColumn = column(v[0].x), lastRow = row(v[0].y);
    for (size_t e = 0; e + 1 < v.size(); ++e) {
      const int32_t c = column(v[e + 1].x), r = row(v[e + 1].y);
      const int32_t c0 = std::min(lastColumn, c), c1 = std::max(lastColumn, c);
      for (int32_t k = std::min(lastRow, r); k <= std::max(lastRow, r); ++k)
        spans.push_back({k, c0, c1, static_cast<int32_t>(p)});
      lastColumn = c, lastRow = r;
    }
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.row != b.row ? a.row < b.row : a.c0 < b.c0;
  });
  // Along each row, the set changes only where a span begins or ends.
  std::vector<std::pair<int64_t, int32_t>> pairs;
  std::vector<int32_t> lastSet, set;
  int lastCopies = 0;
  int64_t cell = 0;
  std::vector<int32_t> depth(paths.size(), 0);
  std::vector<std::pair<int32_t, int32_t>> events;  // (column, path + 1 where a span begins, -(path + 1) past its end)
  auto emit = [&](int64_t count) {
    if (set.empty() || count <= 0) return;
    if (set != lastSet) lastSet = set, lastCopies = 0;
    for (; count > 0 && lastCopies <= kMaxInsertingRuns; --count, ++lastCopies, ++cell)
      for (int32_t p : set) pairs.emplace_back(cell, p);
  };
  for (size_t first = 0; first < spans.size();) {
    size_t last = first;
    while (last < spans.size() && spans[last].row == spans[first].row) ++last;
    events.clear();
    for (size_t k = first; k < last; ++k) {
      events.emplace_back(spans[k].c0, spans[k].path + 1);
      events.emplace_back(spans[k].c1 + 1, -(spans[k].path + 1));
    }
    std::sort(events.begin(), events.end());
    // set: the paths whose spans cover the columns from the last event on.
    set.clear();
    for (size_t i = 0; i < events.size();) {
      const int32_t at = events[i].first;
      for (; i < events.size() && events[i].first == at; ++i) {
        const int32_t code = events[i].second;
        const int32_t p = (code > 0 ? code : -code) - 1;
        int32_t& d = depth[static_cast<size_t>(p)];
        if (code > 0 && d++ == 0) set.insert(std::lower_bound(set.begin(), set.end(), p), p);
        if (code < 0 && --d == 0) set.erase(std::lower_bound(set.begin(), set.end(), p));
      }
      if (i < events.size()) emit(static_cast<int64_t>(events[i].first) - at);
    }
    first = last;
  }
  return pairs;
}

}  // namespace KV::intersect_detail
