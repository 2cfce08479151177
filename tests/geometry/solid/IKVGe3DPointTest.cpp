/*
 * Exercises a single point entity in space: its byte record, its transforms and hit tests in the
 * xy plane, and copying. Transforms and the bounding box work on x and y, while z and the flag are
 * carried along unchanged. Copying and the record take over all four values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/KVTestSupport.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/core/KVGeOwned.h"

using KV::geom::Owned;

TEST(KVGe3DPointTest, RecordRoundTripsByteExact) {
  IKVGe3DPoint p(1, 2, 3, 7);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(p.Write(s)); });
  // Three little-endian doubles are followed by the flag in two bytes, 26 bytes in all with no
  // padding.
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40 07 00");
  IKVGe3DPoint q;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return q.Read(s); }));
  EXPECT_EQ(q.GetX(), 1);
  EXPECT_EQ(q.GetY(), 2);
  EXPECT_EQ(q.GetZ(), 3);
  EXPECT_EQ(q.GetPoint().flag, 7);
}

TEST(KVGe3DPointTest, TruncatedRecordFailsAndKeepsValue) {
  IKVGe3DPoint p(1, 2, 3, 7);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { p.Write(s); });
  IKVGe3DPoint q(9, 9, 9, 9);
  // A cut record must be refused as a whole, so x and the flag keep the old 9.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&](IKVStream* s) { return q.Read(s); }), 0u);
  EXPECT_EQ(q.GetX(), 9);
  EXPECT_EQ(q.GetPoint().flag, 9);
}

TEST(KVGe3DPointTest, PlaneOperationsKeepZAndFlag) {
  IKVGe3DPoint p(1, 2, 99, 4);
  // A tolerance of 0 accepts an exact match; the next point is 0.1 away and exceeds 0.05.
  EXPECT_TRUE(p.IsOn(KVGePoint(1, 2), 0));
  EXPECT_FALSE(p.IsOn(KVGePoint(1, 2.1), 0.05));
  EXPECT_STREQ(p.GetClassNameA(), "IKVGe3DPoint");
  EXPECT_EQ(p.GetType(), IKVGeEntity::KVGE3DPOINT);

  IKVGe3DPoint r(1, 0, 4, 3);
  r.Rotate(KVGePoint(0, 0), M_PI / 2);
  EXPECT_NEAR(r.GetX(), 0, 1e-12);
  EXPECT_NEAR(r.GetY(), 1, 1e-12);
  EXPECT_EQ(r.GetZ(), 4);
  EXPECT_EQ(r.GetPoint().flag, 3);

  IKVGe3DPoint s(1, 1, 1, 0);
  s.Scale(KVGePoint(0, 0), 2, 3);
  EXPECT_EQ(s.GetX(), 2);
  EXPECT_EQ(s.GetY(), 3);
  EXPECT_EQ(s.GetZ(), 1);

  IKVGe3DPoint m(2, 1, 5, 0);
  // The two arguments are points on the mirror line, here the x axis, so y changes sign.
  m.Mirror(KVGePoint(0, 0), KVGePoint(1, 0));
  EXPECT_NEAR(m.GetX(), 2, 1e-12);
  EXPECT_NEAR(m.GetY(), -1, 1e-12);
  EXPECT_EQ(m.GetZ(), 5);

  m.Move(1, 2);
  EXPECT_NEAR(m.GetX(), 3, 1e-12);
  EXPECT_NEAR(m.GetY(), 1, 1e-12);
}

TEST(KVGe3DPointTest, BoxAndBoxHit) {
  IKVGe3DPoint p(1, 2, 5, 0);
  Owned<IKVBound> box(p.GetBound());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetXMin(), 1);
  EXPECT_EQ(box->GetXMax(), 1);
  EXPECT_EQ(box->GetYMin(), 2);
  EXPECT_EQ(box->GetYMax(), 2);
  EXPECT_FALSE(p.IsIntersectBound(nullptr));
  // The point sits exactly on the corner of this box, and edges count as inside.
  IKVBound corner(0, 1, 0, 2);
  EXPECT_TRUE(p.IsIntersectBound(&corner));
  IKVBound away(0, 0.9, 0, 2);
  EXPECT_FALSE(p.IsIntersectBound(&away));
}

TEST(KVGe3DPointTest, SetCloneClonefromDistance) {
  IKVGe3DPoint p(0, 0, 0, 2);
  p.Set(4, 5, 6);
  EXPECT_EQ(p.GetPoint().flag, 2);
  double x, y, z;
  p.Get(x, y, z);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(z, 6);

  Owned<IKVGeEntity> copy(p.Clone());
  auto* c = static_cast<IKVGe3DPoint*>(copy->GetRawObject());
  EXPECT_EQ(c->GetZ(), 6);
  EXPECT_EQ(c->GetPoint().flag, 2);

  IKVGe3DPoint target(1, 1, 1, 1);
  auto* plane = new IKVGePoint();
  // A source of a different class is ignored. The plane point lives on the heap and is given up
  // through Release, not delete.
  target.Clonefrom(plane);
  plane->Release();
  EXPECT_EQ(target.GetX(), 1);
  target.Clonefrom(&p);
  EXPECT_EQ(target.GetZ(), 6);
  EXPECT_EQ(target.GetPoint().flag, 2);

  IKVGe3DPoint a(0, 0, 0, 0), b(1, 2, 2, 0);
  // The distance includes z: the root of 1 + 4 + 4 is 3.
  EXPECT_EQ(a.DistanceTo(&b), 3);
}
