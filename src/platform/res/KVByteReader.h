#pragma once
// Bounds-checked little-endian reading of a byte range. Every read past the
// end fails and sets a sticky error; nothing is read from outside the range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/res/KVResName.h"

namespace kvp::res {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Offset() const { return offset_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return offset_ <= size_ ? size_ - offset_ : 0; }
  bool Ok() const { return ok_; }

  bool Seek(size_t offset) {
    if (offset > size_) return Fail();
    offset_ = offset;
    return ok_;
  }
  bool Skip(size_t n) { return n <= Remaining() ? Seek(offset_ + n) : Fail(); }
  // Moves to the next multiple of n (2 or 4) from the start of the range.
  bool Align(size_t n) {
    const size_t rest = offset_ % n;
    return rest == 0 || Skip(n - rest);
  }

  bool U8(uint8_t& v) { return Raw(&v, 1); }
  bool U16(uint16_t& v) {
    uint8_t b[2];
    if (!Raw(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool I16(int16_t& v) {
    uint16_t u = 0;
    if (!U16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!Raw(b, 4)) return false;
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
  bool U64(uint64_t& v) {
    uint32_t lo = 0, hi = 0;
    if (!U32(lo) || !U32(hi)) return false;
    v = static_cast<uint64_t>(lo) | (static_cast<uint64_t>(hi) << 32);
    return true;
  }
  // A zero-terminated UTF-16 text.
  bool Text(std::u16string& out) {
    out.clear();
    for (;;) {
      uint16_t u = 0;
      if (!U16(u)) return false;
      if (u == 0) return true;
      out.push_back(static_cast<char16_t>(u));
    }
  }
  // 0x0000: empty text; 0xFFFF: an ordinal follows; else a zero-terminated text.
  bool TextOrOrdinal(ResName& out) {
    uint16_t first = 0;
    if (!U16(first)) return false;
    if (first == 0xFFFF) {
      uint16_t id = 0;
      if (!U16(id)) return false;
      out = ResName::Id(id);
      return true;
    }
    std::u16string text;
    if (first != 0) {
      text.push_back(static_cast<char16_t>(first));
      std::u16string rest;
      if (!Text(rest)) return false;
      text += rest;
    }
    out = ResName::Text(std::move(text));
    return true;
  }
  bool Raw(void* out, size_t n) {
    if (!ok_ || n > Remaining()) return Fail();
    auto* o = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < n; ++i) o[i] = data_[offset_ + i];
    offset_ += n;
    return true;
  }
  const uint8_t* Here() const { return data_ + offset_; }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
  bool ok_ = true;
};

}  // namespace kvp::res
