/*
 * Forwards a machine program's list operations to an implementation holding two vectors of owning
 * pointers, one for elements and one for functions. A successful add takes over the caller's
 * pointer, deleting by index ends the object, and the getters only lend. Deleting an entry moves
 * the later ones down by one index.
 */
#include "database/gcode/IKVGeGCodeSet.h"

#include "database/gcode/CKVGeGCodeSet.h"

IKVGeGCodeSet::IKVGeGCodeSet() : impl_(std::make_unique<CKVGeGCodeSet>()) {}
IKVGeGCodeSet::~IKVGeGCodeSet() = default;

// Suits only a set made with new.
void IKVGeGCodeSet::Release() { delete this; }

bool IKVGeGCodeSet::Write(IKVStream* stream) { return stream != nullptr && impl_->Write(stream); }

bool IKVGeGCodeSet::Read(IKVStream* stream) {
  return impl_->ReadThen(stream, [] { return true; });
}

bool IKVGeGCodeSet::AddGCode(IKVGeGCode* element) {
  if (element == nullptr) return false;
  impl_->elements.emplace_back(element);
  return true;
}

bool IKVGeGCodeSet::DeleteGCode(long index) {
  if (index < 0 || index >= GetGCodeCount()) return false;
  impl_->elements.erase(impl_->elements.begin() + index);
  return true;
}

IKVGeGCode* IKVGeGCodeSet::GetGCodeAt(long index) {
  if (index < 0 || index >= GetGCodeCount()) return nullptr;
  return impl_->elements[static_cast<size_t>(index)].get();
}

long IKVGeGCodeSet::GetGCodeCount() { return static_cast<long>(impl_->elements.size()); }

bool IKVGeGCodeSet::AddFun(IKVGeGFun* function) {
  if (function == nullptr) return false;
  // Two owning pointers to one function would end it twice. On refusal the caller's pointer is not
  // taken over.
  for (const auto& f : impl_->functions)
    if (f.get() == function) return false;
  impl_->functions.emplace_back(function);
  return true;
}

bool IKVGeGCodeSet::DeleteFun(long index) {
  if (index < 0 || index >= GetFunCount()) return false;
  impl_->functions.erase(impl_->functions.begin() + index);
  return true;
}

IKVGeGFun* IKVGeGCodeSet::GetFunAt(long index) {
  if (index < 0 || index >= GetFunCount()) return nullptr;
  return impl_->functions[static_cast<size_t>(index)].get();
}

int IKVGeGCodeSet::GetFunCount() { return static_cast<int>(impl_->functions.size()); }
