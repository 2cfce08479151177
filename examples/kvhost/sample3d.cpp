// kvhost sample3d OUT.kvp: builds a document of 3D entities (a facet
// surface, a tool path with its directions and a 3D polyline), saves it and
// checks that it reads back whole; `render OUT.kvp OUT.png --opengl` draws it.
#include <cmath>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

KVGeTriangleGrid Facet(KVGe3DPoint a, KVGe3DPoint b, KVGe3DPoint c) {
  KVGeTriangleGrid f;
  f.pt[0] = a;
  f.pt[1] = b;
  f.pt[2] = c;
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  f.pt[3] = KVGe3DPoint(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
  return f;
}

void Build(IKVDocument* document) {
  IKVDatabase* database = document->GetDatabase();
  IKVShapeTable* shapes = database->GetShapeTable();
  IKVLayer* layer = AddLayer(database, 1, 0x0000C0);
  document->PutCurrentLayer(layer);

  // A pyramid on a square plate, its faces counter-clockwise seen from above.
  auto* surface = new IKVGe3DSurface;
  const KVGe3DPoint corners[4] = {{100, 100, 0}, {400, 100, 0}, {400, 400, 0}, {100, 400, 0}};
  const KVGe3DPoint top(250, 250, 120);
  for (int i = 0; i < 4; ++i) surface->Add(Facet(corners[i], corners[(i + 1) % 4], top));
  auto* solid = new IKVDb3DSurface;
  solid->SetGeSurface(surface);
  solid->PutLayer(layer);
  shapes->Add(solid, true);

  // A zigzag tool path beside it, the tool tilted along x.
  auto* path = new IKVDb3DToolPath;
  for (int i = 0; i <= 8; ++i) {
    KVGe6DPoint p(500 + 40 * (i % 2), 100 + 35 * i, 10, 0.3, 0, 1, 0);
    path->Add(p);
  }
  path->SetShowDirect(true);
  path->PutLayer(layer);
  shapes->Add(path, true);

  // A helix of three turns above the plate.
  auto* helix = new IKVGe3DPolyline;
  for (int i = 0; i <= 180; ++i) {
    const double a = i * 3.14159265358979323846 / 30;
    helix->Add(KVGe3DPoint(750 + 80 * std::cos(a), 250 + 80 * std::sin(a), i));
  }
  auto* spring = new IKVDb3DPolyline;
  spring->SetGeCurve(helix);
  spring->PutLayer(layer);
  shapes->Add(spring, true);
}

int Run(int, char** argv) { return WriteSampleDocument(argv[0], true, &Build); }

}  // namespace

KVHOST_VERB("sample3d", "sample3d OUT.kvp", 1, 1, Run);

}  // namespace kvhost
