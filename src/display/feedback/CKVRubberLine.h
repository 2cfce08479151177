/*
 * Declares a tracker that returns a whole polyline from one call, owned by the caller, or null if
 * the gesture did not finish.
 */
#pragma once
#include "display/feedback/CKVTracker.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"

class CKVRubberLine : public KV::disp::CKVTracker {
 public:
  static constexpr uint32_t kColour = 0;

  CKVRubberLine();
  ~CKVRubberLine() override;

  IKVGePolyline* TrackNew(IKVDisplay* display, IKVSymbol* symbol);
  IKVSymbol* GetSymbol() { return &symbol_; }
  bool GetSimpleLine() const { return simpleLine_; }
  // On, one press, drag and release make the line. Off, each press places a vertex and a
  // double-click ends it.
  void PutSimpleLine(bool on) { simpleLine_ = on; }

  void OnLButtonDown(WPARAM flags, POINT at) override;
  void OnLButtonUp(WPARAM flags, POINT at) override;
  void OnLButtonDblClk(WPARAM flags, POINT at) override;
  void OnMouseMove(WPARAM flags, POINT at) override;
  void OnKeyDown(WPARAM key) override;

 private:
  void OnCutShort() override;
  void SetRubber(KVGePoint from, KVGePoint to);
  // Draws the polyline once more, which takes it off the window.
  void FinishWithCopy();
  void Cancel();

  KV::geom::Owned<IKVGePolyline> polyline_;
  // Runs from the newest vertex to the pointer.
  KV::geom::Owned<IKVGePolyline> rubber_;
  KVGePoint scratch_{0, 0};
  POINT previousPress_{0, 0};
  // The pixel last handled, whether by a press or a move.
  POINT last_{0, 0};
  // Counts the presses accepted as vertices; 0 means that nothing is on the window yet.
  long taken_ = 0;
  KV::geom::Owned<IKVGePolyline> result_;
  IKVSymbol symbol_;
  bool simpleLine_ = false;
};
