#pragma once
// UTF-16 text in records: a signed 32-bit count of units, then the units
// without terminator, little-endian. The count is checked against the bytes
// that remain before anything is allocated.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/stream/KVStreamIO.h"

namespace KV::tb {

inline bool PutWide(IKVStream* s, const std::u16string& text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) return false;
  const int32_t n = static_cast<int32_t>(text.size());
  return Put(s, n) && PutArray(s, text.data(), text.size());
}

inline bool GetWide(IKVStream* s, std::u16string& text) {
  int32_t n = 0;
  if (!GetCount(s, n, sizeof(char16_t))) return false;
  std::vector<char16_t> units;
  if (!GetBlocks(s, units, n)) return false;
  text.assign(units.begin(), units.end());
  return true;
}

// A list of texts: an i32 count, then each text.
inline bool PutWideList(IKVStream* s, const std::vector<std::u16string>& list) {
  if (list.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!Put(s, static_cast<int32_t>(list.size()))) return false;
  for (const std::u16string& text : list) {
    if (!PutWide(s, text)) return false;
  }
  return true;
}

inline bool GetWideList(IKVStream* s, std::vector<std::u16string>& list) {
  int32_t n = 0;
  // Every text takes at least its 4-byte count.
  if (!GetCount(s, n, sizeof(int32_t))) return false;
  std::vector<std::u16string> read;
  for (int32_t i = 0; i < n; ++i) {
    std::u16string text;
    if (!GetWide(s, text)) return false;
    read.push_back(std::move(text));
  }
  list = std::move(read);
  return true;
}

// A zero-terminated UTF-16 argument as a string; null gives an empty one.
inline std::u16string WideArg(const char16_t* text) {
  return text != nullptr ? std::u16string(text) : std::u16string();
}

}  // namespace KV::tb
