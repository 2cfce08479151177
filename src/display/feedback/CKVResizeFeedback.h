/*
 * Declares a resize drag over a private clone of the caller's rectangle. The caller sets the edge,
 * runs Start, MoveTo and Stop, and owns the rectangle that comes back.
 */
#pragma once
#include "display/feedback/IKVResizeFeedback.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVBound.h"

class CKVResizeFeedback {
 public:
  using Edge = IKVResizeFeedback::KVEnvelopeEdge;
  using Constraint = IKVResizeFeedback::KVResizeRectConstraints;
  static constexpr uint32_t kColour = 0xFF0000;

  CKVResizeFeedback();
  virtual ~CKVResizeFeedback();

  void Start(IKVDisplay* display, IKVBound* bound, KVGePoint point);
  void MoveTo(KVGePoint point);
  IKVBound* Stop();
  void GetResizeInfo(KVGePoint& fixedPoint, double& scaleX, double& scaleY) const;
  Edge GetResizeEdge() const { return edge_; }
  // Set this between drags: Start picks the corners from it, while MoveTo reads it again to decide
  // which coordinates follow the pointer.
  void PutResizeEdge(Edge edge) { edge_ = edge; }
  Constraint GetResizeContraints() const { return constraint_; }
  // Read at every MoveTo, so a change in mid-drag takes effect with the next point.
  void PutResizeContraints(Constraint constraint) { constraint_ = constraint; }
  double GetAspectRatio() const { return aspectRatio_; }
  void PutAspectRatio(double ratio) { aspectRatio_ = ratio; }
  IKVSymbol* GetSymbol() { return &symbol_; }

 private:
  void FollowPointer(KVGePoint point);
  void MakeSquare();
  void MakeProportional();
  void FixSigns();

  IKVSymbol symbol_;
  IKVDisplay* display_ = nullptr;
  KV::geom::Owned<IKVBound> box_;
  Constraint constraint_ = IKVResizeFeedback::KVRESIZEFREE;
  Edge edge_ = IKVResizeFeedback::KVTOPLEFT;
  double aspectRatio_ = 0.0;
  KVGePoint fixed_{0, 0};     // P1
  KVGePoint moving_{0, 0};    // P2
  KVGePoint movingAtStart_{0, 0};  // P0
  // Negative once the moving side has crossed the fixed one.
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  // The size at Start, by which the scales are divided.
  double width_ = 0.0;
  double height_ = 0.0;
};
