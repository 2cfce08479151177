#pragma once
// The imaging kit: one raster picture that is loaded from an image file by
// format number, copied to and from packed bitmaps, and adjusted.
//
// Pictures are kept at 1, 4 or 8 bits with a colour table, or 24 bits.
// Adjustments (all written for this layer):
// - Light(brightness, contrast): every channel c (of the colour table for
//   indexed pictures) becomes (c - 128) x (100 + contrast) / 100 + 128 +
//   brightness, clamped to 0..255; contrast -100..100 and brightness
//   -255..255 are the useful ranges.
// - Resample(width, height, 1): nearest pixel, same depth. Other modes are
//   refused.
// - GrayScale(): 8 bits, grey colour table; grey = (77 R + 150 G + 29 B +
//   128) / 256.
// - Dither(method): grey, then 1 bit (entry 0 black, 1 white). A pixel is
//   white when its value (with its diffused error) is above 128; errors are
//   kept as integer sums of weight x error and divided once per pixel.
//   Methods: 0 Floyd-Steinberg, 1 ordered 4x4 (clustered dot), 2 Burkes,
//   3 Stucki, 4 Jarvis-Judice-Ninke, 5 Sierra, 6 Stevenson-Arce, 7 Bayer
//   (ordered 8x8, dispersed dot); any other number is Floyd-Steinberg.
// - Threshold(level): grey, then 1 bit, white where the grey is above level.
// - Negative(): every channel c becomes 255 - c (the colour table of an
//   indexed picture).
#include <cstddef>
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/image/KVImageBuffer.h"
#include "platform/mem/KVGlobalMemory.h"

namespace kvp {

// Format numbers of Load.
enum KVImageFormat : int32_t {
  KV_IMAGE_BMP = 1,
  KV_IMAGE_GIF = 2,
  KV_IMAGE_JPG = 3,
  KV_IMAGE_PNG = 4,
  KV_IMAGE_ICO = 5,
  KV_IMAGE_TIF = 6,
  KV_IMAGE_TGA = 7,
  KV_IMAGE_PCX = 8,
  KV_IMAGE_WBMP = 9,
  KV_IMAGE_WMF = 10,  // Windows metafiles: no renderer, always refused
  KV_IMAGE_JP2 = 11,
  KV_IMAGE_JPC = 12,
  KV_IMAGE_PGX = 13,
  KV_IMAGE_PNM = 14,
  KV_IMAGE_RAS = 15,
  KV_IMAGE_MNG = 16,  // MNG and JNG
};

enum KVDitherMethod : int32_t {
  KV_DITHER_FLOYD_STEINBERG = 0,
  KV_DITHER_ORDERED_4X4 = 1,
  KV_DITHER_BURKES = 2,
  KV_DITHER_STUCKI = 3,
  KV_DITHER_JARVIS = 4,
  KV_DITHER_SIERRA = 5,
  KV_DITHER_STEVENSON_ARCE = 6,
  KV_DITHER_BAYER = 7,
};

// Image files are read whole; larger files are refused.
constexpr size_t kMaxImageFileBytes = size_t{1} << 30;

class KV_API CKVImage {
 public:
  // Decodes a file; false (and no picture) when it cannot be read.
  bool Load(const char* path, int32_t format);
  bool Decode(const uint8_t* data, size_t size, int32_t format);
  bool IsValid() const { return image_.IsValid(); }
  void Destroy() { image_ = KVImageBuffer(); }

  // A new moveable block: 40-byte header, colour table, rows; null without
  // a picture or memory.
  HGLOBAL CopyToHandle() const;
  // Takes a copy of a packed bitmap (any form ParsePackedBitmap reads).
  bool CreateFromHANDLE(HGLOBAL block);
  bool CreateFromBytes(const uint8_t* dib, size_t size);

  bool Light(int32_t brightness, int32_t contrast);
  bool Resample(int32_t width, int32_t height, int32_t mode);
  bool GrayScale();
  bool Dither(int32_t method);
  bool Threshold(int32_t level);
  bool Negative();

  int32_t GetWidth() const { return image_.width; }
  int32_t GetHeight() const { return image_.height; }
  uint16_t GetBpp() const { return image_.bitCount; }
  const KVImageBuffer& Buffer() const { return image_; }
  KVImageBuffer& Buffer() { return image_; }

 private:
  KVImageBuffer image_;
};

// The grey level of a colour as GrayScale computes it.
constexpr uint8_t KVGreyOf(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint8_t>((77u * red + 150u * green + 29u * blue + 128u) >> 8);
}

}  // namespace kvp
