#pragma once
// The call of a numbered function of the element set.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeRunFun;

class KV_API IKVGCodeRunFun : public IKVGeGCode {
 public:
  IKVGCodeRunFun();
  IKVGCodeRunFun(const IKVGCodeRunFun&) = delete;
  IKVGCodeRunFun& operator=(const IKVGCodeRunFun&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeRunFun();

  virtual void SetFunID(long id);
  virtual long GetFunID();

 private:
  std::unique_ptr<CKVGCodeRunFun> impl_;
};
