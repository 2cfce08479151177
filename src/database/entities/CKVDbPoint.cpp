/*
 * Implements the simplest entity, a single position that is saved, drawn, transformed and
 * hit-tested. No geometry object is kept: the methods that need a drawable point, a box or a 3D
 * point list build one from position_ on the spot. Position is therefore the only state to keep
 * right, next to what the base class holds.
 */
#include "database/entities/CKVDbPoint.h"

#include <vector>

#include "display/IKVDisplay.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/curves/KVHitTest.h"

void CKVDbPoint::CopyFrom(const CKVDbPoint& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  position_ = other.position_;
}

// Record: head, x, y, attachments, end byte.
bool CKVDbPoint::Write(IKVStream* stream) const {
  return stream != nullptr && WriteHead(stream) && KV::Put(stream, position_.x) &&
         KV::Put(stream, position_.y) && WriteAttachments(stream) && WriteEnd(stream);
}

// The position changes only after both coordinates have been read. If the attachments or the end
// byte then fail, the new position stays although the result is false.
bool CKVDbPoint::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  KVGePoint pt;
  if (!KV::Get(stream, pt.x) || !KV::Get(stream, pt.y)) return false;
  position_ = pt;
  return ReadAttachments(stream) && ReadEnd(stream);
}

void CKVDbPoint::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode) {
  if (display == nullptr) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  // A temporary drawable made from the position. The lambda for the array copies captures it by
  // reference, so it has to live until DrawArrayCopies returns.
  IKVGePoint point(position_);
  display->StartDrawing(0, drawWith);
  display->Draw(&point, dx, dy, 0.0);
  display->FinishDrawing();
  DrawOrderLabel(display, position_, dx, dy, drawWith);
  KV::db::Owned<IKVBound> box(GetBound());
  DrawArrayCopies(display, box.get(), dx, dy,
                  [&](double x, double y) { display->Draw(&point, x, y, 0.0); });
}

void CKVDbPoint::Move(double dx, double dy) {
  position_.x += dx;
  position_.y += dy;
}

void CKVDbPoint::Rotate(const KVGePoint& base, double angle) {
  // The new position is computed in full from the old one and then assigned, so x is not changed
  // before y has been worked out.
  position_ = KV::geom::RotatePoint(position_, base, angle);
}

void CKVDbPoint::Scale(const KVGePoint& base, double sx, double sy) {
  position_ = KV::geom::ScalePoint(position_, base, sx, sy);
}

void CKVDbPoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  position_ = KV::geom::MirrorPoint(position_, p1, p2);
}

IKVBound* CKVDbPoint::GetBound() const {
  // A box without extent: the point (3, 4) gives x from 3 to 3 and y from 4 to 4. The caller owns
  // it.
  return new IKVBound(position_.x, position_.x, position_.y, position_.y);
}

IKVBound* CKVDbPoint::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKV3DBound* CKVDbPoint::Get3DBound() const { return FlatBound3D(GetArrayBound()); }

bool CKVDbPoint::IsOn(const KVGePoint& pt, double tol) const {
  // The limit is inclusive, so a tolerance of 0 still hits the exact position.
  return KV::geom::Distance(position_, pt) <= tol;
}

bool CKVDbPoint::IsIntersectBound(IKVBound* box) const {
  // A point meets a box only by lying in it, so this is an inclusion test with no tolerance.
  return box != nullptr && box->IsIncludePoint(&position_, 0.0);
}

bool CKVDbPoint::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                        double tol) const {
  // The 3D tests work on lists, so the point goes in as a list of one at z = 0. It can never be
  // empty and needs no check.
  const std::vector<KVGe3DPoint> points{KVGe3DPoint(position_.x, position_.y, 0.0)};
  return KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol);
}

bool CKVDbPoint::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                    IKVBound* box) const {
  const std::vector<KVGe3DPoint> points{KVGe3DPoint(position_.x, position_.y, 0.0)};
  return KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box);
}

// A point has no extra geometry to add, so its extended box is the array box.
IKVBound* CKVDbPoint::GetExtendBound() const { return GetArrayBound(); }
