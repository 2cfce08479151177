#pragma once
// List of object pointers; it never owns what the pointers point to.
#include <memory>

#include "foundation/lists/IUnknow.h"
#include "platform/KVExport.h"

class CKVSet;

class KV_API IKVSet {
 public:
  IKVSet();
  virtual ~IKVSet();
  IKVSet(const IKVSet&) = delete;
  IKVSet& operator=(const IKVSet&) = delete;

  void Release();
  IKVSet* Clone() const;
  void Clonefrom(const IKVSet* other);
  long GetCount() const;

  void Add(IUnknow* p);
  void InsertAt(long index, IUnknow* p);
  void SetAt(long index, IUnknow* p);
  void RemoveAt(long index);
  void Clear();
  IUnknow* GetAt(long index) const;
  // The contiguous elements, or null when empty; valid until the next change.
  IUnknow** GetAddress();

 private:
  std::unique_ptr<CKVSet> impl_;
};
