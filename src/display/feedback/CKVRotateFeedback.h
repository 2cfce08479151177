/*
 * Declares a drag whose meaning is fixed at the press: the pointer either carries the centre along
 * or turns about it.
 */
#pragma once
#include <cstdint>

#include "display/feedback/IKVNewLineFeedback.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"

class IKVDisplay;

class CKVRotateFeedback {
 public:
  static constexpr uint32_t kColour = 0xFF0000;
  /* Measured on the screen, so the grip keeps its size at every zoom. */
  static constexpr double kCentrePixels = 3.0;
  enum Mode : int16_t { kIdle = 0, kMovingCentre = 1, kRotating = 2 };

  CKVRotateFeedback();
  virtual ~CKVRotateFeedback();

  void SetDisplay(IKVDisplay* display);
  void SetRotatePoint(KVGePoint centre) { centre_ = centre; }
  KVGePoint GetRotatePoint() const { return centre_; }
  void Start(KVGePoint point);
  void MoveTo(KVGePoint point);
  bool Stop(long hdc, double& centreX, double& centreY, double& angle);
  /* True during a centre move, or when idle if the last MoveTo was over the centre. */
  bool GetIsMoveOperate() const { return overCentre_; }
  void Refresh(long hdc);

 private:
  bool IsOnCentre(KVGePoint point) const;

  IKVDisplay* display_ = nullptr;
  IKVSymbol symbol_;
  KVGePoint centre_{0, 0};
  IKVNewLineFeedback line_;
  int16_t mode_ = kIdle;
  bool overCentre_ = false;
  /* The angle runs from here to current_, as seen from the centre. */
  KVGePoint press_{0, 0};
  KVGePoint current_{0, 0};
};
