/*
 * Appends integers, texts and raw bytes in little-endian order to a vector that grows at its end,
 * in the layouts ByteReader takes apart. A value known only later is first written as a
 * placeholder and then filled in.
 */
#pragma once
// Little-endian writing into a growing byte vector.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/KVResName.h"

namespace kvp::res {

class ByteWriter {
 public:
  std::vector<uint8_t>& Bytes() { return bytes_; }
  size_t Size() const { return bytes_.size(); }

  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v & 0xFFFF));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v & 0xFFFFFFFFu));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void Text(const std::u16string& s) {
    for (char16_t c : s) U16(static_cast<uint16_t>(c));
    U16(0);
  }
  void TextOrOrdinal(const ResName& n) {
    if (n.isId) {
      U16(0xFFFF);
      U16(n.id);
    } else {
      Text(n.text);
    }
  }
  // Counted from the start of the vector, so 5 bytes grow to 8 for n = 4.
  void Align(size_t n) {
    while (bytes_.size() % n != 0) bytes_.push_back(0);
  }
  void Raw(const uint8_t* data, size_t n) { bytes_.insert(bytes_.end(), data, data + n); }
  // Overwrites bytes already written and never grows the vector, so at + 4 must not exceed Size().
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kvp::res
