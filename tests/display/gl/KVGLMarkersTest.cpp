/*
 * Checks the shapes of point markers. ScreenMarker gives strokes in window pixels, outlined or
 * filled, which Text writes out for comparison, and ScreenArea tests which way filled rings run.
 * ArrowMatrix and BuildArrowCone work as a pair: the first gives the turn to a direction, the
 * second uses it to build twelve facets from the tip.
 */
#include "display/gl/KVGLMarkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/values/KVMatrix.h"

namespace {

using KV::disp::KVScreenStroke;

std::string Text(const std::vector<KVScreenStroke>& strokes) {
  std::string out;
  for (const KVScreenStroke& s : strokes) {
    out += s.filled ? "fill" : "line";
    for (const KVGePoint& p : s.pixels) {
      char b[48];
      // Rounding to thousandths keeps floating-point noise out of the text.
      std::snprintf(b, sizeof b, " %g,%g", std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000);
      out += b;
    }
    out += ";";
  }
  return out;
}

// Twice the signed area in window pixels (y downwards): negative for a ring
// that runs counter-clockwise on the screen.
double ScreenArea(const std::vector<KVGePoint>& ring) {
  // The ring has to be closed, as the last point is not joined back to the first. The filled
  // square of size 3 gives 582 - 618 - 618 + 582 = -72, twice its area of 36.
  double a = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) a += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  return a;
}

TEST(GLMarkers, ScreenShapesByType) {
  struct Case {
    int type;
    double s;
    const char* expected;
  };
  // Types 6 and 7 give the same wings at sizes 3 and 30, so their length does not follow s; 100 +
  // 8 cos 150 = 93.07 truncates to 93. Types 0 and 8 give no strokes.
  const Case cases[] = {
      {1, 3, "line 97,97 103,97 103,103 97,103 97,97;"},
      {2, 3, "fill 97,97 97,103 103,103 103,97 97,97;"},
      {4, 3, "line 97,100 103,100;line 100,97 100,103;"},
      // t = 2s/3, u = s/3, v = s/2 in whole numbers: 4, 2, 3 for s = 7.
      {5, 7, "line 100,96 97,102 103,102 100,96;"},
      // Wings 8 pixels long at 150 and 210 degrees of angle 0, ends truncated.
      {6, 3, "line 93,96 100,100 93,104;"},
      {7, 30, "line 93,96 100,100 93,104;"},
      {0, 3, ""},
      {8, 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(KV::disp::ScreenMarker(c.type, 100, 100, c.s, 0)), c.expected) << c.type;
  const std::vector<KVScreenStroke> circle = KV::disp::ScreenMarker(3, 100, 100, 10, 0);
  ASSERT_EQ(circle.size(), 1u);
  ASSERT_EQ(circle[0].pixels.size(), 13u);
  EXPECT_TRUE(circle[0].filled);
  EXPECT_LT(ScreenArea(circle[0].pixels), 0);
  EXPECT_LT(ScreenArea(KV::disp::ScreenMarker(2, 100, 100, 3, 0)[0].pixels), 0);
}

TEST(GLMarkers, TheConeLiesBehindItsTipAlongTheDirection) {
  struct Case {
    KVGe3DPoint direction;
    KVGe3DPoint baseCentre;  // tip (1, 2, 3), length 9
  };
  // The base centre is tip - 9 x direction: for (1, 0, 0) that is (1 - 9, 2, 3).
  const Case cases[] = {
      {KVGe3DPoint(1, 0, 0), KVGe3DPoint(-8, 2, 3)},
      {KVGe3DPoint(0, 0, 1), KVGe3DPoint(1, 2, -6)},
      {KVGe3DPoint(0, 1, 0), KVGe3DPoint(1, -7, 3)},
      {KVGe3DPoint(-1, 0, 0), KVGe3DPoint(10, 2, 3)},  // opposite: turned about y
  };
  for (const Case& c : cases) {
    KVGe3DPoint tip(1, 2, 3);
    tip.flag = 6;
    double m[16];
    KV::disp::ArrowMatrix(tip, c.direction, m);
    const std::vector<KVGeTriangleGrid> facets = KV::disp::BuildArrowCone(tip, 9, m);
    ASSERT_EQ(facets.size(), 12u);
    KVGe3DPoint sum;
    for (const KVGeTriangleGrid& f : facets) {
      EXPECT_EQ(f.pt[0].x, 1);
      EXPECT_EQ(f.pt[1].flag, 6);
      const double r = std::hypot(std::hypot(f.pt[1].x - c.baseCentre.x, f.pt[1].y - c.baseCentre.y),
                                  f.pt[1].z - c.baseCentre.z);
      // The rim radius is a third of the length: 9 / 3 = 3.
      EXPECT_NEAR(r, 3.0, 1e-5);
      // Twelve evenly spread rim points average to the base centre, so a gap or a repeated point
      // would move the sum.
      sum.x += f.pt[1].x / 12;
      sum.y += f.pt[1].y / 12;
      sum.z += f.pt[1].z / 12;
    }
    EXPECT_NEAR(sum.x, c.baseCentre.x, 1e-5);
    EXPECT_NEAR(sum.y, c.baseCentre.y, 1e-5);
    EXPECT_NEAR(sum.z, c.baseCentre.z, 1e-5);
  }
}

}  // namespace
