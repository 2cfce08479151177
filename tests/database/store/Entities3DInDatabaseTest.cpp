// The 3D entities inside a database: recreated by their stored names and
// written back byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPoint.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DSurface.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/store/DbSample.h"
#include "database/store/KVDbEntityFactory.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/solid/IKVGe3DSurface.h"

namespace {

using dbtest::Owned;

// The last row repeats a class in lower case: the factory ignores case, which is why the name is
// compared without case as well. The null check has to stop the test, because the lines after it
// dereference the entity.
TEST(Entities3DInDatabaseTest, TheFactoryRecreatesEveryClassByItsName) {
  IKVDatabase db;
  struct Case {
    const char* name;
    IKVDbEntity::KVDBTYPE type;
  } cases[] = {
      {"IKVDb3DPoint", IKVDbEntity::KVDB3DPOINT},       {"IKVDb3DPolyline", IKVDbEntity::KVDB3DPOLYLINE},
      {"IKVDb3DBezier", IKVDbEntity::KVDB3DBEZIER},     {"IKVDb3DSurface", IKVDbEntity::KVDB3DSURFACE},
      {"IKVDb3DToolPath", IKVDbEntity::KVDB3DTOOLPATH}, {"ikvdb3dtoolpath", IKVDbEntity::KVDB3DTOOLPATH},
  };
  for (const Case& c : cases) {
    Owned<IKVDbEntity> e(KV::CreateDbEntityByClassName(&db, c.name));
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->GetType(), c.type) << c.name;
    EXPECT_STRCASEEQ(e->GetClassNameA(), c.name);
  }
}

// Adds five 3D entities behind the sample's own, then compares the bytes of the database read back
// with the bytes it was read from.
TEST(Entities3DInDatabaseTest, EveryClassRoundTripsInADatabase) {
  IKVDatabase db;
  dbtest::FillSample(db);
  IKVShapeTable* shapes = db.GetShapeTable();
  IKVLayer* layer = db.GetLayerTable()->GetCurrentLayer();
  auto* point = new IKVDb3DPoint();
  KVGe3DPoint at(1, 2, 3);
  point->SetGePoint(at);
  auto* line = new IKVDb3DPolyline();
  line->GetGeCurve()->Add(KVGe3DPoint(5, 5, 5));
  line->Add(2, new IKVGePoint(1, 1));
  auto* path = new IKVDb3DToolPath();
  KVGe6DPoint p(1, 2, 3, 4, 5, 6, 7);
  path->Add(p);
  // This tool path travels inside the polyline and is not added to the shape table, while the one
  // named alone is added as an entity of its own, so both ways of storing the class are covered.
  line->SetDb3DToolPath(path);
  // No points are added to this curve, so its geometry is stored as it was constructed.
  auto* chain = new IKVDb3DBezier();
  chain->SetOutPrintDir(false);
  auto* surface = new IKVDb3DSurface();
  KVGeTriangleGrid facet;
  facet.pt[1] = KVGe3DPoint(1, 0, 0);
  facet.pt[2] = KVGe3DPoint(0, 1, 0);
  surface->GetGeSurface()->Add(facet);
  auto* alone = new IKVDb3DToolPath();
  alone->Add(p);
  alone->GetArrange()->SetIsEnabled(true);
  for (IKVDbEntity* e : std::vector<IKVDbEntity*>{point, line, chain, surface, alone}) {
    e->PutLayer(layer);
    shapes->Add(e, true);
  }
  const std::vector<uint8_t> bytes = dbtest::RecordOfDatabase(db);
  IKVDatabase back;
  ASSERT_TRUE(dbtest::ReadDatabase(back, bytes));
  EXPECT_EQ(dbtest::RecordOfDatabase(back), bytes);
  IKVSystemTable* system = back.GetSystemTable();
  ASSERT_EQ(system->GetCount(), db.GetSystemTable()->GetCount());
  // The five entities were added last with the flag true, so they fill indices n - 5 to n - 1 in
  // the order of the loop: the 3D point comes first and the lone tool path last. The count check
  // above must stop the test on a mismatch, or these indices would mean something else.
  const long n = system->GetCount();
  EXPECT_EQ(system->GetEntity(n - 5)->GetType(), IKVDbEntity::KVDB3DPOINT);
  EXPECT_EQ(system->GetEntity(n - 1)->GetType(), IKVDbEntity::KVDB3DTOOLPATH);
  EXPECT_EQ(system->GetEntity(n - 1)->GetLayer()->GetLayerCode(), layer->GetLayerCode());
}

}  // namespace
