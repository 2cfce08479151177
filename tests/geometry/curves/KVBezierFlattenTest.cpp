/*
 * Checks the flattening of planar cubic paths, largely against slow reference versions written
 * here. The production calls refine a cubic until it is flat, measure the result, choose a sample
 * count from that length and the global split settings, and then join runs of lines and cubics
 * into one list. The reference versions do the same work with plain erases and inserts, and
 * results are compared exactly, not within a tolerance. The fixture sets the globals before each
 * test and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/settings/IKVGeTol.h"
#include "geometry/curves/KVBezierFlatten.h"

namespace {

using KV::geom::KVPathPoints;

KVGe3DPoint P(double x, double y, int16_t flag = 0) {
  KVGe3DPoint p(x, y, 0.0);
  p.flag = flag;
  return p;
}

std::string Text(const KVPathPoints& list) {
  std::string out;
  for (const KVGe3DPoint& p : list) {
    if (!out.empty()) out += ' ';
    out += '(' + std::to_string(p.x) + ',' + std::to_string(p.y) + ')';
  }
  return out;
}

// The size is asserted first because the loop indexes both lists. A fatal failure leaves only this
// helper, and the calling test carries on. Coordinates are compared with plain equality, so a
// reordered floating-point expression in the tested code can fail here.
void ExpectSame(const KVPathPoints& got, const KVPathPoints& want) {
  ASSERT_EQ(got.size(), want.size()) << Text(got) << "\nwant " << Text(want);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_EQ(got[i].z, want[i].z) << i;
    EXPECT_EQ(got[i].flag, want[i].flag) << i;
  }
}

// The split settings are process-wide globals that decide sample counts. They are saved and
// restored around each test so that neither the order of tests nor a test that changes them
// affects the others.
class FlattenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    length_ = IKVGeTol::g_fSplitLength;
    type_ = IKVGeTol::g_nSplitType;
    IKVGeTol::g_fSplitLength = 0.05;
    IKVGeTol::g_nSplitType = 1;
  }
  void TearDown() override {
    IKVGeTol::g_fSplitLength = length_;
    IKVGeTol::g_nSplitType = type_;
  }

 private:
  double length_ = 0.0;
  int16_t type_ = 0;
};

// The refinement and the merges exactly as written: passes over one
// growing list, and removals one point at a time from the back.
void PassRefinement(const KVGe3DPoint* seg, KVPathPoints& list, double tol) {
  list.assign(seg, seg + 4);
  for (bool halved = true; halved;) {
    halved = false;
    // Each step looks at four points, and neighbouring cubics share an end, so a flat one is
    // passed by moving on 3. A halved one turns 4 points into 7, and moving on 6 passes both
    // halves, which are tested in the next pass. The passes end when one of them halves nothing.
    for (size_t k = 0; k + 3 < list.size();) {
      if (KV::geom::IsBezierSegmentFlat(&list[k], tol)) {
        k += 3;
        continue;
      }
      // The halves go to a separate array because the source points are still in the list, and the
      // erase below would remove them.
      KVGe3DPoint h[7];
      KV::geom::HalveBezierSegment(&list[k], h);
      list.erase(list.begin() + static_cast<long>(k), list.begin() + static_cast<long>(k) + 4);
      list.insert(list.begin() + static_cast<long>(k), h, h + 7);
      k += 6;
      halved = true;
    }
  }
  // Only exact repeats of x and y are removed, the later of each pair, so the first point stays.
  for (size_t i = list.size() - 1; i >= 1; --i) {
    if (list[i].x == list[i - 1].x && list[i].y == list[i - 1].y) list.erase(list.begin() + static_cast<long>(i));
  }
}

void PlainRemoveCoincident(KVPathPoints& list, double tol) {
  if (list.size() < 2) return;
  // Unlike the polyline's removal, this loop goes down to index 0, so the first point gets no
  // protection. With x of 0, 0.01, 0.02 and tolerance 0.1, the middle point goes, then the first,
  // and only the last remains.
  for (long i = static_cast<long>(list.size()) - 2; i >= 0; --i) {
    if (std::fabs(list[i].x - list[i + 1].x) < tol && std::fabs(list[i].y - list[i + 1].y) < tol) {
      const bool nextIsLast = i + 1 == static_cast<long>(list.size()) - 1;
      list.erase(list.begin() + (nextIsLast ? i : i + 1));
    }
  }
}

void PlainFlatten(KVPathPoints& list) {
  if (list.empty()) return;
  KVPathPoints out, run;
  KVGe3DPoint current = list[0];
  bool havePrev = false;
  int16_t prevFlag = 0;
  // Writes out the run collected so far: line points as they are, cubics as samples, and nothing
  // for other flags. It reads prevFlag, so it has to be called before that is updated for the next
  // point.
  auto finish = [&]() {
    if (run.empty()) return;
    if (prevFlag == 0) {
      out.insert(out.end(), run.begin(), run.end());
    } else if (prevFlag == 1) {
      // SampleBezierRun ignores the first element of its input, so the run's start is doubled to
      // keep the real start point.
      KVPathPoints withPlaceholder = {run[0]};
      withPlaceholder.insert(withPlaceholder.end(), run.begin(), run.end());
      KVPathPoints samples;
      KV::geom::SampleBezierRun(withPlaceholder, samples);
      out.insert(out.end(), samples.begin(), samples.end());
    }
  };
  for (size_t i = 1; i < list.size(); ++i) {
    const KVGe3DPoint& p = list[i];
    // The flag of the very first point is not looked at; the first run takes its flag from the
    // second point.
    if (!havePrev || p.flag != prevFlag) {
      finish();
      // A new run starts at the last point of the one before, since a line or cubic begins where
      // the previous piece ended. Both runs then write that point, and the loop after the last
      // finish drops the repeat.
      run = {current};
    }
    current = p;
    run.push_back(current);
    prevFlag = p.flag;
    havePrev = true;
  }
  finish();
  for (long i = static_cast<long>(out.size()) - 2; i >= 0; --i) {
    if (std::fabs(out[i].x - out[i + 1].x) < 1e-6 && std::fabs(out[i].y - out[i + 1].y) < 1e-6)
      out.erase(out.begin() + i + 1);
  }
  for (KVGe3DPoint& p : out) p.flag = 0;
  list = out;
}

TEST_F(FlattenTest, HalvingAndFlatness) {
  const KVGe3DPoint seg[4] = {P(0, 0), P(0, 10), P(10, 10), P(10, 0)};
  KVGe3DPoint out[7];
  KV::geom::HalveBezierSegment(seg, out);
  ExpectSame(KVPathPoints(out, out + 7),
             {P(0, 0), P(0, 5), P(2.5, 7.5), P(5, 7.5), P(7.5, 7.5), P(10, 5), P(10, 0)});
  struct Case {
    KVGe3DPoint seg[4];
    double tol;
    bool flat;
  };
  // Flatness takes the distance of each control point from the chord, on either side, and a
  // distance equal to the tolerance still passes: 1 off with tolerance 1.0 is flat. When the ends
  // coincide there is no chord to measure from, and the cubic counts as flat wherever its control
  // points are.
  const Case cases[] = {
      {{P(0, 0), P(3, 0), P(7, 0), P(10, 0)}, 0.0, true},   // control points on the chord
      {{P(0, 0), P(0, 1), P(1, 1), P(1, 0)}, 0.2, false},  // both 1 off the chord
      {{P(0, 0), P(0, 1), P(1, 1), P(1, 0)}, 1.0, true},
      {{P(2, 2), P(5, 9), P(-3, 1), P(2, 2)}, 0.0, true},  // ends coincide
      {{P(0, 0), P(1, 0.19), P(2, -0.19), P(3, 0)}, 0.2, true},
      {{P(0, 0), P(1, 0.19), P(2, -0.21), P(3, 0)}, 0.2, false},
      // Not finite: straight, so refinement ends.
      {{P(0, 0), P(std::numeric_limits<double>::quiet_NaN(), 1), P(1, 1), P(1, 0)}, 0.2, true},
      {{P(0, 0), P(0, std::numeric_limits<double>::infinity()), P(1, 1), P(1, 0)}, 0.2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(KV::geom::IsBezierSegmentFlat(c.seg, c.tol), c.flat) << c.seg[1].y;
}

TEST_F(FlattenTest, RefinementEqualsThePassByPassForm) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int trial = 0; trial < 200; ++trial) {
    KVGe3DPoint seg[4];
    for (KVGe3DPoint& p : seg) p = P(coord(rng), coord(rng));
    if (trial % 10 == 0) seg[1] = seg[0];  // a repeated point
    for (double tol : {0.2, 0.01}) {
      KVPathPoints fast, plain;
      KV::geom::SubdivideBezierSegment(seg, fast, tol);
      PassRefinement(seg, plain, tol);
      ExpectSame(fast, plain);
      double length = 0.0;
      // Adds the pieces from first to last. Floating-point sums depend on order, and the length is
      // compared exactly below, so RefinedLength has to match this order.
      for (size_t i = 0; i + 1 < plain.size(); ++i)
        length += std::sqrt((plain[i + 1].x - plain[i].x) * (plain[i + 1].x - plain[i].x) +
                            (plain[i + 1].y - plain[i].y) * (plain[i + 1].y - plain[i].y));
      EXPECT_EQ(KV::geom::RefinedLength(seg, tol, KV::geom::Space::Planar), length);
    }
  }
}

// A segment out of the machines' reach is not refined (its control polygon,
// the fewest samples); one within reach that never flattens stays within the
// refinement budget and the sample cap.
TEST_F(FlattenTest, RefinementIsBoundedForCurvesThatNeverFlatten) {
  const KVGe3DPoint far[4] = {P(0, 0), P(0, 1e150), P(1e150, -1e150), P(10, 0)};
  KVPathPoints list;
  KV::geom::SubdivideBezierSegment(far, list, 0.2);
  EXPECT_EQ(list.size(), 4u);
  KVPathPoints samples;
  KV::geom::SampleBezierSegment(far, samples);
  // Three points are two intervals, the smallest count that sampling uses.
  EXPECT_EQ(samples.size(), 3u);
  const KVGe3DPoint wide[4] = {P(0, 0), P(0, 1e9), P(1e9, -1e9), P(10, 0)};
  KV::geom::SubdivideBezierSegment(wide, list, 0.2);
  // A chain of m cubics has 3m + 1 points, so this allows at most kMaxSampleCount + 1 cubics.
  EXPECT_LE(list.size(), 3u * (KV::geom::kMaxSampleCount + 1) + 1);
  EXPECT_GT(list.size(), 4u);
  KV::geom::SampleBezierSegment(wide, samples);
  EXPECT_EQ(samples.size(), static_cast<size_t>(KV::geom::kMaxSampleCount) + 1);
}

TEST_F(FlattenTest, SampleCountsFollowTheSplitSettings) {
  struct Case {
    double splitLength;
    int16_t splitType;
    double length;  // a straight segment of this length
    size_t points;
  };
  // The interval count is the length over the step, cut to a whole number and at least 2, and
  // there is one more point than intervals. Length 10.2 has its step raised to 0.4: 10.2 / 0.4 =
  // 25.5 gives 25 intervals and 26 points. Under split type 0 the 0.05 step stays, so 10.23 gives
  // 204 intervals.
  const Case cases[] = {
      {0.05, 1, 2.03, 41},  // n = 40
      {0.05, 1, 10.2, 26},  // step raised to 0.4
      {0.05, 1, 20.0, 41},  // 0.5
      {0.05, 1, 40.0, 67},  // 0.6: n = 66
      {0.05, 1, 70.0, 101},  // 0.7
      {0.05, 1, 100.4, 126},  // 0.8
      {0.05, 0, 10.23, 205},  // no minimum under split type 0
      {1.0, 0, 1.5, 3},      // n at least 2
      {0.0, 1, 1.0, 3},      // a zero step gives 2
      {-1.0, 0, 1.0, 3},
      {1.0, 1, 100.0, 101},  // a step above the minimum stays
  };
  for (const Case& c : cases) {
    IKVGeTol::g_fSplitLength = c.splitLength;
    IKVGeTol::g_nSplitType = c.splitType;
    const KVGe3DPoint seg[4] = {P(0, 0), P(0, 0), P(c.length, 0), P(c.length, 0)};
    // The leftover point shows that sampling replaces the list rather than adding to it.
    KVPathPoints list = {P(9, 9)};
    KV::geom::SampleBezierSegment(seg, list);
    ASSERT_EQ(list.size(), c.points) << c.length << " " << c.splitType;
    const double n = static_cast<double>(c.points - 1);
    for (size_t j = 0; j < list.size(); ++j) {
      const double u = j / n;
      // With both control points doubled onto the ends, x is length * (3u^2 - 2u^3), so the
      // samples crowd towards the ends although u is evenly spaced.
      EXPECT_NEAR(list[j].x, c.length * (3 * u * u - 2 * u * u * u), 1e-9);
      EXPECT_EQ(list[j].flag, 0);
    }
  }
}

// Samples at u = j / n are the power form with u * u and std::pow(u, 3.0),
// to the bit, whatever counts came before (counts that share a kept table
// slot, counts too large to keep).
TEST_F(FlattenTest, SamplesAreThePowerFormAtEveryCount) {
  const KVGe3DPoint seg[4] = {KVGe3DPoint(0.1, -3.7, 2.2), KVGe3DPoint(1.3, 5.9, -0.4),
                              KVGe3DPoint(7.7, 0.3, 1.1), KVGe3DPoint(3.1, 2.9, -6.5)};
  using KV::geom::PowerForm;
  using KV::geom::Space;
  // The counts 25, 89 and 2 come back after others have been used, so a table kept for a different
  // count would show up as a wrong sample.
  for (const int32_t n : {2, 25, 89, 25, 1024, 1025, 3000, 89, 2}) {
    for (const Space space : {Space::Planar, Space::Spatial}) {
      KVPathPoints out;
      // AppendSamples adds to its output, so each round needs a fresh list for the size check to
      // hold.
      KV::geom::AppendSamples(seg, n, out, space);
      ASSERT_EQ(out.size(), static_cast<size_t>(n) + 1);
      for (int32_t j = 0; j <= n; ++j) {
        // Each parameter is divided out afresh; adding up 1 / n would drift and no longer match to
        // the bit.
        const double u = static_cast<double>(j) / static_cast<double>(n);
        const double u2 = u * u, u3 = std::pow(u, 3.0);
        const KVGe3DPoint& p = out[static_cast<size_t>(j)];
        ASSERT_EQ(p.x, PowerForm(seg[0].x, seg[1].x, seg[2].x, seg[3].x, u, u2, u3)) << n << " " << j;
        ASSERT_EQ(p.y, PowerForm(seg[0].y, seg[1].y, seg[2].y, seg[3].y, u, u2, u3)) << n << " " << j;
        // Planar sampling writes z as 0 even though these control points have other z values.
        const double z = space == Space::Planar ? 0.0 : PowerForm(seg[0].z, seg[1].z, seg[2].z, seg[3].z, u, u2, u3);
        ASSERT_EQ(p.z, z) << n << " " << j;
      }
    }
  }
}

// A segment measured again gives what it gives alone, whatever halvings the
// paths measured before had left: a run of segments that never flatten
// exhausts its budget and measures its last segment unrefined, which the
// same segment alone is not.
TEST_F(FlattenTest, MeasuringAgainGivesWhatTheSegmentGivesAlone) {
  // The first element is the placeholder that run sampling skips, and the second is the start of
  // the first cubic.
  KVPathPoints run = {P(0, 0), P(0, 0)};
  // Each cubic ends at x + 10, where the next one starts, so the twentieth ends at (200, 0), the
  // start of the last segment.
  for (int k = 0; k < 20; ++k) {
    const double x = 10.0 * k;
    run.insert(run.end(), {P(x, 1e6, 1), P(x + 1e6, -1e6, 1), P(x + 10, 0, 1)});
  }
  const KVGe3DPoint last[4] = {P(200, 0), P(200, 1e5), P(200 + 1e5, -1e5), P(210, 0)};
  run.insert(run.end(), {last[1], last[2], last[3]});
  for (KVGe3DPoint& p : run) p.flag = 1;
  KVPathPoints runFirst, out, refined;
  KV::geom::SampleBezierRun(run, runFirst);
  // The last segment alone: its length from the pass-by-pass refinement.
  PassRefinement(last, refined, 0.2);
  double length = 0.0;
  for (size_t i = 1; i < refined.size(); ++i) {
    length += std::hypot(refined[i].x - refined[i - 1].x, refined[i].y - refined[i - 1].y);
  }
  KV::geom::SampleBezierSegment(last, out);
  // The segment is longer than 100, so the 0.05 step is raised to 0.8. Only the truncated count is
  // compared, so tiny differences between std::hypot and the code's own sum matter only if they
  // cross a whole number.
  EXPECT_EQ(out.size(), static_cast<size_t>(length / 0.8) + 1);
  // The same run is sampled again after the segment alone, and anything carried over from that
  // call would change the result.
  KV::geom::SampleBezierRun(run, out);
  ExpectSame(out, runFirst);
}

TEST_F(FlattenTest, RemoveCoincidentKeepsTheLastPoint) {
  KVPathPoints list = {P(0, 0), P(0.05, 0), P(5, 0), P(5.05, 0)};
  KV::geom::RemoveCoincidentPoints(list, 0.1);
  ExpectSame(list, {P(0, 0), P(5.05, 0)});
  KVPathPoints one = {P(1, 1)};
  KV::geom::RemoveCoincidentPoints(one, 10);
  ExpectSame(one, {P(1, 1)});
  KVPathPoints all = {P(0, 0), P(0.01, 0), P(0.02, 0)};
  KV::geom::RemoveCoincidentPoints(all, 0.1);
  ExpectSame(all, {P(0.02, 0)});
  // The one-pass form equals removing point by point.
  std::mt19937 rng(3);
  // Steps in x of 0, 0.04, 0.08 or 0.12 lie on both sides of the 0.1 tolerance, while y differs by
  // at most 0.09. The x step therefore decides which neighbours merge.
  std::uniform_int_distribution<int> step(0, 3);
  for (int trial = 0; trial < 300; ++trial) {
    KVPathPoints pts;
    double x = 0.0;
    const int n = trial % 17;
    for (int i = 0; i < n; ++i) {
      x += 0.04 * step(rng);
      pts.push_back(P(x, 0.03 * step(rng)));
    }
    KVPathPoints fast = pts, plain = pts;
    KV::geom::RemoveCoincidentPoints(fast, 0.1);
    PlainRemoveCoincident(plain, 0.1);
    ExpectSame(fast, plain);
  }
}

TEST_F(FlattenTest, FlattenJoinsRunsWithoutRepeats) {
  const KVGe3DPoint seg[4] = {P(10, 0), P(10, 5), P(15, 5), P(15, 0)};
  KVPathPoints samples;
  KV::geom::SampleBezierSegment(seg, samples);
  KVPathPoints list = {P(0, 0), P(10, 0), P(10, 5, 1), P(15, 5, 1), P(15, 0, 1)};
  KV::geom::FlattenPathPoints(list);
  // The samples already start at (10, 0), so the expected list adds only the line's first point.
  KVPathPoints want = {P(0, 0)};
  want.insert(want.end(), samples.begin(), samples.end());
  ExpectSame(list, want);
  KVPathPoints empty;
  KV::geom::FlattenPathPoints(empty);
  EXPECT_TRUE(empty.empty());
  // Points after the last whole cubic of a run give no samples; the next
  // run still starts at the run's last point.
  KVPathPoints leftover = {P(0, 0), P(10, 0), P(10, 5, 1), P(15, 5, 1), P(15, 0, 1), P(16, 1, 1), P(17, 1, 1)};
  KV::geom::FlattenPathPoints(leftover);
  ExpectSame(leftover, want);
  KVPathPoints thenLine = {P(0, 0), P(10, 0), P(10, 5, 1), P(15, 5, 1), P(15, 0, 1), P(16, 1, 1), P(20, 0)};
  KV::geom::FlattenPathPoints(thenLine);
  // The stray (16, 1) gives no sample of its own run, but it appears here as the start of the
  // closing line.
  want.insert(want.end(), {P(16, 1), P(20, 0)});
  ExpectSame(thenLine, want);
}

TEST_F(FlattenTest, FlattenEqualsTheRunByRunForm) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(-20, 20);
  std::uniform_int_distribution<int> kind(0, 5);
  for (int trial = 0; trial < 200; ++trial) {
    KVPathPoints list = {P(coord(rng), coord(rng))};
    const int pieces = 1 + trial % 6;
    for (int k = 0; k < pieces; ++k) {
      const int what = kind(rng);
      if (what <= 1) {
        list.push_back(P(coord(rng), coord(rng), 0));
      } else if (what <= 3) {
        // A value of 2 adds three points, one cubic, and 3 adds six, two cubics that share an end.
        // Other pieces with flag 1 may follow directly and then extend the same run.
        for (int j = 0; j < 3 * (1 + what % 2); ++j) list.push_back(P(coord(rng), coord(rng), 1));
      } else if (what == 4) {
        list.push_back(list.back());  // a repeated point
        list.back().flag = 0;
      } else {
        list.push_back(P(coord(rng), coord(rng), 2));  // a run of another flag is dropped
      }
    }
    KVPathPoints fast = list, plain = list;
    KV::geom::FlattenPathPoints(fast);
    PlainFlatten(plain);
    ExpectSame(fast, plain);
  }
}

TEST_F(FlattenTest, SampleRunSkipsThePlaceholderAndSharedEnds) {
  // After the placeholder (99, 99) come seven points, two cubics that share (1, 0) at index 4.
  const KVPathPoints run = {P(99, 99), P(0, 0), P(0, 1), P(1, 1), P(1, 0), P(1, -1), P(2, -1), P(2, 0)};
  KVPathPoints out = {P(5, 5)};
  KV::geom::SampleBezierRun(run, out);
  KVPathPoints a, b;
  KV::geom::SampleBezierSegment(&run[1], a);
  KV::geom::SampleBezierSegment(&run[4], b);
  KVPathPoints want = a;
  // Skips the second cubic's first sample, which repeats the end of the first.
  want.insert(want.end(), b.begin() + 1, b.end());
  ExpectSame(out, want);
  // Without the placeholder only three points are left, one short of a cubic, so the output is
  // emptied.
  KVPathPoints tooShort = {P(0, 0), P(0, 0), P(1, 1), P(2, 2)};
  KV::geom::SampleBezierRun(tooShort, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
