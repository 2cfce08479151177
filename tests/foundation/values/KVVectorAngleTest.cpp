/*
 * Checks the angle in radians between two vectors passed as six floats. A table covers parallel,
 * perpendicular and opposite pairs of differing lengths, and a zero vector on either side gives 0.
 */
#include "foundation/values/KVVectorAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(VectorAngle, RadiansBetweenTwoVectors) {
  const double pi = std::acos(-1.0);
  struct Case {
    float a[3], b[3];
    double angle;
  };
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {0, 5, 0}, pi / 2},
      {{1, 0, 0}, {-2, 0, 0}, pi},
      {{1, 0, 0}, {1, 1, 0}, pi / 4},
      {{0, 0, 3}, {0, 0, -1e-3f}, pi},
      // Parallel vectors whose cosine comes out a hair above 1 are held to it.
      {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 0},
      {{0, 0, 0}, {1, 2, 3}, 0},
      {{1, 2, 3}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const double got = KV::CalVectorAngle(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]);
    // Both acos of a cosine above 1 and a division by zero length would end in NaN.
    EXPECT_FALSE(std::isnan(got));
    EXPECT_NEAR(got, c.angle, 1e-6) << c.a[0] << " " << c.a[1] << " " << c.a[2];
  }
}

}  // namespace
