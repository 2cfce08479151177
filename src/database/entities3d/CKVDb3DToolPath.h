/*
 * Keeps an ordered list of six-component points and a flag for showing direction. The layer, order
 * id and attachments come from the base class. The box is computed on demand and cached.
 */
#pragma once
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/core/KVGeMath.h"

class CKVDb3DToolPath : public KV::db::CKVDbEntityCore {
 public:
  KV_DBENTITY_IMPL_DECLARE(CKVDb3DToolPath);

  void Add(const KVGe6DPoint& point);
  void InsertAt(long index, const KVGe6DPoint& point);
  void SetAt(long index, const KVGe6DPoint& point);
  KVGe6DPoint GetAt(long index) const;
  void RemoveAt(long index);
  void Clear();
  long GetCount() const { return static_cast<long>(points_.size()); }
  bool GetShowDirect() const { return showDirect_; }
  void SetShowDirect(bool show) { showDirect_ = show; }

  // This refers to the live list, so a later insertion or removal can invalidate iterators taken
  // from it.
  const std::vector<KVGe6DPoint>& Points() const { return points_; }

 private:
  // With three points, 0 to 2 pass while -1 and 3 fail.
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < points_.size();
  }
  // Every change of the points makes the cached box stale.
  void PointsChanged() { boxStale_ = true; }
  // The cached box, recomputed when stale; false without points.
  bool FreshBox() const;
  std::vector<KVGe3DPoint> Positions() const;
  template <class Transform>
  void TransformPositions(Transform&& transform);

  std::vector<KVGe6DPoint> points_;
  bool showDirect_ = false;
  // Starts true, so a first FreshBox call has to compute the box.
  mutable bool boxStale_ = true;
  mutable KVGe3DBoxValue box_;
};
