// PCX files: run-length encoded planes of 1 bit (up to 4 planes, 16
// colours) or 8 bits (one plane with the 256-colour table at the end, or
// three or four planes of red, green, blue).
#include <vector>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

bool DecodePcx(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 128 || data[0] != 0x0A || data[2] != 1) return false;
  KVByteInput in(data, size);
  in.Skip(3);
  uint8_t bits = 0, planes = 0;
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0, bytesPerLine = 0;
  in.U8(bits);
  in.U16(xMin);
  in.U16(yMin);
  in.U16(xMax);
  in.U16(yMax);
  const uint8_t* ega = data + 16;
  in.Seek(65);
  in.U8(planes);
  in.U16(bytesPerLine);
  in.Seek(128);
  if (xMax < xMin || yMax < yMin) return false;
  const int32_t width = xMax - xMin + 1, height = yMax - yMin + 1;
  const bool planar1 = bits == 1 && planes >= 1 && planes <= 4;
  const bool indexed8 = bits == 8 && planes == 1;
  const bool rgb = bits == 8 && (planes == 3 || planes == 4);
  if (!(planar1 || indexed8 || rgb) || !ImageSizeAllowed(width, height)) return false;
  if (bytesPerLine < (int64_t{width} * bits + 7) / 8) return false;

  // A run of two bytes gives at most 63 bytes.
  if (size_t{planes} * bytesPerLine * height / 63 > in.Remaining() / 2 + 1) return false;
  KVImageBuffer image;
  if (!image.Allocate(width, height, planar1 ? (planes == 1 ? 1 : 4) : (indexed8 ? 8 : 24)))
    return false;
  if (planar1 && planes == 1) {
    image.palette[1] = RGBQUAD{255, 255, 255, 0};
  } else if (planar1) {
    for (int i = 0; i < 16; ++i) image.palette[i] = RGBQUAD{ega[3 * i + 2], ega[3 * i + 1], ega[3 * i], 0};
  }
  const size_t lineBytes = size_t{planes} * bytesPerLine;
  std::vector<uint8_t> line(lineBytes);
  for (int32_t y = 0; y < height; ++y) {
    size_t done = 0;
    while (done < lineBytes) {
      uint8_t b = 0;
      if (!in.U8(b)) return false;
      size_t n = 1;
      if ((b & 0xC0) == 0xC0) {
        n = b & 0x3F;
        if (!in.U8(b)) return false;
      }
      for (; n > 0 && done < lineBytes; --n) line[done++] = b;
    }
    uint8_t* row = image.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      if (planar1) {
        uint8_t index = 0;
        for (int p = 0; p < planes; ++p)
          index |= static_cast<uint8_t>(((line[p * bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1) << p);
        image.SetIndex(row, x, index);
      } else if (indexed8) {
        row[x] = line[x];
      } else {
        row[3 * x] = line[2 * bytesPerLine + x];
        row[3 * x + 1] = line[bytesPerLine + x];
        row[3 * x + 2] = line[x];
      }
    }
  }
  if (indexed8) {
    // The table: 0x0C and 768 bytes at the end of the file; grey without it.
    if (size >= 769 + 128 && data[size - 769] == 0x0C) {
      const uint8_t* p = data + size - 768;
      for (int i = 0; i < 256; ++i) image.palette[i] = RGBQUAD{p[3 * i + 2], p[3 * i + 1], p[3 * i], 0};
    } else {
      image.SetGreyPalette();
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
