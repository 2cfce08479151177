/*
 * Declares a tracker that returns a finished rectangle, owned by the caller, or null when the drag
 * was refused, cancelled, cut short or too small.
 */
#pragma once
#include "display/feedback/CKVTracker.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVBound.h"

class CKVRubberBound : public KV::disp::CKVTracker {
 public:
  static constexpr uint32_t kColour = 0x1F1F1F;
  static constexpr double kMinSide = 1e-5;

  CKVRubberBound();
  ~CKVRubberBound() override;

  IKVBound* TrackNew(IKVDisplay* display, IKVSymbol* symbol);
  IKVSymbol* GetRefSymbol() { return &symbol_; }
  /* On by default; Ctrl is then read at every mouse move, so the square can come and go during one
     drag. */
  void SetSquareCtrlKey(bool on) { square_ = on; }

  void OnLButtonDown(WPARAM flags, POINT at) override;
  void OnLButtonUp(WPARAM flags, POINT at) override;
  void OnLButtonDblClk(WPARAM /*flags*/, POINT /*at*/) override {}
  void OnMouseMove(WPARAM flags, POINT at) override;
  void OnKeyDown(WPARAM key) override;

 private:
  void OnCutShort() override;
  void DrawResult();
  void Cancel();

  KV::geom::Owned<IKVBound> result_;
  IKVSymbol symbol_;
  /* True from the press to the release or cancel, while result_ must not be null. */
  bool started_ = false;
  KVGePoint anchor_{0, 0};
  bool square_ = true;
};
