/*
 * Stores the number of the function to call and nothing else; whether a set has a function with
 * that number is not looked up here.
 */
#include "database/gcode/IKVGCodeRunFun.h"

#include "database/base/KVDbBase.h"
#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, i32 function id, tail.
class CKVGCodeRunFun : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeRunFun& other) { *this = other; }
  bool Write(IKVStream* s) const { return WriteRecord(s, id_); }
  bool Read(IKVStream* s) { return ReadRecord(s, id_); }

  int32_t id_ = 0;
};

IKVGCodeRunFun::IKVGCodeRunFun() : impl_(std::make_unique<CKVGCodeRunFun>()) {}
IKVGCodeRunFun::~IKVGCodeRunFun() = default;

KV_GEGCODE_DEFINE(IKVGCodeRunFun, KVGCODERUNFUN);

// A long can be wider than the record's 32 bits, so GetFunID returns the value kept after
// ClampToInt32.
void IKVGCodeRunFun::SetFunID(long id) { impl_->id_ = KV::db::ClampToInt32(id); }
long IKVGCodeRunFun::GetFunID() { return impl_->id_; }
