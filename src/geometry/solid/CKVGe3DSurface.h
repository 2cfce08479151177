#pragma once
// Implementation of the facet surface: the facets, the box-stale flag and
// the cached box of all corners.
#include <string>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKVBound;
class IKV3DBound;
class IKVStream;

class CKVGe3DSurface {
 public:
  virtual ~CKVGe3DSurface() = default;

  // Record: stale byte, the six box values, count, twelve doubles a facet.
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void CopyFrom(const CKVGe3DSurface& other) { *this = other; }
  // The plane box of every corner; false without facets.
  bool GetBoundValue(KVGeBoxValue& box);
  // A surface is never hit by a point, nor rotated, scaled or mirrored.
  bool IsOn(const KVGePoint&, double) const { return false; }
  bool IsIntersectBound(const KVGeBoxValue& box);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint&, double) {}
  void Scale(const KVGePoint&, double, double) {}
  void Mirror(const KVGePoint&, const KVGePoint&) {}
  // The space box; false when there is none.
  bool Get3DBoundValue(KVGe3DBoxValue& box);
  IKV3DBound* Get3DBound();

  bool LoadFile(const std::string& path, double dx, double dy, double dz);
  void Add(const KVGeTriangleGrid& f);
  void InsertAt(long i, const KVGeTriangleGrid& f);
  void SetAt(long i, const KVGeTriangleGrid& f);
  KVGeTriangleGrid* GetAt(long i);
  long GetCount() const { return static_cast<long>(facets_.size()); }
  void RemoveAt(long i);
  void Clear();

  const std::vector<KVGeTriangleGrid>& Facets() const { return facets_; }
  bool GetIsStale() const { return stale_; }
  const KVGe3DBoxValue& Box() const { return box_; }

 private:
  bool IsIndex(long i) const { return i >= 0 && i < GetCount(); }
  void RefreshBox();

  std::vector<KVGeTriangleGrid> facets_;
  bool stale_ = true;
  KVGe3DBoxValue box_;
};
