/*
 * Declares a rectangle drag held as two corners, one fixed at the press and one following the
 * pointer.
 */
#pragma once
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"

class IKVBound;
class IKVDisplay;

class CKVNewEnvelopeFeedback {
 public:
  static constexpr uint32_t kColour = 0;
  /* In the units of the points passed in. */
  static constexpr double kMinSide = 1e-6;

  CKVNewEnvelopeFeedback();
  virtual ~CKVNewEnvelopeFeedback();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  IKVBound* Stop();
  IKVSymbol* GetSymbol() { return &symbol_; }

 private:
  /* While false, MoveTo and Stop do nothing. */
  bool active_ = false;
  KVGePoint anchor_{0, 0};
  KVGePoint current_{0, 0};
  IKVSymbol symbol_;
  IKVDisplay* display_ = nullptr;
};
