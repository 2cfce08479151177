#pragma once
// The state shared by the 3D polyline and the 3D Bezier chain: the points,
// the box-stale flag and the cached box, with their record and the plane
// transforms (x and y only; z and the flags travel along).
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKVStream;

class CKVGe3DPointList {
 public:
  // Record: count, 32-byte points, box-stale byte, the six box values.
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

  // Box of the points themselves: the cache when fresh; false when stale
  // and empty.
  bool RefreshPointBox();

  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  void Reverse();

  void Add(const KVGe3DPoint& p);
  void InsertAt(long i, const KVGe3DPoint& p);
  void SetAt(long i, const KVGe3DPoint& p);
  void RemoveAt(long i);
  void Clear();
  long GetCount() const { return static_cast<long>(points_.size()); }
  bool IsIndex(long i) const { return i >= 0 && i < GetCount(); }
  // A zero point for an index out of range.
  KVGe3DPoint GetAt(long i) const { return IsIndex(i) ? points_[static_cast<size_t>(i)] : KVGe3DPoint(); }

  // The (x, y) of every point.
  std::vector<KVGePoint> PlanePoints() const;

  std::vector<KVGe3DPoint>& Points() { return points_; }
  const std::vector<KVGe3DPoint>& Points() const { return points_; }
  bool GetIsStale() const { return stale_; }
  void SetStale() { stale_ = true; }
  const KVGe3DBoxValue& Box() const { return box_; }
  // Stores a box computed elsewhere and marks it fresh.
  void SetFreshBox(const KVGe3DBoxValue& box) {
    box_ = box;
    stale_ = false;
  }

 private:
  std::vector<KVGe3DPoint> points_;
  bool stale_ = true;
  KVGe3DBoxValue box_;
};

// The part the 3D polyline and the 3D Bezier chain share: their point list,
// its record and the plane transforms, forwarded under the facade's names.
class CKVGe3DPointCurve {
 public:
  virtual ~CKVGe3DPointCurve() = default;

  CKVGe3DPointList& List() { return list_; }
  const CKVGe3DPointList& List() const { return list_; }

  void CopyFrom(const CKVGe3DPointCurve& other) { list_ = other.list_; }
  bool Write(IKVStream* stream) const { return list_.Write(stream); }
  bool Read(IKVStream* stream) { return list_.Read(stream); }
  void Move(double dx, double dy) { list_.Move(dx, dy); }
  void Rotate(const KVGePoint& base, double angle) { list_.Rotate(base, angle); }
  void Scale(const KVGePoint& base, double sx, double sy) { list_.Scale(base, sx, sy); }
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) { list_.Mirror(p1, p2); }
  KVGe3DPoint GetStartPoint() const { return list_.GetAt(0); }
  KVGe3DPoint GetEndPoint() const { return list_.GetAt(list_.GetCount() - 1); }
  void Reverse() { list_.Reverse(); }

 protected:
  CKVGe3DPointList list_;
};

namespace KV::geom {
// Box of a non-empty point array: from point 0, each further point lowers a
// minimum or raises a maximum.
KVGe3DBoxValue PointArrayBox(const KVGe3DPoint* points, size_t n);
inline double Distance3D(const KVGe3DPoint& a, const KVGe3DPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace KV::geom
