/*
 * Keeps a single 3D point, streams it field by field and answers plane queries about it. Apart
 * from Move, the geometry takes the (x, y) pair out through Plane() and puts a changed pair back
 * through SetPlane().
 */
#include "geometry/solid/CKVGe3DPoint.h"

#include "foundation/stream/KVStreamIO.h"

namespace {
// Three 8-byte coordinates and a 2-byte flag make 26; the fields are streamed one by one, so no
// struct padding gets in.
constexpr size_t kRecordSize = 3 * sizeof(double) + sizeof(int16_t);
static_assert(kRecordSize == 26, "3D point record");
}  // namespace

bool CKVGe3DPoint::Write(IKVStream* stream) const {
  return KV::Put(stream, value_.x) && KV::Put(stream, value_.y) && KV::Put(stream, value_.z) &&
         KV::Put(stream, value_.flag);
}

bool CKVGe3DPoint::Read(IKVStream* stream) {
  KVGe3DPoint p;
  if (!KV::Get(stream, p.x) || !KV::Get(stream, p.y) || !KV::Get(stream, p.z) ||
      !KV::Get(stream, p.flag)) {
    return false;
  }
  value_ = p;
  return true;
}

bool CKVGe3DPoint::GetBoundValue(KVGeBoxValue& box) const {
  box = KV::geom::PointBox(Plane());
  return true;
}

// A distance equal to tol still counts, and height is ignored.
bool CKVGe3DPoint::IsOn(const KVGePoint& pt, double tol) const {
  return KV::geom::Distance(Plane(), pt) <= tol;
}

bool CKVGe3DPoint::IsIntersectBound(const KVGeBoxValue& box) const {
  return KV::geom::BoxIncludesPoint(box, Plane(), 0.0);
}

void CKVGe3DPoint::Move(double dx, double dy) {
  value_.x += dx;
  value_.y += dy;
}

void CKVGe3DPoint::Rotate(const KVGePoint& base, double angle) {
  SetPlane(KV::geom::RotatePoint(Plane(), base, angle));
}

void CKVGe3DPoint::Scale(const KVGePoint& base, double sx, double sy) {
  SetPlane(KV::geom::ScalePoint(Plane(), base, sx, sy));
}

void CKVGe3DPoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  SetPlane(KV::geom::MirrorPoint(Plane(), p1, p2));
}
