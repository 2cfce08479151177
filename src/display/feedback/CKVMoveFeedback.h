/*
 * Declares the interface and state of a drag that is given a display, a geometry and a start
 * point, then further points, and that ends by returning a geometry pointer.
 */
#pragma once
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/core/KVGeOwned.h"

class IKVDisplay;

class CKVMoveFeedback {
 public:
  static constexpr uint32_t kColour = 0xFF0000;
  enum : unsigned char { kFree = 0, kVerticalOnly = 1, kHorizontalOnly = 2 };

  CKVMoveFeedback();
  virtual ~CKVMoveFeedback();

  void Start(IKVDisplay* display, IKVGeEntity* geometry, KVGePoint point);
  void MoveTo(KVGePoint point);
  IKVGeEntity* Stop(long hdc);
  void GetCurrentOffset(double& dx, double& dy) const;
  unsigned char GetConstraint() const { return constraint_; }
  /* The byte is stored unchecked, so a value outside the enum is kept and handed back by
     GetConstraint as it stands. */
  void PutConstraint(unsigned char constraint) { constraint_ = constraint; }
  IKVSymbol* GetSymbol() { return &symbol_; }

 private:
  unsigned char constraint_ = kFree;
  IKVDisplay* display_ = nullptr;
  IKVSymbol symbol_;
  KVGePoint start_{0, 0};
  KVGePoint current_{0, 0};
  KVGePoint last_{0, 0};
  KV::geom::Owned<IKVGeEntity> copy_;
  bool active_ = false;
};
