/*
 * Checks the matrix and vector functions. A matrix is 16 doubles stored column by column, with the
 * translation in elements 12 to 14, and points are multiplied as columns on its right. The tests
 * build matrices with the create functions, combine or invert them, and compare either rounded
 * text or the images of points. Results may share storage with arguments, which several tests
 * exercise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "foundation/values/KVMatrix.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTol = 1e-12;

// Rows of the matrix as text, rounded to 1e-9, so a failure shows the matrix.
std::string Text(const double m[16]) {
  std::ostringstream out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Row r of column c is element c * 4 + r, so the x translation, row 0 of column 3, is
      // element 12. Rounding hides remainders such as the 6e-17 that cos(pi / 2) leaves.
      double v = std::round(m[c * 4 + r] * 1e9) / 1e9;
      if (v == 0) v = 0;  // no "-0"
      out << (c ? " " : "") << v;
    }
    out << (r < 3 ? " | " : "");
  }
  return out.str();
}

const char* const kIdentity = "1 0 0 0 | 0 1 0 0 | 0 0 1 0 | 0 0 0 1";

KVGe3DPoint Apply(const double m[16], KVGe3DPoint p) {
  KVGe3DPoint out;
  KVMultiplyMatrix(p, m, out);
  return out;
}

void ExpectNear(const KVGe3DPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, kTol);
  EXPECT_NEAR(p.y, y, kTol);
  EXPECT_NEAR(p.z, z, kTol);
}

}  // namespace

TEST(KVMatrix, IdentityAndTranslation) {
  double m[16];
  // A filling of 7 exposes any element that the identity fails to set.
  for (double& v : m) v = 7;
  KVLoadIdentityMatrix(m);
  EXPECT_EQ(Text(m), kIdentity);
  KVCreateTranslateMatrix(1.0, 2.0, 3.0, m);
  EXPECT_EQ(Text(m), "1 0 0 1 | 0 1 0 2 | 0 0 1 3 | 0 0 0 1");
  KVCreateTranslateMatrix(0.5f, -1.0f, 2.0f, m);
  EXPECT_EQ(m[12], 0.5);
  EXPECT_EQ(m[13], -1.0);
  EXPECT_EQ(m[14], 2.0);
}

TEST(KVMatrix, RotationAboutTheOrigin) {
  double m[16];
  KVCreateRotateMatrix(kPi / 2, 0.0, 0.0, 1.0, m);
  EXPECT_EQ(Text(m), "0 -1 0 0 | 1 0 0 0 | 0 0 1 0 | 0 0 0 1");
  ExpectNear(Apply(m, KVGe3DPoint(1, 0, 0)), 0, 1, 0);
  KVCreateRotateMatrix(kPi / 2, 1.0, 0.0, 0.0, m);
  ExpectNear(Apply(m, KVGe3DPoint(0, 1, 0)), 0, 0, 1);

  double longer[16];
  // The axis length must not matter: 2 and 1 along z give the same rotation.
  KVCreateRotateMatrix(0.7, 0.0, 0.0, 2.0, longer);
  KVCreateRotateMatrix(0.7, 0.0, 0.0, 1.0, m);
  EXPECT_EQ(Text(longer), Text(m));

  // An axis of length zero has no direction, and the result is the identity rather than a division
  // by zero.
  KVCreateRotateMatrix(1.3, 0.0, 0.0, 0.0, m);
  EXPECT_EQ(Text(m), kIdentity);
  KVCreateRotateMatrix(1.3f, 0.0f, 0.0f, 0.0f, m);
  EXPECT_EQ(Text(m), kIdentity);

  KVCreateRotateMatrix(static_cast<float>(kPi / 2), 0.0f, 0.0f, 1.0f, m);
  // The sine is taken in float and then widened; the exact comparison would notice a sine computed
  // in double.
  EXPECT_EQ(m[1], static_cast<double>(std::sin(static_cast<float>(kPi / 2))));
  KVGe3DPoint p = Apply(m, KVGe3DPoint(1, 0, 0));
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(KVMatrix, RotationAboutAPoint) {
  double m[16];
  KVCreateRotateMatrix2(kPi, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, m);
  // Seen from the centre (1,1,0) the point lies at (1,0,0); half a turn makes that (-1,0,0), which
  // is (0,1,0) again in full coordinates. A point on the axis stays where it is.
  ExpectNear(Apply(m, KVGe3DPoint(2, 1, 0)), 0, 1, 0);
  ExpectNear(Apply(m, KVGe3DPoint(1, 1, 5)), 1, 1, 5);
  KVCreateRotateMatrix2(static_cast<float>(kPi), 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, m);
  const KVGe3DPoint p = Apply(m, KVGe3DPoint(2, 1, 0));
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(KVMatrix, ProductAppliesTheSecondFirst) {
  double a[16];
  double b[16];
  double out[16];
  KVCreateTranslateMatrix(1.0, 0.0, 0.0, a);
  KVCreateRotateMatrix(kPi / 2, 0.0, 0.0, 1.0, b);
  KVMultiplyMatrix(a, b, out);
  // The rotation b takes (1,0,0) to (0,1,0) and a then shifts it to (1,1,0). In the other order
  // the shift gives (2,0,0) and the turn (0,2,0).
  ExpectNear(Apply(out, KVGe3DPoint(1, 0, 0)), 1, 1, 0);
  KVMultiplyMatrix(b, a, out);
  ExpectNear(Apply(out, KVGe3DPoint(1, 0, 0)), 0, 2, 0);
}

TEST(KVMatrix, ProductIsSafeWhenTheResultIsAnArgument) {
  double a[16];
  double b[16];
  double expected[16];
  KVCreateRotateMatrix(0.4, 1.0, 2.0, 3.0, a);
  KVCreateTranslateMatrix(4.0, 5.0, 6.0, b);
  KVMultiplyMatrix(a, b, expected);

  double left[16];
  std::copy(a, a + 16, left);
  // Elements written early would spoil later sums if the product went straight into an argument,
  // so the result is tried as the left factor, the right factor and both.
  KVMultiplyMatrix(left, b, left);
  EXPECT_EQ(Text(left), Text(expected));

  double right[16];
  std::copy(b, b + 16, right);
  KVMultiplyMatrix(a, right, right);
  EXPECT_EQ(Text(right), Text(expected));

  double square[16];
  double both[16];
  std::copy(a, a + 16, both);
  KVMultiplyMatrix(a, a, square);
  KVMultiplyMatrix(both, both, both);
  EXPECT_EQ(Text(both), Text(square));
}

TEST(KVMatrix, InverseByCofactors) {
  double m[16];
  double inv[16];
  KVCreateTranslateMatrix(1.0, 2.0, 3.0, m);
  KVInvertMatrix(m, inv);
  EXPECT_EQ(Text(inv), "1 0 0 -1 | 0 1 0 -2 | 0 0 1 -3 | 0 0 0 1");

  const double general[16] = {2, 1, 0, 0, -1, 3, 0.5, 0, 0, 1, 4, 0, 5, -2, 7, 1};
  KVInvertMatrix(general, inv);
  double product[16];
  KVMultiplyMatrix(general, inv, product);
  EXPECT_EQ(Text(product), kIdentity);
  KVMultiplyMatrix(inv, general, product);
  EXPECT_EQ(Text(product), kIdentity);

  double inPlace[16];
  std::copy(general, general + 16, inPlace);
  KVInvertMatrix(inPlace, inPlace);
  EXPECT_EQ(Text(inPlace), Text(inv));

  // The second column is twice the first, so the determinant is 0. The cofactor behind inv[0] is
  // 4, and 4 / 0 is not finite; a caller sees a singular matrix only by looking at the values.
  const double singular[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  KVInvertMatrix(singular, inv);
  EXPECT_FALSE(std::isfinite(inv[0]));
}

TEST(KVMatrix, PointTransformKeepsTheResultFlagAndIgnoresTheFourthRow) {
  double m[16];
  KVCreateTranslateMatrix(1.0, 2.0, 3.0, m);
  // With these values a homogeneous divide would use 5 * 1 + 2 = 7, but the point must come out
  // merely shifted.
  m[3] = 5;  // a fourth row that must not divide
  m[15] = 2;
  KVGe3DPoint in(1, 1, 1);
  in.flag = 4;
  KVGe3DPoint out;
  out.flag = 9;
  KVMultiplyMatrix(in, m, out);
  ExpectNear(out, 2, 3, 4);
  EXPECT_EQ(out.flag, 9);
  KVGe3DPointf f;
  KVMultiplyMatrix(KVGe3DPointf(1, 1, 1), m, f);
  EXPECT_EQ(f.x, 2.0f);
  EXPECT_EQ(f.z, 4.0f);
}

TEST(KVMatrix, VectorProducts) {
  KVGe3DPoint c;
  c.flag = 3;
  KVVectorCrossProduct(KVGe3DPoint(1, 0, 0), KVGe3DPoint(0, 1, 0), c);
  ExpectNear(c, 0, 0, 1);
  EXPECT_EQ(c.flag, 3);
  KVVectorCrossProduct(KVGe3DPoint(1, 2, 3), KVGe3DPoint(4, 5, 6), c);
  ExpectNear(c, -3, 6, -3);
  // For (-3,6,-3) and (1,0,0) the sums give (0,-3,-6); x is overwritten while y and z still need
  // the old value.
  KVVectorCrossProduct(c, KVGe3DPoint(1, 0, 0), c);  // result as argument
  ExpectNear(c, 0, -3, -6);
  KVGe3DPointf cf;
  KVVectorCrossProduct(KVGe3DPointf(0, 1, 0), KVGe3DPointf(0, 0, 1), cf);
  EXPECT_EQ(cf.x, 1.0f);

  EXPECT_EQ(KVVectorDotProduct(KVGe3DPoint(1, 2, 3), KVGe3DPoint(4, 5, 6)), 32.0);
  EXPECT_EQ(KVVectorDotProduct(KVGe3DPointf(1, 2, 3), KVGe3DPointf(4, 5, 6)), 32.0f);

  // The function returns the cosine, not an angle: 0 for perpendicular vectors, 1 for parallel and
  // -1 for opposite ones. A vector of length zero gives a value that is not finite.
  EXPECT_EQ(KVVectorAngle(KVGe3DPoint(1, 0, 0), KVGe3DPoint(0, 2, 0)), 0.0);
  EXPECT_EQ(KVVectorAngle(KVGe3DPoint(1, 0, 0), KVGe3DPoint(3, 0, 0)), 1.0);
  EXPECT_NEAR(KVVectorAngle(KVGe3DPoint(1, 1, 0), KVGe3DPoint(1, 0, 0)), std::sqrt(0.5), kTol);
  EXPECT_EQ(KVVectorAngle(KVGe3DPointf(0, 0, 2), KVGe3DPointf(0, 0, -1)), -1.0f);
  EXPECT_FALSE(std::isfinite(KVVectorAngle(KVGe3DPoint(0, 0, 0), KVGe3DPoint(1, 0, 0))));
}
