/*
 * Checks how coordinates far beyond the pixel range are brought down to drawable pixels: single
 * values by TruncPixel, open lines by ClipPolyline and closed rings by ClipRing. A polyline can
 * fall apart into pieces, returned as one flat point list with a count per piece, which Runs turns
 * into text to compare. ClipRing changes the vector it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "display/gdi/KVPixelClip.h"

namespace {

std::string Runs(const std::vector<POINT>& points, const std::vector<int32_t>& counts) {
  std::string s;
  size_t k = 0;
  for (int32_t n : counts) {
    s += "[";
    for (int32_t i = 0; i < n; ++i, ++k)
      s += (i ? " " : "") + std::to_string(points[k].x) + "," + std::to_string(points[k].y);
    s += "]";
  }
  return s;
}

TEST(PixelClip, TruncationSaturatesAndTruncatesTowardZero) {
  EXPECT_EQ(KV::disp::TruncPixel(2.9), 2);
  EXPECT_EQ(KV::disp::TruncPixel(-2.9), -2);
  // Casting a double beyond the int32_t range is undefined in C++, so such values are held at the
  // limits.
  EXPECT_EQ(KV::disp::TruncPixel(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(KV::disp::TruncPixel(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(KV::disp::TruncPixel(std::nan("")), 0);
}

TEST(PixelClip, PolylinePiecesStayInsideTheBox) {
  const KV::disp::KVPixelBox box{0, 0, 100, 100};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<KVGePoint> in;
    const char* runs;
  } cases[] = {
      {{{10, 10}, {20, 20}, {30, 10}}, "[10,10 20,20 30,10]"},
      // Leaves the box and comes back: two pieces, cut at the box edge.
      {{{50, 50}, {50, 1e12}, {60, 50}}, "[50,50 50,100][59,100 60,50]"},
      // Far off the box on both ends, crossing it: the line keeps its direction.
      {{{-1e12, 50}, {1e12, 50}}, "[0,50 100,50]"},
      {{{-1e12, -1e12}, {-1e11, 1e12}}, ""},
      {{{10, 10}, {inf, 10}, {20, 20}, {30, 30}}, "[20,20 30,30]"},
      {{{10, 10}}, ""},
  };
  // In the second case the way back to (60, 50) crosses y = 100 at x just under 60, which
  // truncates to 59. The infinite point takes both lines that touch it away, leaving 20,20 to
  // 30,30.
  for (const Case& c : cases) {
    std::vector<POINT> points;
    std::vector<int32_t> counts;
    KV::disp::ClipPolyline(c.in.data(), c.in.size(), box, points, counts);
    EXPECT_EQ(Runs(points, counts), c.runs);
  }
}

TEST(PixelClip, RingIsCutToTheBox) {
  const KV::disp::KVPixelBox box{0, 0, 100, 100};
  std::vector<KVGePoint> ring = {{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}};
  KV::disp::ClipRing(ring, box);
  ASSERT_EQ(ring.size(), 4u);
  for (const KVGePoint& p : ring) {
    EXPECT_TRUE(p.x == 0 || p.x == 100);
    EXPECT_TRUE(p.y == 0 || p.y == 100);
  }
  std::vector<KVGePoint> outside = {{200, 200}, {300, 200}, {300, 300}};
  KV::disp::ClipRing(outside, box);
  // Fewer than three points enclose no area, so such a remainder leaves nothing to fill.
  EXPECT_LT(outside.size(), 3u);
  std::vector<KVGePoint> inside = {{10, 10}, {20, 10}, {20, 20}};
  KV::disp::ClipRing(inside, box);
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(inside[1].x, 20);
}

}  // namespace
