#pragma once
// List of doubles with a stream record.
#include <memory>

#include "platform/KVExport.h"

class CKVSetDouble;
class IKVStream;

class KV_API IKVSetDouble {
 public:
  IKVSetDouble();
  virtual ~IKVSetDouble();
  IKVSetDouble(const IKVSetDouble&) = delete;
  IKVSetDouble& operator=(const IKVSetDouble&) = delete;

  void Release();
  IKVSetDouble* Clone() const;
  void Clonefrom(const IKVSetDouble* other);
  long GetCount() const;

  void Add(double v);
  // -999.0 for an index outside the list.
  double GetAt(long index) const;
  void RemoveAt(long index);
  void RemoveAll();
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

 private:
  std::unique_ptr<CKVSetDouble> impl_;
};
