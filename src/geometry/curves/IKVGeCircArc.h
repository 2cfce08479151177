#pragma once
// Plane circular arc or full circle: centre, radius, start and end angle, direction.
#include <memory>

#include "geometry/core/IKVGeCurve.h"

class CKVGeCircArc;

class KV_API IKVGeCircArc : public IKVGeCurve {
 public:
  IKVGeCircArc();
  IKVGeCircArc(const IKVGeCircArc&) = delete;
  IKVGeCircArc& operator=(const IKVGeCircArc&) = delete;

  // IKVGeEntity
  const char* GetClassNameA() override;
  void* GetRawObject() override;
  void Release() override;
  KVGEOTYPE GetType() override;
  IKVGeEntity* Clone() override;
  void Clonefrom(IKVGeEntity* other) override;
  bool Write(IKVStream* stream) override;
  bool Read(IKVStream* stream) override;
  IKVBound* GetBound() override;
  bool IsOn(const KVGePoint& pt, double tol) override;
  bool IsIntersectBound(IKVBound* box) override;
  void Move(double dx, double dy) override;
  void Rotate(const KVGePoint& base, double angle) override;
  void Scale(const KVGePoint& base, double sx, double sy) override;
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) override;

  // IKVGeCurve
  KVGePoint GetEndPoint() override;
  KVGePoint GetStartPoint() override;
  double GetLength() override;
  bool IsClose(double tol) override;
  void Reverse() override;
  bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) override;
  IKVGePolyline* Densify(double step, bool flag) override;
  double GetTotalParam() override;
  double GetParam(KVGePoint& pt, double tol) override;
  double GetParamByLength(double len) override;
  bool GetPointByParam(double param, KVGePoint& out) override;
  double GetTangentByParam(double param) override;
  IKVGeCurve* GetPartCurve(double p1, double p2) override;

  virtual ~IKVGeCircArc();

  // Own operations.
  void Set(KVGePoint centre, double r, double start, double end, bool clockwise);
  void SetCR(KVGePoint centre, double r);
  void Set3Point(KVGePoint p1, KVGePoint p2, KVGePoint p3);
  void Set2PointBulge(KVGePoint p1, KVGePoint p2, double bulge);
  void SetAngles(double start, double end);
  void Get(KVGePoint& centre, double& r, double& start, double& end, bool& clockwise);
  KVGePoint GetCenter();
  double GetRadius();
  double GetStartAng();
  double GetEndAng();
  bool GetIsClockWise();
  void PutCenter(KVGePoint centre);
  void PutRadius(double r);

  CKVGeCircArc* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeCircArc> impl_;
};
