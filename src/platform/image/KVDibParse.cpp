/*
 * Turns a bitmap held in memory as header, optional masks, colour table and pixels into a
 * KVImageBuffer. ParsePackedBitmap reads the header, checks the format and size, loads the palette
 * and then either decodes run-length data or converts row by row. Depths up to 8 bits keep their
 * indices and palette, while 16 and 32 bits become 24-bit colour. For icons the transparent parts
 * are turned white, by alpha at 32 bits and by the mask that follows the pixels at other depths.
 * The output is assigned only on success, so a rejected bitmap leaves it untouched.
 */
#include "platform/image/KVDibParse.h"

#include <cstring>

#include "platform/image/KVByteInput.h"

namespace kvp {

namespace {

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

struct Header {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;  // negative: top-down
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;
  int32_t xPels = 0;
  int32_t yPels = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  bool hasMasks = false;
};

bool ReadHeader(KVByteInput& in, Header& h) {
  if (!in.U32(h.size)) return false;
  // The 12-byte header has unsigned 16-bit sizes and no compression field, so such a bitmap is
  // always bottom-up and uncompressed.
  if (h.size == 12) {
    uint16_t w = 0, hh = 0, planes = 0;
    if (!in.U16(w) || !in.U16(hh) || !in.U16(planes) || !in.U16(h.bitCount)) return false;
    h.width = w;
    h.height = hh;
    return true;
  }
  if (h.size != 40 && h.size != 52 && h.size != 56 && h.size != 108 && h.size != 124)
    return false;
  int32_t w = 0, hh = 0;
  uint16_t planes = 0;
  uint32_t imageSize = 0, important = 0;
  if (!in.I32(w) || !in.I32(hh) || !in.U16(planes) || !in.U16(h.bitCount) ||
      !in.U32(h.compression) || !in.U32(imageSize) || !in.I32(h.xPels) || !in.I32(h.yPels) ||
      !in.U32(h.coloursUsed) || !in.U32(important))
    return false;
  h.width = w;
  h.height = hh;
  // Headers of 52 bytes and more carry the masks inside, the fourth from 56 bytes on. hasMasks
  // keeps the caller from reading them a second time after the header.
  if (h.size >= 52) {
    for (int i = 0; i < (h.size >= 56 ? 4 : 3); ++i)
      if (!in.U32(h.masks[i])) return false;
    h.hasMasks = true;
  }
  // Relies on the reader having started at the header's first byte. A 108-byte header has 56 bytes
  // read by now and skips 52.
  return in.Skip(h.size - in.Position());
}

struct Field {
  uint32_t shift = 0;
  uint32_t bits = 0;
};

// Finds the lowest run of set bits: 0x03E0 gives shift 5 and 5 bits. A zero mask must return
// early, as the search for its first set bit would not end.
Field FieldOf(uint32_t mask) {
  Field f;
  if (mask == 0) return f;
  while (!((mask >> f.shift) & 1)) ++f.shift;
  while (f.shift + f.bits < 32 && ((mask >> (f.shift + f.bits)) & 1)) ++f.bits;
  return f;
}

// Narrow fields are stretched to 0..255 with rounding: 16 in 5 bits gives (16 * 255 + 15) / 31 =
// 132, and 31 gives 255. Wider fields lose their low bits, and an empty field gives 0.
uint8_t Scale(uint32_t value, const Field& f) {
  if (f.bits == 0) return 0;
  const uint32_t v = (value >> f.shift) & ((f.bits >= 32) ? 0xFFFFFFFFu : ((1u << f.bits) - 1));
  if (f.bits >= 8) return static_cast<uint8_t>(v >> (f.bits - 8));
  const uint32_t max = (1u << f.bits) - 1;
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

// Run-length encoded rows into an 8-bit or 4-bit buffer; a damaged run
// ends the picture where it stands.
void DecodeRle(const uint8_t* p, size_t n, bool four, KVImageBuffer& out) {
  int64_t x = 0, y = 0;  // y counts memory rows, bottom row first
  size_t i = 0;
  auto put = [&](uint8_t index) {
    // Pixels past the right edge are dropped but still counted, so an overlong run does not spill
    // into the next row.
    if (x < out.width && y < out.height)
      out.SetIndex(out.rows.data() + y * out.RowBytes(), static_cast<int32_t>(x), index);
    ++x;
  };
  while (i + 1 < n && y < out.height) {
    const uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      // In 4-bit data the two halves of the byte alternate, high half first: count 5 with value
      // 0xAB writes A, B, A, B, A.
      for (int k = 0; k < count; ++k)
        put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (i + 1 >= n) return;
      x += p[i];
      y += p[i + 1];
      i += 2;
    } else {  // absolute run of value pixels, padded to 16 bits
      // Three 4-bit pixels take 2 bytes and no padding; three 8-bit pixels take 3 bytes and one of
      // padding.
      const size_t bytes = four ? (value + 1) / 2 : value;
      if (i + bytes > n) return;
      for (int k = 0; k < value; ++k)
        put(four ? ((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
      i += bytes + (bytes & 1);
    }
  }
}

void ConvertTo24(KVImageBuffer& image) {
  if (image.bitCount == 24) return;
  KVImageBuffer rgb;
  rgb.Allocate(image.width, image.height, 24);
  rgb.xPelsPerMeter = image.xPelsPerMeter;
  rgb.yPelsPerMeter = image.yPelsPerMeter;
  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* in = image.Row(y);
    uint8_t* out = rgb.Row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      const RGBQUAD c = image.Colour(in, x);
      out[3 * x] = c.rgbBlue;
      out[3 * x + 1] = c.rgbGreen;
      out[3 * x + 2] = c.rgbRed;
    }
  }
  image = std::move(rgb);
}

}  // namespace

bool ParsePackedBitmap(const uint8_t* data, size_t size, const KVDibParseOptions& options,
                       KVImageBuffer& out) {
  KVByteInput in(data, size);
  Header h;
  if (!ReadHeader(in, h)) return false;
  const bool topDown = h.height < 0;
  // The height is held in 64 bits, so negating the lowest 32-bit value does not overflow.
  int64_t height = topDown ? -h.height : h.height;
  // An icon's header counts the colour rows and the mask rows together, so 64 stands for a picture
  // 32 high.
  if (options.icon) height /= 2;
  const uint16_t bpp = h.bitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (h.compression > kBitFields || (h.compression == kRle8 && bpp != 8) ||
      (h.compression == kRle4 && bpp != 4) ||
      (h.compression == kBitFields && bpp != 16 && bpp != 32) || (rle && topDown))
    return false;
  if (!ImageSizeAllowed(h.width, height)) return false;

  // Bit fields of a 40-byte header follow it, before the colour table.
  if (h.compression == kBitFields && !h.hasMasks) {
    for (int i = 0; i < 3; ++i)
      if (!in.U32(h.masks[i])) return false;
  }
  const bool core = h.size == 12;
  const uint64_t maxColours = bpp <= 8 ? (uint64_t{1} << bpp) : 0;
  // A count of 0 means a full table, 256 entries at 8 bits. Above 8 bits a table may still be
  // present, and it is read past so that the pixel position comes out right.
  uint64_t colours = h.coloursUsed != 0 ? h.coloursUsed : maxColours;
  if (bpp <= 8 && colours > maxColours) return false;
  const size_t entry = core ? 3 : 4;
  // Dividing the remaining bytes avoids a product that could overflow, and lets the loop below use
  // Take without a null check.
  if (colours > in.Remaining() / entry) return false;

  KVImageBuffer image;
  if (!image.Allocate(static_cast<int32_t>(h.width), static_cast<int32_t>(height),
                      bpp <= 8 ? bpp : 24))
    return false;
  image.xPelsPerMeter = h.xPels;
  image.yPelsPerMeter = h.yPels;
  for (uint64_t i = 0; i < colours; ++i) {
    const uint8_t* e = in.Take(entry);
    if (i < image.palette.size()) image.palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
  }

  size_t at = in.Position();
  // A nonzero offset counts from the start of data and replaces the position after the colour
  // table.
  if (options.pixelOffset != 0) {
    if (options.pixelOffset > size) return false;
    at = options.pixelOffset;
  }
  const uint8_t* pixels = data + at;
  const size_t available = size - at;

  if (rle) {
    DecodeRle(pixels, available, h.compression == kRle4, image);
    out = std::move(image);
    return true;
  }

  // Source rows are padded to 4 bytes: 5 pixels of 24 bits need 15 bytes and take 16.
  const int64_t srcRow = KV_DibRowBytes(h.width, bpp);
  const int64_t needed = srcRow * height;
  if (static_cast<uint64_t>(needed) > available) return false;

  Field fields[4];
  if (bpp == 16 || bpp == 32) {
    if (h.compression == kBitFields) {
      for (int i = 0; i < 3; ++i) fields[i] = FieldOf(h.masks[i]);
    } else if (bpp == 16) {
      fields[0] = FieldOf(0x7C00);
      fields[1] = FieldOf(0x03E0);
      fields[2] = FieldOf(0x001F);
    } else {
      fields[0] = FieldOf(0x00FF0000);
      fields[1] = FieldOf(0x0000FF00);
      fields[2] = FieldOf(0x000000FF);
    }
  }
  for (int64_t r = 0; r < height; ++r) {
    const uint8_t* src = pixels + r * srcRow;
    // Bottom-up data is flipped here: with a height of 3, source row 0 goes to row 2.
    const int32_t y = static_cast<int32_t>(topDown ? r : height - 1 - r);
    uint8_t* dst = image.Row(y);
    if (bpp <= 8 || bpp == 24) {
      std::memcpy(dst, src, static_cast<size_t>(image.RowBytes()));
      continue;
    }
    for (int64_t x = 0; x < h.width; ++x) {
      uint32_t v = 0;
      if (bpp == 16) {
        v = static_cast<uint32_t>(src[2 * x] | (src[2 * x + 1] << 8));
      } else {
        // Copied rather than read through a pointer, since the pixels may start at an unaligned
        // address.
        std::memcpy(&v, src + 4 * x, 4);
      }
      uint8_t* p = dst + 3 * x;
      // The fields are ordered red, green, blue, but the stored bytes blue, green, red.
      p[0] = Scale(v, fields[2]);
      p[1] = Scale(v, fields[1]);
      p[2] = Scale(v, fields[0]);
      if (options.icon && bpp == 32) {
        const uint32_t a = v >> 24;
        // Blends the colour over white: 100 with alpha 128 gives (12800 + 32385 + 127) / 255 =
        // 177, and alpha 0 gives 255.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
      }
    }
  }

  if (options.icon) {
    const bool alpha32 = bpp == 32;
    const int64_t maskRow = KV_DibRowBytes(h.width, 1);
    const uint8_t* mask = pixels + needed;
    // A missing or short mask is no error; the picture is then kept without it.
    const bool hasMask = static_cast<uint64_t>(needed + maskRow * height) <= available;
    // Done before masking, because the mask writes white as three bytes and a palette need not
    // contain white.
    ConvertTo24(image);
    if (hasMask && !alpha32) {
      for (int64_t r = 0; r < height; ++r) {
        uint8_t* dst = image.Row(static_cast<int32_t>(topDown ? r : height - 1 - r));
        for (int64_t x = 0; x < h.width; ++x) {
          // A set mask bit marks a transparent pixel, leftmost pixel in the highest bit: x 10 is
          // bit 5 of byte 1.
          if ((mask[r * maskRow + (x >> 3)] >> (7 - (x & 7))) & 1) std::memset(dst + 3 * x, 255, 3);
        }
      }
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
