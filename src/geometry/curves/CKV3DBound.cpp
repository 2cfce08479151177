/*
 * Implements an axis-aligned box in space held as one plain value of six limits, with free
 * functions that test and grow such values. The class methods check their pointer argument and
 * then pass the value to those functions or to the per-axis helpers. A null point or box makes a
 * test answer false and leaves the box unchanged in ExpandBound and UnionBound. Read and SetValue
 * store limits as they come, while Set and the six-number constructor treat each axis as a pair to
 * be put in order.
 */
#include "geometry/curves/CKV3DBound.h"

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"

namespace KV::geom {

// The limits themselves count as inside. With xmin 0 and tol 0.5, x = -0.5 still passes, and a NaN
// coordinate fails.
bool Box3DIncludesPoint(const KVGe3DBoxValue& b, const KVGe3DPoint& p, double tol) {
  // A negative or NaN tolerance fails the comparison and becomes 0, so it cannot shrink the box.
  const double t = tol > 0.0 ? tol : 0.0;
  return b.xmin - t <= p.x && p.x <= b.xmax + t && b.ymin - t <= p.y && p.y <= b.ymax + t &&
         b.zmin - t <= p.z && p.z <= b.zmax + t;
}

// Looks for an axis that separates the boxes and negates the answer. Boxes that share just a face
// meet: limits 0..5 and 5..9 are separated by neither comparison.
bool Boxes3DIntersect(const KVGe3DBoxValue& b, const KVGe3DBoxValue& o) {
  return !(o.xmax < b.xmin || o.xmin > b.xmax || o.ymax < b.ymin || o.ymin > b.ymax ||
           o.zmax < b.zmin || o.zmin > b.zmax);
}

void Box3DExpand(KVGe3DBoxValue& b, const KVGe3DPoint& p) {
  ExpandAxis(b.xmin, b.xmax, p.x);
  ExpandAxis(b.ymin, b.ymax, p.y);
  ExpandAxis(b.zmin, b.zmax, p.z);
}

void Box3DUnion(KVGe3DBoxValue& b, const KVGe3DBoxValue& o) {
  UnionAxis(b.xmin, b.xmax, o.xmin, o.xmax);
  UnionAxis(b.ymin, b.ymax, o.ymin, o.ymax);
  UnionAxis(b.zmin, b.zmax, o.zmin, o.zmax);
}

IKV3DBound* New3DBound(const KVGe3DBoxValue& value) {
  auto* box = new IKV3DBound();
  box->GetImpl()->SetValue(value);
  return box;
}

}  // namespace KV::geom

CKV3DBound::CKV3DBound(double x1, double x2, double y1, double y2, double z1, double z2) {
  Set(x1, x2, y1, y2, z1, z2);
}

// Write and Read answer the stream's result; a short record changes nothing.
bool CKV3DBound::Write(IKVStream* stream) const { return KV::Put(stream, box_); }

bool CKV3DBound::Read(IKVStream* stream) {
  KVGe3DBoxValue box;
  if (!KV::Get(stream, box)) return false;
  // The limits are kept as read, without ordering the pairs.
  box_ = box;
  return true;
}

void CKV3DBound::Set(double x1, double x2, double y1, double y2, double z1, double z2) {
  KV::geom::SortPair(x1, x2, box_.xmin, box_.xmax);
  KV::geom::SortPair(y1, y2, box_.ymin, box_.ymax);
  KV::geom::SortPair(z1, z2, box_.zmin, box_.zmax);
}

void CKV3DBound::Get(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                     double& zmax) const {
  xmin = box_.xmin;
  xmax = box_.xmax;
  ymin = box_.ymin;
  ymax = box_.ymax;
  zmin = box_.zmin;
  zmax = box_.zmax;
}

KVGe3DPoint CKV3DBound::GetCenter() const {
  return KVGe3DPoint((box_.xmin + box_.xmax) / 2.0, (box_.ymin + box_.ymax) / 2.0,
                     (box_.zmin + box_.zmax) / 2.0);
}

bool CKV3DBound::IsIncludePoint(const KVGe3DPoint* pt, double tol) const {
  return pt != nullptr && KV::geom::Box3DIncludesPoint(box_, *pt, tol);
}

// Unlike the point test, this uses tol as given, so a negative one asks for a margin: with tol -1,
// a box of 0..10 holds 1..9 but not 0..10.
bool CKV3DBound::IsIncludeBound(const CKV3DBound* other, double tol) const {
  if (other == nullptr) return false;
  const KVGe3DBoxValue& o = other->box_;
  return box_.xmin - tol <= o.xmin && box_.xmax + tol >= o.xmax && box_.ymin - tol <= o.ymin &&
         box_.ymax + tol >= o.ymax && box_.zmin - tol <= o.zmin && box_.zmax + tol >= o.zmax;
}

// A null box meets nothing.
bool CKV3DBound::IsIntersectBound(const CKV3DBound* other) const {
  return other != nullptr && KV::geom::Boxes3DIntersect(box_, other->box_);
}

void CKV3DBound::OffsetBound(double dx, double dy, double dz) {
  KV::geom::OffsetAxis(box_.xmin, box_.xmax, dx);
  KV::geom::OffsetAxis(box_.ymin, box_.ymax, dy);
  KV::geom::OffsetAxis(box_.zmin, box_.zmax, dz);
}

void CKV3DBound::ExpandBound(const KVGe3DPoint* pt) {
  if (pt != nullptr) KV::geom::Box3DExpand(box_, *pt);
}

void CKV3DBound::UnionBound(const CKV3DBound* other) {
  if (other != nullptr) KV::geom::Box3DUnion(box_, other->box_);
}

void CKV3DBound::InflateBound(double dx, double dy, double dz) {
  KV::geom::InflateAxis(box_.xmin, box_.xmax, dx);
  KV::geom::InflateAxis(box_.ymin, box_.ymax, dy);
  KV::geom::InflateAxis(box_.zmin, box_.zmax, dz);
}

void CKV3DBound::Scale(const KVGe3DPoint& base, double sx, double sy, double sz) {
  KV::geom::ScaleAxis(box_.xmin, box_.xmax, base.x, sx);
  KV::geom::ScaleAxis(box_.ymin, box_.ymax, base.y, sy);
  KV::geom::ScaleAxis(box_.zmin, box_.zmax, base.z, sz);
}
