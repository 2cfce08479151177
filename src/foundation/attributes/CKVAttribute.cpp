#include "foundation/attributes/CKVAttribute.h"

#include "foundation/attributes/KVAttributeNames.h"
#include "foundation/stream/KVStreamIO.h"

namespace {
// Three 32-bit text lengths at least per entry.
constexpr size_t kMinEntryBytes = 12;
}  // namespace

void CKVAttribute::Clonefrom(const CKVAttribute& other) {
  if (&other == this) return;
  entries_ = other.entries_;
}

// Record: i32 count, then per entry the section, key and value texts.
bool CKVAttribute::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  if (entries_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!KV::Put(stream, static_cast<int32_t>(entries_.size()))) return false;
  for (const Entry& e : entries_) {
    if (!(KV::PutText(stream, e.section) && KV::PutText(stream, e.key) &&
          KV::PutText(stream, e.value))) {
      return false;
    }
  }
  return true;
}

// Texts are taken as they stand. A short record or a count or length beyond
// the remaining bytes fails and leaves the list empty.
bool CKVAttribute::Read(IKVStream* stream) {
  entries_.clear();
  if (stream == nullptr) return false;
  int32_t n = 0;
  if (!KV::Get(stream, n)) return false;
  if (n <= 0) return true;
  if (!KV::CheckCount(stream, n, kMinEntryBytes)) return false;
  // No reserve from the count: a stream of unknown size may claim any count.
  std::vector<Entry> entries;
  for (int32_t i = 0; i < n; ++i) {
    Entry e;
    if (!(KV::GetText(stream, e.section) && KV::GetText(stream, e.key) &&
          KV::GetText(stream, e.value))) {
      return false;
    }
    entries.push_back(std::move(e));
  }
  entries_ = std::move(entries);
  return true;
}

long CKVAttribute::Find(const std::string& section, const std::string& key) const {
  if (section.empty() || key.empty()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (KV::AttributeNameMatches(entries_[i].section, section) &&
        KV::AttributeNameMatches(entries_[i].key, key)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void CKVAttribute::Set(const char* section, const char* key, const char* value) {
  const std::string s = KV::TrimAttributeName(section);
  const std::string k = KV::TrimAttributeName(key);
  if (s.empty() || k.empty()) return;
  const std::string v = value != nullptr ? value : "";
  const long found = Find(s, k);
  if (found >= 0) {
    entries_[static_cast<size_t>(found)].value = v;
    return;
  }
  entries_.push_back(Entry{s, k, v});
}

bool CKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out) const {
  const std::string s = KV::TrimAttributeName(section);
  const std::string k = KV::TrimAttributeName(key);
  const long found = Find(s, k);
  if (found < 0) {
    KV::CopyAttributeText(defaultValue != nullptr ? defaultValue : "", out);
    return false;
  }
  KV::CopyAttributeText(entries_[static_cast<size_t>(found)].value, out);
  return true;
}

bool CKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out, size_t outSize) const {
  const std::string s = KV::TrimAttributeName(section);
  const std::string k = KV::TrimAttributeName(key);
  const long found = Find(s, k);
  if (found < 0) {
    KV::CopyAttributeText(defaultValue != nullptr ? defaultValue : "", out, outSize);
    return false;
  }
  KV::CopyAttributeText(entries_[static_cast<size_t>(found)].value, out, outSize);
  return true;
}

bool CKVAttribute::GetAt(long index, char* section, char* key, char* value) const {
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::CopyAttributeText(e.section, section);
  KV::CopyAttributeText(e.key, key);
  KV::CopyAttributeText(e.value, value);
  return true;
}

bool CKVAttribute::GetAt(long index, char* section, size_t sectionSize, char* key,
                         size_t keySize, char* value, size_t valueSize) const {
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::CopyAttributeText(e.section, section, sectionSize);
  KV::CopyAttributeText(e.key, key, keySize);
  KV::CopyAttributeText(e.value, value, valueSize);
  return true;
}

void CKVAttribute::Remove(const char* section) { KV::RemoveAttributeEntries(entries_, section); }

void CKVAttribute::Remove(const char* section, const char* key) {
  if (key == nullptr) key = "";
  KV::RemoveAttributeEntries(entries_, section, key);
}

void CKVAttribute::RemoveAt(long index) {
  if (IsValid(index)) entries_.erase(entries_.begin() + index);
}
