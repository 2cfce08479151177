// Documents holding the 3D entities and the G-code entity: saved, reopened
// by their class names and saved again to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPoint.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DSurface.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeScan.h"
#include "database/gcode/IKVGCodeSpeed.h"
#include "database/gcode/IKVGeGFun.h"
#include "document/DocTestSupport.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a G-code entity that mixes a curve, a speed code and a scan with one position, then two
// functions. The plain function has a code set of its own with a speed code in it, so saving has
// to follow a set nested inside a set.
IKVDbGCode* Program() {
  auto* g = new IKVDbGCode();
  auto* curve = new IKVGCodeCurve();
  auto* line = new IKVGePolyline();
  line->Add(KVGePoint(0, 0));
  line->Add(KVGePoint(10, 5));
  curve->SetGeCurve(line);
  g->GetGeCodeSet()->AddGCode(curve);
  g->GetGeCodeSet()->AddGCode(new IKVGCodeSpeed());
  auto* scan = new IKVGCodeScan();
  scan->SetScanPositionArray({KVScanPosition(2, 3)});
  g->GetGeCodeSet()->AddGCode(scan);
  auto* plain = new IKVGeGFun();
  plain->SetFunID(1);
  plain->GetGeCodeSet()->AddGCode(new IKVGCodeSpeed());
  g->GetGeCodeSet()->AddFun(plain);
  g->GetGeCodeSet()->AddFun(new IKVGCodeCloseExecTool());  // last: only the record's end tells
  g->SetWorkCoordOID(3);
  return g;
}

// One entity of each class on the current layer.
void Fill(IKVDocument& document) {
  // Code 7 is what the reopened entities' layers are compared with, so both have to change
  // together.
  IKVDatabase* db = document.GetDatabase();
  IKVLayer* layer = doctest::AddLayer(db, 7);
  document.PutCurrentLayer(layer);
  auto* point = new IKVDb3DPoint();
  KVGe3DPoint at(1, 2, 3);
  point->SetGePoint(at);
  auto* line = new IKVDb3DPolyline();
  line->GetGeCurve()->Add(KVGe3DPoint(4, 4, 4));
  // Attaches a plane point to the polyline next to its 3D curve, so the record also carries a
  // nested geometry object.
  line->Add(1, new IKVGePoint(1, 1));
  auto* path = new IKVDb3DToolPath();
  KVGe6DPoint p(1, 2, 3, 4, 5, 6, 7);
  path->Add(p);
  // This path belongs to the polyline and gets no row of its own in the shape table; the separate
  // path below does. That is why the reopened drawing counts 6 entities and not 7.
  line->SetDb3DToolPath(path);
  auto* chain = new IKVDb3DBezier();
  chain->SetImportPointParam(0.5);
  auto* surface = new IKVDb3DSurface();
  KVGeTriangleGrid facet;
  facet.pt[1] = KVGe3DPoint(1, 0, 0);
  facet.pt[2] = KVGe3DPoint(0, 1, 0);
  surface->GetGeSurface()->Add(facet);
  auto* alone = new IKVDb3DToolPath();
  alone->Add(p);
  IKVDbEntity* entities[] = {point, line, chain, surface, alone, Program()};
  // The order of this array becomes the drawing order, and the reopened drawing is checked by
  // index 0 to 5 against it.
  for (IKVDbEntity* e : entities) {
    e->PutLayer(layer);
    db->GetShapeTable()->Add(e, true);
  }
}

TEST(MachiningEntitiesDocumentTest, SaveReopenAndSaveAgainGiveTheSameBytes) {
  kvtest::TempDir dir;
  IKVDocument document;
  Fill(document);
  ASSERT_TRUE(document.SaveDocument(dir.File("first.kvp").c_str()));
  const Bytes first = doctest::ReadFile(dir.File("first.kvp"));
  IKVDocument reopened;
  ASSERT_TRUE(reopened.OpenDocument(dir.File("first.kvp").c_str()));
  IKVSystemTable* drawing = reopened.GetDatabase()->GetSystemTable();
  ASSERT_EQ(drawing->GetCount(), 6);
  const char* names[] = {"IKVDb3DPoint",   "IKVDb3DPolyline", "IKVDb3DBezier",
                         "IKVDb3DSurface", "IKVDb3DToolPath", "IKVDbGCode"};
  for (long i = 0; i < 6; ++i) {
    EXPECT_STREQ(drawing->GetEntity(i)->GetClassNameA(), names[i]);
    ASSERT_NE(drawing->GetEntity(i)->GetLayer(), nullptr) << names[i];
    EXPECT_EQ(drawing->GetEntity(i)->GetLayer()->GetLayerCode(), 7) << names[i];
  }
  auto* g = static_cast<IKVDbGCode*>(drawing->GetEntity(5)->GetRawObject());
  // Index 1 is the function added last in Program, after the plain one at index 0. The cast gives
  // null if the reader restored an object of an unrelated class there.
  EXPECT_NE(dynamic_cast<IKVGCodeOpenExecTool*>(g->GetGeCodeSet()->GetFunAt(1)), nullptr);
  ASSERT_TRUE(reopened.SaveDocument(dir.File("again.kvp").c_str()));
  // Comparing whole files catches a field that is read wrongly or lost, even where no getter is
  // checked above.
  EXPECT_EQ(doctest::ReadFile(dir.File("again.kvp")), first);
}

// Opens shortened copies one after another in the same filled document, so damage left by any
// failed attempt would still show in the final comparison.
TEST(MachiningEntitiesDocumentTest, TruncatedCopiesFailAndLeaveTheDocumentAsItWas) {
  kvtest::TempDir dir;
  IKVDocument document;
  Fill(document);
  ASSERT_TRUE(document.SaveDocument(dir.File("whole.kvp").c_str()));
  const Bytes whole = doctest::ReadFile(dir.File("whole.kvp"));
  IKVDocument open;
  Fill(open);
  const Bytes before = doctest::RecordOf(open.GetDatabase());
  // Lengths run 1, 12, 23 and so on, stopping short of the full size, so cuts fall at many
  // different places within the records without trying every byte.
  for (size_t n = 1; n < whole.size(); n += 11) {
    doctest::WriteFile(dir.File("cut.kvp"), Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
    EXPECT_FALSE(open.OpenDocument(dir.File("cut.kvp").c_str())) << n;
  }
  // The comparison covers the database record, taken after Fill and before the first attempt.
  EXPECT_EQ(doctest::RecordOf(open.GetDatabase()), before);
}

}  // namespace
