#include "foundation/lists/CKVSetDouble.h"

#include <limits>

#include "foundation/stream/KVStreamIO.h"

// Copying a list from itself keeps it as it is.
void CKVSetDouble::Clonefrom(const CKVSetDouble& other) {
  if (&other == this) return;
  values_ = other.values_;
}

double CKVSetDouble::GetAt(long index) const {
  return IsValid(index) ? values_[static_cast<size_t>(index)] : kBadIndex;
}

void CKVSetDouble::RemoveAt(long index) {
  if (IsValid(index)) values_.erase(values_.begin() + index);
}

// Record: i32 count, then count doubles.
bool CKVSetDouble::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  if (values_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(values_.size());
  return KV::Put(stream, n) && KV::PutArray(stream, values_.data(), values_.size());
}

// A short record or a count beyond the remaining bytes fails and leaves the list empty.
bool CKVSetDouble::Read(IKVStream* stream) {
  values_.clear();
  if (stream == nullptr) return false;
  int32_t n = 0;
  if (!KV::Get(stream, n)) return false;
  if (n <= 0) return true;
  return KV::GetArray(stream, values_, n);
}
