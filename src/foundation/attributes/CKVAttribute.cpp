/*
 * Keeps an ordered list of section, key and value texts and serves lookups, edits and stream
 * records on it. Set, both Get forms and the removals by name first trim the caller's names; Set
 * and Get then go through Find, whose index picks the entry to change or copy. GetAt and RemoveAt
 * skip the names and check the index with IsValid. Read replaces the whole list, so indexes held
 * from before it no longer apply.
 */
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
  return KV::PutList(stream, entries_, [](IKVStream* s, const Entry& e) {
    return KV::PutText(s, e.section) && KV::PutText(s, e.key) && KV::PutText(s, e.value);
  });
}

// Texts are taken as they stand. A short record or a count or length beyond
// the remaining bytes fails and leaves the list empty.
bool CKVAttribute::Read(IKVStream* stream) {
  // Clearing comes before the null check, so a null stream also empties the list.
  entries_.clear();
  if (stream == nullptr) return false;
  return KV::GetList(stream, entries_, kMinEntryBytes, [](IKVStream* s, Entry& e) {
    return KV::GetText(s, e.section) && KV::GetText(s, e.key) && KV::GetText(s, e.value);
  });
}

// Scans from the front, so the first of several equal entries wins. Stored names are compared
// untrimmed, since Read takes them as they come: a stored " A" differs in length from "A" and is
// not found.
long CKVAttribute::Find(const std::string& section, const std::string& key) const {
  if (section.empty() || key.empty()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (KV::found::AttributeNameMatches(entries_[i].section, section) &&
        KV::found::AttributeNameMatches(entries_[i].key, key)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void CKVAttribute::Set(const char* section, const char* key, const char* value) {
  const std::string s = KV::found::TrimAttributeName(section);
  const std::string k = KV::found::TrimAttributeName(key);
  if (s.empty() || k.empty()) return;
  const std::string v = value != nullptr ? value : "";
  const long found = Find(s, k);
  // An update keeps the stored spelling and position: Set("Main", "Key", "1") and then Set("MAIN",
  // "key", "2") leaves one entry, Main/Key with value 2.
  if (found >= 0) {
    entries_[static_cast<size_t>(found)].value = v;
    return;
  }
  entries_.push_back(Entry{s, k, v});
}

bool CKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out) const {
  const std::string s = KV::found::TrimAttributeName(section);
  const std::string k = KV::found::TrimAttributeName(key);
  const long found = Find(s, k);
  // out also gets text on a miss, so the return value is what tells a default from a stored value.
  if (found < 0) {
    KV::found::CopyAttributeText(defaultValue != nullptr ? defaultValue : "", out);
    return false;
  }
  KV::found::CopyAttributeText(entries_[static_cast<size_t>(found)].value, out);
  return true;
}

bool CKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out, size_t outSize) const {
  const std::string s = KV::found::TrimAttributeName(section);
  const std::string k = KV::found::TrimAttributeName(key);
  const long found = Find(s, k);
  if (found < 0) {
    KV::found::CopyAttributeText(defaultValue != nullptr ? defaultValue : "", out, outSize);
    return false;
  }
  KV::found::CopyAttributeText(entries_[static_cast<size_t>(found)].value, out, outSize);
  return true;
}

bool CKVAttribute::GetAt(long index, char* section, char* key, char* value) const {
  // A bad index returns before the first copy, leaving the three buffers untouched.
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::found::CopyAttributeText(e.section, section);
  KV::found::CopyAttributeText(e.key, key);
  KV::found::CopyAttributeText(e.value, value);
  return true;
}

bool CKVAttribute::GetAt(long index, char* section, size_t sectionSize, char* key,
                         size_t keySize, char* value, size_t valueSize) const {
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::found::CopyAttributeText(e.section, section, sectionSize);
  KV::found::CopyAttributeText(e.key, key, keySize);
  KV::found::CopyAttributeText(e.value, value, valueSize);
  return true;
}

void CKVAttribute::Remove(const char* section) { KV::found::RemoveAttributeEntries(entries_, section); }

void CKVAttribute::Remove(const char* section, const char* key) {
  // RemoveAttributeEntries takes a null key as no key filter and would drop the whole section; an
  // empty key matches only entries whose key is empty.
  if (key == nullptr) key = "";
  KV::found::RemoveAttributeEntries(entries_, section, key);
}

void CKVAttribute::RemoveAt(long index) {
  if (IsValid(index)) entries_.erase(entries_.begin() + index);
}
