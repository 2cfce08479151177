/*
 * Declares a polyline gesture driven by the caller's own calls; the caller owns the line that Stop
 * returns.
 */
#pragma once
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"

class IKVDisplay;

class CKVNewLineFeedback {
 public:
  static constexpr uint32_t kColour = 0;

  CKVNewLineFeedback();
  virtual ~CKVNewLineFeedback();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  void AddPoint(KVGePoint point);
  IKVGePolyline* Stop(long hdc);
  void Refresh(long hdc);
  IKVSymbol* GetSymbol() { return &symbol_; }

 private:
  void SetRubber(KVGePoint from, KVGePoint to);

  /* Null outside a gesture: Start creates it, and Stop releases or drops it. */
  KV::geom::Owned<IKVGePolyline> polyline_;
  /* Made in the constructor and kept; it holds two points once Start has run. */
  KV::geom::Owned<IKVGePolyline> rubber_;
  IKVDisplay* display_ = nullptr;
  IKVSymbol symbol_;
};
