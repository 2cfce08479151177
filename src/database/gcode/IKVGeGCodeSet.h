#pragma once
// A machine program: an ordered list of G-code elements and a list of
// numbered functions, each with an element set of its own. The set owns
// what it is given.
#include <memory>

#include "platform/KVExport.h"

class CKVGeGCodeSet;
class IKVGeGCode;
class IKVGeGFun;
class IKVStream;

class KV_API IKVGeGCodeSet {
 public:
  IKVGeGCodeSet();
  IKVGeGCodeSet(const IKVGeGCodeSet&) = delete;
  IKVGeGCodeSet& operator=(const IKVGeGCodeSet&) = delete;
  // Releases the elements, then the functions, each from the last to the first.
  virtual ~IKVGeGCodeSet();

  void Release();
  bool Write(IKVStream* stream);
  // Appends the record's elements and functions to those present; false
  // (nothing appended) when the record is short or damaged.
  bool Read(IKVStream* stream);
  // Null: false; an element is to be added once.
  bool AddGCode(IKVGeGCode* element);
  bool DeleteGCode(long index);
  // Null for an index outside the list; the set keeps the element.
  IKVGeGCode* GetGCodeAt(long index);
  long GetGCodeCount();
  // Null or a function already in the set: false.
  bool AddFun(IKVGeGFun* function);
  bool DeleteFun(long index);
  IKVGeGFun* GetFunAt(long index);
  int GetFunCount();

  CKVGeGCodeSet* GetImpl() { return impl_.get(); }
  const CKVGeGCodeSet* GetImpl() const { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeGCodeSet> impl_;
};
