/*
 * Declares a list of IUnknow pointers in a vector that may hold nulls and duplicates.
 */
#pragma once
#include <cstddef>
#include <vector>

class IUnknow;

class CKVSet {
 public:
  virtual ~CKVSet() = default;

  void Clonefrom(const CKVSet& other);
  long GetCount() const { return static_cast<long>(items_.size()); }

  void Add(IUnknow* p);
  void InsertAt(long index, IUnknow* p);
  void SetAt(long index, IUnknow* p);
  void RemoveAt(long index);
  void Clear();
  IUnknow* GetAt(long index) const;
  IUnknow** GetAddress();

 private:
  bool IsValid(long index) const { return index >= 0 && index < GetCount(); }

  /* Not owned: erasing or clearing drops the pointers without touching the objects. */
  std::vector<IUnknow*> items_;
};
