#pragma once
#include "foundation/values/KVGeValueTypes.h"

class IKVGeCurve;

// Arc, straight piece, arc between two points with their directions of travel.
class CKVSmoothConnectTool {
 public:
  static constexpr double kDefaultExtendLength = 4.0;

  CKVSmoothConnectTool() = default;
  virtual ~CKVSmoothConnectTool() = default;

  void SetExtendLength(double len) { ext_ = len; }
  double GetExtendLength() const { return ext_; }
  void SetParam(const KVGePoint& p1, double a1, const KVGePoint& p2, double a2);
  IKVGeCurve* GetResult();

  const KVGePoint& GetStartCorner() const { return e1_; }
  const KVGePoint& GetEndCorner() const { return e2_; }

 private:
  KVGePoint p1_;
  KVGePoint p2_;
  double a1_ = 0.0;  // a new tool heads along +x at both ends
  double a2_ = 0.0;
  double ext_ = kDefaultExtendLength;
  KVGePoint e1_;
  KVGePoint e2_;
};
