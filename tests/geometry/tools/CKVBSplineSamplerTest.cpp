/*
 * Checks a sampler that replaces a polyline by points on a uniform cubic B-spline, using expected
 * values that can be worked out by hand from the blending weights. The first two tests run whole
 * open and closed polylines, and the last one drives single spans directly to pin how many
 * intervals a span gets and how spans join.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/tools/CKVBSplineSampler.h"

namespace {

using Points = std::vector<KVSplineSamplePoint>;

Points Make(const std::vector<std::pair<double, double>>& xy, int32_t word = 0) {
  Points out;
  for (const auto& p : xy) out.emplace_back(p.first, p.second, word);
  return out;
}

std::string Text(const Points& pts) {
  std::string out;
  for (const auto& p : pts) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
  return out;
}

TEST(BSplineSamplerTest, Examples) {
  struct Case {
    Points in;
    double step;
    Points want;
  };
  // The weights at a span's middle are 1, 23, 23 and 1 over 48. In the second case the missing
  // neighbour before (0,0) is its mirror image (-1,0), so x is (-1 + 0 + 23 + 1) / 48 = 0.4792 and
  // y is 1/48 = 0.0208.
  const Case cases[] = {
      {Make({{0, 0}, {1, 0}, {2, 0}}), 0.35, Make({{0, 0}, {0.5, 0}, {1, 0}, {1.5, 0}, {2, 0}})},
      {Make({{0, 0}, {1, 0}, {1, 1}}), 0.35,
       Make({{0, 0}, {0.4792, 0.0208}, {0.8333, 0.1667}, {0.9792, 0.5208}, {1, 1}})},
      {Make({{0, 0}, {0.05, 0}, {0.1, 0}}), 0.01, Make({{0, 0}, {0.05, 0}, {0.1, 0}})},
      {Make({{0, 0}, {1, 0}}, 7), 0.35, Make({{0, 0}, {1, 0}}, 7)},  // copied through
      {Make({{3, 4}}), 0.35, Make({{3, 4}})},
      {Points(), 0.35, Points()},
  };
  for (const Case& c : cases) {
    CKVBSplineSampler sampler;
    Points out;
    sampler.Sample(c.in, out, c.step);
    ASSERT_EQ(out.size(), c.want.size()) << Text(out);
    for (size_t i = 0; i < out.size(); ++i) {
      // The expected values are written to four decimals, hence the tolerance of half a unit in
      // the last one.
      EXPECT_NEAR(out[i].x, c.want[i].x, 5e-5) << Text(out);
      EXPECT_NEAR(out[i].y, c.want[i].y, 5e-5) << Text(out);
      EXPECT_EQ(out[i].word, c.want[i].word);
    }
  }
}

TEST(BSplineSamplerTest, ClosedSquareWrapsAround) {
  CKVBSplineSampler sampler;
  Points out;
  sampler.Sample(Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 9), out, 0.35);
  ASSERT_EQ(out.size(), 9u) << Text(out);
  // At a joint the weights are 1/6, 4/6 and 1/6. The corner (0,0) lies between (0,1) and (1,0),
  // which gives (1/6, 1/6) only if the repeated closing point is not taken as a neighbour.
  EXPECT_NEAR(out.front().x, 1.0 / 6, 1e-12);
  EXPECT_NEAR(out.front().y, 1.0 / 6, 1e-12);
  EXPECT_NEAR(out.back().x, 1.0 / 6, 1e-12);
  EXPECT_NEAR(out.back().y, 1.0 / 6, 1e-12);
  EXPECT_NEAR(out[2].x, 5.0 / 6, 1e-12);  // the next corner, cut short
  EXPECT_NEAR(out[2].y, 1.0 / 6, 1e-12);
  // Computed points carry word 0 although the input had 9, unlike the two-point case above, which
  // keeps its words.
  for (const auto& p : out) EXPECT_EQ(p.word, 0);
}

TEST(BSplineSamplerTest, SpansAndAppending) {
  CKVBSplineSampler sampler;
  const KVSplineSamplePoint p0(-1, 0), p1(0, 0), p2(1, 0), p3(2, 0);
  std::vector<double> xs, ys;
  EXPECT_EQ(sampler.SampleSpan(p0, p1, p2, p3, 4, xs, ys), 4);
  EXPECT_NEAR(xs[2], 0.5, 1e-12);
  EXPECT_EQ(sampler.SampleSpan(p0, p1, p2, p3, 50, xs, ys), 10);  // spacing kept near 0.1
  const KVSplineSamplePoint q2(0.15, 0), q3(0.3, 0);
  EXPECT_EQ(sampler.SampleSpan(p1, p1, q2, q3, 5, xs, ys), 1);   // shorter than 0.2: one interval
  // The spacing rule comes first, then at least one interval.
  EXPECT_EQ(sampler.SampleSpan(p0, p1, p2, p3, 0, xs, ys), 1);
  EXPECT_EQ(sampler.SampleSpan(p0, p1, p2, p3, -1, xs, ys), 10);
  Points out = Make({{9, 9}});
  EXPECT_EQ(sampler.AddSpan(out, p0, p1, p2, p3, 2), 1);
  ASSERT_EQ(out.size(), 3u);  // the first sample is left out after existing points
  EXPECT_NEAR(out[1].x, 0.5, 1e-12);
  EXPECT_NEAR(out[2].x, 1.0, 1e-12);
  // A zero step is bounded, not an endless span.
  Points big;
  sampler.Sample(Make({{0, 0}, {1, 0}, {2, 0}}), big, 0.0);
  // Two spans of length 1 are each held to ten intervals, and they share one joint: 2 * 10 + 1 =
  // 21.
  EXPECT_EQ(big.size(), 21u);
}

}  // namespace
