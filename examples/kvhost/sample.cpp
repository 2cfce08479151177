// kvhost sample OUT.kvp: builds the sample document with the library (curves,
// points, a group and an arrangement of copies on two layers), saves it,
// reopens it and checks that it reads back whole.
#include <initializer_list>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

IKVDbCurve* Curve(IKVGeCurve* geometry, IKVLayer* layer) {
  auto* curve = new IKVDbCurve;
  curve->SetGeCurve(geometry);
  curve->PutLayer(layer);
  return curve;
}

IKVGePolyline* Polyline(std::initializer_list<KVGePoint> points) {
  auto* line = new IKVGePolyline;
  for (const KVGePoint& p : points) line->Add(p);
  return line;
}

long Add(IKVDatabase* database, IKVDbEntity* entity, bool topLevel = true) {
  return database->GetShapeTable()->Add(entity, topLevel);
}

void Build(IKVDocument* document) {
  IKVDatabase* database = document->GetDatabase();
  IKVLayer* cut = AddLayer(database, 1, 0x0000C0);
  IKVLayer* mark = AddLayer(database, 2, 0xC00000);
  document->PutCurrentLayer(cut);

  // A plate with a round hole and a wave, copied three times along x.
  IKVDbCurve* plate = Curve(Polyline({{100, 100}, {300, 100}, {300, 250}, {100, 250}, {100, 100}}), cut);
  IKVArrange* copies = plate->GetArrange();
  copies->SetIsEnabled(true);
  copies->SetArrangeCfg(1, 20, 3, 0);
  Add(database, plate);
  auto* hole = new IKVGeCircArc;
  hole->SetCR(KVGePoint(150, 175), 30);
  Add(database, Curve(hole, cut));
  auto* wave = new IKVGeBezier;
  for (const KVGePoint& p : {KVGePoint(200, 140), KVGePoint(230, 220), KVGePoint(260, 80),
                             KVGePoint(290, 200)}) {
    wave->Add(p);
  }
  Add(database, Curve(wave, cut));

  // Drill points on the marking layer.
  for (const KVGePoint& at : {KVGePoint(120, 400), KVGePoint(160, 400), KVGePoint(200, 400)}) {
    auto* point = new IKVDbPoint;
    KVGePoint p = at;
    point->SetGePoint(p);
    point->PutLayer(mark);
    Add(database, point);
  }

  // A group of a triangle and a star.
  auto* group = new IKVDbGroup;
  group->SetRefDatabase(database);
  group->Add(Add(database, Curve(Polyline({{500, 320}, {650, 320}, {575, 450}, {500, 320}}), cut),
                 false));
  group->Add(Add(database, Curve(Polyline({{700, 320}, {760, 500}, {820, 320}, {670, 430},
                                           {850, 430}, {700, 320}}),
                                 mark),
                 false));
  Add(database, group);
}

int Run(int, char** argv) { return WriteSampleDocument(argv[0], false, &Build); }

}  // namespace

KVHOST_VERB("sample", "sample OUT.kvp", 1, 1, Run);

}  // namespace kvhost
