/*
 * Walks a cursor over a borrowed byte range, which must outlive the reader. The fixed-width reads
 * go through Take, which checks the length before moving, so a failed read changes neither the
 * position nor the output value.
 */
#pragma once
// Little- and big-endian reads from a byte range that never pass its end.
#include <cstddef>
#include <cstdint>

namespace kvp {

class KVByteInput {
 public:
  KVByteInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Position() const { return at_; }
  // Cannot wrap around, because each move of the cursor keeps at_ at or below size_.
  size_t Remaining() const { return size_ - at_; }
  const uint8_t* Here() const { return data_ + at_; }
  bool Seek(size_t at) {
    // Seeking to size_ itself is allowed and leaves nothing to read.
    if (at > size_) return false;
    at_ = at;
    return true;
  }
  bool Skip(size_t n) {
    if (n > Remaining()) return false;
    at_ += n;
    return true;
  }
  // The next n bytes, or null when fewer remain.
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) return nullptr;
    const uint8_t* p = data_ + at_;
    at_ += n;
    return p;
  }
  bool U8(uint8_t& v) {
    const uint8_t* p = Take(1);
    if (!p) return false;
    v = p[0];
    return true;
  }
  bool U16(uint16_t& v) {
    const uint8_t* p = Take(2);
    if (!p) return false;
    v = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return true;
  }
  bool U32(uint32_t& v) {
    const uint8_t* p = Take(4);
    if (!p) return false;
    // The bytes are widened first, as shifting a promoted int by 24 could reach its sign bit.
    v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool U16BE(uint16_t& v) {
    const uint8_t* p = Take(2);
    if (!p) return false;
    // Bytes 0x12, 0x34 give 0x1234 here and 0x3412 through U16.
    v = static_cast<uint16_t>((p[0] << 8) | p[1]);
    return true;
  }
  bool U32BE(uint32_t& v) {
    const uint8_t* p = Take(4);
    if (!p) return false;
    v = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
        (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace kvp
