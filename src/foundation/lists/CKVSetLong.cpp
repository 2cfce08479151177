#include "foundation/lists/CKVSetLong.h"

#include <algorithm>
#include <limits>

#include "foundation/stream/KVStreamIO.h"

namespace {
bool FitsInt32(long v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

// Copying a list from itself keeps it as it is.
void CKVSetLong::Clonefrom(const CKVSetLong& other) {
  if (&other == this) return;
  values_ = other.values_;
  unique_ = other.unique_;
}

// The elements are 32-bit; a wider value is refused rather than cut.
void CKVSetLong::Add(long v) {
  if (!FitsInt32(v)) return;
  if (unique_ && Find(v) >= 0) return;
  values_.push_back(static_cast<int32_t>(v));
}

void CKVSetLong::Remove(long v) { RemoveAt(Find(v)); }

void CKVSetLong::RemoveAt(long index) {
  if (IsValid(index)) values_.erase(values_.begin() + index);
}

long CKVSetLong::GetAt(long index) const {
  return IsValid(index) ? values_[static_cast<size_t>(index)] : kBadIndex;
}

long CKVSetLong::Find(long v) const {
  if (!FitsInt32(v)) return -1;
  const auto it = std::find(values_.begin(), values_.end(), static_cast<int32_t>(v));
  return it == values_.end() ? -1 : static_cast<long>(it - values_.begin());
}

// Record: u8 unique flag, i32 count, then count i32 values.
bool CKVSetLong::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  if (values_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(values_.size());
  return KV::PutBool(stream, unique_) && KV::Put(stream, n) &&
         KV::PutArray(stream, values_.data(), values_.size());
}

// Every value is appended as read, duplicates included. A short record or a
// count beyond the remaining bytes fails and leaves the list empty.
bool CKVSetLong::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  bool unique = false;
  const bool flagRead = KV::GetBool(stream, unique);
  if (flagRead) unique_ = unique;
  values_.clear();
  if (!flagRead) return false;
  int32_t n = 0;
  if (!KV::Get(stream, n)) return false;
  if (n <= 0) return true;
  return KV::GetArray(stream, values_, n);
}
