/*
 * Declares an element whose two values travel together in one call each way; they live in a
 * private object, so this header does not show their layout.
 */
#pragma once
// An output of the machine: two 16-bit values.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeOutputIO;

class KV_API IKVGCodeOutputIO : public IKVGeGCode {
 public:
  IKVGCodeOutputIO();
  IKVGCodeOutputIO(const IKVGCodeOutputIO&) = delete;
  IKVGCodeOutputIO& operator=(const IKVGCodeOutputIO&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeOutputIO();

  virtual void SetOutIO(short first, short second);
  virtual void GetOutIO(short& first, short& second);

 private:
  std::unique_ptr<CKVGCodeOutputIO> impl_;
};
