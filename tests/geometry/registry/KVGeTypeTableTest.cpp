/*
 * Checks the table that holds one row per geometry code, with functions to make an object, take
 * its plane box, test it against a box, take its space box and turn it into a polyline. The tests
 * walk the rows, build a filled object for each code and require the row's functions, the free
 * functions and the object's own virtual methods to agree. A last test puts a foreign curve class
 * behind a known code, to show that the code alone does not decide which class an object is
 * treated as.
 */
#include <gtest/gtest.h>

#include "geometry/GeometryTestSupport.h"
#include "geometry/core/KVGeBoundValue.h"
#include "geometry/core/KVGeTypeTable.h"
#include "geometry/curves/CKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/curves/IKV3DBound.h"

using getest::Owned;
using KV::geom::KVGeTypeRow;

namespace {

// One object of each row's class with a box of its own.
Owned<IKVGeEntity> Sample(IKVGeEntity::KVGEOTYPE code) {
  switch (code) {
    case IKVGeEntity::KVGEPOINT: return Owned<IKVGeEntity>(new IKVGePoint(2, 3));
    case IKVGeEntity::KVGEPOLYLINE:
      return Owned<IKVGeEntity>(getest::MakeLine({{0, 0}, {4, 0}, {4, 2}}));
    case IKVGeEntity::KVGEBEZIER: {
      auto* b = new IKVGeBezier();
      for (KVGePoint p : {KVGePoint(0, 0), KVGePoint(1, 3), KVGePoint(3, 3), KVGePoint(4, 0)}) b->Add(p);
      return Owned<IKVGeEntity>(b);
    }
    case IKVGeEntity::KVGECIRCARC: {
      auto* a = new IKVGeCircArc();
      a->Set(KVGePoint(1, 1), 2, 0.0, 1.5, false);
      return Owned<IKVGeEntity>(a);
    }
    case IKVGeEntity::KVGE3DPOINT: return Owned<IKVGeEntity>(new IKVGe3DPoint(1, 2, 3, 0));
    case IKVGeEntity::KVGE3DPOLYLINE: {
      // The space samples need differing heights, here 1 and 5, because a later test requires zmax
      // to be greater than zmin.
      auto* l = new IKVGe3DPolyline();
      l->Add(KVGe3DPoint(0, 0, 1));
      l->Add(KVGe3DPoint(3, 1, 5));
      return Owned<IKVGeEntity>(l);
    }
    case IKVGeEntity::KVGE3DSURFACE: {
      auto* s = new IKVGe3DSurface();
      KVGeTriangleGrid f;
      f.pt[0] = KVGe3DPoint(0, 0, 0);
      f.pt[1] = KVGe3DPoint(2, 0, 1);
      f.pt[2] = KVGe3DPoint(2, 3, 2);
      f.pt[3] = KVGe3DPoint(0, 3, 1);
      s->Add(f);
      return Owned<IKVGeEntity>(s);
    }
    case IKVGeEntity::KVGE3DBEZIER: {
      auto* b = new IKVGe3DBezier();
      for (KVGe3DPoint p : {KVGe3DPoint(0, 0, 0), KVGe3DPoint(1, 2, 1), KVGe3DPoint(2, 2, 2),
                            KVGe3DPoint(3, 0, 3)})
        b->Add(p);
      return Owned<IKVGeEntity>(b);
    }
    case IKVGeEntity::KVGECOMPOSITECURVE: {
      // The second piece starts at (1,1), where the first one ends, so the two form a connected
      // chain.
      auto* c = new IKVGeCompositeCurve();
      c->AddCurve(getest::MakeLine({{0, 0}, {1, 1}}));
      c->AddCurve(getest::MakeLine({{1, 1}, {5, -2}}));
      return Owned<IKVGeEntity>(c);
    }
    // A row with a code not listed here gets null, which stops the tests that use this function. A
    // new row therefore needs a sample as well.
    default: return nullptr;
  }
}

// The order xmin, xmax, ymin, ymax has to match that of getest::Limits, as the two results are
// compared as whole vectors.
std::vector<double> Limits(const KVGeBoxValue& b) { return {b.xmin, b.xmax, b.ymin, b.ymax}; }

}  // namespace

TEST(KVGeTypeTable, EveryRowMakesAnEmptyObjectOfItsCodeAndName) {
  int previous = 0;
  size_t rows = 0;
  for (const KVGeTypeRow& row : KV::geom::GeometryTypes()) {
    // Starting from 0 and rising strictly, the codes are positive and no code can appear twice.
    EXPECT_GT(row.code, previous) << "rows in code order";
    previous = row.code;
    ++rows;
    Owned<IKVGeEntity> made(row.make());
    ASSERT_TRUE(made) << row.className;
    EXPECT_EQ(made->GetType(), row.code);
    EXPECT_STREQ(made->GetClassNameA(), row.className);
    // Compares addresses: the lookup must return the table's own row, not an equal copy. The loop
    // variable has to stay a reference for this to work.
    EXPECT_EQ(KV::geom::FindGeometryType(row.code), &row);
    Owned<IKVGeEntity> created(KV::CreateGeometry(row.code));
    EXPECT_STREQ(created->GetClassNameA(), row.className);
  }
  // The loop checks just the rows it meets, so this count is what notices one that has gone
  // missing.
  EXPECT_EQ(rows, 9u);
  for (int code : {0, 7, 8, 12, -1})
    EXPECT_EQ(KV::geom::FindGeometryType(static_cast<IKVGeEntity::KVGEOTYPE>(code)), nullptr);
}

// The box column, the bound functions and the box object agree for every class,
// and so do the box test column and IsIntersectBound.
TEST(KVGeTypeTable, BoxAndBoxTestColumnsAnswerAsTheObjects) {
  // The first probe surrounds all the samples and the third is far from them. The second lies
  // inside the polyline's box but off its line, while the composite's first piece passes through
  // its corner (0.5,0.5). The fourth surrounds the sample point (2,3).
  const KVGeBoxValue probes[] = {{-10, 10, -10, 10}, {0.5, 0.6, 0.5, 0.6}, {100, 101, 100, 101},
                                 {1.9, 2.1, 2.9, 3.1}};
  for (const KVGeTypeRow& row : KV::geom::GeometryTypes()) {
    Owned<IKVGeEntity> g = Sample(row.code);
    ASSERT_TRUE(g) << row.className;
    Owned<IKVBound> object(g->GetBound());
    ASSERT_TRUE(object) << row.className;
    KVGeBoxValue fromRow, fromFunction;
    ASSERT_TRUE(row.box(g.get(), fromRow)) << row.className;
    ASSERT_TRUE(KV::geom::GetBoundValue(g.get(), fromFunction));
    // The limits are compared exactly, without a tolerance, so the row and the object must arrive
    // at the same doubles.
    EXPECT_EQ(Limits(fromRow), getest::Limits(object.get())) << row.className;
    EXPECT_EQ(Limits(fromFunction), Limits(fromRow)) << row.className;
    for (const KVGeBoxValue& probe : probes) {
      Owned<IKVBound> box(KV::geom::NewBound(probe));
      // The object's own answer is the reference. The test demands agreement and does not fix
      // which probes hit which class.
      const bool expected = g->IsIntersectBound(box.get());
      EXPECT_EQ(row.intersects(g.get(), probe), expected) << row.className;
      EXPECT_EQ(KV::geom::IntersectsBoxValue(g.get(), probe), expected) << row.className;
    }
  }
}

TEST(KVGeTypeTable, SpaceBoxAndDensifyColumns) {
  for (const KVGeTypeRow& row : KV::geom::GeometryTypes()) {
    Owned<IKVGeEntity> g = Sample(row.code);
    const bool space = row.code == IKVGeEntity::KVGE3DPOLYLINE ||
                       row.code == IKVGeEntity::KVGE3DSURFACE ||
                       row.code == IKVGeEntity::KVGE3DBEZIER;
    // The 3D point counts as a plane case here: it has no space box function although it has a
    // height.
    EXPECT_EQ(row.box3D != nullptr, space) << row.className;
    if (row.box3D) {
      KVGe3DBoxValue b;
      ASSERT_TRUE(row.box3D(g.get(), b));
      EXPECT_GT(b.zmax, b.zmin) << row.className;
    }
    const bool point = row.code == IKVGeEntity::KVGEPOINT || row.code == IKVGeEntity::KVGE3DPOINT;
    // Points and surfaces have no polyline form, so their rows hold null, and a caller has to
    // check the column before calling it.
    const bool densifies = !point && row.code != IKVGeEntity::KVGE3DSURFACE;
    ASSERT_EQ(row.densify != nullptr, densifies) << row.className;
    if (!row.densify) continue;
    Owned<IKVGeEntity> line(row.densify(g.get(), 0.1));
    ASSERT_TRUE(line) << row.className;
    // A class with a space box becomes a 3D polyline and keeps its heights; the others become a
    // plane polyline.
    const auto expected = row.box3D ? IKVGeEntity::KVGE3DPOLYLINE : IKVGeEntity::KVGEPOLYLINE;
    EXPECT_EQ(line->GetType(), expected) << row.className;
  }
}

namespace {

// A host's own curve that answers the polyline's code: a straight segment.
class HostSegment : public IKVGeCurve {
 public:
  HostSegment(KVGePoint a, KVGePoint b) : a_(a), b_(b) {}
  const char* GetClassNameA() override { return "HostSegment"; }
  void* GetRawObject() override { return this; }
  // The object deletes itself, so it must be created with new and not used after this call.
  void Release() override { delete this; }
  // Claims the polyline's code although the class is unrelated to IKVGePolyline. Code that cast by
  // this value alone would read members that do not exist here.
  KVGEOTYPE GetType() override { return KVGEPOLYLINE; }
  IKVGeEntity* Clone() override { return new HostSegment(a_, b_); }
  void Clonefrom(IKVGeEntity*) override {}
  bool Write(IKVStream*) override { return false; }
  bool Read(IKVStream*) override { return false; }
  IKVBound* GetBound() override {
    // SortedBox puts each pair in order, which matters for a segment that runs to the left, such
    // as (3,4) to (-1,6).
    return KV::geom::NewBound(KV::geom::SortedBox(a_.x, b_.x, a_.y, b_.y));
  }
  bool IsOn(const KVGePoint&, double) override { return false; }
  bool IsIntersectBound(IKVBound* box) override {
    // The null check comes first because the box is dereferenced right after it. The answer is for
    // the segment's box, not for the segment itself.
    return box && KV::geom::BoxesIntersect(box->GetImpl()->Value(),
                                           KV::geom::SortedBox(a_.x, b_.x, a_.y, b_.y));
  }
  void Move(double, double) override {}
  void Rotate(const KVGePoint&, double) override {}
  void Scale(const KVGePoint&, double, double) override {}
  void Mirror(const KVGePoint&, const KVGePoint&) override {}
  KVGePoint GetEndPoint() override { return b_; }
  KVGePoint GetStartPoint() override { return a_; }
  double GetLength() override { return getest::Distance(a_, b_); }
  bool IsClose(double) override { return false; }
  void Reverse() override { std::swap(a_, b_); }
  bool SplitCurveByParamOfPoint(double, IKVGeCurve**, IKVGeCurve**) override { return false; }
  IKVGePolyline* Densify(double, bool) override { return getest::MakeLine({a_, b_}); }
  double GetTotalParam() override { return 1.0; }
  double GetParam(KVGePoint&, double) override { return -1.0; }
  double GetParamByLength(double) override { return -1.0; }
  bool GetPointByParam(double, KVGePoint&) override { return false; }
  double GetTangentByParam(double) override { return 0.0; }
  IKVGeCurve* GetPartCurve(double, double) override { return nullptr; }

 private:
  KVGePoint a_, b_;
};

}  // namespace

// An object that answers a code without being of the row's class is asked
// through its own interface, not taken for the row's class.
TEST(KVGeTypeTable, AHostCurveWithAClassCodeIsAskedThroughItsInterface) {
  IKVGeCompositeCurve chain;
  // The pieces are created with new, as their Release deletes them.
  chain.AddCurve(new HostSegment({0, 0}, {3, 4}));
  chain.AddCurve(new HostSegment({3, 4}, {-1, 6}));
  Owned<IKVBound> box(chain.GetBound());
  ASSERT_TRUE(box);
  // The pieces have the boxes 0..3 by 0..4 and -1..3 by 4..6; together they span -1..3 by 0..6.
  EXPECT_EQ(getest::Limits(box.get()), (std::vector<double>{-1, 3, 0, 6}));
  // The near box overlaps the first piece's box but misses its line, which at x = 2.5 is already
  // at y = 3.33. A hit can therefore come from the segment's own box test, but not from an exact
  // test of a polyline.
  IKVBound far(10, 11, 10, 11), near(2.5, 2.6, -1, 1);
  EXPECT_FALSE(chain.IsIntersectBound(&far));
  EXPECT_TRUE(chain.IsIntersectBound(&near));
}
