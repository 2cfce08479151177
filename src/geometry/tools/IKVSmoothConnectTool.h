#pragma once
// Smooth connecting curve between two points with their directions of
// travel: an arc, a straight piece and a second arc, as a Bezier chain.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVSmoothConnectTool;
class IKVGeCurve;

class KV_API IKVSmoothConnectTool {
 public:
  IKVSmoothConnectTool();
  virtual ~IKVSmoothConnectTool();
  IKVSmoothConnectTool(const IKVSmoothConnectTool&) = delete;
  IKVSmoothConnectTool& operator=(const IKVSmoothConnectTool&) = delete;

  void Release();
  void SetExtendLength(double len);
  double GetExtendLength();
  // Angles in radians: the direction of travel at p1 and at p2.
  void SetParam(KVGePoint p1, double a1, KVGePoint p2, double a2);
  // A new chain (type 3); the straight polyline p1-p2 (type 2) where no
  // smooth connection fits; null when the points coincide within 0.001.
  IKVGeCurve* GetResult();

  CKVSmoothConnectTool* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVSmoothConnectTool> impl_;
};
