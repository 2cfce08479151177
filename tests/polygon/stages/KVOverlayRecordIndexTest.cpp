#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRecordIndex.h"

using KV::KVOverlayEndpointRecord;
using KV::intersect_detail::RecordBoxTree;
using KV::intersect_detail::RecordGrid;
using KV::intersect_detail::RecordRows;

namespace {

using Records = std::vector<KVOverlayEndpointRecord>;

// The records of the outlines, sorted as a run sees them.
Records SortedRecords(const std::vector<std::vector<KVGePoint>>& outlines) {
  KVOverlayPathList paths;
  for (const auto& o : outlines) paths.push_back(polytest::ClosedPath(o));
  Records out;
  for (size_t p = 0; p < paths.size(); ++p) KV::intersect_detail::AppendEndpointRecords(paths, static_cast<int32_t>(p), out);
  std::sort(out.begin(), out.end(), KV::EndpointRecordBefore);
  return out;
}

std::vector<KVGePoint> Wave(int n, double phase, double dy) {
  std::vector<KVGePoint> o;
  for (int i = 0; i < n - 2; ++i) {
    const double x = 100.0 * i / (n - 3);
    o.emplace_back(x, dy + 5 + 2 * std::sin(phase + x));
  }
  o.emplace_back(100, dy);
  o.emplace_back(0, dy);
  return o;
}

// A row of teeth along y = 0 with long flat runs (many records of one first y).
std::vector<KVGePoint> Teeth(int teeth, double shift) {
  std::vector<KVGePoint> o{{shift, -3}};
  for (int k = 0; k < teeth; ++k)
    for (double f : {0.0, 0.25, 0.5, 0.75}) o.emplace_back(shift + k + f, (k % 2 == 0 && f > 0.4) ? 1.0 : 0.0);
  o.emplace_back(shift + teeth, -3);
  return o;
}

// A rectangle with n points along its sides (long rows at its bottom and top).
std::vector<KVGePoint> DenseRectangle(int n, double x0, double x1) {
  std::vector<KVGePoint> o;
  const KVGePoint corners[] = {{x0, 0}, {x1, 0}, {x1, 10}, {x0, 10}};
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < n / 4; ++j) {
      const KVGePoint a = corners[c], b = corners[(c + 1) % 4];
      o.emplace_back(a.x + (b.x - a.x) * j / (n / 4), a.y + (b.y - a.y) * j / (n / 4));
    }
  return o;
}

struct IndexCase {
  std::string name;
  Records recs;
};

// One row of first y 0 with a record at every x (paths give two a vertex).
Records OneRecordPerX(int n) {
  Records out;
  for (int k = 0; k < n; ++k) out.emplace_back(0, k, k, 0.0, k + 0.5, 0.25 * (k % 3), 0);
  return out;
}

// One row of first y 0: short records, and one from near 0 to `far`
// whose extent rounds down (the query of the short record at `far` touches it).
Records LongRecordToFar(double near, double far) {
  Records out;
  out.emplace_back(0, 0, near, 0.0, far, 5.0, 0);
  for (int k = 0; k < 12; ++k) out.emplace_back(0, k + 1, 100.0 + k, 0.0, 100.5 + k, 0.0, 0);
  out.emplace_back(0, 13, far, 0.0, far + 1, 0.0, 0);
  return out;
}

std::vector<IndexCase> Cases() {
  std::mt19937_64 rng(34);
  return {
      {"one record per x", OneRecordPerX(100)},
      {"waves", SortedRecords({Wave(400, 0, 0), Wave(400, 1.5, 1.5)})},
      {"stars", SortedRecords({polytest::SnappedStar(rng, 300, 0, 0, 50, 0), polytest::SnappedStar(rng, 300, 20, 10, 40, 1)})},
      {"teeth", SortedRecords({Teeth(60, 0), Teeth(60, 0.125)})},
      {"one slope", SortedRecords({{{0, 0}, {1000, 1}, {1000, 2}}})},
      {"collinear sides", SortedRecords({DenseRectangle(400, 0, 100), DenseRectangle(400, 50, 150)})},
  };
}

// Every index in [lo, hi] whose box meets r's, ascending.
std::vector<uint32_t> Meeting(const Records& recs, size_t lo, size_t hi, const KVOverlayEndpointRecord& r) {
  std::vector<uint32_t> out;
  for (size_t q = lo; q <= hi; ++q)
    if (!KV::SegmentBoxesDisjoint(r.x1, r.y1, r.x2, r.y2, recs[q].x1, recs[q].y1, recs[q].x2, recs[q].y2))
      out.push_back(static_cast<uint32_t>(q));
  return out;
}

// Windows of every kind for each record: its own y window, narrow ones about
// it, and the whole list.
void ForEachQuery(const Records& recs, const std::function<void(size_t, size_t, size_t)>& query) {
  const size_t n = recs.size();
  for (size_t i = 0; i < n; ++i) {
    const double low = std::min(recs[i].y1, recs[i].y2), high = std::max(recs[i].y1, recs[i].y2);
    size_t lo = 0, hi = n - 1;
    while (lo < n && recs[lo].y1 < low) ++lo;
    while (hi > 0 && recs[hi].y1 > high) --hi;
    if (lo <= hi) query(i, lo, hi);
    query(i, i > 20 ? i - 20 : 0, std::min(n - 1, i + 7));
    query(i, i, i);
    if (i % 17 == 0) query(i, 0, n - 1);
  }
}

// The windows of a run: each lower record's, from its y range widened by
// tol, with the record before and the one after (lows never fall).
void ForEachOwnWindow(const Records& recs, const std::function<void(size_t, size_t, size_t)>& query) {
  const size_t n = recs.size();
  const double tol = 1e-9;
  size_t below = 0;
  for (size_t i = 0; i < n; ++i) {
    if (recs[i].upper != 0) continue;
    while (below < i && recs[below].y1 < recs[i].y1 - tol) ++below;
    size_t above = i + 1;
    while (above < n && !(recs[above].y1 > recs[i].y2 + tol)) ++above;
    query(i, below > 0 ? below - 1 : 0, above < n ? above : n - 1);
  }
}

// Whether a visit's records ascend, come once each, lie inside [lo, hi]
// and hold every record whose box meets r's (want).
testing::AssertionResult AVisitOfTheMeeting(const std::vector<uint32_t>& seen, const std::vector<uint32_t>& want,
                                            size_t lo, size_t hi) {
  if (!std::is_sorted(seen.begin(), seen.end())) return testing::AssertionFailure() << "not ascending";
  if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return testing::AssertionFailure() << "a record twice";
  if (!seen.empty() && (seen.front() < lo || seen.back() > hi)) return testing::AssertionFailure() << "outside the window";
  if (!std::includes(seen.begin(), seen.end(), want.begin(), want.end()))
    return testing::AssertionFailure() << "a meeting record missed";
  return testing::AssertionSuccess();
}

// The grid gives a window's meeting records and few others, in index order,
// for windows in any order and for the run's own order (windows that never
// move back, where each column's search goes on from the last).
TEST(RecordIndexes, GridCollectsTheMeetingRecordsOfAWindowInIndexOrder) {
  RecordGrid grid;  // (each build reuses the last one's storage)
  for (const auto& c : Cases()) {
    for (const bool ownWindows : {false, true}) {
      grid.Build(c.recs);
      size_t collected = 0, given = 0, meeting = 0, windows = 0;
      auto query = [&](size_t i, size_t lo, size_t hi) {
        std::vector<uint32_t> got;
        auto visit = [&](size_t q) { got.push_back(static_cast<uint32_t>(q)); };
        if (!grid.Query(lo, hi, c.recs[i], visit)) return;
        ++collected;
        const std::vector<uint32_t> want = Meeting(c.recs, lo, hi, c.recs[i]);
        given += got.size(), meeting += want.size(), windows += hi - lo + 1;
        ASSERT_TRUE(AVisitOfTheMeeting(got, want, lo, hi))
            << c.name << " record " << i << " in [" << lo << ", " << hi << "]";
      };
      if (ownWindows)
        ForEachOwnWindow(c.recs, query);
      else
        ForEachQuery(c.recs, query);
      EXPECT_GT(collected, ownWindows ? c.recs.size() / 4 : c.recs.size()) << c.name;
      // In the run's windows, at most half the records that do not meet r's
      // box (in cases of some size: a few records far apart share a column).
      if (ownWindows && c.recs.size() >= 100) {
        EXPECT_LE(2 * (given - meeting), windows - meeting) << c.name;
      }
    }
  }
}

// The tree and the rows visit a superset of the meeting records, each once, ascending.
TEST(RecordIndexes, TreeAndRowsVisitEveryMeetingRecordOnceInIndexOrder) {
  std::vector<IndexCase> cases = Cases();
  cases.push_back({"long record to 1e15", LongRecordToFar(0.2, 1e15)});
  cases.push_back({"long record to 1e9", LongRecordToFar(7e-8, 1e9)});
  for (const auto& c : cases) {
    // A tree laid from the first record, and one from a third of the way
    // (asked only for windows from there on).
    const size_t third = c.recs.size() / 3 + 1;
    RecordBoxTree tree, laterTree;
    tree.Build(c.recs);
    laterTree.Build(c.recs, third);
    RecordRows rows;
    rows.Build(c.recs);
    auto query = [&](size_t i, size_t lo, size_t hi) {
      const KVOverlayEndpointRecord& r = c.recs[i];
      const std::vector<uint32_t> want = Meeting(c.recs, lo, hi, r);
      for (int index = 0; index < 3; ++index) {
        if (index == 2 && lo < third) continue;
        std::vector<uint32_t> seen;
        auto visit = [&](size_t q) { seen.push_back(static_cast<uint32_t>(q)); };
        if (index == 0)
          tree.Query(lo, hi, r, visit);
        else if (index == 1)
          rows.Visit(lo, hi, std::min(r.x1, r.x2), std::max(r.x1, r.x2), c.recs, visit);
        else
          laterTree.Query(lo, hi, r, visit);
        const std::string where = c.name + (index == 1 ? " rows" : " tree") + " record " + std::to_string(i);
        ASSERT_TRUE(AVisitOfTheMeeting(seen, want, lo, hi)) << where;
      }
    };
    ForEachQuery(c.recs, query);
    ForEachOwnWindow(c.recs, query);
  }
}

}  // namespace
