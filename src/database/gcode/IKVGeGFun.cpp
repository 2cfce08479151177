/*
 * Implements functions made of an element set, an id and, for the two execution-tool kinds, a
 * status word. The public classes differ in the kind they hand to the constructor; the shared
 * implementation asks HasStatus whether the status takes part in records and copies. The id is not
 * in the record, so whoever stores a function must keep it separately.
 */
#include "database/gcode/IKVGeGFun.h"

#include <new>

#include "database/base/KVDbBase.h"
#include "database/gcode/CKVGeGCodeSet.h"
#include "database/gcode/CKVGeGFun.h"
#include "foundation/stream/KVStreamIO.h"

bool CKVGeGFun::Write(IKVStream* stream) {
  return set.Write(stream) && (!HasStatus() || KV::Put(stream, status));
}

bool CKVGeGFun::Read(IKVStream* stream) {
  if (!HasStatus()) return set.GetImpl()->ReadThen(stream, [] { return true; });
  // Reading into a local first keeps the old status when the set or the word after it cannot be
  // read.
  int16_t read = status;
  if (!set.GetImpl()->ReadThen(stream, [&] { return KV::Get(stream, read); })) return false;
  status = read;
  return true;
}

void CKVGeGFun::CopyFrom(CKVGeGFun& other) {
  if (&other == this) return;
  set.GetImpl()->CopyFrom(*other.set.GetImpl());
  id = other.id;
  // A plain function has no status to give, so copying one into an execution-tool function leaves
  // the target's status as it was.
  if (HasStatus() && other.HasStatus()) status = other.status;
}

namespace KV::db {
IKVGeGFun* NewGCodeFunction(IKVGeGFun::Kind kind) {
  switch (kind) {
    case IKVGeGFun::Kind::kOpenExecTool: return new (std::nothrow) IKVGCodeOpenExecTool();
    case IKVGeGFun::Kind::kCloseExecTool: return new (std::nothrow) IKVGCodeCloseExecTool();
    default: return new (std::nothrow) IKVGeGFun();
  }
}
}  // namespace KV::db

IKVGeGFun::IKVGeGFun() : IKVGeGFun(Kind::kPlain) {}
IKVGeGFun::IKVGeGFun(Kind kind) : impl_(std::make_unique<CKVGeGFun>(kind)) {}
IKVGeGFun::~IKVGeGFun() = default;

bool IKVGeGFun::Write(IKVStream* stream) { return stream != nullptr && impl_->Write(stream); }
bool IKVGeGFun::Read(IKVStream* stream) { return stream != nullptr && impl_->Read(stream); }
void IKVGeGFun::Release() { delete this; }
void IKVGeGFun::SetFunID(long id) { impl_->id = KV::db::ClampToInt32(id); }
long IKVGeGFun::GetFunID() { return impl_->id; }
// The set is a member of the implementation: the pointer ends with the function and must not be
// released.
IKVGeGCodeSet* IKVGeGFun::GetGeCodeSet() { return &impl_->set; }

// A copy keeps the function's class, id and status.
IKVGeGFun* IKVGeGFun::Clone() {
  IKVGeGFun* copy = KV::db::NewGCodeFunction(impl_->kind);
  if (copy != nullptr) copy->impl_->CopyFrom(*impl_);
  return copy;
}

void IKVGeGFun::CloneFrom(IKVGeGFun* other) {
  if (other == nullptr || other == this) return;
  impl_->CopyFrom(*other->impl_);
}

short IKVGeGFun::GetStatus() { return impl_->status; }

IKVGCodeOpenExecTool::IKVGCodeOpenExecTool() : IKVGeGFun(Kind::kOpenExecTool) {}
IKVGCodeOpenExecTool::~IKVGCodeOpenExecTool() = default;
short IKVGCodeOpenExecTool::GetExecToolStatus() { return GetStatus(); }

IKVGCodeCloseExecTool::IKVGCodeCloseExecTool() : IKVGeGFun(Kind::kCloseExecTool) {}
IKVGCodeCloseExecTool::~IKVGCodeCloseExecTool() = default;
short IKVGCodeCloseExecTool::GetExecToolStatus() { return GetStatus(); }
