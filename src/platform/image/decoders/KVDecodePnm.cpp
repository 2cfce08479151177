// Portable any-maps: P1 to P6, plain and raw, maximum values up to 65535.
#include <vector>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A decimal number after blanks and comments; false past the end or above max.
bool Number(KVByteInput& in, uint32_t& value, uint32_t max) {
  uint8_t c = 0;
  for (;;) {
    if (!in.U8(c)) return false;
    if (c == '#') {
      // A comment ends at the line break. If the data ends first, the next read in the outer loop
      // fails and Number returns false.
      while (in.U8(c) && c != '\n' && c != '\r') {
      }
      continue;
    }
    if (!IsSpace(c)) break;
  }
  if (c < '0' || c > '9') return false;
  uint64_t v = 0;
  while (c >= '0' && c <= '9') {
    v = v * 10 + (c - '0');
    // Tested at each digit, so v stays small however many digits follow.
    if (v > max) return false;
    if (in.Remaining() == 0) break;
    // Looks at the next byte without taking it, so the byte after the number stays unread. For
    // "255" and a newline, the newline is left for the raw check in DecodePnm.
    if (in.Here()[0] < '0' || in.Here()[0] > '9') break;
    in.U8(c);
  }
  value = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

bool DecodePnm(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6') return false;
  const int kind = data[1] - '0';
  KVByteInput in(data, size);
  in.Skip(2);
  // Bitmaps carry no maximum in their header and keep the 1 set here.
  uint32_t width = 0, height = 0, maxValue = 1;
  if (!Number(in, width, 1u << 30) || !Number(in, height, 1u << 30)) return false;
  const bool bitmap = kind == 1 || kind == 4;
  if (!bitmap && (!Number(in, maxValue, 65535) || maxValue == 0)) return false;
  if (!ImageSizeAllowed(width, height)) return false;
  const bool raw = kind >= 4;
  if (raw) {
    uint8_t c = 0;
    // Exactly one blank separates a raw header from the samples. Skipping more would lose samples
    // whose value happens to equal a blank.
    if (!in.U8(c) || !IsSpace(c)) return false;
  }
  const int channels = (kind == 3 || kind == 6) ? 3 : 1;
  const size_t sampleBytes = maxValue > 255 ? 2 : 1;
  if (raw) {
    // Raw bitmap rows are padded to whole bytes: a width of 10 takes 2 bytes per row. Testing the
    // total first lets the raw bitmap loop use its pointer unchecked.
    const uint64_t needed = bitmap ? uint64_t{(width + 7) / 8} * height
                                   : uint64_t{width} * height * channels * sampleBytes;
    if (needed > in.Remaining()) return false;
  } else if (uint64_t{width} * height * channels > in.Remaining()) {
    return false;  // every plain sample takes at least one byte
  }

  KVImageBuffer image;
  if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height),
                      bitmap ? 1 : (channels == 1 ? 8 : 24)))
    return false;
  if (bitmap) {
    image.palette[1] = RGBQUAD{255, 255, 255, 0};
  } else if (channels == 1) {
    image.SetGreyPalette();
  }
  // Reads one sample of the plain or raw form and returns false at the end of the data or on a
  // malformed plain value.
  auto sample = [&](uint32_t& v) -> bool {
    if (!raw) {
      // Plain bitmap digits need no blanks between them: "101" is three pixels, which Number would
      // read as a single value.
      if (kind == 1) {
        uint8_t c = 0;
        do {
          if (!in.U8(c)) return false;
        } while (IsSpace(c));
        if (c != '0' && c != '1') return false;
        v = c - '0';
        return true;
      }
      return Number(in, v, maxValue);
    }
    if (sampleBytes == 2) {
      uint16_t s = 0;
      if (!in.U16BE(s)) return false;
      // Raw samples above the maximum are held at it, so that scale stays within 255; plain ones
      // make Number fail instead.
      v = s > maxValue ? maxValue : s;
      return true;
    }
    uint8_t s = 0;
    if (!in.U8(s)) return false;
    v = s > maxValue ? maxValue : s;
    return true;
  };
  // Rounds to the nearest step: with a maximum of 1000, 500 gives (127500 + 500) / 1000 = 128.
  auto scale = [&](uint32_t v) { return static_cast<uint8_t>((uint64_t{v} * 255 + maxValue / 2) / maxValue); };
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = image.Row(static_cast<int32_t>(y));
    if (kind == 4) {
      const uint8_t* p = in.Take((width + 7) / 8);
      // The leftmost pixel is the top bit of each byte. A set bit means black, while palette entry
      // 1 is white, so the bit is inverted.
      for (uint32_t x = 0; x < width; ++x)
        image.SetIndex(row, static_cast<int32_t>(x), ((p[x >> 3] >> (7 - (x & 7))) & 1) ? 0 : 1);
      continue;
    }
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t v[3] = {0, 0, 0};
      for (int c = 0; c < channels; ++c)
        if (!sample(v[c])) return false;
      if (kind == 1) {
        image.SetIndex(row, static_cast<int32_t>(x), v[0] ? 0 : 1);  // 1 is black
      } else if (channels == 1) {
        row[x] = scale(v[0]);
      } else {
        // Samples come as red, green, blue and are stored in reverse, blue first.
        row[3 * x] = scale(v[2]);
        row[3 * x + 1] = scale(v[1]);
        row[3 * x + 2] = scale(v[0]);
      }
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
