#pragma once
#include <cstdint>
#include <memory>

#include "database/entity/CKVDbEntityCore.h"
#include "database/gcode/IKVGeGCodeSet.h"

class IKVDbGCode;
class IKVGeCurve;
class IKVPropertyEdit;

class CKVDbGCode : public KV::db::CKVDbEntityCore {
 public:
  // The arrangement and the attribute list exist from the start.
  explicit CKVDbGCode(IKVDbGCode* facade);
  ~CKVDbGCode();

  KV_DBENTITY_IMPL_DECLARE(CKVDbGCode);

  // The stored pointers; either may be null, neither is made here.
  IKVArrange* GetArrange() { return arrange_.get(); }
  IKVAttribute* GetAttribute() { return attribute_.get(); }
  IKVPropertyEdit* GetPropertyEdit();

  IKVGeGCodeSet* GetGeCodeSet() { return &set_; }
  bool GetIsInBuffer() const { return inBuffer_; }
  void SetIsInBuffer(bool inBuffer) { inBuffer_ = inBuffer; }
  KVGePoint GetExecToolOffset() const { return execToolOffset_; }
  void SetExecToolOffset(const KVGePoint& offset) { execToolOffset_ = offset; }
  short GetWorkCoordOID() const { return workCoordId_; }
  void SetWorkCoordOID(short id) { workCoordId_ = id; }

  // The page behind the entity's property interface, made on first use.
  IKVPropertyEdit* Page();
  // For the page: the arrangement switched on (a new one) or off.
  void SetHasArrange(bool on);

 private:
  // f(curve) for the curve of every curve and rotary-polyline element, in
  // set order; elements without a curve are skipped.
  template <class F>
  void ForEachCurve(F&& f) const;
  template <class Test>
  bool AnyCurve(Test&& test) const;
  // Attribute list, arrangement, offset, work-coordinate id; the entity
  // changes only when all of it was read.
  bool ReadTail(IKVStream* stream);

  IKVDbGCode* facade_;
  IKVGeGCodeSet set_;
  bool inBuffer_ = false;
  KVGePoint execToolOffset_;
  int16_t workCoordId_ = 0;
  std::unique_ptr<IKVPropertyEdit> page_;
};
