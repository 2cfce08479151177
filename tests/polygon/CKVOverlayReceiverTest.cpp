/*
 * Checks three receivers of overlay output: one forwards calls to another receiver, one gathers
 * rings into a caller's list, and one totals ring areas. The tests make the receiver calls by
 * hand, then look at a call log, the ring list or the sum. The list belongs to the test and must
 * outlive the collector's use of it, since the collector hands back its address as the result.
 */
#include <gtest/gtest.h>

#include <random>

#include "polygon/CKVOverlayReceiverAdapter.h"
#include "polygon/CKVOverlayRingAreaSum.h"
#include "polygon/CKVOverlayRingCollector.h"
#include "polygon/RecordingReceiver.h"

using polytest::RecordingReceiver;

TEST(OverlayReceiverAdapter, DropsKindAreasAndLabelSigns) {
  RecordingReceiver target;
  CKVOverlayReceiverAdapter adapter(&target);
  // Kind 2 reaches the target as 0 while the count 3 passes through; the areas 12.5 and -4 below
  // also arrive as 0.
  adapter.BeginOutput(2, 3);
  adapter.BeginPolygon();
  adapter.BeginOuterRing(12.5);
  adapter.AddPoint(1, 2);
  adapter.BeginPart();
  adapter.EndPart();
  adapter.EndOuterRing();
  adapter.BeginHoleRing(-4);
  adapter.EndHoleRing();
  adapter.EndPolygon();
  adapter.AddSubjectLabel(-7);
  adapter.AddClipLabel(3);
  adapter.Reserved1(1, 2);
  adapter.EndOutput();
  EXPECT_EQ(adapter.GetResult(), nullptr);
  EXPECT_EQ(target.log,
            "BeginOutput 0 3\nBeginPolygon\nBeginOuterRing 0\n(1,2)\nBeginPart\nEndPart\nEndOuterRing\n"
            "BeginHoleRing 0\nEndHoleRing\nEndPolygon\nSubjectLabel 7\nClipLabel 3\nEndOutput\n");
}

TEST(OverlayRingCollector, GathersRingsOnlyWhenActive) {
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  EXPECT_TRUE(collector.Attach(&rings));
  // No output or polygon has begun yet, so this complete ring is ignored.
  collector.BeginOuterRing(1);
  collector.AddPoint(1, 1);
  collector.EndOuterRing();
  EXPECT_TRUE(rings.empty());
  EXPECT_EQ(collector.GetResult(), nullptr);

  collector.BeginPolygon();
  collector.BeginOuterRing(1);
  collector.BeginPart();
  collector.AddPoint(0, 0);
  collector.EndPart();
  collector.BeginPart();
  // The third argument leaves no trace in the gathered ring, which gets just (5,0).
  collector.AddPointEx(5, 0, 99);
  collector.EndPart();
  collector.EndOuterRing();
  collector.BeginHoleRing(-1);
  collector.EndHoleRing();  // empty: not appended
  collector.BeginHoleRing(-1);
  collector.AddPoint(2, 2);
  collector.EndHoleRing();
  collector.EndPolygon();
  collector.EndOutput();
  EXPECT_EQ(collector.GetResult(), &rings);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(polytest::Text(rings[0]), "(0,0) (5,0)");  // parts end up in one ring, not closed
  EXPECT_EQ(polytest::Text(rings[1]), "(2,2)");
}

TEST(OverlayRingCollector, ThroughTheAdapter) {
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  collector.Attach(&rings);
  CKVOverlayReceiverAdapter adapter(&collector);
  adapter.BeginOutput(2, 1);
  // No BeginPolygon comes first: BeginOutput alone is enough to make the collector gather rings.
  adapter.BeginOuterRing(25);
  adapter.AddPoint(0, 0);
  adapter.AddPoint(1, 0);
  adapter.EndOuterRing();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].size(), 2u);
}

// Points handed over in runs sum exactly as one call per point: runs that
// start a ring or go on with one, empty runs, rings ended twice, and nothing
// counted before the output begins.
TEST(OverlayRingAreaSum, RunsOfPointsSumAsSinglePoints) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1e3, 1e3);
  for (int round = 0; round < 40; ++round) {
    CKVOverlayRingAreaSum single, runs;
    for (CKVOverlayRingAreaSum* r : {&single, &runs}) {
      r->BeginOuterRing(0);
      r->AddPoint(1, 2);
      r->EndOuterRing();
    }
    single.BeginOutput(2, 1);
    runs.BeginOutput(2, 1);
    for (int ring = 0; ring < 4; ++ring) {
      const bool hole = ring % 2 == 1;
      hole ? single.BeginHoleRing(0) : single.BeginOuterRing(0);
      hole ? runs.BeginHoleRing(0) : runs.BeginOuterRing(0);
      std::vector<KVGePoint> pts(rng() % 30);
      for (auto& p : pts) p = {u(rng), u(rng)};
      for (const auto& p : pts) single.AddPoint(p.x, p.y);
      for (size_t i = 0; i < pts.size();) {
        // A run holds 0 to 4 points, capped by what is left. A run of 0 leaves i unchanged and the
        // loop draws again, which is how empty runs get covered.
        const size_t n = std::min(pts.size() - i, static_cast<size_t>(rng() % 5));
        runs.AddPoints(pts.data() + i, n);
        i += n;
      }
      // The extra term ring % 3 / 2 is 0, 0, 1, 0 for rings 0 to 3, so ring 2 alone is ended
      // twice, in both sums.
      for (int end = 0; end < 1 + ring % 3 / 2; ++end) {
        hole ? single.EndHoleRing() : single.EndOuterRing();
        hole ? runs.EndHoleRing() : runs.EndOuterRing();
      }
    }
    // The doubles are compared exactly, so handing over runs may not change the rounding. The
    // check after it keeps two zero totals from passing.
    EXPECT_EQ(runs.Total(), single.Total()) << round;
    EXPECT_GT(single.Total(), 0.0) << round;
  }
}
