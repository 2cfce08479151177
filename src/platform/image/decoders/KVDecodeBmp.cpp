// Windows bitmap files: the 14-byte file header, then a packed bitmap.
#include "platform/image/KVDibParse.h"
#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

bool DecodeBmp(const uint8_t* data, size_t size, KVImageBuffer& out) {
  KVByteInput in(data, size);
  uint16_t type = 0, reserved1 = 0, reserved2 = 0;
  uint32_t fileSize = 0, offset = 0;
  if (!in.U16(type) || !in.U32(fileSize) || !in.U16(reserved1) || !in.U16(reserved2) ||
      !in.U32(offset) || type != 0x4D42)
    return false;
  KVDibParseOptions options;
  options.pixelOffset = offset > 14 ? offset - 14 : 0;
  return ParsePackedBitmap(data + 14, size - 14, options, out);
}

}  // namespace kvp
