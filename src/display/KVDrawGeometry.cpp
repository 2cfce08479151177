/*
 * Draws a geometry object whose concrete type is known only by its type code. DrawGeometry looks
 * the code up in a constant table and calls the row's function, which casts the entity and calls
 * the matching operation of the display. A composite curve goes back to the display's Draw for
 * each child, so nested chains are resolved by recursion. The casts are unchecked, so a row must
 * pair a code with the function for exactly that class.
 */
#include "display/KVDrawGeometry.h"

#include "display/IKVDisplay.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"

namespace KV::disp {

namespace {

using E = IKVGeEntity;

// The display wants a pointer to a point value, while the entity returns the point itself, so a
// local copy supplies the address. It ends with this function.
void DrawPoint(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  KVGePoint p = static_cast<IKVGePoint*>(g)->GetPoint();
  d->DrawPoint(&p, dx, dy, dz);
}

// The entity pointer itself is passed on, so the display reads the live object and not a copy; the
// displacement goes along unapplied.
void DrawPolyline(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  d->DrawPolyline(static_cast<IKVGePolyline*>(g), dx, dy, dz);
}

void DrawBezier(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  d->DrawBezier(static_cast<IKVGeBezier*>(g), dx, dy, dz);
}

void DrawCircArc(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  d->DrawCircArc(static_cast<IKVGeCircArc*>(g), dx, dy, dz);
}

// Uses a local copy for the same reason as the planar point above, with the 3D value type.
void Draw3DPoint(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  KVGe3DPoint p = static_cast<IKVGe3DPoint*>(g)->GetPoint();
  d->Draw3DPoint(&p, dx, dy, dz);
}

void Draw3DPolyline(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  d->Draw3DPolyline(static_cast<IKVGe3DPolyline*>(g), dx, dy, dz);
}

void Draw3DBezier(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  d->Draw3DBezier(static_cast<IKVGe3DBezier*>(g), dx, dy, dz);
}

// Every child through the display's Draw, so each back end dispatches it again.
void DrawComposite(IKVDisplay* d, E* g, double dx, double dy, double dz) {
  auto* chain = static_cast<IKVGeCompositeCurve*>(g);
  const long n = chain->GetCount();
  // Every child gets the same displacement as the chain, since offsets are not accumulated. A null
  // child is skipped by DrawGeometry when the display's Draw leads there.
  for (long i = 0; i < n; ++i) d->Draw(chain->GetCurve(i), dx, dy, dz);
}

// The facet surface (9) is drawn by its entity, not through Draw.
const KVGeDrawRow kRows[] = {
    {E::KVGEPOINT, DrawPoint},
    {E::KVGEPOLYLINE, DrawPolyline},
    {E::KVGEBEZIER, DrawBezier},
    {E::KVGECIRCARC, DrawCircArc},
    {E::KVGE3DPOINT, Draw3DPoint},
    {E::KVGE3DPOLYLINE, Draw3DPolyline},
    {E::KVGE3DBEZIER, Draw3DBezier},
    {E::KVGECOMPOSITECURVE, DrawComposite},
};

}  // namespace

// Searches from the top, so the rows need no order, but a second row for the same code would not
// be reached. The returned row lies in the constant table and must not be freed.
const KVGeDrawRow* FindDrawRow(IKVGeEntity::KVGEOTYPE code) {
  for (const KVGeDrawRow& row : kRows)
    if (row.code == code) return &row;
  return nullptr;
}

void DrawGeometry(IKVDisplay* display, IKVGeEntity* geometry, double dx, double dy, double dz) {
  if (display == nullptr || geometry == nullptr) return;
  // A code without a row, such as the facet surface's 9, gives null here and the call ends without
  // drawing or reporting anything.
  if (const KVGeDrawRow* row = FindDrawRow(geometry->GetType()))
    row->draw(display, geometry, dx, dy, dz);
}

}  // namespace KV::disp
