/*
 * Stores one coordinate pair and answers bounds and hit tests from it directly. The four
 * transforms replace the pair in place through the shared point helpers, and nothing derived is
 * cached, so the calls need no particular order.
 */
#include "geometry/curves/CKVGePoint.h"

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGeMath.h"

// Write and Read answer the stream's result; a short record changes nothing.
bool CKVGePoint::Write(IKVStream* stream) const { return KV::Put(stream, pt_); }

bool CKVGePoint::Read(IKVStream* stream) {
  KVGePoint pt;
  if (!KV::Get(stream, pt)) return false;
  pt_ = pt;
  return true;
}

bool CKVGePoint::GetBoundValue(KVGeBoxValue& box) const {
  box = KV::geom::PointBox(pt_);
  return true;
}

bool CKVGePoint::IsOn(const KVGePoint& pt, double tol) const {
  // The limit is inclusive: with tol 0 a point of exactly equal coordinates still counts as on.
  return KV::geom::Distance(pt_, pt) <= tol;
}

bool CKVGePoint::IsIntersectBound(const KVGeBoxValue& box) const {
  return KV::geom::BoxIncludesPoint(box, pt_, 0.0);
}

void CKVGePoint::Move(double dx, double dy) {
  pt_.x += dx;
  pt_.y += dy;
}

void CKVGePoint::Rotate(const KVGePoint& base, double angle) {
  pt_ = KV::geom::RotatePoint(pt_, base, angle);
}

void CKVGePoint::Scale(const KVGePoint& base, double sx, double sy) {
  pt_ = KV::geom::ScalePoint(pt_, base, sx, sy);
}

void CKVGePoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  pt_ = KV::geom::MirrorPoint(pt_, p1, p2);
}
