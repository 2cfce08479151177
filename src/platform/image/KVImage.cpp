/*
 * Keeps one picture in image_ and loads, exports or adjusts it. Load reads a file and hands the
 * bytes to Decode, which picks a decoder by format number, while CreateFromHANDLE passes its
 * locked block to CreateFromBytes for parsing as a packed bitmap. Operations that change size or
 * depth fill a separate buffer and move it into image_ once it is complete; Light and Negative
 * work in place, on the colour table when there is one. Dither and Threshold both go through
 * GrayScale first.
 */
#include "platform/image/KVImage.h"

#include <cstring>
#include <vector>

#include "platform/files/KVFile.h"
#include "platform/image/KVDibParse.h"
#include "platform/image/KVDither.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

using Decoder = bool (*)(const uint8_t*, size_t, KVImageBuffer&);

Decoder DecoderOf(int32_t format) {
  switch (format) {
    case KV_IMAGE_BMP: return DecodeBmp;
    case KV_IMAGE_GIF: return DecodeGif;
    case KV_IMAGE_JPG: return DecodeJpeg;
    case KV_IMAGE_PNG: return DecodePng;
    case KV_IMAGE_ICO: return DecodeIco;
    case KV_IMAGE_TIF: return DecodeTiff;
    case KV_IMAGE_TGA: return DecodeTga;
    case KV_IMAGE_PCX: return DecodePcx;
    case KV_IMAGE_WBMP: return DecodeWbmp;
    case KV_IMAGE_JP2: return DecodeJp2;
    case KV_IMAGE_JPC: return DecodeJpc;
    case KV_IMAGE_PGX: return DecodePgx;
    case KV_IMAGE_PNM: return DecodePnm;
    case KV_IMAGE_RAS: return DecodeRas;
    case KV_IMAGE_MNG: return DecodeMng;
    default: return nullptr;  // KV_IMAGE_WMF among them
  }
}

uint8_t Clamp(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace

bool CKVImage::Load(const char* path, int32_t format) {
  Destroy();
  std::vector<uint8_t> bytes;
  // The format is looked up before the file is touched, so an unsupported number costs no reading.
  if (!path || !DecoderOf(format) || !ReadWholeFile(path, bytes, kMaxImageFileBytes)) return false;
  return Decode(bytes.data(), bytes.size(), format);
}

bool CKVImage::Decode(const uint8_t* data, size_t size, int32_t format) {
  // The old picture goes first, so a failed decode leaves none. The data must therefore not point
  // into this picture's own rows, which are released here.
  Destroy();
  const Decoder decode = DecoderOf(format);
  if (!decode || !data) return false;
  KVImageBuffer image;
  if (!decode(data, size, image) || !image.IsValid()) return false;
  image_ = std::move(image);
  return true;
}

HGLOBAL CKVImage::CopyToHandle() const {
  if (!IsValid()) return nullptr;
  const size_t paletteBytes = image_.palette.size() * sizeof(RGBQUAD);
  // The three parts lie back to back. At 8 bits with a full table the rows start at 40 + 256 x 4 =
  // 1064.
  const size_t total = sizeof(BITMAPINFOHEADER) + paletteBytes + image_.rows.size();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, total);
  KVGlobalLock lock(block);
  if (!lock) {
    GlobalFree(block);
    return nullptr;
  }
  BITMAPINFOHEADER header;
  header.biWidth = image_.width;
  // A positive height means bottom row first, the order image_.rows already has, so the rows are
  // copied in one piece without flipping.
  header.biHeight = image_.height;
  header.biBitCount = image_.bitCount;
  header.biSizeImage = static_cast<DWORD>(image_.rows.size());
  header.biXPelsPerMeter = image_.xPelsPerMeter;
  header.biYPelsPerMeter = image_.yPelsPerMeter;
  // A full colour table is declared as colours used 0.
  header.biClrUsed = image_.palette.size() == (size_t{1} << image_.bitCount) ? 0 : static_cast<DWORD>(image_.palette.size());
  uint8_t* p = lock.get();
  std::memcpy(p, &header, sizeof header);
  if (paletteBytes) std::memcpy(p + sizeof header, image_.palette.data(), paletteBytes);
  std::memcpy(p + sizeof header + paletteBytes, image_.rows.data(), image_.rows.size());
  // The caller owns the block and has to free it or pass it on.
  return block;
}

bool CKVImage::CreateFromHANDLE(HGLOBAL block) {
  KVGlobalLock lock(block);
  // The lock is held until the parse has copied what it needs, and its size bounds the reading.
  if (!lock) return false;
  return CreateFromBytes(lock.get(), lock.size());
}

bool CKVImage::CreateFromBytes(const uint8_t* dib, size_t size) {
  KVImageBuffer image;
  // Parsing goes to a local buffer, so unlike Load and Decode a failure keeps the present picture.
  if (!dib || !ParsePackedBitmap(dib, size, KVDibParseOptions{}, image)) return false;
  image_ = std::move(image);
  return true;
}

bool CKVImage::Light(int32_t brightness, int32_t contrast) {
  if (!IsValid()) return false;
  uint8_t table[256];
  // With contrast 50 and brightness 10, 200 becomes 72 x 150 / 100 + 128 + 10 = 246, while 228
  // would reach 288 and is clamped to 255. Level 128 is the pivot that contrast leaves alone.
  for (int32_t c = 0; c < 256; ++c) table[c] = Clamp((c - 128) * (100 + contrast) / 100 + 128 + brightness);
  if (image_.bitCount == 24) {
    // All channels share one table, so the bytes can be taken in a single run; row padding is
    // mapped too but holds no pixels.
    for (uint8_t& v : image_.rows) v = table[v];
  } else {
    for (RGBQUAD& e : image_.palette) {
      e.rgbBlue = table[e.rgbBlue];
      e.rgbGreen = table[e.rgbGreen];
      e.rgbRed = table[e.rgbRed];
    }
  }
  return true;
}

bool CKVImage::Resample(int32_t width, int32_t height, int32_t mode) {
  if (!IsValid() || mode != 1) return false;
  KVImageBuffer result;
  // Also refuses a width or height below 1, which keeps the divisions below from dividing by zero.
  if (!result.Allocate(width, height, image_.bitCount)) return false;
  result.palette = image_.palette;
  result.xPelsPerMeter = image_.xPelsPerMeter;
  result.yPelsPerMeter = image_.yPelsPerMeter;
  std::vector<int32_t> column(static_cast<size_t>(width));
  // Source columns are worked out once for all rows, rounding down: going from 5 columns to 3
  // picks 0, 1 and 3. The 64-bit product cannot overflow, and the result stays below the source
  // width.
  for (int32_t x = 0; x < width; ++x)
    column[x] = static_cast<int32_t>((int64_t{x} * image_.width) / width);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = image_.Row(static_cast<int32_t>((int64_t{y} * image_.height) / height));
    uint8_t* out = result.Row(y);
    if (image_.bitCount == 24) {
      for (int32_t x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 3 * column[x], 3);
    } else if (image_.bitCount == 8) {
      for (int32_t x = 0; x < width; ++x) out[x] = in[column[x]];
    } else {
      for (int32_t x = 0; x < width; ++x) result.SetIndex(out, x, image_.Index(in, column[x]));
    }
  }
  image_ = std::move(result);
  return true;
}

bool CKVImage::GrayScale() {
  if (!IsValid()) return false;
  KVImageBuffer result;
  if (!result.Allocate(image_.width, image_.height, 8)) return false;
  result.SetGreyPalette();
  result.xPelsPerMeter = image_.xPelsPerMeter;
  result.yPelsPerMeter = image_.yPelsPerMeter;
  // Each colour is converted once per table entry, not per pixel. An index beyond a short colour
  // table finds 0 and becomes black; the table must not hold more than 256 entries.
  uint8_t greyOfIndex[256] = {0};
  for (size_t i = 0; i < image_.palette.size(); ++i) {
    const RGBQUAD& e = image_.palette[i];
    greyOfIndex[i] = KVGreyOf(e.rgbRed, e.rgbGreen, e.rgbBlue);
  }
  for (int32_t y = 0; y < image_.height; ++y) {
    const uint8_t* in = image_.Row(y);
    uint8_t* out = result.Row(y);
    if (image_.bitCount == 24) {
      // Pixels are stored blue, green, red, hence the reversed arguments.
      for (int32_t x = 0; x < image_.width; ++x, in += 3) out[x] = KVGreyOf(in[2], in[1], in[0]);
    } else if (image_.bitCount == 8) {
      for (int32_t x = 0; x < image_.width; ++x) out[x] = greyOfIndex[in[x]];
    } else {
      for (int32_t x = 0; x < image_.width; ++x) out[x] = greyOfIndex[image_.Index(in, x)];
    }
  }
  image_ = std::move(result);
  return true;
}

bool CKVImage::Dither(int32_t method) {
  KVImageBuffer result;
  // GrayScale supplies the 8-bit picture DitherGrey insists on. It has already replaced image_, so
  // if the second step fails the picture stays grey.
  if (!GrayScale() || !DitherGrey(image_, method, result)) return false;
  image_ = std::move(result);
  return true;
}

bool CKVImage::Threshold(int32_t level) {
  KVImageBuffer result;
  // Grey levels are lost after this, so trying another level needs the picture loaded again.
  if (!GrayScale() || !ThresholdGrey(image_, level, result)) return false;
  image_ = std::move(result);
  return true;
}

bool CKVImage::Negative() {
  if (!IsValid()) return false;
  if (image_.bitCount == 24) {
    for (int32_t y = 0; y < image_.height; ++y) {
      uint8_t* row = image_.Row(y);
      // Stops at the last pixel, so row padding is unchanged. A second call restores the picture.
      for (int32_t i = 0; i < 3 * image_.width; ++i) row[i] = static_cast<uint8_t>(255 - row[i]);
    }
  } else {
    // The indices stay as they are: in a dithered picture bit 1 then means black, so readers must
    // go through the colour table.
    for (RGBQUAD& e : image_.palette) {
      e.rgbBlue = static_cast<uint8_t>(255 - e.rgbBlue);
      e.rgbGreen = static_cast<uint8_t>(255 - e.rgbGreen);
      e.rgbRed = static_cast<uint8_t>(255 - e.rgbRed);
    }
  }
  return true;
}

}  // namespace kvp
