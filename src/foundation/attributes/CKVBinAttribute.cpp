/*
 * Keeps an ordered list of byte blocks, each under a section and key name, and moves it to and
 * from a stream. Names are trimmed before Find looks them up; Set replaces or appends a block,
 * while both Get and both GetAt forms end in CopyData, which reports the size and copies the
 * bytes. The limit kMaxBlock ties Set to the record: a block that Set accepts has a length that
 * fits the 32-bit field put out by Write.
 */
#include "foundation/attributes/CKVBinAttribute.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/attributes/KVAttributeNames.h"
#include "foundation/stream/KVStreamIO.h"

namespace {
// Two 32-bit text lengths and the 32-bit data length at least per entry.
constexpr size_t kMinEntryBytes = 12;
// Largest length the u32 field can hold, 4294967295. Where unsigned long is 32 bits wide no length
// exceeds it; the test in Set matters where it is 64 bits.
constexpr unsigned long kMaxBlock = std::numeric_limits<uint32_t>::max();
}  // namespace

void CKVBinAttribute::Clonefrom(const CKVBinAttribute& other) {
  if (&other == this) return;
  entries_ = other.entries_;
}

// Record: i32 count, then per entry the section and key texts, the u32 data
// length and the data bytes.
bool CKVBinAttribute::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  return KV::PutList(stream, entries_, [](IKVStream* s, const Entry& e) {
    return KV::PutText(s, e.section) && KV::PutText(s, e.key) &&
           KV::Put(s, static_cast<uint32_t>(e.data.size())) &&
           KV::PutArray(s, e.data.data(), e.data.size());
  });
}

// A short record or a count or length beyond the remaining bytes fails and
// leaves the list empty.
bool CKVBinAttribute::Read(IKVStream* stream) {
  entries_.clear();
  if (stream == nullptr) return false;
  return KV::GetList(stream, entries_, kMinEntryBytes, [](IKVStream* s, Entry& e) {
    uint32_t length = 0;
    // The chain stops at the first failure, so length is filled before CheckCount sees it and
    // checked before GetBlocks uses it.
    return KV::GetText(s, e.section) && KV::GetText(s, e.key) && KV::Get(s, length) &&
           KV::CheckCount(s, length, 1, kMaxBlock) && KV::GetBlocks(s, e.data, length);
  });
}

long CKVBinAttribute::Find(const std::string& section, const std::string& key) const {
  // An empty name finds nothing, even if Read stored an entry with one; GetAt can still reach that
  // entry.
  if (section.empty() || key.empty()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (KV::found::AttributeNameMatches(entries_[i].section, section) &&
        KV::found::AttributeNameMatches(entries_[i].key, key)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void CKVBinAttribute::Set(const char* section, const char* key, const unsigned char* data,
                          unsigned long length) {
  const std::string s = KV::found::TrimAttributeName(section);
  const std::string k = KV::found::TrimAttributeName(key);
  if (s.empty() || k.empty()) return;
  // A block that cannot be stored in the record, or that is missing, is refused.
  if (length > kMaxBlock || (data == nullptr && length > 0)) return;
  // With null data and length 0 this builds an empty vector, so an empty block is stored as an
  // entry of its own.
  std::vector<uint8_t> bytes(data, data + length);
  const long found = Find(s, k);
  if (found >= 0) {
    entries_[static_cast<size_t>(found)].data = std::move(bytes);
    return;
  }
  entries_.push_back(Entry{s, k, std::move(bytes)});
}

// length gets the full stored size, not the copied count: with 10 bytes stored and dataSize 4,
// length becomes 10 and 4 bytes are copied, so length > dataSize shows a cut. Null data asks for
// the size alone.
void CKVBinAttribute::CopyData(const Entry& e, unsigned char* data, size_t dataSize,
                               unsigned long& length) {
  length = static_cast<unsigned long>(e.data.size());
  const size_t n = std::min(e.data.size(), dataSize);
  if (data != nullptr && n > 0) std::memcpy(data, e.data.data(), n);
}

bool CKVBinAttribute::Get(const char* section, const char* key, unsigned char* data,
                          unsigned long& length) const {
  const long found = Find(KV::found::TrimAttributeName(section), KV::found::TrimAttributeName(key));
  // A miss leaves data and length as they were, unlike the text list, which hands back a default.
  if (found < 0) return false;
  const Entry& e = entries_[static_cast<size_t>(found)];
  // Passing the stored size as the limit makes the copy complete, so a non-null data needs room
  // for all of it.
  CopyData(e, data, e.data.size(), length);
  return true;
}

bool CKVBinAttribute::Get(const char* section, const char* key, unsigned char* data,
                          size_t dataSize, unsigned long& length) const {
  const long found = Find(KV::found::TrimAttributeName(section), KV::found::TrimAttributeName(key));
  if (found < 0) return false;
  CopyData(entries_[static_cast<size_t>(found)], data, dataSize, length);
  return true;
}

bool CKVBinAttribute::GetAt(long index, char* section, char* key, unsigned char* data,
                            unsigned long& length) const {
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::found::CopyAttributeText(e.section, section);
  KV::found::CopyAttributeText(e.key, key);
  CopyData(e, data, e.data.size(), length);
  return true;
}

bool CKVBinAttribute::GetAt(long index, char* section, size_t sectionSize, char* key,
                            size_t keySize, unsigned char* data, size_t dataSize,
                            unsigned long& length) const {
  if (!IsValid(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  KV::found::CopyAttributeText(e.section, section, sectionSize);
  KV::found::CopyAttributeText(e.key, key, keySize);
  CopyData(e, data, dataSize, length);
  return true;
}

void CKVBinAttribute::Remove(const char* section) { KV::found::RemoveAttributeEntries(entries_, section); }

void CKVBinAttribute::Remove(const char* section, const char* key) {
  // An empty string keeps the key test on; null would remove each entry of the section.
  if (key == nullptr) key = "";
  KV::found::RemoveAttributeEntries(entries_, section, key);
}

void CKVBinAttribute::RemoveAt(long index) {
  if (IsValid(index)) entries_.erase(entries_.begin() + index);
}
