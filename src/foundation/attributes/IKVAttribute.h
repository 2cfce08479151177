#pragma once
// Named text values grouped by section; section and key names are trimmed
// and compared without regard to case, values are kept as given.
#include <cstddef>
#include <memory>

#include "platform/KVExport.h"

class CKVAttribute;
class IKVStream;

class KV_API IKVAttribute {
 public:
  IKVAttribute();
  virtual ~IKVAttribute();
  IKVAttribute(const IKVAttribute&) = delete;
  IKVAttribute& operator=(const IKVAttribute&) = delete;

  void Release();
  IKVAttribute* Clone() const;
  void Clonefrom(const IKVAttribute* other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  long GetCount() const;
  void Set(const char* section, const char* key, const char* value);
  // Copies the value (or defaultValue when nothing matches, then false) with
  // its NUL into out, which must be large enough.
  bool Get(const char* section, const char* key, const char* defaultValue, char* out) const;
  // The same into a buffer of outSize bytes; a longer text is cut to fit.
  bool Get(const char* section, const char* key, const char* defaultValue, char* out,
           size_t outSize) const;
  bool GetAt(long index, char* section, char* key, char* value) const;
  // The same into buffers of the given sizes; longer texts are cut to fit.
  bool GetAt(long index, char* section, size_t sectionSize, char* key, size_t keySize,
             char* value, size_t valueSize) const;
  void Remove(const char* section);
  void Remove(const char* section, const char* key);
  void RemoveAt(long index);
  void Clear();

 private:
  std::unique_ptr<CKVAttribute> impl_;
};
