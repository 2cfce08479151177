/*
 * Implements storing, drawing, plane transforms and hit tests for a single 3D point. The position
 * lives in point_, which the transforms change directly and the other methods mostly reach through
 * GetGePoint and SetGePoint. Its own box has no extent, as minimum and maximum coincide, and gains
 * size only through the arrangement. The 3D tests wrap the point in a list of one to use the
 * shared point list functions.
 */
#include "database/entities3d/CKVDb3DPoint.h"

#include <cmath>

#include "display/IKVDisplay.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"

void CKVDb3DPoint::CopyFrom(const CKVDb3DPoint& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  SetGePoint(other.GetGePoint());
}

// Record: head, x, y, z (the flag is not stored), attachments, end byte.
bool CKVDb3DPoint::Write(IKVStream* stream) const {
  const KVGe3DPoint p = GetGePoint();
  return stream != nullptr && WriteHead(stream) && KV::Put(stream, p.x) && KV::Put(stream, p.y) &&
         KV::Put(stream, p.z) && WriteAttachments(stream) && WriteEnd(stream);
}

bool CKVDb3DPoint::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  KVGe3DPoint p;
  if (!KV::Get(stream, p.x) || !KV::Get(stream, p.y) || !KV::Get(stream, p.z)) return false;
  // The position is set only after all three coordinates were read, so a record that ends inside
  // them leaves the old point.
  SetGePoint(p);
  return ReadAttachments(stream) && ReadEnd(stream);
}

void CKVDb3DPoint::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                        short mode) {
  if (display == nullptr) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  KVGe3DPoint p = GetGePoint();
  display->StartDrawing(0, drawWith);
  display->Draw3DPoint(&p, dx, dy, 0.0);
  display->FinishDrawing();
  DrawOrderLabelAt(display, KVGe3DPoint(p.x + dx, p.y + dy, p.z), drawWith);
  KV::db::Owned<IKVBound> box(GetBound());
  // The lambda gets the offsets for a copy and draws the same point there; no copy is stored.
  DrawArrayCopies(display, box.get(), dx, dy,
                  [&](double x, double y) { display->Draw(&point_, x, y, 0.0); });
}

void CKVDb3DPoint::Move(double dx, double dy) { point_.Move(dx, dy); }

void CKVDb3DPoint::Rotate(const KVGePoint& base, double angle) { point_.Rotate(base, angle); }

void CKVDb3DPoint::Scale(const KVGePoint& base, double sx, double sy) {
  point_.Scale(base, sx, sy);
}

void CKVDb3DPoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) { point_.Mirror(p1, p2); }

IKVBound* CKVDb3DPoint::GetBound() const {
  const KVGe3DPoint p = GetGePoint();
  return new IKVBound(p.x, p.x, p.y, p.y);
}

IKVBound* CKVDb3DPoint::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKVBound* CKVDb3DPoint::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDb3DPoint::Get3DBound() const {
  // The arrangement acts on x and y only, so both z limits are the point's own height.
  KV::db::Owned<IKVBound> box(GetArrayBound());
  const double z = GetGePoint().z;
  return new IKV3DBound(box->GetXMin(), box->GetXMax(), box->GetYMin(), box->GetYMax(), z, z);
}

// The distance in space to (pt.x, pt.y, 0): a point above tol is never hit.
bool CKVDb3DPoint::IsOn(const KVGePoint& pt, double tol) const {
  // With the point at (3, 0, 4) and pt at the origin the distance is sqrt(9 + 16) = 5: a tolerance
  // of 5 hits, a tolerance of 4 misses.
  const KVGe3DPoint p = GetGePoint();
  const double dx = p.x - pt.x;
  const double dy = p.y - pt.y;
  return std::sqrt(dx * dx + dy * dy + p.z * p.z) <= tol;
}

bool CKVDb3DPoint::IsIntersectBound(IKVBound* box) const {
  const KVGe3DPoint p = GetGePoint();
  // Height plays no part here, unlike in IsOn; only x and y are compared with the box, without
  // tolerance.
  const KVGePoint plane(p.x, p.y);
  return box != nullptr && box->IsIncludePoint(&plane, 0.0);
}

bool CKVDb3DPoint::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                          double tol) const {
  const std::vector<KVGe3DPoint> points = AsList();
  return KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol);
}

bool CKVDb3DPoint::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                      IKVBound* box) const {
  const std::vector<KVGe3DPoint> points = AsList();
  return KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box);
}
