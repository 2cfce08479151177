#pragma once
// List of 32-bit integers with an optional uniqueness rule for Add.
#include <memory>

#include "platform/KVExport.h"

class CKVSetLong;
class IKVStream;

class KV_API IKVSetLong {
 public:
  IKVSetLong();
  virtual ~IKVSetLong();
  IKVSetLong(const IKVSetLong&) = delete;
  IKVSetLong& operator=(const IKVSetLong&) = delete;

  void Release();
  IKVSetLong* Clone() const;
  void Clonefrom(const IKVSetLong* other);
  long GetCount() const;

  bool GetIsUnique() const;
  void PutIsUnique(bool unique);
  // Values outside the 32-bit range are not added.
  void Add(long v);
  void Remove(long v);
  void RemoveAt(long index);
  void RemoveAll();
  // -9999 for an index outside the list.
  long GetAt(long index) const;
  // Index of the first element equal to v, or -1.
  long Find(long v) const;
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

 private:
  std::unique_ptr<CKVSetLong> impl_;
};
