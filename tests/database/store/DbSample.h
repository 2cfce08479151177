/*
 * Builds one richly filled database in memory and converts databases to bytes and back, so that
 * store tests can compare whole records. FillSample puts the layers in first, because the current
 * layer is then chosen by code and the entities take pointers to them, and adds the shapes
 * afterwards. The flag given to the shape table's Add decides whether an entity is also listed in
 * the system table, so group members stay out of it. RecordOfDatabase and ReadDatabase are the two
 * halves of a round trip.
 */
#pragma once
// A database holding every kind of entity of this layer: points, curves of
// every geometry kind with technics curves, multi-curves and nested groups,
// on two layers, with attributes and arrangements.
#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbMultiCurve.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/attributes/IKVBinAttribute.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"

namespace dbtest {

inline IKVDbCurve* CurveOf(IKVGeCurve* geometry) {
  auto* c = new IKVDbCurve();
  c->SetGeCurve(geometry);
  return c;
}

// Tests rely on the order of the calls here: the system table receives the point at index 0, the
// four curves at 1 to 4, the multi-curve at 5 and the outer group at 6. Inserting a top-level
// entity earlier shifts those indices.
inline void FillSample(IKVDatabase& db) {
  auto* ordinary = new IKVLayer();
  ordinary->PutLayerCode(7);
  ordinary->GetSymbol()->PutColor(0x0000FF);
  auto* system = new IKVLayer();
  system->PutLayerCode(3);
  system->PutLayerType(IKVLayer::KVLAYERSYSTEM);
  system->GetAttribute()->Set("layer", "name", "table");
  db.GetLayerTable()->Add(system);
  db.GetLayerTable()->Add(ordinary);
  db.GetLayerTable()->PutCurrentLayer(7);
  db.GetAttribute()->Set("doc", "author", "kv");
  const unsigned char blob[] = {1, 2, 3};
  db.GetBinAttribute()->Set("doc", "blob", blob, 3);
  db.GetArrange()->SetArrangeCfg(2, 1, 1, 1);
  IKVShapeTable* shapes = db.GetShapeTable();

  auto* point = new IKVDbPoint();
  KVGePoint at(1.5, -2);
  point->SetGePoint(at);
  point->PutLayer(ordinary);
  shapes->Add(point, true);

  auto* bezier = new IKVGeBezier();
  for (KVGePoint p : {KVGePoint(0, 0), KVGePoint(1, 2), KVGePoint(3, 2), KVGePoint(4, 0)})
    bezier->Add(p);
  auto* arc = new IKVGeCircArc();
  arc->Set(KVGePoint(1, 1), 2, 0, 1.5, false);
  auto* chain = new IKVGeCompositeCurve();
  chain->AddCurve(Line({{0, 0}, {1, 0}}));
  chain->AddCurve(Line({{1, 0}, {1, 1}}));
  IKVDbCurve* curves[] = {CurveOf(Line({{0, 0}, {5, 0}, {5, 5}})), CurveOf(bezier), CurveOf(arc),
                          CurveOf(chain)};
  for (IKVDbCurve* c : curves) {
    c->PutLayer(ordinary);
    c->SetOutPrintDir(false);
    // Two extra geometries of different classes go under the numbers 1 and 4, made anew in each
    // pass so that no two curves share them.
    c->Add(1, Line({{0, -1}, {0, 0}}));
    c->Add(4, new IKVGePoint(2, 2));
    shapes->Add(c, true);
  }
  curves[0]->GetArrange()->SetIsEnabled(true);
  curves[1]->GetAttribute()->Set("lead", "bKnifeGapOffset", "1");

  auto* area = new IKVDbMultiCurve();
  area->Add(Line({{0, 0}, {9, 0}, {9, 9}, {0, 0}}));
  auto* hole = new IKVGeCircArc();
  hole->SetCR(KVGePoint(6, 3), 1);
  area->Add(hole);
  area->PutLayer(system);
  area->SetOrderID(200);
  shapes->Add(area, true);

  auto* inner = new IKVDbGroup();
  // The group needs its database before members are added by id, since an id is looked up there.
  inner->SetRefDatabase(&db);
  const long m1 = shapes->Add(CurveOf(Line({{2, 2}, {3, 3}})), false);
  // This point keeps no layer, so the sample also covers an entity stored without one.
  auto* unlayered = new IKVDbPoint();
  const long m2 = shapes->Add(unlayered, false);
  inner->Add(m1);
  inner->Add(m2);
  shapes->FindObject(m1)->PutLayer(ordinary);
  const long innerId = shapes->Add(inner, false);
  auto* outer = new IKVDbGroup();
  outer->SetRefDatabase(&db);
  auto* multi = new IKVDbMultiCurve();
  multi->Add(Line({{-1, -1}, {-2, -2}}));
  multi->PutLayer(ordinary);
  outer->Add(shapes->Add(multi, false));
  outer->Add(innerId);
  outer->GetArrange()->SetIsEnabled(true);
  outer->GetAttribute()->Set("g", "k", "v");
  shapes->Add(outer, true);
}

inline std::vector<uint8_t> RecordOfDatabase(IKVDatabase& db) {
  // A failed write marks the test as failed but still returns the bytes gathered so far.
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(db.Write(s)); });
}

inline bool ReadDatabase(IKVDatabase& db, const std::vector<uint8_t>& bytes) {
  // Bytes left over after a successful Read count as failure too, so a record must be consumed
  // exactly.
  return kvtest::ReadBytes(bytes, [&](IKVStream* s) { return db.Read(s) && s->GetRemaining() == 0; });
}

}  // namespace dbtest
