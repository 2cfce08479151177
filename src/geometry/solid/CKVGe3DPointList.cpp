/*
 * Holds the points of a curve together with a lazily built box. Edits that can change the box set
 * stale_, and RefreshPointBox() rebuilds it on the next request, so a series of edits costs one
 * rebuild. Code that changes the points through the non-const Points() has to call SetStale()
 * itself, or later queries use the old box.
 */
#include "geometry/solid/CKVGe3DPointList.h"

#include <algorithm>
#include <cstring>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGePointListRecord.h"
#include "geometry/curves/CKV3DBound.h"

namespace {
constexpr size_t kPointRecordSize = 32;
// 24 bytes of coordinates, 2 of flag and 6 of padding; the padding is part of the record.
static_assert(sizeof(KVGe3DPoint) == kPointRecordSize, "3D point record");
}  // namespace

namespace KV::geom {
KVGe3DBoxValue PointArrayBox(const KVGe3DPoint* points, size_t n) {
  KVGe3DBoxValue b{points[0].x, points[0].x, points[0].y, points[0].y, points[0].z, points[0].z};
  for (size_t i = 1; i < n; ++i) Box3DExpand(b, points[i]);
  return b;
}
}  // namespace KV::geom

// The six padding bytes of every point are written as zeros.
bool CKVGe3DPointList::Write(IKVStream* stream) const {
  // Works on a copy because clearing the padding must not touch the points of a const list.
  std::vector<KVGe3DPoint> records(points_);
  for (KVGe3DPoint& p : records) std::memset(p.padding, 0, sizeof p.padding);
  return KV::geom::WritePointList(stream, records, stale_, box_);
}

// The count is checked against the bytes that remain; a short or damaged
// record fails and leaves the list as it was.
bool CKVGe3DPointList::Read(IKVStream* stream) {
  if (!KV::geom::ReadPointList(stream, points_, stale_, box_)) return false;
  for (KVGe3DPoint& p : points_) std::memset(p.padding, 0, sizeof p.padding);
  return true;
}

// A fresh box is accepted without looking at the points, so true does not prove that the list has
// any.
bool CKVGe3DPointList::RefreshPointBox() {
  if (!stale_) return true;
  if (points_.empty()) return false;
  box_ = KV::geom::PointArrayBox(points_.data(), points_.size());
  stale_ = false;
  return true;
}

void CKVGe3DPointList::Move(double dx, double dy) {
  KV::geom::MovePointList(points_, stale_, box_, dx, dy);
}

void CKVGe3DPointList::Rotate(const KVGePoint& base, double angle) {
  if (angle == 0.0) return;
  for (KVGe3DPoint& p : points_) {
    const KVGePoint q = KV::geom::RotatePoint(KVGePoint(p.x, p.y), base, angle);
    p.x = q.x;
    p.y = q.y;
  }
  stale_ = true;
}

void CKVGe3DPointList::Scale(const KVGePoint& base, double sx, double sy) {
  for (KVGe3DPoint& p : points_) {
    p.x = (p.x - base.x) * sx + base.x;
    p.y = (p.y - base.y) * sy + base.y;
  }
  // The box is rebuilt, not scaled: a factor of -1 about 0 turns the x range 1..4 into -4..-1,
  // which swaps minimum and maximum.
  stale_ = true;
}

void CKVGe3DPointList::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (KVGe3DPoint& p : points_) {
    const KVGePoint q = KV::geom::MirrorPoint(KVGePoint(p.x, p.y), p1, p2);
    p.x = q.x;
    p.y = q.y;
  }
  stale_ = true;
}

// The box of the points does not depend on their order, so stale_ stays as it is.
void CKVGe3DPointList::Reverse() { std::reverse(points_.begin(), points_.end()); }

void CKVGe3DPointList::Add(const KVGe3DPoint& p) {
  points_.push_back(p);
  stale_ = true;
}

// Out-of-range indexes are clamped: with 3 points, -2 inserts at the front and 7 appends.
void CKVGe3DPointList::InsertAt(long i, const KVGe3DPoint& p) {
  if (i < 0) i = 0;
  if (i < GetCount()) {
    points_.insert(points_.begin() + i, p);
  } else {
    points_.push_back(p);
  }
  stale_ = true;
}

void CKVGe3DPointList::SetAt(long i, const KVGe3DPoint& p) {
  if (!IsIndex(i)) return;
  points_[static_cast<size_t>(i)] = p;
  stale_ = true;
}

void CKVGe3DPointList::RemoveAt(long i) {
  if (!IsIndex(i)) return;
  points_.erase(points_.begin() + i);
  stale_ = true;
}

void CKVGe3DPointList::Clear() {
  points_.clear();
  stale_ = true;
}

std::vector<KVGePoint> CKVGe3DPointList::PlanePoints() const {
  std::vector<KVGePoint> out;
  out.reserve(points_.size());
  for (const KVGe3DPoint& p : points_) out.emplace_back(p.x, p.y);
  return out;
}
