#include "geometry/solid/CKVGe3DPointList.h"

#include <algorithm>
#include <cstring>

#include "foundation/stream/KVStreamIO.h"

namespace {
constexpr size_t kPointRecordSize = 32;
static_assert(sizeof(KVGe3DPoint) == kPointRecordSize, "3D point record");
}  // namespace

namespace KV::geom {
KVGe3DBoxValue PointArrayBox(const KVGe3DPoint* points, size_t n) {
  KVGe3DBoxValue b{points[0].x, points[0].x, points[0].y, points[0].y, points[0].z, points[0].z};
  for (size_t i = 1; i < n; ++i) {
    const KVGe3DPoint& p = points[i];
    if (p.x < b.xmin) b.xmin = p.x;
    if (p.x > b.xmax) b.xmax = p.x;
    if (p.y < b.ymin) b.ymin = p.y;
    if (p.y > b.ymax) b.ymax = p.y;
    if (p.z < b.zmin) b.zmin = p.z;
    if (p.z > b.zmax) b.zmax = p.z;
  }
  return b;
}
}  // namespace KV::geom

bool CKVGe3DPointList::Write(IKVStream* stream) const {
  if (points_.size() > static_cast<size_t>(INT32_MAX)) return false;
  const int32_t n = static_cast<int32_t>(points_.size());
  if (!KV::Put(stream, n)) return false;
  // The six padding bytes of every point are written as zeros.
  std::vector<KVGe3DPoint> records(points_);
  for (KVGe3DPoint& p : records) std::memset(p.padding, 0, sizeof p.padding);
  return KV::PutArray(stream, records.data(), records.size()) && KV::PutBool(stream, stale_) &&
         KV::Put(stream, box_);
}

// The count is checked against the bytes that remain; a short or damaged
// record fails and leaves the list as it was.
bool CKVGe3DPointList::Read(IKVStream* stream) {
  int32_t n = 0;
  if (!KV::GetCount(stream, n, kPointRecordSize)) return false;
  std::vector<KVGe3DPoint> points;
  if (!KV::GetArray(stream, points, n)) return false;
  bool stale = true;
  KVGe3DBoxValue box;
  if (!KV::GetBool(stream, stale) || !KV::Get(stream, box)) return false;
  for (KVGe3DPoint& p : points) std::memset(p.padding, 0, sizeof p.padding);
  points_ = std::move(points);
  stale_ = stale;
  box_ = box;
  return true;
}

bool CKVGe3DPointList::RefreshPointBox() {
  if (!stale_) return true;
  if (points_.empty()) return false;
  box_ = KV::geom::PointArrayBox(points_.data(), points_.size());
  stale_ = false;
  return true;
}

void CKVGe3DPointList::Move(double dx, double dy) {
  for (KVGe3DPoint& p : points_) {
    p.x += dx;
    p.y += dy;
  }
  if (!stale_) {
    box_.xmin += dx;
    box_.xmax += dx;
    box_.ymin += dy;
    box_.ymax += dy;
  }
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

void CKVGe3DPointList::Reverse() { std::reverse(points_.begin(), points_.end()); }

void CKVGe3DPointList::Add(const KVGe3DPoint& p) {
  points_.push_back(p);
  stale_ = true;
}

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
