#pragma once
// Named byte blocks grouped by section; names follow the rules of IKVAttribute.
#include <cstddef>
#include <memory>

#include "platform/KVExport.h"

class CKVBinAttribute;
class IKVStream;

class KV_API IKVBinAttribute {
 public:
  IKVBinAttribute();
  virtual ~IKVBinAttribute();
  IKVBinAttribute(const IKVBinAttribute&) = delete;
  IKVBinAttribute& operator=(const IKVBinAttribute&) = delete;

  void Release();
  IKVBinAttribute* Clone() const;
  void Clonefrom(const IKVBinAttribute* other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  long GetCount() const;
  // Blocks longer than 0xFFFFFFFF bytes, or null data with a length, are refused.
  void Set(const char* section, const char* key, const unsigned char* data,
           unsigned long length);
  // Sets length to the stored byte count and copies the bytes into data (which
  // must be large enough) unless data is null.
  bool Get(const char* section, const char* key, unsigned char* data,
           unsigned long& length) const;
  // The same into a buffer of dataSize bytes: length is the stored count and
  // at most dataSize bytes are copied.
  bool Get(const char* section, const char* key, unsigned char* data, size_t dataSize,
           unsigned long& length) const;
  bool GetAt(long index, char* section, char* key, unsigned char* data,
             unsigned long& length) const;
  // The same into buffers of the given sizes; texts are cut to fit, at most
  // dataSize bytes are copied.
  bool GetAt(long index, char* section, size_t sectionSize, char* key, size_t keySize,
             unsigned char* data, size_t dataSize, unsigned long& length) const;
  void Remove(const char* section);
  void Remove(const char* section, const char* key);
  void RemoveAt(long index);
  void Clear();

 private:
  std::unique_ptr<CKVBinAttribute> impl_;
};
