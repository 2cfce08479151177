/*
 * Checks chains of cubic Bezier segments against small reference calculations kept in the test
 * itself: evaluation, tangents, splitting, flattening to polylines, lengths, hit tests, caching
 * and the stored record. A chain holds a flat list of points in which neighbouring segments share
 * an end, so seven points make two segments and the parameter runs from 0 to 2. Flattening depends
 * on two global settings, which the fixture fixes before a test and puts back afterwards. Many
 * comparisons are exact, so the reference code has to repeat the arithmetic of the chain, not
 * merely come close to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/settings/IKVGeTol.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"

using getest::Owned;

namespace {

constexpr double kPi = 3.14159265358979323846;

double Dist(const KVGePoint& a, const KVGePoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The caller owns the result. Points are added without any check of their number, so this also
// builds chains too short for a segment.
IKVGeBezier* MakeChain(const std::vector<KVGePoint>& points) {
  auto* chain = new IKVGeBezier();
  for (const KVGePoint& p : points) chain->Add(p);
  return chain;
}

// Partial and split curves come back as a Bezier chain or, for straight segments, as a polyline;
// this reads the points of either. Anything that is not a Bezier is cast to a polyline, so pass no
// other curve type.
std::vector<KVGePoint> PointsOf(IKVGeCurve* curve) {
  std::vector<KVGePoint> out;
  if (curve->GetType() == IKVGeEntity::KVGEBEZIER) {
    auto* chain = static_cast<IKVGeBezier*>(curve->GetRawObject());
    for (long i = 0; i < chain->GetCount(); ++i) out.push_back(chain->GetAt(i));
  } else {
    out = getest::PointsOf(static_cast<IKVGePolyline*>(curve->GetRawObject()));
  }
  return out;
}

void ExpectPoints(const std::vector<KVGePoint>& got, const std::vector<KVGePoint>& want,
                  double tol = 1e-9) {
  // Stops before the loop can index past the shorter list. ASSERT leaves this helper only, and the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << getest::Text(got);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i << ": " << getest::Text(got);
    EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i << ": " << getest::Text(got);
  }
}

// The arch is symmetric about x = 5 and peaks at (5, 7.5) for u = 0.5, well below its control
// points at y = 10. Its speed works out to 15 (1 + (1 - 2u)^2), so its exact length is 20. Many
// expected values below build on these numbers.
const std::vector<KVGePoint> kArch = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const std::vector<KVGePoint> kStraight = {{0, 0}, {0, 0}, {10, 0}, {10, 0}};

// Path-split settings restored after each test.
class BezierTest : public ::testing::Test {
 protected:
  // The settings are process-wide, so the old values are kept and known ones set. Point counts
  // such as 41 in the tests below hold only for step 0.05 with split type 1.
  void SetUp() override {
    length_ = IKVGeTol::g_fSplitLength;
    type_ = IKVGeTol::g_nSplitType;
    IKVGeTol::g_fSplitLength = 0.05;
    IKVGeTol::g_nSplitType = 1;
  }
  // Without this, a test that changes the settings would alter the flattening in tests run after
  // it.
  void TearDown() override {
    IKVGeTol::g_fSplitLength = length_;
    IKVGeTol::g_nSplitType = type_;
  }

 private:
  double length_ = 0.0;
  int16_t type_ = 0;
};

// Independent measure of a cubic: halving until both control points lie
// within tol of the chord, summing the control polygons.
double RefinedLength(const KVGePoint* s, double tol) {
  const double dx = s[3].x - s[0].x, dy = s[3].y - s[0].y;
  // Signed distance of q from the chord, multiplied by the chord length; it is left undivided to
  // avoid a square root.
  auto off = [&](const KVGePoint& q) {
    return dy * q.x - dx * q.y + (dx * s[0].y - dy * s[0].x);
  };
  // Both sides of the comparison carry the squared chord length, so the test amounts to distance
  // <= tol. With coinciding ends everything is 0, and the recursion stops at once with the length
  // of the control polygon.
  const double lim = (dx * dx + dy * dy) * tol * tol;
  if (off(s[1]) * off(s[1]) <= lim && off(s[2]) * off(s[2]) <= lim) {
    return Dist(s[0], s[1]) + Dist(s[1], s[2]) +
           Dist(s[2], s[3]);
  }
  auto mid = [](const KVGePoint& a, const KVGePoint& b) {
    return KVGePoint((a.x + b.x) / 2, (a.y + b.y) / 2);
  };
  // One halving step by midpoints. m lies on the curve and is the last point of the left half and
  // the first of the right, so the two lengths add up without a gap.
  const KVGePoint a = mid(s[0], s[1]), b = mid(s[1], s[2]), c = mid(s[2], s[3]);
  const KVGePoint d = mid(a, b), e = mid(b, c), m = mid(d, e);
  const KVGePoint left[4] = {s[0], a, d, m};
  const KVGePoint right[4] = {m, e, c, s[3]};
  // There is no depth limit, so the recursion relies on finite points of moderate size; the tests
  // call it with the arch alone.
  return RefinedLength(left, tol) + RefinedLength(right, tol);
}

// Direct evaluation by the Bernstein weights, the reference for points the chain produces. For the
// arch at u = 0.25, x is 3 * 0.75 * 0.0625 * 10 + 0.015625 * 10 = 1.5625.
KVGePoint Cubic(const KVGePoint* s, double u) {
  const double v = 1 - u;
  return KVGePoint(v * v * v * s[0].x + 3 * v * v * u * s[1].x + 3 * v * u * u * s[2].x + u * u * u * s[3].x,
                   v * v * v * s[0].y + 3 * v * v * u * s[1].y + 3 * v * u * u * s[2].y + u * u * u * s[3].y);
}

TEST_F(BezierTest, PointTangentAndPartCurveOfTheArch) {
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  KVGePoint p;
  ASSERT_TRUE(chain->GetPointByParam(0.25, p));
  EXPECT_NEAR(p.x, 1.5625, 1e-12);
  EXPECT_NEAR(p.y, 5.625, 1e-12);
  // Tangents are angles in radians. The arch leaves straight up, is level at its peak and arrives
  // straight down.
  EXPECT_NEAR(chain->GetTangentByParam(0), kPi / 2, 1e-12);
  EXPECT_NEAR(chain->GetTangentByParam(0.5), 0.0, 1e-12);
  EXPECT_NEAR(chain->GetTangentByParam(1.0), -kPi / 2, 1e-12);
  Owned<IKVGeCurve> part(chain->GetPartCurve(0.25, 0.75));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetType(), IKVGeEntity::KVGEBEZIER);
  // A part of a cubic is again a cubic with its own control points. The second one is the start
  // plus a third of the derivative times the parameter span: (1.5625, 5.625) + (11.25, 15) * 0.5 /
  // 3 = (3.4375, 8.125).
  ExpectPoints(PointsOf(part.get()), {{1.5625, 5.625}, {3.4375, 8.125}, {6.5625, 8.125}, {8.4375, 5.625}},
               1e-12);
}

TEST_F(BezierTest, StraightSegmentsUseTheirChord) {
  // Both straight forms: C1 = P0, C2 = P3 and C1 = P3, C2 = P0.
  const std::vector<KVGePoint> forms[] = {kStraight, {{0, 0}, {10, 0}, {0, 0}, {10, 0}},
                                         {{0, 0}, {5e-7, 0}, {10, 5e-7}, {10, 0}}};
  for (const auto& form : forms) {
    Owned<IKVGeBezier> chain(MakeChain(form));
    KVGePoint p;
    ASSERT_TRUE(chain->GetPointByParam(0.25, p));
    EXPECT_NEAR(p.x, 2.5, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-6);
    EXPECT_NEAR(chain->GetParamByLength(2.5), 0.25, 1e-9);
    // The point lies 0.0005 off the line, inside the tolerance of 0.001, and is matched to the
    // middle of the chord.
    KVGePoint near(5, 0.0005);
    EXPECT_NEAR(chain->GetParam(near, 0.001), 0.5, 1e-9);
    EXPECT_NEAR(chain->GetTangentByParam(0.3), 0.0, 1e-6);
    Owned<IKVGeCurve> part(chain->GetPartCurve(0.2, 0.6));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetType(), IKVGeEntity::KVGEPOLYLINE);
    ExpectPoints(PointsOf(part.get()), {{2, 0}, {6, 0}}, 1e-6);
  }
  // Only just outside the straight tolerance: a cubic.
  Owned<IKVGeBezier> curved(MakeChain({{0, 0}, {1e-6, 0}, {10, 0}, {10, 0}}));
  Owned<IKVGeCurve> part(curved->GetPartCurve(0.2, 0.6));
  EXPECT_EQ(part->GetType(), IKVGeEntity::KVGEBEZIER);
}

TEST_F(BezierTest, Splits) {
  struct Case {
    std::vector<KVGePoint> points;
    double t;
    std::vector<KVGePoint> first, second;
  };
  // Two segments that share the point (3, 0), so the parameter runs from 0 to 2 with the joint at
  // 1.
  const std::vector<KVGePoint> seven = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}};
  // The straight case is cut at 0.25 * 8 = 2, and its halves come back in the other straight form,
  // with the control points at the opposite ends. A cut at the joint adds no point: both halves
  // hold (3, 0). Cutting at either end of the chain succeeds, but one half is null and the other
  // is the whole chain.
  const Case cases[] = {
      {kArch, 0.5, {{0, 0}, {0, 5}, {2.5, 7.5}, {5, 7.5}}, {{5, 7.5}, {7.5, 7.5}, {10, 5}, {10, 0}}},
      {{{0, 0}, {0, 0}, {8, 0}, {8, 0}}, 0.25, {{0, 0}, {2, 0}, {0, 0}, {2, 0}},
       {{2, 0}, {8, 0}, {2, 0}, {8, 0}}},
      {seven, 1.0, {seven.begin(), seven.begin() + 4}, {seven.begin() + 3, seven.end()}},
      {seven, 0.0, {}, seven},
      {seven, 2.0, seven, {}},
  };
  for (const Case& c : cases) {
    Owned<IKVGeBezier> chain(MakeChain(c.points));
    // The pointers start with a value that is not null, so a null afterwards proves that the call
    // itself wrote it.
    IKVGeCurve* a = reinterpret_cast<IKVGeCurve*>(1);
    IKVGeCurve* b = reinterpret_cast<IKVGeCurve*>(1);
    ASSERT_TRUE(chain->SplitCurveByParamOfPoint(c.t, &a, &b)) << c.t;
    Owned<IKVGeCurve> first(a), second(b);
    EXPECT_EQ(first == nullptr, c.first.empty()) << c.t;
    EXPECT_EQ(second == nullptr, c.second.empty()) << c.t;
    if (first) ExpectPoints(PointsOf(first.get()), c.first);
    if (second) ExpectPoints(PointsOf(second.get()), c.second);
  }
  Owned<IKVGeBezier> chain(MakeChain(seven));
  // Outside 0..2 the call fails, and both outputs must still be set to null.
  for (double t : {-0.1, 2.1}) {
    IKVGeCurve* a = reinterpret_cast<IKVGeCurve*>(1);
    IKVGeCurve* b = reinterpret_cast<IKVGeCurve*>(1);
    EXPECT_FALSE(chain->SplitCurveByParamOfPoint(t, &a, &b));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  }
}

TEST_F(BezierTest, PartCurveAcrossSegmentsAndBadRanges) {
  const std::vector<KVGePoint> seven = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}};
  Owned<IKVGeBezier> chain(MakeChain(seven));
  // The part takes half of each segment, and each half becomes a full segment, which makes the
  // total parameter 2. A parameter t of the part therefore matches 0.5 + t / 2 of the chain: t = 1
  // is the joint at 1.0.
  Owned<IKVGeCurve> part(chain->GetPartCurve(0.5, 1.5));
  ASSERT_TRUE(part);
  ASSERT_EQ(part->GetTotalParam(), 2.0);
  KVGePoint want, got;
  for (double t : {0.0, 0.5, 1.0, 1.5, 2.0}) {
    chain->GetPointByParam(0.5 + t / 2, want);
    part->GetPointByParam(t, got);
    EXPECT_NEAR(got.x, want.x, 1e-12) << t;
    EXPECT_NEAR(got.y, want.y, 1e-12) << t;
  }
  // Refused in turn: a start below 0, an end beyond the total of 2, a span of about 1e-6, and a
  // range running backwards.
  const double bad[][2] = {{-0.1, 1}, {1, 2.1}, {1, 1.000001}, {1.5, 1}};
  for (const auto& r : bad) EXPECT_EQ(chain->GetPartCurve(r[0], r[1]), nullptr) << r[0];
}

TEST_F(BezierTest, TotalParamAndShortChains) {
  for (int n = 0; n <= 10; ++n) {
    Owned<IKVGeBezier> chain(new IKVGeBezier());
    for (int i = 0; i < n; ++i) chain->Add(KVGePoint(i, i % 2));
    // The first segment needs four points and each further one three more, so leftover points do
    // not count: 4 to 6 points give 1, 7 to 9 give 2, and 10 give 3.
    EXPECT_EQ(chain->GetTotalParam(), static_cast<double>(n <= 0 ? 0 : (n - 1) / 3)) << n;
  }
  // Three points form no segment, so each query has to return its failure value, although the
  // points and their control polygon exist.
  Owned<IKVGeBezier> three(MakeChain({{0, 0}, {1, 1}, {0, 0}}));
  EXPECT_EQ(three->GetBound(), nullptr);
  EXPECT_FALSE(three->IsClose(1.0));
  // Preset to (5, 5) to show that the failed call resets the output to the origin. The origin is
  // also the first point of the chain, so the -1 from GetParam below comes from the missing
  // segment and not from distance.
  KVGePoint p(5, 5);
  EXPECT_FALSE(three->GetPointByParam(0, p));
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 0.0);
  EXPECT_EQ(three->GetTangentByParam(0), 0.0);
  EXPECT_EQ(three->GetParam(p, 1.0), -1.0);
  EXPECT_EQ(three->GetParamByLength(0.5), -1.0);
  EXPECT_FALSE(three->IsOn(KVGePoint(0, 0), 1.0));
  Owned<IKVBound> box(new IKVBound(-5, 5, -5, 5));
  EXPECT_FALSE(three->IsIntersectBound(box.get()));
}

TEST_F(BezierTest, DensifyFollowsThePathSplitSettings) {
  // The sample count derives from this rough length with tolerance 0.2, not from the exact length
  // 20.
  const double refined = RefinedLength(kArch.data(), 0.2);
  struct Case {
    double splitLength;
    int16_t splitType;
    double step;  // the step the settings give for this length
  };
  // Refined length 20.12: split type 1 raises the step to 0.5.
  ASSERT_GT(refined, 16.0);
  // The steps in the table are written for this length. If the arch changes and leaves the range,
  // the step for split type 1 has to be worked out again.
  ASSERT_LE(refined, 32.0);
  // Split type 1 raises a small step but leaves a larger one alone, so 0.7 stays 0.7. Type 0 takes
  // the setting as it is. The counts come to 40, 20, 402 and 28 steps, the fraction being dropped.
  const Case cases[] = {{0.05, 1, 0.5}, {1.0, 0, 1.0}, {0.05, 0, 0.05}, {0.7, 1, 0.7}};
  for (const Case& c : cases) {
    IKVGeTol::g_fSplitLength = c.splitLength;
    IKVGeTol::g_nSplitType = c.splitType;
    const int n = static_cast<int>(refined / c.step);
    // The expected length is the sum of the chords between samples, so it changes slightly with
    // the step. It is deliberately not the exact arc length.
    double length = 0.0;
    for (int j = 1; j <= n; ++j)
      length += Dist(Cubic(kArch.data(), double(j - 1) / n), Cubic(kArch.data(), double(j) / n));
    Owned<IKVGeBezier> chain(MakeChain(kArch));
    Owned<IKVGePolyline> line(chain->Densify(0.001, true));
    // n steps have n + 1 samples, as both ends of the curve are included.
    EXPECT_EQ(line->GetCount(), n + 1) << c.splitLength << " type " << c.splitType;
    EXPECT_NEAR(chain->GetLength(), length, 1e-6);
    EXPECT_NEAR(line->GetLength(), length, 1e-6);
    for (long j = 0; j < line->GetCount(); ++j) {
      const KVGePoint want = Cubic(kArch.data(), double(j) / n);
      EXPECT_NEAR(line->GetAt(j).x, want.x, 1e-9);
      EXPECT_NEAR(line->GetAt(j).y, want.y, 1e-9);
    }
  }
  IKVGeTol::g_fSplitLength = 0.05;
  IKVGeTol::g_nSplitType = 1;
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  EXPECT_EQ(Owned<IKVGePolyline>(chain->Densify(0.001, true))->GetCount(), 41);
  // Different arguments must give the same points: the step comes from the settings, not from the
  // tolerance or the flag passed in.
  Owned<IKVGePolyline> a(chain->Densify(0.001, true)), b(chain->Densify(5, false));
  EXPECT_EQ(getest::Text(getest::PointsOf(a.get())), getest::Text(getest::PointsOf(b.get())));
}

TEST_F(BezierTest, DensifyKeepsStraightSegmentsAsLines) {
  // A straight segment adds its end only; the cubic after it starts there.
  Owned<IKVGeBezier> chain(MakeChain({{-5, 0}, {-5, 0}, {0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  Owned<IKVGePolyline> line(chain->Densify(0, false));
  // The start, the end of the straight segment and 40 samples of the arch make 42 points. The
  // joint is stored once, so index 2 is already the first sample inside the arch.
  ASSERT_EQ(line->GetCount(), 42);
  EXPECT_EQ(line->GetAt(0).x, -5.0);
  EXPECT_EQ(line->GetAt(1).x, 0.0);
  EXPECT_NEAR(line->GetAt(2).y, Cubic(kArch.data(), 1.0 / 40).y, 1e-12);
  Owned<IKVGeBezier> arch(MakeChain(kArch));
  EXPECT_NEAR(chain->GetLength(), 5.0 + arch->GetLength(), 1e-12);
}

// Densify streams into the polyline; it equals the flagged list flattened
// and thinned by the list functions.
TEST_F(BezierTest, DensifyEqualsTheFlaggedListFlattened) {
  // Five segments chosen for their edge cases: the arch, a straight one, a loop that returns to
  // its start, one collapsed to a single point, and one whose control points are 1e-9 off the
  // line.
  const std::vector<KVGePoint> pts = {{0, 0},  {0, 10},  {10, 10}, {10, 0},  {10, 0}, {20, 0},
                                      {20, 0}, {20, 3},  {25, 7},  {20, 0},  {20, 0}, {20, 0},
                                      {20, 0}, {20, 1e-9}, {30, 1e-9}, {30, 0}};
  for (int16_t type : {0, 1}) {
    IKVGeTol::g_nSplitType = type;
    Owned<IKVGeBezier> chain(MakeChain(pts));
    KV::geom::KVPathPoints list;
    KVGe3DPoint p(pts[0].x, pts[0].y, 0);
    list.push_back(p);
    for (size_t i = 0; i + 3 < pts.size(); i += 3) {
      const bool straight = chain->GetImpl()->IsStraight(i / 3);
      // A straight segment passes on its end point alone with flag 0; a cubic passes on both
      // control points and its end with flag 1. The start is never repeated, since the previous
      // segment has already added it.
      for (size_t k = straight ? 3 : 1; k <= 3; ++k) {
        KVGe3DPoint q(pts[i + k].x, pts[i + k].y, 0);
        q.flag = straight ? 0 : 1;
        list.push_back(q);
      }
    }
    KV::geom::FlattenPathPoints(list);
    // Thinning drops the repeats that the collapsed segment leaves behind. It has to follow the
    // flattening, because control points that coincide still belong to their segment before that.
    KV::geom::RemoveCoincidentPoints(list, 1e-8);
    Owned<IKVGePolyline> line(chain->Densify(0, false));
    ASSERT_EQ(static_cast<size_t>(line->GetCount()), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      // Compared exactly, so both routes have to do the same arithmetic in the same order.
      EXPECT_EQ(line->GetAt(static_cast<long>(i)).x, list[i].x) << i;
      EXPECT_EQ(line->GetAt(static_cast<long>(i)).y, list[i].y) << i;
    }
  }
}

TEST_F(BezierTest, BoxIsTheFlattenedCurvesAndMovesWithIt) {
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  Owned<IKVBound> box(chain->GetBound());
  ASSERT_TRUE(box);
  // The box encloses the samples of the curve, so the top is 7.5 and not the 10 of the control
  // points. The peak is hit because u = 0.5 is sample 20 of 40.
  const std::vector<double> want = {0, 10, 0, 7.5};
  const std::vector<double> got = getest::Limits(box.get());
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << k;
  EXPECT_FALSE(chain->GetImpl()->IsBoxStale());
  // A rotation by 0 changes no point and may keep the box. Move keeps it too by shifting it along
  // with the points, to 7.5 + 2 = 9.5 at the top. A real rotation has to mark it stale, since a
  // turned box no longer fits the curve tightly.
  chain->Rotate(KVGePoint(3, 3), 0.0);
  EXPECT_FALSE(chain->GetImpl()->IsBoxStale());
  chain->Move(1, 2);
  EXPECT_FALSE(chain->GetImpl()->IsBoxStale());
  Owned<IKVBound> moved(chain->GetBound());
  EXPECT_NEAR(moved->GetXMin(), 1, 1e-12);
  EXPECT_NEAR(moved->GetYMax(), 9.5, 1e-12);
  chain->Rotate(KVGePoint(0, 0), 0.1);
  EXPECT_TRUE(chain->GetImpl()->IsBoxStale());
  // The box handed out is the caller's.
  chain.reset();
  EXPECT_NEAR(moved->GetXMax(), 11, 1e-12);
}

TEST_F(BezierTest, HitTestsUseTheCurveNotTheControlPoints) {
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  KVGePoint on;
  chain->GetPointByParam(0.3, on);
  struct Case {
    KVGePoint pt;
    double tol;
    bool want;
  };
  // The peak of the curve is at (5, 7.5), so the points 0.05 and 0.2 above it fall on either side
  // of the tolerance 0.1.
  const Case cases[] = {
      {on, 0.01, true},
      {KVGePoint(0, 10), 0.5, false},  // a control point, far off the curve
      {KVGePoint(5, 7.55), 0.1, true},
      {KVGePoint(5, 7.7), 0.1, false},
      {KVGePoint(5, 7.5), -1.0, true},  // negative tol counts as 0; the sample at u = 0.5
  };
  for (const Case& c : cases) {
    // Each case is asked of a new chain and of one that keeps its state from earlier cases. The
    // answer must not depend on whether the box was worked out before.
    Owned<IKVGeBezier> fresh(MakeChain(kArch));
    EXPECT_EQ(fresh->IsOn(c.pt, c.tol), c.want) << c.pt.x << "," << c.pt.y;  // stale box
    EXPECT_EQ(chain->IsOn(c.pt, c.tol), c.want) << c.pt.x << "," << c.pt.y;  // fresh box
  }
  struct BoxCase {
    double x1, x2, y1, y2;
    bool want;
  };
  // Overlap with the curve's own box is not enough. The last box lies wholly within it, but at its
  // height of 0.5 to 4 the arch is still left of x = 0.7 or right of x = 9.3, so no part of the
  // curve enters.
  const BoxCase boxes[] = {
      {4, 6, 7, 8, true},        // around the top of the curve
      {4, 6, 8, 11, false},      // between the curve and the control points
      {-1, 11, -1, 11, true},    // contains everything
      {20, 30, 20, 30, false},   // far away
      {2, 8, 0.5, 4, false},     // inside the arch, no curve point
  };
  for (const BoxCase& b : boxes) {
    Owned<IKVBound> box(new IKVBound(b.x1, b.x2, b.y1, b.y2));
    Owned<IKVGeBezier> fresh(MakeChain(kArch));
    EXPECT_EQ(fresh->IsIntersectBound(box.get()), b.want) << b.x1 << " " << b.y1;
    EXPECT_EQ(chain->IsIntersectBound(box.get()), b.want) << b.x1 << " " << b.y1;
  }
  EXPECT_FALSE(chain->IsIntersectBound(nullptr));
}

TEST_F(BezierTest, ParamOfPointAndByLengthOnACubic) {
  Owned<IKVGeBezier> chain(MakeChain({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}}));
  // The result is a sample position rather than an exact solution, hence the tolerance of 1e-3 in
  // the parameter.
  for (double t : {0.3, 0.77, 1.4}) {
    KVGePoint p;
    chain->GetPointByParam(t, p);
    EXPECT_NEAR(chain->GetParam(p, 0.01), t, 1e-3) << t;
  }
  KVGePoint start(0, 0.0005), end(20, 0), off(5, 2), control(0, 10);
  // Points within the tolerance of the chain's ends give exactly 0 and exactly the total
  // parameter, not a nearby sample. A control point lies off the curve and gives -1.
  EXPECT_EQ(chain->GetParam(start, 0.001), 0.0);
  EXPECT_EQ(chain->GetParam(end, 0.01), 2.0);
  EXPECT_EQ(chain->GetParam(off, 0.1), -1.0);
  EXPECT_EQ(chain->GetParam(control, 0.1), -1.0);
  // A tol below 0.001 counts as 0.001.
  KVGePoint p;
  chain->GetPointByParam(0.3, p);
  p.y += 0.0009;
  EXPECT_NE(chain->GetParam(p, 0.0), -1.0);

  const double total = chain->GetLength();
  // Lengths from 0 to the total are valid, both ends included; anything outside gives -1 instead
  // of being clamped.
  EXPECT_EQ(chain->GetParamByLength(-1), -1.0);
  EXPECT_EQ(chain->GetParamByLength(0), 0.0);
  EXPECT_EQ(chain->GetParamByLength(total), 2.0);
  EXPECT_EQ(chain->GetParamByLength(total + 0.01), -1.0);
  // The two segments mirror each other: half the length is the joint.
  EXPECT_NEAR(chain->GetParamByLength(total / 2), 1.0, 0.01);
  // Each segment is symmetric about its own middle, so a quarter and three quarters of the total
  // fall on u = 0.5 of the first and second segment.
  EXPECT_NEAR(chain->GetParamByLength(total / 4), 0.5, 0.01);
  EXPECT_NEAR(chain->GetParamByLength(3 * total / 4), 1.5, 0.01);
}

// The lengths behind the box flag are measured once per state of the
// points; every change measures again, with the same results as a new chain.
TEST_F(BezierTest, CachedLengthsMatchAFreshChainAfterEveryChange) {
  const std::vector<KVGePoint> base = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}};
  struct Edit {
    const char* name;
    void (*apply)(IKVGeBezier*);
  };
  // Covers edits that keep the shape, edits that change it and edits that change the number of
  // points. Add completes a third segment, RemoveAt leaves six points and so one segment, and
  // Clear leaves none.
  const Edit edits[] = {
      {"none", [](IKVGeBezier*) {}},
      {"Move", [](IKVGeBezier* c) { c->Move(0.3, -7.1); }},
      {"Rotate", [](IKVGeBezier* c) { c->Rotate(KVGePoint(1, 2), 0.7); }},
      {"Scale", [](IKVGeBezier* c) { c->Scale(KVGePoint(1, 2), 3, 0.5); }},
      {"Mirror", [](IKVGeBezier* c) { c->Mirror(KVGePoint(0, 0), KVGePoint(1, 3)); }},
      {"Reverse", [](IKVGeBezier* c) { c->Reverse(); }},
      {"SetAt", [](IKVGeBezier* c) { c->SetAt(4, KVGePoint(40, 40)); }},
      {"Add", [](IKVGeBezier* c) {
         c->Add(KVGePoint(30, 0));
         c->Add(KVGePoint(30, 5));
         c->Add(KVGePoint(25, 9));
       }},
      {"RemoveAt", [](IKVGeBezier* c) { c->RemoveAt(6); }},
      {"Clear", [](IKVGeBezier* c) { c->Clear(); }},
      {"Clonefrom", [](IKVGeBezier* c) {
         // The source goes out of scope when the lambda returns, so later results have to come
         // from the chain's own points.
         Owned<IKVGeBezier> other(MakeChain({{0, 0}, {5, 5}, {6, 5}, {9, 1}}));
         c->Clonefrom(other.get());
       }},
  };
  for (const Edit& e : edits) {
    Owned<IKVGeBezier> chain(MakeChain(base));
    KVGePoint probe;
    chain->GetPointByParam(0.6, probe);
    // Fill every cache first.
    chain->GetLength();
    chain->GetParam(probe, 0.01);
    chain->GetParamByLength(7.0);
    Owned<IKVBound>(chain->GetBound());
    // The order matters: the queries above have filled the caches with lengths of the old points,
    // so a cache that survives this edit wrongly gives a wrong answer below.
    e.apply(chain.get());
    // Built from the edited points, this chain cannot hold anything measured before the edit.
    Owned<IKVGeBezier> fresh(new IKVGeBezier());
    for (long i = 0; i < chain->GetCount(); ++i) fresh->Add(chain->GetAt(i));
    // The first round measures anew after the edit; the second asks again once the results are
    // there. Both have to match exactly.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(chain->GetLength(), fresh->GetLength()) << e.name;
      EXPECT_EQ(chain->GetParam(probe, 0.01), fresh->GetParam(probe, 0.01)) << e.name;
      for (double len : {0.5, 7.0, 19.0, 31.0})
        EXPECT_EQ(chain->GetParamByLength(len), fresh->GetParamByLength(len)) << e.name << " " << len;
    }
    // Clear leaves nothing to flatten, so the comparison with the polyline needs at least one full
    // segment.
    if (chain->GetCount() >= 4) {
      Owned<IKVGePolyline> line(fresh->Densify(0, false));
      EXPECT_EQ(chain->GetLength(), line->GetLength()) << e.name;
    }
  }
}

TEST_F(BezierTest, CopiesAndRecord) {
  // The whole point-list record of a one-point chain: count, x, y, stale, box.
  Owned<IKVGeBezier> single(MakeChain({{1, -2}}));
  EXPECT_EQ(kvtest::Hex(getest::RecordOf(single.get())),
            "01 00 00 00 00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 c0 01 "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d");
  Owned<IKVGeBezier> chain(MakeChain({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
  const std::string stale = kvtest::Hex(getest::RecordOf(chain.get()));
  // count 4, the points, stale 1, the default box {0, 1e-10, 0, 1e-10}.
  EXPECT_EQ(stale.substr(0, 12), "04 00 00 00 ");
  // 4 bytes of count, 16 for each point, 1 for the stale flag and 32 for the box: 37 + 16 * 4 =
  // 101.
  EXPECT_EQ(getest::RecordOf(chain.get()).size(), 37u + 16u * 4u);
  // The flag follows the count and four points, at byte 4 + 64 = 68. The hex text uses three
  // characters for each byte, hence the factor 3.
  EXPECT_EQ(stale.substr(3 * 68, 2), "01");
  // Asking for the box works it out and clears the stale flag, which the next record shows.
  Owned<IKVBound>(chain->GetBound());
  const std::vector<uint8_t> fresh = getest::RecordOf(chain.get());
  EXPECT_EQ(fresh[68], 0);

  Owned<IKVGeEntity> read(getest::ReadAs(IKVGeEntity::KVGEBEZIER, fresh));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetType(), IKVGeEntity::KVGEBEZIER);
  EXPECT_STREQ(read->GetClassNameA(), "IKVGeBezier");
  EXPECT_EQ(getest::RecordOf(read.get()), fresh);
  // A fresh stored box is trusted as it stands.
  std::vector<uint8_t> doctored = fresh;
  const double ymax = 99.0;
  // The box starts at byte 69, after the flag, and ymax is its fourth double, 24 bytes further on.
  // The value 99 cannot come from these points, so getting it back shows that the box was not
  // worked out again.
  std::memcpy(&doctored[69 + 24], &ymax, 8);
  Owned<IKVGeEntity> trusting(getest::ReadAs(IKVGeEntity::KVGEBEZIER, doctored));
  Owned<IKVBound> box(trusting->GetBound());
  EXPECT_EQ(box->GetYMax(), 99.0);

  // Every truncation fails and leaves the chain as it was.
  for (size_t cut = 0; cut < fresh.size(); ++cut) {
    // A new target for each length, so that damage from one failed read cannot hide in the next.
    Owned<IKVGeBezier> target(MakeChain(kArch));
    const std::vector<uint8_t> part(fresh.begin(), fresh.begin() + static_cast<long>(cut));
    EXPECT_FALSE(kvtest::ReadBytes(part, [&](IKVStream* s) { return target->Read(s); })) << cut;
    EXPECT_EQ(target->GetCount(), 4);
    EXPECT_EQ(target->GetAt(1).y, 10.0);
  }
  // A count beyond the bytes that remain is refused before allocating.
  std::vector<uint8_t> huge = fresh;
  // Byte 3 is the highest byte of the little-endian count, which turns 4 into 0x7f000004, over two
  // billion points.
  huge[3] = 0x7f;
  EXPECT_FALSE(getest::ReadAs(IKVGeEntity::KVGEBEZIER, huge));

  Owned<IKVGeEntity> copy(chain->Clone());
  EXPECT_EQ(getest::RecordOf(copy.get()), fresh);
  Owned<IKVGePolyline> line(getest::MakeLine({{0, 0}, {1, 1}}));
  // A source of another type, the chain itself and null are all ignored. The record afterwards has
  // to match byte for byte, including the box that is still fresh.
  chain->Clonefrom(line.get());
  chain->Clonefrom(chain.get());
  chain->Clonefrom(nullptr);
  EXPECT_EQ(getest::RecordOf(chain.get()), fresh);
  Owned<IKVGeEntity> made(KV::CreateGeometry(IKVGeEntity::KVGEBEZIER));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetType(), IKVGeEntity::KVGEBEZIER);
}

TEST_F(BezierTest, ListEditingAndClosedness) {
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  // Indexes below 0 and at the count are ignored without an error, so the list keeps its four
  // points.
  chain->SetAt(-1, KVGePoint(9, 9));
  chain->SetAt(4, KVGePoint(9, 9));
  chain->RemoveAt(4);
  chain->RemoveAt(-1);
  EXPECT_EQ(chain->GetCount(), 4);
  // The ends are 10 apart, and a distance equal to the tolerance still counts as closed.
  EXPECT_FALSE(chain->IsClose(9.9));
  EXPECT_TRUE(chain->IsClose(10.0));
  chain->Reverse();
  EXPECT_EQ(chain->GetStartPoint().x, 10.0);
  EXPECT_EQ(chain->GetEndPoint().x, 0.0);
  EXPECT_EQ(chain->GetAt(1).y, 10.0);
  // Removing a point shifts the others down and does not care about segments: the three that
  // remain no longer form a curve.
  chain->RemoveAt(0);
  EXPECT_EQ(chain->GetCount(), 3);
  EXPECT_EQ(chain->GetAt(0).x, 10.0);
  EXPECT_EQ(chain->GetAt(0).y, 10.0);
  chain->Clear();
  EXPECT_EQ(chain->GetCount(), 0);
  // With no points left, the start is reported as the origin.
  EXPECT_EQ(chain->GetStartPoint().x, 0.0);
}

// GetParamByLength walks a curved segment in N = trunc(100 s) + 1 equal
// parameter steps, s the length of the segment's own flattening.
TEST_F(BezierTest, ParamByLengthStepsThroughTheSegmentsFlattening) {
  const std::vector<KVGePoint> pts = {{-5, 0}, {-5, 0}, {0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}};
  Owned<IKVGeBezier> chain(MakeChain(pts));
  KV::geom::KVPathPoints list;
  for (size_t k = 3; k <= 6; ++k) {
    KVGe3DPoint q(pts[k].x, pts[k].y, 0);
    // The first point only starts the cubic and has flag 0; the two control points and the end
    // carry flag 1, which marks them for flattening.
    q.flag = k == 3 ? 0 : 1;
    list.push_back(q);
  }
  KV::geom::FlattenPathPoints(list);
  double s = 0.0;
  for (size_t k = 0; k + 1 < list.size(); ++k)
    s += std::hypot(list[k + 1].x - list[k].x, list[k + 1].y - list[k].y);
  // The flattening lies inside the curve, so s is just under 20 and n close to 2000.
  const long n = static_cast<long>(100.0 * s) + 1;
  // Models the search: it adds up chords and returns the first step whose sum reaches len, with no
  // interpolation inside the step. The sum starts at 5, the length of the straight segment, and
  // the result at 1 for the same reason.
  auto walk = [&](double len) {
    double acc = 5.0;
    for (long j = 1; j <= n; ++j) {
      acc += Dist(Cubic(&pts[3], double(j - 1) / n), Cubic(&pts[3], double(j) / n));
      if (acc >= len) return 1.0 + static_cast<double>(j) / static_cast<double>(n);
    }
    return 2.0;
  };
  struct Case {
    double len, want;
  };
  // On the straight segment the answer is the plain ratio 2 / 5 = 0.4. The last length lies 0.003
  // before the end of the flattening, to check the final steps of the walk.
  const Case cases[] = {
      {2.0, 0.4},  // the straight segment: its chord
      {5.0, 1.0},  // the joint
      {5.37, walk(5.37)},
      {11.0, walk(11.0)},
      {5.0 + s - 0.003, walk(5.0 + s - 0.003)},
  };
  // Exact comparison: one step more or less would change the parameter by 1 / n.
  for (const Case& c : cases) EXPECT_EQ(chain->GetParamByLength(c.len), c.want) << c.len;
}

// GetParam samples a curved segment at j / N, N = trunc(2 L / tol) with tol
// at least 0.001, and moves on while the next sample is strictly nearer.
TEST_F(BezierTest, ParamOfPointSamplesAtTwiceTheLengthOverTol) {
  Owned<IKVGeBezier> chain(MakeChain(kArch));
  const double length = chain->GetLength();
  struct Case {
    double u, offset, tol;
  };
  // The offsets move the point off the curve but within its tolerance. The third case has a
  // tolerance of 0.0002, which counts as 0.001.
  const Case cases[] = {{0.3, 0.004, 0.01}, {0.61, -0.02, 0.05}, {0.8, 0.0004, 0.0002}, {0.45, 0.0, 0.3}};
  for (const Case& c : cases) {
    const double tol = std::max(c.tol, 0.001);
    // At least four steps are used however large the tolerance is. With a length near 20, a
    // tolerance of 0.01 gives about 4000 steps and 0.3 about 133.
    const long n = std::max(4L, static_cast<long>(2.0 * length / tol));
    KVGePoint pt = Cubic(kArch.data(), c.u);
    pt.y += c.offset;
    double want = -1.0;
    for (long j = 1; j < n && want < 0; ++j) {
      // The first sample within the tolerance is seldom the nearest, so the inner loop walks on
      // until the distance stops falling. Equal distances end it, which decides ties for the
      // earlier sample.
      if (Dist(Cubic(kArch.data(), double(j) / n), pt) > tol) continue;
      while (j + 1 < n && Dist(Cubic(kArch.data(), double(j + 1) / n), pt) <
                              Dist(Cubic(kArch.data(), double(j) / n), pt))
        ++j;
      want = static_cast<double>(j) / static_cast<double>(n);
    }
    // Makes sure that the model itself found a sample; otherwise two results of -1 would agree and
    // prove nothing.
    ASSERT_GT(want, 0.0) << c.u;
    EXPECT_EQ(chain->GetParam(pt, c.tol), want) << c.u << " tol " << c.tol;
  }
}

// Subdivision stops on control points that are not finite or too large to
// ever become flat; sampling stays bounded.
TEST_F(BezierTest, NonFiniteAndHugeControlPointsTerminate) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The square of 1e300 overflows to infinity, while that of 1e150 is still finite, so the two
  // large cases take different ways through the arithmetic.
  const std::vector<KVGePoint> cases[] = {
      {{0, 0}, {nan, 10}, {10, 10}, {10, 0}},
      {{0, 0}, {0, inf}, {10, 10}, {10, 0}},
      {{0, 0}, {0, 1e300}, {1e300, -1e300}, {10, 0}},
      {{0, 0}, {0, 1e150}, {1e150, -1e150}, {10, 0}},
  };
  for (const auto& points : cases) {
    Owned<IKVGeBezier> chain(MakeChain(points));
    Owned<IKVGePolyline> line(chain->Densify(0, false));
    // An upper limit on the points, however long the curve appears to be.
    EXPECT_LE(line->GetCount(), 1000001);
    chain->GetLength();
    KVGePoint p(5, 5);
    // Samples that are not finite are never near a point.
    EXPECT_EQ(chain->GetParam(p, 0.001), -1.0);
    // The results of these two calls are not checked; it matters that they return.
    chain->GetParamByLength(1.0);
    chain->IsOn(p, 0.1);
  }
}

// Control points beyond the machines' reach cost no refinement: each such
// segment takes the fewest samples, in a long chain and in a composite alike.
TEST_F(BezierTest, SegmentsOutOfReachTakeTheFewestSamples) {
  // Long enough that refining each segment deeply would show in the running time as well as in the
  // count.
  constexpr long kSegments = 40000;
  Owned<IKVGeBezier> chain(new IKVGeBezier());
  chain->Add(KVGePoint(0, 0));
  for (long i = 0; i < kSegments; ++i) {
    chain->Add(KVGePoint(i, 1e12));
    chain->Add(KVGePoint(i + 0.5, -1e12));
    chain->Add(KVGePoint(i + 1.0, 0));
  }
  Owned<IKVBound> box(chain->GetBound());
  EXPECT_TRUE(std::isfinite(chain->GetLength()));
  Owned<IKVGePolyline> line(chain->Densify(0, false));
  // At most two samples for each segment plus the start of the chain: 80001 points.
  EXPECT_LE(line->GetCount(), 2 * kSegments + 1);

  IKVGeCompositeCurve composite;
  for (int i = 0; i < 50; ++i) {
    composite.AddCurve(MakeChain({{i * 10.0, 0}, {i * 10.0, 1e15}, {i * 10.0 + 5, 0}, {i * 10.0 + 10, 0}}));
  }
  Owned<IKVGePolyline> all(composite.Densify(0.001, false));
  ASSERT_NE(all, nullptr);
  // The children join end to end, so the same count applies: 50 * 2 + 1 = 101 points.
  EXPECT_LE(all->GetCount(), 50 * 2 + 1);
  // Within reach, a tall segment is still refined and sampled by its length.
  Owned<IKVGeBezier> tall(MakeChain({{0, 0}, {0, 1e5}, {10, 1e5}, {10, 0}}));
  Owned<IKVGePolyline> tallLine(tall->Densify(0, false));
  // The lower limit guards against the opposite error, treating an ordinary tall segment as out of
  // reach.
  EXPECT_GT(tallLine->GetCount(), 1000);
}

// A composite shares one flattening budget among its children: one base for
// the whole call plus a share per segment, not a base for each child; each
// child still gets at least its share, and a lone child flattens as alone.
TEST_F(BezierTest, CompositeChildrenShareOneSampleBudget) {
  constexpr long kChildren = 50;
  IKVGeCompositeCurve composite;
  for (long i = 0; i < kChildren; ++i) {
    const double x = i * 10.0;
    // Each child ends where the next begins, and each is long enough to use far more samples than
    // its share if it were alone.
    composite.AddCurve(MakeChain({{x, 0}, {x, 1e5}, {x + 10, 1e5}, {x + 10, 0}}));
  }
  Owned<IKVGePolyline> all(composite.Densify(0, false));
  ASSERT_NE(all, nullptr);
  // One base for the whole call, then for each child its share and one extra point, and one more
  // for the start of the line.
  const long cap = KV::geom::kPathSampleBase + (KV::geom::kSamplesPerSegment + 1) * kChildren + 1;
  EXPECT_LE(all->GetCount(), cap);
  // The lower bound shows that the early children do not use up the budget and leave the later
  // ones without samples.
  EXPECT_GE(all->GetCount(), KV::geom::kSamplesPerSegment * kChildren);
  Owned<IKVGeBezier> tall(MakeChain({{0, 0}, {0, 1e5}, {10, 1e5}, {10, 0}}));
  Owned<IKVGePolyline> alone(tall->Densify(0, false));
  IKVGeCompositeCurve single;
  single.AddCurve(MakeChain({{0, 0}, {0, 1e5}, {10, 1e5}, {10, 0}}));
  Owned<IKVGePolyline> inside(single.Densify(0, false));
  ASSERT_NE(inside, nullptr);
  // A single child gets the full base and its share, so wrapping a chain in a composite must not
  // make it coarser.
  EXPECT_EQ(inside->GetCount(), alone->GetCount());
  // Shows that the limit test above means something: one such child alone takes more than the
  // base, so 50 children with a base each would produce more than 50 times the base.
  EXPECT_GT(alone->GetCount(), KV::geom::kPathSampleBase);
}

}  // namespace
