/*
 * Edits an ordered list of raw pointers, checking each index and leaving the objects behind the
 * pointers alone.
 */
#include "foundation/lists/CKVSet.h"

void CKVSet::Clonefrom(const CKVSet& other) {
  if (&other == this) return;
  items_ = other.items_;
}

void CKVSet::Add(IUnknow* p) { items_.push_back(p); }

void CKVSet::InsertAt(long index, IUnknow* p) {
  // Clamped rather than refused: in a list of 3, -2 inserts at the front and 7 appends.
  if (index < 0) index = 0;
  if (index < GetCount()) {
    items_.insert(items_.begin() + index, p);
  } else {
    items_.push_back(p);
  }
}

void CKVSet::SetAt(long index, IUnknow* p) {
  if (IsValid(index)) items_[static_cast<size_t>(index)] = p;
}

void CKVSet::RemoveAt(long index) {
  if (IsValid(index)) items_.erase(items_.begin() + index);
}

void CKVSet::Clear() { items_.clear(); }

IUnknow* CKVSet::GetAt(long index) const {
  // A stored null looks the same as a bad index.
  return IsValid(index) ? items_[static_cast<size_t>(index)] : nullptr;
}

IUnknow** CKVSet::GetAddress() { return items_.empty() ? nullptr : items_.data(); }
