/*
 * Joins curves end to end and closes the gap between a path's end and its start by editing the
 * points next to the joint. The append functions leave the appended curve as it is and put copies
 * of its data into the path, while the closing and cleanup functions change the curve they are
 * given. Plane joints are made by moving a first or last point or by rebuilding an arc. 3D Bezier
 * chains have their point lists edited directly, and each such edit ends by marking the list
 * stale. Plane and 3D chains share one template that drops degenerate segments.
 */
#include "geometry/paths/KVPathJoints.h"

#include <cmath>
#include <vector>

#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "foundation/settings/IKVGeTol.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/CKVGe3DBezier.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/tools/KVPlaneGeometry.h"

namespace KV::paths {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

KVGePoint Minus(const KVGePoint& a, const KVGePoint& b) { return KVGePoint(a.x - b.x, a.y - b.y); }
KVGePoint Plus(const KVGePoint& a, const KVGePoint& d) { return KVGePoint(a.x + d.x, a.y + d.y); }

KVGePoint MiddleOf(IKVGeCircArc* arc) {
  KVGePoint mid;
  // An arc rebuilt through a new end, this point and its other end still passes through its old
  // point at parameter 0.5.
  arc->GetPointByParam(0.5, mid);
  return mid;
}

// A null curve reports the point type, for which the joint rules have no case, so it falls through
// them untouched.
IKVGeEntity::KVGEOTYPE TypeOf(IKVGeCurve* c) { return c ? c->GetType() : IKVGeEntity::KVGEPOINT; }

// Moves a polyline's or Bezier chain's first point to p (the chain's first
// handle follows).
void MoveHeadTo(IKVGeCurve* h, const KVGePoint& p) {
  if (h->GetType() == IKVGeEntity::KVGEPOLYLINE) {
    auto* poly = static_cast<IKVGePolyline*>(h);
    if (poly->GetCount() > 0) poly->SetAt(0, p);
  } else if (h->GetType() == IKVGeEntity::KVGEBEZIER) {
    auto* bez = static_cast<IKVGeBezier*>(h);
    if (bez->GetCount() == 0) return;
    // The handle takes the same offset as the point, which keeps the direction in which the chain
    // leaves it: moving the point from (0, 0) to (1, 2) takes a handle at (3, 0) to (4, 2). The
    // offset must be read before SetAt overwrites the old point.
    const KVGePoint d = Minus(p, bez->GetAt(0));
    bez->SetAt(0, p);
    if (bez->GetCount() > 1) bez->SetAt(1, Plus(bez->GetAt(1), d));
  }
}

// Moves a polyline's or Bezier chain's last point to p (the chain's last
// handle follows).
void MoveTailTo(IKVGeCurve* c, const KVGePoint& p) {
  if (c->GetType() == IKVGeEntity::KVGEPOLYLINE) {
    auto* poly = static_cast<IKVGePolyline*>(c);
    if (poly->GetCount() > 0) poly->SetAt(poly->GetCount() - 1, p);
  } else if (c->GetType() == IKVGeEntity::KVGEBEZIER) {
    auto* bez = static_cast<IKVGeBezier*>(c);
    const long n = bez->GetCount();
    if (n == 0) return;
    // The last handle stands at n - 2, just before the end point; a single point has no handle to
    // carry along.
    const KVGePoint d = Minus(p, bez->GetAt(n - 1));
    bez->SetAt(n - 1, p);
    if (n > 1) bez->SetAt(n - 2, Plus(bez->GetAt(n - 2), d));
  }
}

bool Degenerate(const KVGePoint& a, const KVGePoint& b) {
  return KV::CalDistance(a, b) < kDegenerateLength;
}
bool Degenerate(const KVGe3DPoint& a, const KVGe3DPoint& b) {
  return KV::CalDistance(a, b) < kDegenerateLength;
}

// Removes the straight segments shorter than the cleanup length; a chain
// left with one point becomes the straight segment between its old ends.
template <class Point, class Straight>
void RemoveDegenerate(std::vector<Point>& pts, Straight straight) {
  const size_t n = pts.size();
  // Neighbouring segments share a point, so s segments take 3s + 1 points: 7 points give (7 - 1) /
  // 3 = 2 segments.
  const size_t segments = n < 4 ? 0 : (n - 1) / 3;
  if (segments == 0) return;
  const Point first = pts.front();
  const Point last = pts.back();
  std::vector<bool> removed(n, false);
  bool any = false;
  // Going from the back, the removals of later segments are known when segment 0 looks for the end
  // it must drop. Points are marked here and packed afterwards, so the indices stay valid during
  // the walk.
  for (size_t k = segments; k-- > 0;) {
    const Point* seg = pts.data() + 3 * k;
    // Both conditions are needed: a small loop whose ends meet while its handles stand apart is
    // not straight, and it stays.
    if (!straight(seg) || !Degenerate(seg[0], seg[3])) continue;
    any = true;
    if (k > 0) {  // its start and handles; its end ends the previous segment
      for (size_t i = 3 * k; i < 3 * k + 3; ++i) removed[i] = true;
      continue;
    }
    // Segment 0 keeps the chain's first point and drops the point that now
    // stands third after it (its end, or a later end whose segment went).
    removed[1] = removed[2] = true;
    // With 7 points and both segments degenerate, segment 1 has marked 3, 4 and 5, so third moves
    // on to 6 and only point 0 is left. With segment 0 alone degenerate, 3 goes and points 0, 4,
    // 5, 6 form the remaining segment.
    size_t third = 3;
    while (third < n && removed[third]) ++third;
    if (third < n) removed[third] = true;
  }
  if (!any) return;
  size_t w = 0;
  for (size_t i = 0; i < n; ++i)
    if (!removed[i]) pts[w++] = pts[i];
  pts.resize(w);
  if (pts.size() == 1) pts = {first, first, last, last};
}

bool Straight2D(const KVGePoint* s) {
  auto same = [](const KVGePoint& a, const KVGePoint& b) {
    return std::fabs(a.x - b.x) < CKVGeBezier::kStraightTol && std::fabs(a.y - b.y) < CKVGeBezier::kStraightTol;
  };
  // The handles must lie on the ends, in their own order or swapped; a handle elsewhere on the
  // line between the ends does not count as straight.
  return (same(s[1], s[0]) && same(s[2], s[3])) || (same(s[1], s[3]) && same(s[2], s[0]));
}

void RemoveDegenerateSegments(IKVGeBezier* chain) {
  RemoveDegenerate(chain->GetImpl()->Points(), Straight2D);
  chain->GetImpl()->Changed();
}

}  // namespace

double VectorAngleDegrees(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double c = (x1 * x2 + y1 * y2 + z1 * z2) /
                   (std::sqrt(x1 * x1 + y1 * y1 + z1 * z1) * std::sqrt(x2 * x2 + y2 * y2 + z2 * z2));
  // A vector without length gives 0 / 0, a NaN that would pass both range tests and reach acos, so
  // it is caught here. The range tests also absorb rounding that takes the cosine just past 1 or
  // -1. For (1, 0, 0) and (0, 1, 0) c is 0 and the result is 90.
  if (std::isnan(c) || c <= -1.0) return 180.0;
  if (c >= 1.0) return 0.0;
  return std::acos(c) * kRadToDeg;
}

void AppendCurveToPath(IKVGeCompositeCurve* path, IKVGeCurve* curve) {
  if (!path || !curve) return;
  const bool composite = curve->GetType() == IKVGeEntity::KVGECOMPOSITECURVE;
  auto* curveChain = composite ? static_cast<IKVGeCompositeCurve*>(curve) : nullptr;
  if (path->GetCount() == 0) {
    if (composite)
      path->Clonefrom(curve);
    else
      path->AddCurve(static_cast<IKVGeCurve*>(curve->Clone()));
    return;
  }
  IKVGeCurve* head = composite ? curveChain->GetCurve(0) : curve;
  if (!head) return;  // an empty chain adds nothing
  const KVGePoint end = path->GetEndPoint();
  IKVGeCurve* last = path->GetCurve(path->GetCount() - 1);
  const IKVGeEntity::KVGEOTYPE lastType = TypeOf(last);
  // The joint is fitted on a copy, so the caller's curve stays unchanged; h owns the copy until it
  // is released to the path below.
  KV::geom::Owned<IKVGeCurve> h(static_cast<IKVGeCurve*>(head->Clone()));
  switch (h->GetType()) {
    case IKVGeEntity::KVGEPOLYLINE:
      if (lastType == IKVGeEntity::KVGEPOLYLINE) {
        auto* lastPoly = static_cast<IKVGePolyline*>(last);
        auto* hp = static_cast<IKVGePolyline*>(h.get());
        // The first point is dropped in favour of the path's end and the others extend the last
        // polyline. The reset after the loop keeps the copy from also being added as an element.
        for (long i = 1; i < hp->GetCount(); ++i) lastPoly->Add(hp->GetAt(i));
        h.reset();
      } else {
        MoveHeadTo(h.get(), end);
      }
      break;
    case IKVGeEntity::KVGEBEZIER:
      MoveHeadTo(h.get(), end);
      break;
    case IKVGeEntity::KVGECIRCARC: {
      auto* arc = static_cast<IKVGeCircArc*>(h.get());
      // The new arc keeps its shape here, and the path's last point moves to the arc's start
      // instead.
      if (lastType == IKVGeEntity::KVGEPOLYLINE || lastType == IKVGeEntity::KVGEBEZIER) {
        MoveTailTo(last, arc->GetStartPoint());
      } else if (lastType == IKVGeEntity::KVGECIRCARC) {
        // With radii 5 and 8 the new arc is rebuilt to start at the path's end; with 8 and 5 the
        // path's last arc is rebuilt to end at the new arc's start. Equal radii bend the path's
        // last arc.
        auto* lastArc = static_cast<IKVGeCircArc*>(last);
        // The arc of the larger radius bends.
        if (lastArc->GetRadius() < arc->GetRadius())
          arc->Set3Point(lastArc->GetEndPoint(), MiddleOf(arc), arc->GetEndPoint());
        else
          lastArc->Set3Point(lastArc->GetStartPoint(), MiddleOf(lastArc), arc->GetStartPoint());
      }
      break;
    }
    default:
      break;  // other heads join unchanged
  }
  if (h) path->AddCurve(h.release());
  // Just the composite's first element meets the path, so the others are copied with their joints
  // as they are.
  if (composite)
    for (long i = 1; i < curveChain->GetCount(); ++i)
      path->AddCurve(static_cast<IKVGeCurve*>(curveChain->GetCurve(i)->Clone()));
}

void AppendPolylineToBezier3D(IKVGe3DBezier* chain, IKVGe3DPolyline* polyline) {
  if (!chain || !polyline) return;
  const std::vector<KVGe3DPoint>& src = polyline->GetImpl()->List().Points();
  if (src.empty()) return;
  CKVGe3DPointList& list = chain->GetImpl()->List();
  std::vector<KVGe3DPoint>& dst = list.Points();
  if (dst.empty()) dst.push_back(src.front());
  dst.reserve(dst.size() + 3 * (src.size() - 1));
  // Handles placed on the ends make a segment straight: an edge from A to B adds A, B, B after the
  // A already there. The first edge starts at the chain's tail rather than at the polyline's first
  // point. A chain of 4 points and a polyline of 3 give 4 + 2 * 3 = 10 points, or 3 segments.
  for (size_t i = 1; i < src.size(); ++i) {
    const KVGe3DPoint tail = dst.back();
    dst.push_back(tail);
    dst.push_back(src[i]);
    dst.push_back(src[i]);
  }
  list.SetStale();
}

void AppendBezier3D(IKVGe3DBezier* chain, IKVGe3DBezier* other) {
  if (!chain || !other) return;
  const std::vector<KVGe3DPoint>& src = other->GetImpl()->List().Points();
  CKVGe3DPointList& list = chain->GetImpl()->List();
  std::vector<KVGe3DPoint>& dst = list.Points();
  if (dst.empty()) {
    dst = src;
  } else if (src.size() >= 2) {
    // tail refers into dst, so the handle has to be finished before push_back, which may move the
    // storage.
    const KVGe3DPoint& tail = dst.back();
    KVGe3DPoint handle = src[1];
    handle.x += tail.x - src[0].x;
    handle.y += tail.y - src[0].y;
    handle.z += tail.z - src[0].z;
    dst.push_back(handle);
    dst.insert(dst.end(), src.begin() + 2, src.end());
  }
  list.SetStale();
}

bool CloseCurveGap(IKVGeCurve* curve, double tol) {
  if (!curve || curve->IsClose(kAlreadyClosed)) return false;
  const KVGePoint start = curve->GetStartPoint();
  const KVGePoint end = curve->GetEndPoint();
  if (KV::CalDistance(start, end) > tol) return false;
  switch (curve->GetType()) {
    case IKVGeEntity::KVGEPOLYLINE: {
      auto* poly = static_cast<IKVGePolyline*>(curve);
      // Closing a polyline of two points would lay its end on its start and leave no line.
      if (poly->GetCount() < 3) return false;
      poly->SetAt(poly->GetCount() - 1, start);
      return start.x != end.x || start.y != end.y;
    }
    case IKVGeEntity::KVGEBEZIER: {
      auto* bez = static_cast<IKVGeBezier*>(curve);
      // A single straight segment would likewise collapse onto its start, so it stays open.
      if (bez->GetCount() == 4 && bez->GetImpl()->IsStraight(0)) return false;
      MoveTailTo(bez, start);
      return true;
    }
    case IKVGeEntity::KVGECOMPOSITECURVE:
      return CloseCompositeGap(static_cast<IKVGeCompositeCurve*>(curve), tol);
    default:
      return false;
  }
}

bool CloseCompositeGap(IKVGeCompositeCurve* composite, double tol) {
  if (!composite || composite->GetCount() == 0) return false;
  const KVGePoint s = composite->GetStartPoint();
  const KVGePoint e = composite->GetEndPoint();
  if (KV::CalDistance(s, e) > tol) return false;
  if (std::fabs(s.x - e.x) < kCompositeClosed && std::fabs(s.y - e.y) < kCompositeClosed) return false;
  IKVGeCurve* first = composite->GetCurve(0);
  IKVGeCurve* last = composite->GetCurve(composite->GetCount() - 1);
  switch (TypeOf(first)) {
    case IKVGeEntity::KVGEPOLYLINE:
    case IKVGeEntity::KVGEBEZIER:
      // The composite's start moves to its end here, the reverse of the single curves, whose end
      // moves to their start.
      MoveHeadTo(first, e);
      break;
    case IKVGeEntity::KVGECIRCARC:
      // A leading arc keeps its shape when a polyline or Bezier chain ends the path, because that
      // element's last point moves to the arc's start. Between two arcs the first is rebuilt to
      // begin at the path's end, whatever the radii.
      if (TypeOf(last) == IKVGeEntity::KVGEPOLYLINE || TypeOf(last) == IKVGeEntity::KVGEBEZIER) {
        MoveTailTo(last, s);
      } else if (TypeOf(last) == IKVGeEntity::KVGECIRCARC) {
        auto* arc = static_cast<IKVGeCircArc*>(first);
        arc->Set3Point(e, MiddleOf(arc), arc->GetEndPoint());
      }
      break;
    default:
      break;
  }
  return true;
}

bool CloseBezier3DGap(IKVGe3DBezier* chain, double tol) {
  if (!chain || chain->IsClose(IKVGeTol::g_fClosedTol)) return false;
  const KVGe3DPoint start = chain->GetStartPoint();
  const KVGe3DPoint end = chain->GetEndPoint();
  if (KV::CalDistance(start, end) > tol) return false;
  CKVGe3DPointList& list = chain->GetImpl()->List();
  std::vector<KVGe3DPoint>& pts = list.Points();
  if (pts.size() < 2) return false;
  if (pts.size() == 4 && KV::geom::IsStraightSegment3D(pts.data())) return false;
  // The last handle gets the same offset as the end point, start minus end, so the chain keeps its
  // direction into the joint.
  KVGe3DPoint& handle = pts[pts.size() - 2];
  handle.x += start.x - end.x;
  handle.y += start.y - end.y;
  handle.z += start.z - end.z;
  KVGe3DPoint& tail = pts.back();
  tail.x = start.x;
  tail.y = start.y;
  tail.z = start.z;
  list.SetStale();
  return true;
}

bool ClosePolyline3DGap(IKVGe3DPolyline* polyline, double tol) {
  if (!polyline || polyline->IsClose(IKVGeTol::g_fClosedTol) || polyline->GetCount() < 3) return false;
  const KVGe3DPoint start = polyline->GetStartPoint();
  if (KV::CalDistance(start, polyline->GetEndPoint()) > tol) return false;
  polyline->SetAt(polyline->GetCount() - 1, start);
  return true;
}

bool CloseEntity3DGap(IKVDbEntity* entity, double tol) {
  if (!entity) return false;
  // The type decides which static_cast is valid. A null curve inside the entity is left to the
  // called function, whose first test answers false.
  switch (entity->GetType()) {
    case IKVDbEntity::KVDB3DPOLYLINE:
      return ClosePolyline3DGap(static_cast<IKVDb3DPolyline*>(entity)->GetGeCurve(), tol);
    case IKVDbEntity::KVDB3DBEZIER:
      return CloseBezier3DGap(static_cast<IKVDb3DBezier*>(entity)->GetGeCurve(), tol);
    default:
      return false;
  }
}

void RemoveDegenerateParts(IKVGeCurve* curve) {
  if (!curve) return;
  // Other curve types, composites among them, are left as they are.
  if (curve->GetType() == IKVGeEntity::KVGEPOLYLINE)
    static_cast<IKVGePolyline*>(curve)->DeleteOverlapPoint(kDegenerateLength);
  else if (curve->GetType() == IKVGeEntity::KVGEBEZIER)
    RemoveDegenerateSegments(static_cast<IKVGeBezier*>(curve));
}

void RemoveDegenerateSegments3D(IKVGe3DBezier* chain) {
  if (!chain) return;
  CKVGe3DPointList& list = chain->GetImpl()->List();
  RemoveDegenerate(list.Points(), [](const KVGe3DPoint* s) { return KV::geom::IsStraightSegment3D(s); });
  list.SetStale();
}

void RemoveOverlapPoints3D(IKVGe3DPolyline* polyline) {
  if (polyline) polyline->DeleteOverlapPoint(kOverlap3D);
}

}  // namespace KV::paths
