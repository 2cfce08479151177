/*
 * Gives callers a box type whose data and arithmetic stay behind a pointer, so this header needs
 * only the name of CKV3DBound. Objects made with new, or returned by Clone, end with Release,
 * while Clonefrom overwrites the limits of an existing box.
 */
#pragma once
// Axis-aligned box in space.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKV3DBound;
class IKVStream;

class KV_API IKV3DBound {
 public:
  IKV3DBound();
  IKV3DBound(double x1, double x2, double y1, double y2, double z1, double z2);
  virtual ~IKV3DBound();
  // Copying is ruled out since each facade is the sole owner of its implementation; Clone or
  // Clonefrom copies the limits instead.
  IKV3DBound(const IKV3DBound&) = delete;
  IKV3DBound& operator=(const IKV3DBound&) = delete;

  void Release();
  IKV3DBound* Clone();
  void Clonefrom(IKV3DBound* other);
  bool Write(IKVStream* stream);
  bool Read(IKVStream* stream);
  void Set(double x1, double x2, double y1, double y2, double z1, double z2);
  void Get(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax);
  double GetXMin();
  double GetXMax();
  double GetYMin();
  double GetYMax();
  double GetZMin();
  double GetZMax();
  double GetWidth();
  double GetHeight();
  double GetDepth();
  KVGe3DPoint GetCenter();
  bool IsIncludePoint(const KVGe3DPoint* pt, double tol);
  bool IsIncludeBound(IKV3DBound* other, double tol);
  bool IsIntersectBound(IKV3DBound* other);
  void OffsetBound(double dx, double dy, double dz);
  void ExpandBound(KVGe3DPoint* pt);
  void UnionBound(IKV3DBound* other);
  void InflateBound(double dx, double dy, double dz);
  void Scale(const KVGe3DPoint& base, double sx, double sy, double sz);

  // The pointer is borrowed: it stays valid as long as this facade lives and must not be deleted
  // by the caller.
  CKV3DBound* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKV3DBound> impl_;
};
