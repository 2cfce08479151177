/*
 * Checks how a surface entity built from triangular facets answers hit tests, box queries,
 * transforms, drawing and storage. The helpers put facets into the geometry a new entity already
 * holds, and the cases compare the answers with fixed numbers. Drawing is compared as a text log
 * from a recording display, and copies and reread entities are compared through the bytes of their
 * records.
 */
#include "database/entities3d/IKVDb3DSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/entities3d/Db3DTestSupport.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/solid/IKVGe3DSurface.h"

namespace {

using dbtest::Owned;

// With this 4x4 matrix the 3D tests see facets at their own x and y, so hit points can be given in
// model coordinates.
double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

KVGeTriangleGrid Facet(KVGe3DPoint a, KVGe3DPoint b, KVGe3DPoint c) {
  KVGeTriangleGrid f;
  f.pt[0] = a;
  f.pt[1] = b;
  f.pt[2] = c;
  f.pt[3] = KVGe3DPoint(0, 0, 1);
  return f;
}

Owned<IKVDb3DSurface> SurfaceOf(std::initializer_list<KVGeTriangleGrid> facets) {
  Owned<IKVDb3DSurface> s(new IKVDb3DSurface());
  for (const KVGeTriangleGrid& f : facets) s->GetGeSurface()->Add(f);
  return s;
}

TEST(IKVDb3DSurfaceTest, FreshSurfaceIsEmptyAndWritesSixtyOneBytes) {
  Owned<IKVDb3DSurface> s(new IKVDb3DSurface());
  EXPECT_STREQ(s->GetClassNameA(), "IKVDb3DSurface");
  EXPECT_EQ(s->GetType(), IKVDbEntity::KVDB3DSURFACE);
  EXPECT_EQ(s->GetPropertyEdit(), nullptr);
  EXPECT_EQ(Owned<IKVBound>(s->GetBound()), nullptr);
  EXPECT_EQ(Owned<IKV3DBound>(s->Get3DBound()), nullptr);
  EXPECT_FALSE(s->IsOn3D(identity, -1, 1, KVGePoint(0, 0), 1));
  IKVSymbol symbol;
  dbtest::Log3DDisplay display;
  s->Draw(&display, &symbol, 0, 0, 0);
  EXPECT_EQ(display.Joined(), "");
  const std::vector<uint8_t> bytes = dbtest::RecordOf(s.get());
  // Asserted, not just expected, because the slices below would run outside a shorter record.
  ASSERT_EQ(bytes.size(), 61u);
  EXPECT_EQ(kvtest::Hex({bytes.begin(), bytes.begin() + 6}), "00 00 00 00 00 01");
  EXPECT_EQ(kvtest::Hex({bytes.end() - 7, bytes.end()}), "00 00 00 00 00 00 01");
}

TEST(IKVDb3DSurfaceTest, HitTestsFollowTheFacetOutlines) {
  Owned<IKVDb3DSurface> s = SurfaceOf({Facet({0, 0, 1}, {10, 0, 1}, {0, 10, 1})});
  struct Case {
    KVGePoint pt;
    bool on;
  } cases[] = {
      {{5, 5}, true},    // on the edge from the second corner to the third
      {{0, 5}, true},    // on the closing edge back to the first corner
      {{2, 2}, false},   // inside, away from every edge
      {{20, 20}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s->IsOn3D(identity, -5, 5, c.pt, 0.01), c.on) << c.pt.x << "," << c.pt.y;
  // The plane hit test misses at a point the 3D test has just hit, even with a wider tolerance.
  EXPECT_FALSE(s->IsOn(KVGePoint(5, 5), 1));
  IKVBound corner(9, 11, -1, 1), inside(1, 2, 1, 2), away(20, 30, 20, 30);
  // The first box holds the facet corner (10, 0). The inside box lies within the outline but holds
  // no corner, so only the plane test, which compares it with the surface's box of 0 to 10 both
  // ways, accepts it.
  EXPECT_TRUE(s->IsIntersectBound3D(identity, -5, 5, &corner));
  EXPECT_FALSE(s->IsIntersectBound3D(identity, -5, 5, &inside));  // no corner inside
  EXPECT_FALSE(s->IsIntersectBound3D(identity, -5, 5, &away));
  EXPECT_TRUE(s->IsIntersectBound(&inside));  // the plane box test uses the surface's box
  EXPECT_FALSE(s->IsIntersectBound(&away));
}

TEST(IKVDb3DSurfaceTest, OnlyMovingChangesTheCorners) {
  Owned<IKVDb3DSurface> s = SurfaceOf({Facet({0, 0, 1}, {10, 0, 2}, {0, 10, 3})});
  // Rotate, Scale and Mirror leave the facet alone, so x 0, 10, 0 becomes 1, 11, 1 purely through
  // Move(1, 0).
  s->Rotate(KVGePoint(0, 0), 1.0);
  s->Scale(KVGePoint(0, 0), 2, 2);
  s->Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  s->Move(1, 0);
  const KVGeTriangleGrid* f = s->GetGeSurface()->GetAt(0);
  EXPECT_EQ(f->pt[0].x, 1);
  EXPECT_EQ(f->pt[1].x, 11);
  EXPECT_EQ(f->pt[2].x, 1);
  EXPECT_EQ(f->pt[2].y, 10);
  Owned<IKV3DBound> box(s->Get3DBound());
  EXPECT_EQ(box->GetXMin(), 1);
  EXPECT_EQ(box->GetXMax(), 11);
  EXPECT_EQ(box->GetZMax(), 3);
}

// The label stands at the centre of the first facet, not at the sum of its corners.
TEST(IKVDb3DSurfaceTest, DrawsTheGridThenTheLabelAtTheFirstFacetsCentre) {
  Owned<IKVDb3DSurface> s = SurfaceOf({Facet({0, 0, 1}, {9, 0, 1}, {0, 6, 1}),
                                       Facet({9, 0, 1}, {9, 6, 1}, {0, 6, 1})});
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x00FF00);
  layer.SetIsShowOrderID(true);
  s->PutLayer(&layer);
  s->SetOrderID(700);
  dbtest::Log3DDisplay display;
  // The centre is (9 / 3, 6 / 3) = (3, 2), and the draw offset (10, 20) puts the text at (13, 22).
  // Order id 700 shows as 7, and without a symbol the layer's colour is used.
  s->Draw(&display, nullptr, 10, 20, 0);
  EXPECT_EQ(display.Joined(),
            "start 00ff00 | grid 2 from 0,0,1 @10,20,0 | finish | text '7' 13,22 h15 c00ff00 f14");
}

TEST(IKVDb3DSurfaceTest, RecordRoundTripsAndTruncationsFail) {
  Owned<IKVDb3DSurface> s = SurfaceOf({Facet({0, 0, 1}, {9, 0, 1}, {0, 6, 1})});
  s->GetAttribute()->Set("s", "k", "v");
  s->SetIsSpecialShow(true);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(s.get());
  Owned<IKVDb3DSurface> back(new IKVDb3DSurface());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
  EXPECT_EQ(back->GetGeSurface()->GetCount(), 1);
  EXPECT_EQ(dbtest::TruncationsThatRead<IKVDb3DSurface>(bytes), 0u);
  // A copy holds its own surface; another surface object can be handed over.
  Owned<IKVDbEntity> copy(s->Clone());
  EXPECT_EQ(dbtest::RecordOf(copy.get()), bytes);
  auto* replacement = new IKVGe3DSurface();
  back->SetGeSurface(replacement);
  // Null is ignored: the replacement stays in place, and its count of 0 shows that the facet read
  // earlier went with the old surface.
  back->SetGeSurface(nullptr);
  EXPECT_EQ(back->GetGeSurface(), replacement);
  EXPECT_EQ(back->GetGeSurface()->GetCount(), 0);
}

}  // namespace
