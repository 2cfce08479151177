#pragma once
// A block of settings: an attribute list the element owns and a number.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeSetting;
class IKVAttribute;

class KV_API IKVGCodeSetting : public IKVGeGCode {
 public:
  IKVGCodeSetting();
  IKVGCodeSetting(const IKVGCodeSetting&) = delete;
  IKVGCodeSetting& operator=(const IKVGCodeSetting&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeSetting();

  // Another list than the held one replaces it (the old one is released).
  virtual void SetAttribute(IKVAttribute* attribute);
  // The held list; the element keeps it.
  virtual IKVAttribute* GetAttribute();
  virtual void SetAttribNumber(long number);
  virtual long GetAttribNumber();

 private:
  std::unique_ptr<CKVGCodeSetting> impl_;
};
