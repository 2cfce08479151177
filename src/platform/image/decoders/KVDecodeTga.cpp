// Targa files: colour-mapped, true-colour and grey pictures (types 1, 2, 3)
// and their run-length forms (9, 10, 11), 8, 15, 16, 24 and 32 bits.
#include <vector>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// Blue, green, red, alpha of one stored value of 15, 16, 24 or 32 bits.
RGBQUAD Unpack(const uint8_t* p, int bits) {
  // Five bits per channel, blue lowest. The top bit of a 16-bit value is ignored and the result is
  // opaque.
  if (bits == 15 || bits == 16) {
    const uint32_t v = static_cast<uint32_t>(p[0] | (p[1] << 8));
    // Stretches 0..31 to 0..255 with rounding: 31 gives 255, and 16 gives (4080 + 15) / 31 = 132.
    auto five = [](uint32_t c) { return static_cast<uint8_t>((c * 255 + 15) / 31); };
    return RGBQUAD{five(v & 31), five((v >> 5) & 31), five((v >> 10) & 31), 255};
  }
  return RGBQUAD{p[0], p[1], p[2], static_cast<uint8_t>(bits == 32 ? p[3] : 255)};
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, KVImageBuffer& out) {
  KVByteInput in(data, size);
  uint8_t idLength = 0, mapType = 0, type = 0, mapBits = 0, bits = 0, descriptor = 0;
  uint16_t mapFirst = 0, mapLength = 0, xOrigin = 0, yOrigin = 0, width = 0, height = 0;
  if (!in.U8(idLength) || !in.U8(mapType) || !in.U8(type) || !in.U16(mapFirst) ||
      !in.U16(mapLength) || !in.U8(mapBits) || !in.U16(xOrigin) || !in.U16(yOrigin) ||
      !in.U16(width) || !in.U16(height) || !in.U8(bits) || !in.U8(descriptor) ||
      !in.Skip(idLength))
    return false;
  // Types 9, 10 and 11 become kinds 1, 2 and 3. Types 4 to 8, and 12 upwards, leave a kind above 3
  // and are refused below.
  const bool rle = type >= 9;
  const int kind = rle ? type - 8 : type;
  if (kind < 1 || kind > 3 || mapType > 1 || !ImageSizeAllowed(width, height)) return false;
  if ((kind == 1 && (bits != 8 || mapType != 1)) || (kind == 3 && bits != 8) ||
      (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32))
    return false;

  std::vector<RGBQUAD> map;
  // A map can also come with a true-colour or grey picture. It is read then too, since the pixels
  // follow it, but its colours are not used.
  if (mapType == 1) {
    if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
    const size_t entry = (mapBits + 7) / 8;
    const uint8_t* p = in.Take(entry * mapLength);
    if (!p) return false;
    // Pixel values count from 0, not from mapFirst, so the table gets room for the entries that
    // the file leaves out. With mapFirst 16 and mapLength 4 it has 20 entries, and the first
    // stored one lands at 16.
    map.resize(static_cast<size_t>(mapFirst) + mapLength);
    for (size_t i = 0; i < mapLength; ++i) map[mapFirst + i] = Unpack(p + i * entry, mapBits);
  }

  const size_t pixelBytes = (bits + 7) / 8;
  const size_t count = size_t{width} * height;
  // A run packet of 1 + pixelBytes bytes gives at most 128 pixels.
  if (rle ? count / 128 > in.Remaining() : count * pixelBytes > in.Remaining()) return false;
  std::vector<uint8_t> pixels(count * pixelBytes);
  if (!rle) {
    const uint8_t* p = in.Take(pixels.size());
    if (!p) return false;
    pixels.assign(p, p + pixels.size());
  } else {
    size_t done = 0;
    while (done < count) {
      uint8_t head = 0;
      if (!in.U8(head)) return false;
      // The low seven bits hold the pixel count less one: 0x83 repeats the next pixel four times,
      // 0x03 is followed by four separate pixels. Cutting n to what is left keeps the writes
      // inside pixels when the last packet is too long.
      const size_t n = std::min<size_t>((head & 0x7F) + 1, count - done);
      if (head & 0x80) {
        const uint8_t* p = in.Take(pixelBytes);
        if (!p) return false;
        for (size_t k = 0; k < n; ++k)
          std::copy(p, p + pixelBytes, pixels.begin() + static_cast<long>((done + k) * pixelBytes));
      } else {
        const uint8_t* p = in.Take(n * pixelBytes);
        if (!p) return false;
        std::copy(p, p + n * pixelBytes, pixels.begin() + static_cast<long>(done * pixelBytes));
      }
      done += n;
    }
  }

  KVImageBuffer image;
  // A table of more than 256 entries, such as mapFirst 200 with mapLength 100, does not fit an
  // 8-bit palette. Such a picture is written as 24-bit colour, each pixel looked up in map.
  const bool indexed = kind == 1 && map.size() <= 256;
  if (!image.Allocate(width, height, kind == 3 || indexed ? 8 : 24)) return false;
  if (kind == 3) image.SetGreyPalette();
  if (indexed) std::copy(map.begin(), map.end(), image.palette.begin());
  const bool topFirst = (descriptor & 0x20) != 0;
  const bool rightToLeft = (descriptor & 0x10) != 0;
  // When the low four descriptor bits are 0, the fourth byte is not taken as alpha. A file that
  // leaves that byte 0 would otherwise come out all white.
  const bool alpha = bits == 32 && (descriptor & 0x0F) != 0;
  for (int32_t r = 0; r < height; ++r) {
    // Without the top-first bit, the first stored row is the bottom one: for a height of 10, r = 0
    // goes to row 9.
    uint8_t* row = image.Row(topFirst ? r : height - 1 - r);
    for (int32_t c = 0; c < width; ++c) {
      const int32_t x = rightToLeft ? width - 1 - c : c;
      const uint8_t* p = pixels.data() + (size_t{static_cast<size_t>(r)} * width + c) * pixelBytes;
      if (kind == 3 || indexed) {
        row[x] = p[0];
        continue;
      }
      RGBQUAD q = kind == 1 ? (p[0] < map.size() ? map[p[0]] : RGBQUAD{}) : Unpack(p, bits);
      if (kind == 1) q.rgbReserved = 255;
      const uint32_t a = alpha ? q.rgbReserved : 255;
      uint8_t* o = row + 3 * x;
      // Blends over white, with 127 added to round the division. Blue 0 at alpha 128 gives (255 *
      // 127 + 127) / 255 = 127; alpha 255 leaves the value as it was.
      o[0] = static_cast<uint8_t>((q.rgbBlue * a + 255 * (255 - a) + 127) / 255);
      o[1] = static_cast<uint8_t>((q.rgbGreen * a + 255 * (255 - a) + 127) / 255);
      o[2] = static_cast<uint8_t>((q.rgbRed * a + 255 * (255 - a) + 127) / 255);
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
