/*
 * Implements the pixel store that decoders and adjustments write to. Allocate fixes size, depth,
 * colour table and zeroed rows together; after that, Index, SetIndex and Colour work on a row
 * pointer obtained from Row and do not check x against the width. PutSamples is the way in for
 * interleaved 8-bit samples.
 */
#include "platform/image/KVImageBuffer.h"

namespace kvp {

bool ImageSizeAllowed(int64_t width, int64_t height) {
  // Limiting each side first keeps the 64-bit product from overflowing. The area limit is then
  // 2^26 pixels, so 8192 x 8192 just passes.
  if (width < 1 || height < 1 || width > kMaxImageBytes || height > kMaxImageBytes) return false;
  return width * height <= kMaxImageBytes / 4;
}

bool KVImageBuffer::Allocate(int32_t newWidth, int32_t newHeight, uint16_t newBitCount) {
  // Both checks come before any field is written, so a refusal leaves the buffer intact.
  if (newBitCount != 1 && newBitCount != 4 && newBitCount != 8 && newBitCount != 24) return false;
  if (!ImageSizeAllowed(newWidth, newHeight)) return false;
  width = newWidth;
  height = newHeight;
  bitCount = newBitCount;
  palette.assign(newBitCount <= 8 ? size_t{1} << newBitCount : 0, RGBQUAD{});
  // RowBytes reads width and bitCount, so these must be set by now.
  rows.assign(static_cast<size_t>(RowBytes() * height), 0);
  return true;
}

uint8_t KVImageBuffer::Index(const uint8_t* row, int32_t x) const {
  switch (bitCount) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // Even pixels sit in the high half of the byte, odd ones in the low half.
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8: return row[x];
    default: return 0;
  }
}

void KVImageBuffer::SetIndex(uint8_t* row, int32_t x, uint8_t index) const {
  switch (bitCount) {
    case 1: {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = (index & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
      break;
    }
    case 4:
      row[x >> 1] = (x & 1) ? ((row[x >> 1] & 0xF0) | (index & 0x0F))
                            : ((row[x >> 1] & 0x0F) | (index << 4));
      break;
    case 8: row[x] = index; break;
    default: break;
  }
}

RGBQUAD KVImageBuffer::Colour(const uint8_t* row, int32_t x) const {
  if (bitCount == 24) return RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
  const uint8_t index = Index(row, x);
  // An index beyond a short colour table reads as black.
  return index < palette.size() ? palette[index] : RGBQUAD{};
}

void KVImageBuffer::SetGreyPalette() {
  // Leaves bitCount alone, so the buffer should already be at 8 bits.
  palette.resize(256);
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    palette[i] = RGBQUAD{v, v, v, 0};
  }
}

void PutSamples(KVImageBuffer& image, int32_t y, const uint8_t* samples, int channels) {
  // The depth is not checked: three bytes are written per pixel, so the buffer must be at 24 bits.
  uint8_t* out = image.Row(y);
  for (int32_t x = 0; x < image.width; ++x, samples += channels, out += 3) {
    uint32_t r = 0, g = 0, b = 0, a = 255;
    switch (channels) {
      case 1: r = g = b = samples[0]; break;
      case 2: r = g = b = samples[0]; a = samples[1]; break;
      case 3: r = samples[0]; g = samples[1]; b = samples[2]; break;
      default: r = samples[0]; g = samples[1]; b = samples[2]; a = samples[3]; break;
    }
    // Opaque pixels skip the blend. Black at alpha 128 gives (255 x 127 + 127) / 255 = 127.
    if (a != 255) {
      // Over white: c * a + 255 * (255 - a), rounded.
      r = (r * a + 255 * (255 - a) + 127) / 255;
      g = (g * a + 255 * (255 - a) + 127) / 255;
      b = (b * a + 255 * (255 - a) + 127) / 255;
    }
    out[0] = static_cast<uint8_t>(b);
    out[1] = static_cast<uint8_t>(g);
    out[2] = static_cast<uint8_t>(r);
  }
}

}  // namespace kvp
