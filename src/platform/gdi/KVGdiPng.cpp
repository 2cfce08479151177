#include "platform/gdi/KVGdiPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files/KVAtomicFile.h"
#include "platform/gdi/CKVGdiObjects.h"

namespace kvp {

namespace {

// Writes rows of RGB bytes; false on any libpng or file error.
bool WritePng(FILE* file, int32_t width, int32_t height, const std::vector<uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The RGB bytes of the bitmap, rows top-down; false for an empty bitmap.
bool RgbOf(const CKVGdiBitmap* bitmap, std::vector<uint8_t>* rgb, int32_t* width,
           int32_t* height) {
  if (!bitmap || bitmap->width < 1 || bitmap->height < 1) return false;
  *width = bitmap->width;
  *height = bitmap->height;
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  uint8_t* out = rgb->data();
  for (int32_t y = 0; y < *height; ++y) {
    const uint32_t* row = bitmap->Row(y);
    for (int32_t x = 0; x < *width; ++x) {
      *out++ = static_cast<uint8_t>(row[x] >> 16);
      *out++ = static_cast<uint8_t>(row[x] >> 8);
      *out++ = static_cast<uint8_t>(row[x]);
    }
  }
  return true;
}

bool SaveRgb(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
             const std::string& path) {
  // Written beside the target and put in its place only once it is on the
  // disk: a failed write never leaves a damaged file or removes the old one.
  AtomicFile file(path);
  if (!file.Open()) return false;
  const bool written = WritePng(file.Handle(), width, height, rgb);
  return written && file.Commit();
}

}  // namespace

bool SaveBitmapAsPng(HBITMAP handle, const std::string& path) {
  std::vector<uint8_t> rgb;
  int32_t width = 0;
  int32_t height = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(GdiLock());
    if (!RgbOf(FindBitmap(handle), &rgb, &width, &height)) return false;
  }
  return SaveRgb(rgb, width, height, path);
}

bool SaveBitmapAsPng(HDC hdc, const std::string& path) {
  std::vector<uint8_t> rgb;
  int32_t width = 0;
  int32_t height = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(GdiLock());
    const CKVGdiDc* dc = FindDc(hdc);
    // The bitmap the context holds, even when its handle is gone (a deleted
    // bitmap still selected, a window surface replaced since GetDC).
    if (!dc || !RgbOf(dc->state.bitmap.object.get(), &rgb, &width, &height)) return false;
  }
  return SaveRgb(rgb, width, height, path);
}

}  // namespace kvp
