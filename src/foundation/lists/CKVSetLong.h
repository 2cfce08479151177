/*
 * Declares a list of 32-bit integers, taken and returned as long, that can refuse duplicates.
 */
#pragma once
#include <cstdint>
#include <vector>

class IKVStream;

class CKVSetLong {
 public:
  /* GetAt's answer to a bad index, though Add also accepts it as a value. */
  static constexpr long kBadIndex = -9999;

  virtual ~CKVSetLong() = default;

  void Clonefrom(const CKVSetLong& other);
  long GetCount() const { return static_cast<long>(values_.size()); }

  bool GetIsUnique() const { return unique_; }
  void PutIsUnique(bool unique) { unique_ = unique; }
  void Add(long v);
  void Remove(long v);
  void RemoveAt(long index);
  void RemoveAll() { values_.clear(); }
  long GetAt(long index) const;
  long Find(long v) const;
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

 private:
  bool IsValid(long index) const { return index >= 0 && index < GetCount(); }

  std::vector<int32_t> values_;
  /* Tested in Add alone, so turning it on does not remove duplicates already held. */
  bool unique_ = false;
};
