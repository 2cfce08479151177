/*
 * Presents the arc as a curve, so code that handles IKVGeCurve can work with it, and adds setters
 * and getters of its own.
 */
#pragma once
// Plane circular arc or full circle: centre, radius, start and end angle, direction.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGeCircArc;

class KV_API IKVGeCircArc : public IKVGeCurve {
 public:
  IKVGeCircArc();
  // Deleted because impl_ has a single owner and two facades must not end up with the same arc.
  IKVGeCircArc(const IKVGeCircArc&) = delete;
  IKVGeCircArc& operator=(const IKVGeCircArc&) = delete;

  // IKVGeEntity and IKVGeCurve.
  KV_GEENTITY_DECLARE();
  KV_GECURVE_DECLARE();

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

  // A borrowed pointer for code that works on the implementation directly; the facade keeps
  // ownership.
  CKVGeCircArc* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeCircArc> impl_;
};
