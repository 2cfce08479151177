/*
 * Checks the point entity through its public calls: its stored record, hit tests, transforms and
 * copying. Each test builds its own point, so no state passes between tests. Within Transforms the
 * calls do build on one another, so a changed step shifts the numbers expected after it. Boxes and
 * clones returned by the entity are held in Owned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePoint.h"

using getest::Owned;

TEST(IKVGePoint, RecordIsTwoDoubles) {
  IKVGePoint point(1, -1);
  const auto bytes = getest::RecordOf(&point);
  EXPECT_EQ(kvtest::Hex(bytes), "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 f0 bf");
  auto back = getest::ReadAs(IKVGeEntity::KVGEPOINT, bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(static_cast<IKVGePoint*>(back->GetRawObject())->GetY(), -1.0);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&point](IKVStream* s) { return point.Read(s); }),
            0u);
  EXPECT_EQ(point.GetX(), 1.0);
}

TEST(IKVGePoint, HitTestsAndBox) {
  IKVGePoint point(3, 4);
  EXPECT_TRUE(point.IsOn(KVGePoint(3, 4), 0));
  EXPECT_FALSE(point.IsOn(KVGePoint(3, 4.0000001), 0));
  // A negative tolerance rejects even the exact point, whereas zero accepts it.
  EXPECT_FALSE(point.IsOn(KVGePoint(3, 4), -0.1));
  // The offset (0.3, 0.4) is 0.5 long, just under 0.51.
  EXPECT_TRUE(point.IsOn(KVGePoint(3.3, 4.4), 0.51));
  Owned<IKVBound> box(point.GetBound());
  EXPECT_EQ(getest::Limits(box.get()), (std::vector<double>{3, 3, 4, 4}));
  IKVBound corner(0, 3, 0, 4);
  // The box touches the point only at its corner (3, 4), so limits count as inside.
  EXPECT_TRUE(point.IsIntersectBound(&corner));
  IKVBound beside(0, 2.9, 0, 4);
  EXPECT_FALSE(point.IsIntersectBound(&beside));
  EXPECT_FALSE(point.IsIntersectBound(nullptr));
}

TEST(IKVGePoint, Transforms) {
  const double pi = 3.14159265358979323846;
  IKVGePoint point(1, 0);
  point.Rotate(KVGePoint(0, 0), pi / 2);
  EXPECT_NEAR(point.GetX(), 0, 1e-15);
  EXPECT_NEAR(point.GetY(), 1, 1e-15);
  point.Set(1, 0);
  point.Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  EXPECT_NEAR(point.GetX(), 0, 1e-15);
  EXPECT_NEAR(point.GetY(), 1, 1e-15);
  point.Set(2, 3);
  // Scaling about (1, 1) takes x to 1 + (2 - 1) * 2 = 3 and y to 1 + (3 - 1) * -1 = -1.
  point.Scale(KVGePoint(1, 1), 2, -1);
  EXPECT_EQ(point.GetPoint().x, 3.0);
  EXPECT_EQ(point.GetPoint().y, -1.0);
  point.Move(1, 1);
  double x, y;
  point.Get(x, y);
  EXPECT_EQ(x, 4.0);
  EXPECT_EQ(y, 0.0);
  IKVGePoint other(KVGePoint(7, 4));
  EXPECT_EQ(point.DistanceTo(&other), 5.0);
  EXPECT_EQ(point.DistanceTo(nullptr), -1.0);
}

TEST(IKVGePoint, CopiesOnlyFromPoints) {
  IKVGePoint point(1, 2);
  Owned<IKVGeEntity> copy(point.Clone());
  EXPECT_EQ(getest::RecordOf(copy.get()), getest::RecordOf(&point));
  IKVGePoint target;
  IKVGeCircArc arc;
  // A source of another type, or null, leaves the target at its default.
  target.Clonefrom(&arc);
  target.Clonefrom(nullptr);
  EXPECT_EQ(target.GetX(), 0.0);
  target.Clonefrom(copy.get());
  EXPECT_EQ(target.GetY(), 2.0);
  EXPECT_STREQ(target.GetClassNameA(), "IKVGePoint");
}
