/*
 * Declares a list of section, key and value texts held in one vector, whose order is the index
 * order used by GetAt and RemoveAt.
 */
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class IKVStream;

class CKVAttribute {
 public:
  virtual ~CKVAttribute() = default;

  void Clonefrom(const CKVAttribute& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  long GetCount() const { return static_cast<long>(entries_.size()); }
  void Set(const char* section, const char* key, const char* value);
  bool Get(const char* section, const char* key, const char* defaultValue, char* out) const;
  bool Get(const char* section, const char* key, const char* defaultValue, char* out,
           size_t outSize) const;
  bool GetAt(long index, char* section, char* key, char* value) const;
  bool GetAt(long index, char* section, size_t sectionSize, char* key, size_t keySize,
             char* value, size_t valueSize) const;
  void Remove(const char* section);
  void Remove(const char* section, const char* key);
  void RemoveAt(long index);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };

  // Keeping index signed lets -1 be refused here, before callers cast it to size_t or add it to
  // begin().
  bool IsValid(long index) const { return index >= 0 && index < GetCount(); }
  // Index of the first entry matching the trimmed names, or -1.
  long Find(const std::string& section, const std::string& key) const;

  // Set never adds an empty name or a second match for the same names, but Read can bring in both.
  std::vector<Entry> entries_;
};
