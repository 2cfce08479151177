// Sun raster files: 1, 8, 24 and 32 bits, with or without a colour map,
// standard, run-length (type 2) and RGB (type 3) forms; rows padded to 16 bits.
#include <vector>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

// Plain and run-length pixel data both end up in one vector of total bytes, so the row loop at the
// end needs no knowledge of the packing.
bool DecodeRas(const uint8_t* data, size_t size, KVImageBuffer& out) {
  KVByteInput in(data, size);
  uint32_t magic = 0, width = 0, height = 0, depth = 0, length = 0, type = 0, mapType = 0,
           mapLength = 0;
  if (!in.U32BE(magic) || magic != 0x59A66A95 || !in.U32BE(width) || !in.U32BE(height) ||
      !in.U32BE(depth) || !in.U32BE(length) || !in.U32BE(type) || !in.U32BE(mapType) ||
      !in.U32BE(mapLength))
    return false;
  if ((depth != 1 && depth != 8 && depth != 24 && depth != 32) || type > 3 || mapType > 1 ||
      !ImageSizeAllowed(width, height))
    return false;
  std::vector<RGBQUAD> map;
  // With mapType 0 any map bytes are still skipped, because the pixels start only after them.
  if (mapType == 1 && mapLength > 0) {
    const uint32_t n = mapLength / 3;
    const uint8_t* p = in.Take(mapLength);
    if (!p || n > 256) return false;
    map.resize(n);
    // The map is stored as planes: n reds, then n greens, then n blues. With n = 256, entry 5
    // takes red from p[5], green from p[261] and blue from p[517].
    for (uint32_t i = 0; i < n; ++i) map[i] = RGBQUAD{p[2 * n + i], p[n + i], p[i], 0};
  } else if (!in.Skip(mapLength)) {
    return false;
  }
  // Ten pixels of 1 bit take 2 bytes; three pixels of 24 bits need 9 bytes and are padded to 10.
  const size_t rowBytes = ((size_t{width} * depth + 15) / 16) * 2;
  const size_t total = rowBytes * height;
  std::vector<uint8_t> pixels;
  if (type == 2) {
    // A run of three bytes gives at most 256 bytes.
    if (total / 256 > in.Remaining() / 3 + 1) return false;
    pixels.reserve(total);
    while (pixels.size() < total) {
      uint8_t b = 0;
      if (!in.U8(b)) return false;
      // 0x80 is the escape byte: 80 00 stands for one literal 0x80, and 80 02 FF for three bytes
      // of FF. The stream is unpacked as a whole, so a run may cross a row end; the last one is
      // cut at total.
      if (b != 0x80) {
        pixels.push_back(b);
        continue;
      }
      uint8_t n = 0;
      if (!in.U8(n)) return false;
      if (n == 0) {
        pixels.push_back(0x80);
        continue;
      }
      uint8_t v = 0;
      if (!in.U8(v)) return false;
      for (int k = 0; k <= n && pixels.size() < total; ++k) pixels.push_back(v);
    }
  } else {
    const uint8_t* p = in.Take(total);
    if (!p) return false;
    pixels.assign(p, p + total);
  }

  KVImageBuffer image;
  const bool indexed = depth <= 8;
  if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height),
                      indexed ? static_cast<uint16_t>(depth) : 24))
    return false;
  if (!map.empty() && indexed) {
    std::copy(map.begin(), map.end(), image.palette.begin());
  } else if (depth == 1) {
    image.palette[0] = RGBQUAD{255, 255, 255, 0};  // bit 1 is black
  } else if (depth == 8) {
    image.SetGreyPalette();
  }
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* src = pixels.data() + y * rowBytes;
    uint8_t* row = image.Row(static_cast<int32_t>(y));
    if (indexed) {
      // Copies the pixel bytes without the row padding: 9 of 10 for a width of 9 at 8 bits.
      std::copy(src, src + (size_t{width} * depth + 7) / 8, row);
      continue;
    }
    const size_t step = depth / 8;
    for (uint32_t x = 0; x < width; ++x) {
      // A 32-bit pixel starts with a byte that is not colour, so p is moved past it. Type 3 then
      // stores red first, the other types blue first.
      const uint8_t* p = src + x * step + (depth == 32 ? 1 : 0);
      uint8_t r = type == 3 ? p[0] : p[2], g = p[1], b = type == 3 ? p[2] : p[0];
      // With true colour the map is a table for each channel, not a list of colours; a sample past
      // its end becomes 0.
      if (!map.empty()) {
        r = r < map.size() ? map[r].rgbRed : 0;
        g = g < map.size() ? map[g].rgbGreen : 0;
        b = b < map.size() ? map[b].rgbBlue : 0;
      }
      row[3 * x] = b;
      row[3 * x + 1] = g;
      row[3 * x + 2] = r;
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
