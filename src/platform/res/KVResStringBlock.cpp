/*
 * Converts between the bytes of a string-table block and sixteen UTF-16 strings.
 */
#include "platform/res/KVResStringBlock.h"

#include "platform/res/KVByteReader.h"
#include "platform/res/KVByteWriter.h"

namespace kvp::res {

bool ParseStringBlock(const uint8_t* data, size_t size, StringBlock& out) {
  ByteReader r(data, size);
  StringBlock block;
  for (std::u16string& entry : block) {
    if (r.Remaining() == 0) break;
    uint16_t length = 0;
    if (!r.U16(length)) return false;
    // Checked before the resize, so the unit reads below cannot run out and their result needs no
    // test.
    if (static_cast<size_t>(length) * 2 > r.Remaining()) return false;
    entry.resize(length);
    for (uint16_t i = 0; i < length; ++i) {
      uint16_t u = 0;
      r.U16(u);
      entry[i] = static_cast<char16_t>(u);
    }
  }
  // Assigned only here, so a failed parse leaves the caller's block as it was.
  out = std::move(block);
  return true;
}

std::vector<uint8_t> WriteStringBlock(const StringBlock& block) {
  ByteWriter w;
  for (const std::u16string& entry : block) {
    // The length field has 16 bits, so a string of 70000 units is cut to 65535.
    const size_t n = entry.size() > 0xFFFF ? 0xFFFF : entry.size();
    w.U16(static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) w.U16(static_cast<uint16_t>(entry[i]));
  }
  return std::move(w.Bytes());
}

}  // namespace kvp::res
