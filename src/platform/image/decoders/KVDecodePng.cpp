// PNG files through libpng: palette pictures without transparency stay
// indexed, grey ones of up to 8 bits become 8-bit grey, everything else
// 24-bit colour with alpha composited over white.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// png_error does not return, so Take runs only when all n bytes are there; libpng expects a read
// callback to deliver the full count.
void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  KVMemorySource* s = static_cast<KVMemorySource*>(png_get_io_ptr(png));
  if (n > s->size - s->at) png_error(png, "truncated");
  s->Take(out, n);
}

// libpng requires that its error function does not return. The jump lands at the setjmp in
// DecodePng.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  KVMemorySource source{data, size, 0};
  // Objects with destructors live outside the jump.
  KVImageBuffer image;
  std::vector<uint8_t> samples;
  std::vector<png_bytep> rows;
  // Errors raised inside libpng and the png_error calls below all come back here, so the library's
  // structures are released in one place.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  // Lifts libpng's own limits on width and height so that ImageSizeAllowed decides. It must be set
  // before png_read_info, which applies the limits to the header.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!ImageSizeAllowed(width, height)) png_error(png, "too large");
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Selects the row format for the rest of the method: 0 for palette indices, -1 for grey, 4 for
  // RGBA.
  int channels = 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE && !transparent) {
    // Spreads indices of 1, 2 or 4 bits to one byte each without changing their values, so they
    // still match the palette.
    png_set_packing(png);
    channels = 0;  // indexed
  } else if (colourType == PNG_COLOR_TYPE_GRAY && !transparent) {
    // Unlike packing, this also scales the values: a 1-bit 1 becomes 255, as the grey palette
    // needs.
    if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    channels = -1;  // grey
  } else {
    // Brings the remaining kinds to RGBA: palettes and transparency entries are expanded, grey is
    // tripled, and an opaque alpha is added where there is none. PutSamples is then given four
    // channels per pixel.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
    channels = 4;
  }
  if (depth == 16) png_set_strip_16(png);
  png_set_interlace_handling(png);
  // Must follow the transformations and come before png_get_rowbytes, which would otherwise give
  // the row size of the file's format.
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  samples.resize(rowBytes * height);
  rows.resize(height);
  // png_read_image needs all rows at once, because each pass of an interlaced picture returns to
  // them.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = samples.data() + y * rowBytes;
  png_read_image(png, rows.data());

  if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height),
                      channels == 4 ? 24 : 8))
    png_error(png, "no memory");
  if (channels == 0) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < count && i < 256; ++i)
      image.palette[i] = RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0};
  } else if (channels == -1) {
    image.SetGreyPalette();
  }
  png_uint_32 xRes = 0, yRes = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &xRes, &yRes, &unit) && unit == PNG_RESOLUTION_METER) {
    // The mask keeps the unsigned 32-bit resolution from turning negative in the signed field.
    image.xPelsPerMeter = static_cast<int32_t>(xRes & 0x7FFFFFFF);
    image.yPelsPerMeter = static_cast<int32_t>(yRes & 0x7FFFFFFF);
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    if (channels == 4) {
      PutSamples(image, static_cast<int32_t>(y), rows[y], 4);
    } else {
      // Indexed and grey rows hold one byte per pixel by now, so width is also the number of bytes
      // to copy.
      std::memcpy(image.Row(static_cast<int32_t>(y)), rows[y], width);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  out = std::move(image);
  return true;
}

}  // namespace kvp
