#pragma once
#include <cstdint>

#include "database/gcode/IKVGeGCodeSet.h"
#include "database/gcode/IKVGeGFun.h"

class CKVGeGFun {
 public:
  explicit CKVGeGFun(IKVGeGFun::Kind k) : kind(k) {}

  bool HasStatus() const { return kind != IKVGeGFun::Kind::kPlain; }
  // The set's record, then the status of an execution-tool function.
  bool Write(IKVStream* stream);
  bool Read(IKVStream* stream);
  // Elements and id; the status too when both carry one.
  void CopyFrom(CKVGeGFun& other);

  const IKVGeGFun::Kind kind;
  int32_t id = 0;
  IKVGeGCodeSet set;
  int16_t status = 1;
};

namespace KV::db {
// A new function of the given class.
IKVGeGFun* NewGCodeFunction(IKVGeGFun::Kind kind);
}  // namespace KV::db
