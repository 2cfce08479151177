/*
 * Declares a Bezier chain gesture that the caller drives step by step, owning the chain Stop
 * returns.
 */
#pragma once
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGeBezier.h"

class IKVDisplay;

class CKVNewBezierFeedback {
 public:
  static constexpr uint32_t kColour = 0;

  CKVNewBezierFeedback();
  virtual ~CKVNewBezierFeedback();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  void AddPoint(KVGePoint point);
  void AddCurve();
  IKVGeBezier* Stop();
  void Refresh(long hdc);
  IKVSymbol* GetSymbol() { return &symbol_; }

 private:
  void SetSegment(KVGePoint a, KVGePoint b, KVGePoint c, KVGePoint d);

  /* Null before the first Start and after Stop has handed it over. */
  KV::geom::Owned<IKVGeBezier> chain_;
  KV::geom::Owned<IKVGeBezier> segment_;
  KVGePoint start_{0, 0};
  /* True from Start to the first AddPoint, which has no earlier segment to join smoothly. */
  bool firstPoint_ = false;
  bool tracking_ = false;
  IKVDisplay* display_ = nullptr;
  IKVSymbol symbol_;
};
