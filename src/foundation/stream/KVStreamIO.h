#pragma once
// Record helpers over IKVStream: raw little-endian values in field order,
// counts checked against the bytes that remain before anything is allocated.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/stream/IKVStream.h"

namespace KV {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are little-endian");

template <class T>
bool Put(IKVStream* s, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>, "raw record value");
  return s->Write(&value, static_cast<long>(sizeof(T)));
}

template <class T>
bool Get(IKVStream* s, T& value) {
  static_assert(std::is_trivially_copyable_v<T>, "raw record value");
  return s->Read(&value, static_cast<long>(sizeof(T)));
}

inline bool PutBool(IKVStream* s, bool value) { return Put<uint8_t>(s, value ? 1 : 0); }
inline bool GetBool(IKVStream* s, bool& value) {
  uint8_t b = 0;
  if (!Get(s, b)) return false;
  value = b != 0;
  return true;
}

// True when n items of itemSize bytes can still be read (n >= 0). A stream
// whose size is unknown accepts any non-negative count up to maxCount.
inline bool CheckCount(IKVStream* s, long long n, size_t itemSize,
                       long long maxCount = std::numeric_limits<int32_t>::max()) {
  if (n < 0 || n > maxCount) return false;
  const long long remaining = s->GetRemaining();
  if (remaining < 0) return true;
  return itemSize == 0 || static_cast<unsigned long long>(n) <=
                              static_cast<unsigned long long>(remaining) / itemSize;
}

// Reads a signed 32-bit count of items of at least itemSize bytes each.
inline bool GetCount(IKVStream* s, int32_t& n, size_t itemSize) {
  if (!Get(s, n)) return false;
  return CheckCount(s, n, itemSize);
}

// Narrow text: a signed 32-bit byte count, then the bytes without terminator.
inline bool PutText(IKVStream* s, const std::string& text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(text.size());
  return Put(s, n) && s->Write(text.data(), n);
}

// Reads n raw items in blocks, so a stream of unknown size never makes the
// reader allocate more than the bytes that actually arrive.
template <class T>
bool GetBlocks(IKVStream* s, std::vector<T>& out, size_t n) {
  constexpr size_t kBlockItems = (size_t{1} << 16) / sizeof(T) + 1;
  std::vector<T> items;
  size_t done = 0;
  while (done < n) {
    const size_t chunk = std::min(kBlockItems, n - done);
    items.resize(done + chunk);
    if (!s->Read(items.data() + done, static_cast<long>(chunk * sizeof(T)))) return false;
    done += chunk;
  }
  out = std::move(items);
  return true;
}

inline bool GetText(IKVStream* s, std::string& text) {
  int32_t n = 0;
  if (!GetCount(s, n, 1)) return false;
  std::vector<char> bytes;
  if (!GetBlocks(s, bytes, static_cast<size_t>(n))) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

template <class T>
bool PutArray(IKVStream* s, const T* items, size_t n) {
  static_assert(std::is_trivially_copyable_v<T>, "raw record value");
  return n == 0 || s->Write(items, static_cast<long>(n * sizeof(T)));
}

// Reads n raw items into out, after checking that they are there: in one
// read when the stream's size is known, else in bounded blocks.
template <class T>
bool GetArray(IKVStream* s, std::vector<T>& out, int32_t n) {
  static_assert(std::is_trivially_copyable_v<T>, "raw record value");
  if (!CheckCount(s, n, sizeof(T))) return false;
  if (s->GetRemaining() < 0) return GetBlocks(s, out, static_cast<size_t>(n));
  std::vector<T> items(static_cast<size_t>(n));
  if (n > 0 && !s->Read(items.data(), static_cast<long>(items.size() * sizeof(T)))) return false;
  out = std::move(items);
  return true;
}

// A list record: a signed 32-bit count, then each item as putItem(s, item)
// writes it. False when a write fails or the list is too long for the count.
template <class Container, class PutItem>
bool PutList(IKVStream* s, const Container& items, PutItem putItem) {
  if (items.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!Put(s, static_cast<int32_t>(items.size()))) return false;
  for (const auto& item : items) {
    if (!putItem(s, item)) return false;
  }
  return true;
}

// Reads a list record into out, each item with getItem(s, item). A count of
// zero or less is an empty list; a count of more items (of at least
// minItemBytes each) than the bytes that remain fails before anything is
// read; out changes only when the whole list reads.
template <class T, class GetItem>
bool GetList(IKVStream* s, std::vector<T>& out, size_t minItemBytes, GetItem getItem) {
  int32_t n = 0;
  if (!Get(s, n)) return false;
  std::vector<T> items;
  if (n > 0) {
    if (!CheckCount(s, n, minItemBytes)) return false;
    // No reserve from the count: a stream of unknown size may claim any count.
    for (int32_t i = 0; i < n; ++i) {
      T item;
      if (!getItem(s, item)) return false;
      items.push_back(std::move(item));
    }
  }
  out = std::move(items);
  return true;
}

}  // namespace KV
