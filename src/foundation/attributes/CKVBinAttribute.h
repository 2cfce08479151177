/*
 * Declares a list of byte blocks named by section and key, where names are resolved by Find,
 * indexes are checked by IsValid, and both paths hand the block out through CopyData.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IKVStream;

class CKVBinAttribute {
 public:
  virtual ~CKVBinAttribute() = default;

  void Clonefrom(const CKVBinAttribute& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  long GetCount() const { return static_cast<long>(entries_.size()); }
  void Set(const char* section, const char* key, const unsigned char* data,
           unsigned long length);
  bool Get(const char* section, const char* key, unsigned char* data,
           unsigned long& length) const;
  bool Get(const char* section, const char* key, unsigned char* data, size_t dataSize,
           unsigned long& length) const;
  bool GetAt(long index, char* section, char* key, unsigned char* data,
             unsigned long& length) const;
  bool GetAt(long index, char* section, size_t sectionSize, char* key, size_t keySize,
             unsigned char* data, size_t dataSize, unsigned long& length) const;
  void Remove(const char* section);
  void Remove(const char* section, const char* key);
  void RemoveAt(long index);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string section;
    std::string key;
    /* Holds its own copy of the bytes, so the caller's buffer may go once Set returns. */
    std::vector<uint8_t> data;
  };

  bool IsValid(long index) const { return index >= 0 && index < GetCount(); }
  /* Takes names already trimmed and returns -1 when nothing matches or either name is empty;
     callers must test for that before indexing. */
  long Find(const std::string& section, const std::string& key) const;
  static void CopyData(const Entry& e, unsigned char* data, size_t dataSize,
                       unsigned long& length);

  std::vector<Entry> entries_;
};
