// JPEG files through libjpeg (the IJG 6b interface): grey pictures become
// 8-bit grey, colour pictures 24-bit; CMYK (Adobe's inverted form) is
// turned into colour.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// base must stay the first member: libjpeg hands back a pointer to it, and OnError casts that
// pointer to the whole structure to reach jump.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps to the setjmp in DecodeJpeg.
void OnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr, int) {}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  // image and line are declared before setjmp, so a jump stays within their scope and their
  // destructors still run on return.
  KVImageBuffer image;
  std::vector<uint8_t> line;
  // Set before jpeg_create_decompress, since that call can already raise an error. info starts
  // zeroed, so destroying it is valid even if nothing was created.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = static_cast<long>(kMaxImageBytes * 2);
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!ImageSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but has no conversion from CMYK to RGB, so those pictures are
  // requested as CMYK and converted row by row below.
  info.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_RGB);
  jpeg_start_decompress(&info);
  if (!image.Allocate(static_cast<int32_t>(info.output_width),
                      static_cast<int32_t>(info.output_height), grey ? 8 : 24)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (grey) image.SetGreyPalette();
  if (info.density_unit == 1) {
    // Dots per inch become dots per metre, rounded down: 72 gives 720000 / 254 = 2834. Unit 2 is
    // dots per centimetre.
    image.xPelsPerMeter = static_cast<int32_t>(info.X_density * 10000 / 254);
    image.yPelsPerMeter = static_cast<int32_t>(info.Y_density * 10000 / 254);
  } else if (info.density_unit == 2) {
    image.xPelsPerMeter = info.X_density * 100;
    image.yPelsPerMeter = info.Y_density * 100;
  }
  line.resize(size_t{info.output_width} * info.output_components);
  while (info.output_scanline < info.output_height) {
    // The row number is taken before the read, because jpeg_read_scanlines advances
    // output_scanline.
    const int32_t y = static_cast<int32_t>(info.output_scanline);
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
    if (grey) {
      std::copy(line.begin(), line.begin() + info.output_width, image.Row(y));
    } else if (!cmyk) {
      PutSamples(image, y, line.data(), 3);
    } else {
      uint8_t* o = image.Row(y);
      for (JDIMENSION x = 0; x < info.output_width; ++x) {
        const uint8_t* p = line.data() + 4 * x;  // inverted C, M, Y, K
        // In the inverted form 255 means no ink, so the product with K is the light left: 200 and
        // 128 give 25600 / 255 = 100. Red goes to byte 2, since rows are stored blue first.
        o[3 * x + 2] = static_cast<uint8_t>(p[0] * p[3] / 255);
        o[3 * x + 1] = static_cast<uint8_t>(p[1] * p[3] / 255);
        o[3 * x] = static_cast<uint8_t>(p[2] * p[3] / 255);
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out = std::move(image);
  return true;
}

}  // namespace kvp
