/*
 * Keeps the ids of the selected entities, answers questions about their common box and draws the
 * selection into the view. ids_ holds the order of selection and selected_ the same ids for quick
 * lookup, so Add, Remove and Clear change both together. Whatever needs an entity goes through
 * Find, which asks the current database by id and finds nothing until SetRefDatabase has set one.
 * HitTest turns a point into a tracker location, QueryCursor turns that location into a cursor,
 * and Refresh draws the entities, the centre cross and the handles.
 */
#include "document/selection/CKVSelection.h"

#include <algorithm>
#include <cmath>

#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/win/KVCursors.h"

namespace {

using Owned = KV::db::Owned<IKVBound>;
using Location = IKVSelection::KVTrackerLocation;

constexpr double kPi = 3.14159265358979323846;

double Distance(double x0, double y0, double x1, double y1) {
  return std::hypot(x1 - x0, y1 - y0);
}

struct Handle {
  Location location;
  double x, y;
};

// Compares only the diagonal, and exactly: a pure translation still counts as identity, while any
// scale other than 1 does not.
bool HasIdentityDiagonal(const double (&m)[16]) {
  return m[0] == 1.0 && m[5] == 1.0 && m[10] == 1.0 && m[15] == 1.0;
}

}  // namespace

// frame_ draws both the entities and the centre cross, handle_ only the grips.
CKVSelection::CKVSelection() {
  frame_.PutColor(kFrameColour);
  frame_.PutLineWidth(kFrameWidth);
  handle_.PutColor(kHandleColour);
  handle_.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  handle_.PutPointSize(kHandleSize);
}

CKVSelection::~CKVSelection() = default;

void CKVSelection::Add(long id) {
  // A second Add of the same id stops here, which keeps ids_ free of duplicates.
  if (!selected_.insert(id).second) return;
  ids_.push_back(id);
}

void CKVSelection::Remove(long id) {
  if (selected_.erase(id) == 0) return;
  // The search cannot miss, since selected_ held the id and both containers hold the same ids;
  // erasing end() would be undefined.
  ids_.erase(std::find(ids_.begin(), ids_.end(), id));
}

void CKVSelection::Clear() {
  ids_.clear();
  selected_.clear();
}

long CKVSelection::GetSelect(long i) const {
  // An index out of range gives 0 rather than an error.
  if (i < 0 || static_cast<size_t>(i) >= ids_.size()) return 0;
  return ids_[static_cast<size_t>(i)];
}

// Entities are looked up by id every time, never kept: an entity deleted
// while still selected is simply not found.
IKVDbEntity* CKVSelection::Find(long id) const {
  if (database_ == nullptr) return nullptr;
  IKVShapeTable* shapes = database_->GetShapeTable();
  return shapes != nullptr ? shapes->FindObject(id) : nullptr;
}

IKVDbEntity* CKVSelection::GetEntity(long i) const {
  if (i < 0 || static_cast<size_t>(i) >= ids_.size()) return nullptr;
  return Find(ids_[static_cast<size_t>(i)]);
}

// The caller owns the returned box. It is null when no selected entity is found on a visible layer
// with a box of its own.
IKVBound* CKVSelection::UnionOf(IKVBound* (IKVDbEntity::*box)()) const {
  Owned total;
  for (const long id : ids_) {
    IKVDbEntity* entity = Find(id);
    if (entity == nullptr) continue;
    IKVLayer* layer = entity->GetLayer();
    if (layer == nullptr || !layer->GetIsVisible()) continue;
    Owned one((entity->*box)());
    if (!one) continue;
    if (!total) {
      total = std::move(one);
    } else {
      total->UnionBound(one.get());
    }
  }
  return total.release();
}

IKVBound* CKVSelection::GetBound() const { return UnionOf(&IKVDbEntity::GetBound); }

IKVBound* CKVSelection::GetExtendBound() const { return UnionOf(&IKVDbEntity::GetExtendBound); }

IKVSelection::KVTrackerLocation CKVSelection::HitTest(double x, double y, double tol) const {
  const Owned box(GetBound());
  if (!box) return IKVSelection::KVTRACKERNONE;
  // With a negative tolerance no distance could ever be below it.
  tol = std::fabs(tol);
  double x0, x1, y0, y1;
  box->Get(x0, x1, y0, y1);
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  // Both sides must be tiny: a horizontal or vertical line has one real side and goes on to the
  // handle and edge tests.
  if (x1 - x0 < kPointSized && y1 - y0 < kPointSized) {
    return Distance(x, y, x0, y0) < tol ? IKVSelection::KVTRACKERINSIDE
                                        : IKVSelection::KVTRACKERNONE;
  }
  // The centre comes before the handles, so it wins where a small box brings them within reach of
  // each other.
  if (Distance(x, y, cx, cy) < tol) return IKVSelection::KVTRACKERINSIDE;
  // Handles are tested tol outside the box. For a box from 0 to 10 both ways and tol 1, the top
  // left one is at (-1, 11). Larger y is up.
  const Handle corners[] = {
      {IKVSelection::KVTRACKERTOPLEFT, x0 - tol, y1 + tol},
      {IKVSelection::KVTRACKERTOPRIGHT, x1 + tol, y1 + tol},
      {IKVSelection::KVTRACKERBOTTOMLEFT, x0 - tol, y0 - tol},
      {IKVSelection::KVTRACKERBOTTOMRIGHT, x1 + tol, y0 - tol},
  };
  const Handle all[] = {
      {IKVSelection::KVTRACKERTOPLEFT, x0 - tol, y1 + tol},
      {IKVSelection::KVTRACKERTOP, cx, y1 + tol},
      {IKVSelection::KVTRACKERTOPRIGHT, x1 + tol, y1 + tol},
      {IKVSelection::KVTRACKERLEFT, x0 - tol, cy},
      {IKVSelection::KVTRACKERRIGHT, x1 + tol, cy},
      {IKVSelection::KVTRACKERBOTTOMLEFT, x0 - tol, y0 - tol},
      {IKVSelection::KVTRACKERBOTTOM, cx, y0 - tol},
      {IKVSelection::KVTRACKERBOTTOMRIGHT, x1 + tol, y0 - tol},
  };
  // Mode 1 offers the corners, mode 2 the edge middles too, and mode 0 goes straight to the edge
  // test. Any other mode reports nothing beyond the centre hit above.
  if (handleMode_ == 1) {
    for (const Handle& h : corners)
      if (Distance(x, y, h.x, h.y) < tol) return h.location;
  } else if (handleMode_ == 2) {
    for (const Handle& h : all)
      if (Distance(x, y, h.x, h.y) < tol) return h.location;
  } else if (handleMode_ != 0) {
    return IKVSelection::KVTRACKERNONE;
  }
  if (x < x0 - tol || x > x1 + tol || y < y0 - tol || y > y1 + tol) {
    return IKVSelection::KVTRACKERNONE;
  }
  // Only a band of tol on either side of the edges counts, not the interior. With the box from 0
  // to 10 and tol 1, (0.5, 3) is a hit, but (5, 3) is not: it is 2 from the centre and 3 from the
  // nearest edge.
  if (x <= x0 + tol || x >= x1 - tol || y <= y0 + tol || y >= y1 - tol) {
    return IKVSelection::KVTRACKERINSIDE;
  }
  return IKVSelection::KVTRACKERNONE;
}

// Opposite handles share a cursor because they resize along the same line; a location without a
// cursor gives 0.
long CKVSelection::QueryCursor(IKVSelection::KVTrackerLocation location) const {
  uintptr_t id = 0;
  switch (location) {
    case IKVSelection::KVTRACKERINSIDE:
      id = kvp::IDC_SIZEALL;
      break;
    case IKVSelection::KVTRACKERTOPLEFT:
    case IKVSelection::KVTRACKERBOTTOMRIGHT:
      id = kvp::IDC_SIZENWSE;
      break;
    case IKVSelection::KVTRACKERTOP:
    case IKVSelection::KVTRACKERBOTTOM:
      id = kvp::IDC_SIZENS;
      break;
    case IKVSelection::KVTRACKERTOPRIGHT:
    case IKVSelection::KVTRACKERBOTTOMLEFT:
      id = kvp::IDC_SIZENESW;
      break;
    case IKVSelection::KVTRACKERLEFT:
    case IKVSelection::KVTRACKERRIGHT:
      id = kvp::IDC_SIZEWE;
      break;
    default:
      return 0;
  }
  return static_cast<long>(reinterpret_cast<intptr_t>(kvp::LoadCursor(nullptr, id)));
}

bool CKVSelection::IsTransformed(IKVDisplay* display) const {
  // The query is optional, and calling an empty std::function would throw, so it is tested first.
  if (machineKind_ && machineKind_() == kMachine3D) return true;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  if (transform == nullptr) return false;
  double m[16];
  double m2[16];
  transform->GetTransformMatrix(m);
  transform->GetTransformMatrix2(m2);
  return !HasIdentityDiagonal(m) || !HasIdentityDiagonal(m2);
}

void CKVSelection::Refresh(IKVDisplay* display) {
  if (ids_.empty() || display == nullptr) return;
  const bool transformed = IsTransformed(display);
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  // r is map units per pixel, so s spans two pixels. Without a transform both are 0 and no entity
  // counts as tiny.
  const double r = transform != nullptr ? transform->GetResolution() : 0.0;
  const double s = 2.0 * r;
  Owned all;
  for (const long id : ids_) {
    IKVDbEntity* entity = Find(id);
    if (entity == nullptr || entity->GetLayer() == nullptr) continue;
    Owned box(entity->GetBound());
    if (!box) continue;
    // A transformed view draws every entity found, without comparing its flat box with the visible
    // area.
    if (transformed) {
      entity->Draw(display, &frame_, 0, 0, 1);
    } else if (display->IsIntersectBound(box.get())) {
      // An entity under two pixels both ways is drawn as one pixel at its centre. Points are
      // excepted and keep their own drawing.
      const bool tiny = entity->GetType() != IKVDbEntity::KVDBPOINT && box->GetWidth() < s &&
                        box->GetHeight() < s;
      if (tiny && transform != nullptr) {
        const KVGePoint centre = box->GetCenter();
        double px = 0, py = 0;
        transform->FromMapPoint(centre.x, centre.y, 0, px, py);
        display->StartDrawing(0, &frame_);
        display->DrawPixel(KVGePoint(px, py), kFrameColour);
        display->FinishDrawing();
      } else {
        entity->Draw(display, &frame_, 0, 0, 1);
      }
    }
    // Entities outside the view are joined in as well, so the cross and handles belong to the
    // whole selection. The box may be moved from here, as its last use is above.
    if (!all) {
      all = std::move(box);
    } else {
      all->UnionBound(box.get());
    }
  }
  // The cross and handles are laid out on the flat box, so a transformed view gets neither.
  if (!all || transformed) return;
  DrawCross(display, all.get(), r);
  DrawHandles(display, all.get(), r);
}

void CKVSelection::DrawCross(IKVDisplay* display, IKVBound* box, double r) {
  const KVGePoint c = box->GetCenter();
  // The arm is the offset along each axis; cos 45° makes the slanted arm 8 pixels long from centre
  // to tip, about 5.66 pixels each way.
  const double arm = kCrossPixels * r * std::cos(kPi / 4);
  IKVGePolyline first;
  first.Add(KVGePoint(c.x - arm, c.y - arm));
  first.Add(KVGePoint(c.x + arm, c.y + arm));
  IKVGePolyline second;
  second.Add(KVGePoint(c.x - arm, c.y + arm));
  second.Add(KVGePoint(c.x + arm, c.y - arm));
  frame_.PutColor(kCrossColour);
  display->StartDrawing(0, &frame_);
  display->DrawPolyline(&first, 0, 0, 0);
  display->DrawPolyline(&second, 0, 0, 0);
  display->FinishDrawing();
  // frame_ is shared with the entity drawing, so without this the next Refresh would draw entities
  // in the cross colour.
  frame_.PutColor(kFrameColour);
}

void CKVSelection::DrawHandles(IKVDisplay* display, IKVBound* box, double r) {
  if (handleMode_ != 1 && handleMode_ != 2) return;
  double x0, x1, y0, y1;
  box->Get(x0, x1, y0, y1);
  // Scaling by r keeps the gap at 3 pixels at any zoom: with r 0.5, a box from 0 to 10 gets
  // handles at -1.5 and 11.5.
  const double gap = kHandleGapPixels * r;
  x0 -= gap;
  x1 += gap;
  y0 -= gap;
  y1 += gap;
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  std::vector<KVGePoint> points = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
  // Mode 2 adds the edge middles to the four corners, matching the handles HitTest offers.
  if (handleMode_ == 2) {
    points.insert(points.end(), {{cx, y1}, {x0, cy}, {x1, cy}, {cx, y0}});
  }
  display->StartDrawing(0, &handle_);
  for (KVGePoint& p : points) display->DrawPoint(&p, 0, 0, 0);
  display->FinishDrawing();
}
