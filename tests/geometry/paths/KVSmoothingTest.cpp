/*
 * Checks the smoothing of polylines and the lengthening or shortening of a line's two ends,
 * comparing points as text with three decimals. Each operation has two forms: one works on its
 * argument, while the one with the suffix 2 leaves the argument alone and returns a new object
 * that the caller releases. The outlines are small enough for the expected points to be worked out
 * by hand.
 */
#include "geometry/paths/KVSmoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/PathsTestSupport.h"

namespace {

using getest::MakeLine;
using pathtest::LineCurve;
using pathtest::Owned;
using pathtest::Text;

// The cast is unchecked, so the curve must hold a polyline.
IKVGePolyline* LineOf(IKVDbCurve* c) { return static_cast<IKVGePolyline*>(c->GetGeCurve()); }

TEST(KVSmooth, OnlyPolylinesOfMoreThanTwoPointsChange) {
  auto* arc = new IKVGeCircArc();
  arc->Set3Point({0, 0}, {5, 5}, {10, 0});
  Owned<IKVDbCurve> round = pathtest::CurveOf(arc);
  IKVCurvePath().Smooth(round.get(), 2, 45, 0.01, 0.001);
  // The arc through the three points has its centre at (5,0), hence radius 5. The cast relies on
  // the geometry still being an arc.
  EXPECT_NEAR(static_cast<IKVGeCircArc*>(round->GetGeCurve())->GetRadius(), 5.0, 1e-9);
  Owned<IKVDbCurve> two = LineCurve({{0, 0}, {10, 3}});
  IKVCurvePath().Smooth(two.get(), 2, 45, 0.01, 0.001);
  EXPECT_EQ(Text(LineOf(two.get())), "(0.000,0.000) (10.000,3.000)");
  // Every segment longer than the run limit: the vertices stay.
  Owned<IKVDbCurve> longs = LineCurve({{0, 0}, {10, 3}, {20, -4}, {25, 8}});
  IKVCurvePath().Smooth(longs.get(), 2, 45, 0.01, 0.001);
  EXPECT_EQ(Text(LineOf(longs.get())), "(0.000,0.000) (10.000,3.000) (20.000,-4.000) (25.000,8.000)");
}

TEST(KVSmooth, SquareSidesStayStraightAndCornersSharp) {
  std::vector<KVGePoint> square;
  const KVGePoint corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int side = 0; side < 4; ++side) {
    const KVGePoint a = corners[side], b = corners[(side + 1) % 4];
    // A side adds its start corner and nine points at spacing 1, but not its end corner, which the
    // next side adds. With the closing point that makes 4 * 10 + 1 = 41 points and no doubled
    // corner.
    for (int k = 0; k < 10; ++k) square.emplace_back(a.x + (b.x - a.x) * k / 10, a.y + (b.y - a.y) * k / 10);
  }
  square.emplace_back(0, 0);
  Owned<IKVDbCurve> curve = LineCurve(square);
  IKVGePolyline* before = LineOf(curve.get());
  Owned<IKVDbCurve> copy(IKVCurvePath().Smooth2(curve.get(), 2, 45, 0.01, 0.001));
  EXPECT_EQ(LineOf(curve.get()), before);
  EXPECT_EQ(LineOf(curve.get())->GetCount(), 41);  // Smooth2 leaves the argument
  IKVGePolyline* smooth = LineOf(copy.get());
  EXPECT_GT(smooth->GetCount(), 41);  // resampled
  int cornersSeen = 0;
  for (long i = 0; i < smooth->GetCount(); ++i) {
    const KVGePoint p = smooth->GetAt(i);
    const double offSide = std::min({std::fabs(p.x), std::fabs(p.x - 10), std::fabs(p.y), std::fabs(p.y - 10)});
    EXPECT_LT(offSide, 1e-9) << i;
    for (const KVGePoint& c : corners) cornersSeen += std::hypot(p.x - c.x, p.y - c.y) < 1e-9;
  }
  EXPECT_GE(cornersSeen, 5);  // the four corners, the first one again at the end
  EXPECT_TRUE(smooth->IsClose(1e-12));
}

TEST(KVExtendLine, LengthensAndShortensTheEnds) {
  // A positive length adds a vertex beyond the end, a negative one cuts: -2 and -3 turn 0..10 into
  // 2..7. Cutting the full length of 10 or more is refused, and 1e-7 succeeds without a new
  // vertex.
  struct Case {
    double start, end;
    bool ok;
    const char* points;
  } cases[] = {
      {2, 3, true, "(-2.000,0.000) (0.000,0.000) (10.000,0.000) (13.000,0.000)"},
      {-2, -3, true, "(2.000,0.000) (7.000,0.000)"},
      {-10, 0, false, "(0.000,0.000) (10.000,0.000)"},
      {-11, 0, false, "(0.000,0.000) (10.000,0.000)"},
      {0, -11, false, "(0.000,0.000) (10.000,0.000)"},
      {1e-7, -1e-7, true, "(0.000,0.000) (10.000,0.000)"},
  };
  for (const Case& c : cases) {
    Owned<IKVGePolyline> line(MakeLine({{0, 0}, {10, 0}}));
    IKVCurvePath paths;
    // The copying form has to run first, because the in-place form below changes the line that
    // both start from.
    Owned<IKVGePolyline> copy(paths.ExtendLineByLength2(line.get(), c.start, c.end));
    EXPECT_EQ(copy != nullptr, c.ok) << c.start << " " << c.end;
    if (copy) {
      EXPECT_EQ(Text(copy.get()), c.points);
    }
    EXPECT_EQ(Text(line.get()), "(0.000,0.000) (10.000,0.000)");
    EXPECT_EQ(paths.ExtendLineByLength(line.get(), c.start, c.end), c.ok);
    // After a refusal the expected text is the original line, so a failed call must leave it
    // untouched.
    EXPECT_EQ(Text(line.get()), c.points);
  }
}

}  // namespace
