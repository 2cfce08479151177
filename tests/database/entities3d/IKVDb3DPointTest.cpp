/*
 * Checks a point entity in space: its record, hit tests, boxes, transforms, drawing and copying.
 * Entities are built by PointAt, and their records are written, compared and read back as bytes,
 * while drawing is checked through the text log of Log3DDisplay. The height takes part in some
 * operations and not in others, so many cases set it apart from x and y.
 */
#include "database/entities3d/IKVDb3DPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/entities3d/Db3DTestSupport.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"

namespace {

using dbtest::Owned;

Owned<IKVDb3DPoint> PointAt(double x, double y, double z) {
  Owned<IKVDb3DPoint> p(new IKVDb3DPoint());
  KVGe3DPoint at(x, y, z);
  p->SetGePoint(at);
  return p;
}

double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(IKVDb3DPointTest, RecordIsThirtyTwoBytesWithoutTheFlag) {
  Owned<IKVDb3DPoint> fresh(new IKVDb3DPoint());
  EXPECT_STREQ(fresh->GetClassNameA(), "IKVDb3DPoint");
  EXPECT_EQ(fresh->GetType(), IKVDbEntity::KVDB3DPOINT);
  EXPECT_EQ(fresh->GetPropertyEdit(), nullptr);
  EXPECT_EQ(dbtest::RecordOf(fresh.get()).size(), 32u);
  Owned<IKVDb3DPoint> p = PointAt(1.5, -2, 4);
  p->SetOrderID(300);
  // After the order ID and the flag byte come x, y and z as doubles, with 4 stored as 00 00 00 00
  // 00 00 10 40, then two presence bytes and a closing 1: 4 + 1 + 24 + 2 + 1 = 32.
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(p.get())),
            "2c 01 00 00 00 00 00 00 00 00 00 f8 3f 00 00 00 00 00 00 00 c0 "
            "00 00 00 00 00 00 10 40 00 00 01");
  // The entity's flag stays whatever point is given.
  KVGe3DPoint flagged(7, 8, 9);
  flagged.flag = 7;
  p->SetGePoint(flagged);
  // SetGePoint takes over the coordinates only, and the record has no place for the flag.
  EXPECT_EQ(p->GetGePoint().flag, 0);
  EXPECT_EQ(p->GetGePoint().z, 9);
  p->GetAttribute()->Set("s", "k", "v");
  p->GetArrange()->SetIsEnabled(true);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(p.get());
  Owned<IKVDb3DPoint> back(new IKVDb3DPoint());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
  EXPECT_EQ(back->GetGePoint().x, 7);
  EXPECT_EQ(dbtest::TruncationsThatRead<IKVDb3DPoint>(bytes), 0u);
}

// IsOn measures the distance in space from the test point at height 0. With 0.05 in x, a height of
// 0.06 gives about 0.078 and hits within 0.1, while 0.09 gives about 0.103 and misses. IsOn3D
// ignores the height here, and the range 100 to 200 excludes nothing.
TEST(IKVDb3DPointTest, HitTestsAndBoxes) {
  struct Case {
    double z;
    KVGePoint pt;
    double tol;
    bool on, on3D;
  } cases[] = {
      {0, {1.05, 2}, 0.1, true, true},
      {5, {1.05, 2}, 0.1, false, true},  // height counts in the plane test only
      {0.06, {1.05, 2}, 0.1, true, true},
      {0.09, {1.05, 2}, 0.1, false, true},
      {0, {1.2, 2}, 0.1, false, false},
  };
  for (const Case& c : cases) {
    Owned<IKVDb3DPoint> p = PointAt(1, 2, c.z);
    EXPECT_EQ(p->IsOn(c.pt, c.tol), c.on) << c.z << " " << c.pt.x;
    EXPECT_EQ(p->IsOn3D(identity, 100, 200, c.pt, c.tol), c.on3D) << c.z << " " << c.pt.x;
  }
  Owned<IKVDb3DPoint> p = PointAt(1, 2, 3);
  Owned<IKV3DBound> box(p->Get3DBound());
  EXPECT_EQ(box->GetXMin(), 1);
  EXPECT_EQ(box->GetXMax(), 1);
  EXPECT_EQ(box->GetYMin(), 2);
  EXPECT_EQ(box->GetYMax(), 2);
  EXPECT_EQ(box->GetZMin(), 3);
  EXPECT_EQ(box->GetZMax(), 3);
  // The point is a corner of the first box, which counts as touching.
  IKVBound around(0, 1, 1, 2), beside(1.1, 2, 0, 5);
  EXPECT_TRUE(p->IsIntersectBound(&around));
  EXPECT_FALSE(p->IsIntersectBound(&beside));
  EXPECT_TRUE(p->IsIntersectBound3D(identity, -10, 10, &around));
  // The arrangement widens the array box and keeps z.
  p->GetArrange()->SetArrangeCfg(1, 10, 3, 0);
  // With three places 10 apart, the last copy stands at x = 1 + 2 * 10 = 21. GetBound still gives
  // the point alone.
  p->GetArrange()->SetIsEnabled(true);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetBound()).get()), (std::vector<double>{1, 1, 2, 2}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetExtendBound()).get()),
            (std::vector<double>{1, 21, 2, 2}));
  Owned<IKV3DBound> wide(p->Get3DBound());
  EXPECT_EQ(wide->GetXMax(), 21);
  EXPECT_EQ(wide->GetZMin(), 3);
}

// The transforms build on each other: (1, 0) turns to (0, 1), scales to (0, 3), mirrors in the x
// axis to (0, -3) and moves to (1, -2). The height stays 5 throughout.
TEST(IKVDb3DPointTest, TransformsMoveThePointInThePlane) {
  Owned<IKVDb3DPoint> p = PointAt(1, 0, 5);
  p->Rotate(KVGePoint(0, 0), 1.5707963267948966);
  EXPECT_NEAR(p->GetGePoint().x, 0, 1e-12);
  EXPECT_NEAR(p->GetGePoint().y, 1, 1e-12);
  p->Scale(KVGePoint(0, 0), 2, 3);
  EXPECT_NEAR(p->GetGePoint().y, 3, 1e-12);
  p->Mirror(KVGePoint(0, 0), KVGePoint(1, 0));
  EXPECT_NEAR(p->GetGePoint().y, -3, 1e-12);
  p->Move(1, 1);
  EXPECT_NEAR(p->GetGePoint().x, 1, 1e-12);
  EXPECT_NEAR(p->GetGePoint().y, -2, 1e-12);
  EXPECT_EQ(p->GetGePoint().z, 5);
}

TEST(IKVDb3DPointTest, DrawsThePointItsLabelAndItsCopies) {
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x0000FF);
  layer.SetIsShowOrderID(true);
  Owned<IKVDb3DPoint> p = PointAt(1, 2, 3);
  p->PutLayer(&layer);
  p->SetOrderID(300);
  p->GetArrange()->SetIsEnabled(true);
  p->GetArrange()->SetArrangeCfg(1, 5, 3, 0);
  dbtest::Log3DDisplay display;
  // The point itself goes through Draw3DPoint, but its copies are logged as plane drawing, without
  // a height, at x offsets 10 + 5 and 10 + 10.
  p->Draw(&display, nullptr, 10, 20, 0);
  EXPECT_EQ(display.Joined(),
            "start 0000ff | point3d 1,2,3 t4 @10,20,0 | finish | text '3' 11,22 h15 c0000ff f14 | "
            "start 808000 | draw g5 @15,20,0 | draw g5 @20,20,0 | finish");
  // Copies of another 3D class are refused; the entity copies itself whole.
  Owned<IKVDbEntity> copy(p->Clone());
  EXPECT_EQ(dbtest::RecordOf(copy.get()), dbtest::RecordOf(p.get()));
  EXPECT_EQ(copy->GetLayer(), &layer);
  Owned<IKVDb3DPoint> other(new IKVDb3DPoint());
  // This probe reports the type of a 3D point without being one. The copy must still be refused,
  // which leaves x at 0, so a matching type alone is not enough.
  dbtest::ProbePoint imposter(nullptr, IKVDbEntity::KVDB3DPOINT);
  other->Clonefrom(&imposter);
  other->Clonefrom(other.get());
  EXPECT_EQ(dbtest::RecordOf(other.get()).size(), 32u);
  EXPECT_EQ(other->GetGePoint().x, 0);
}

}  // namespace
