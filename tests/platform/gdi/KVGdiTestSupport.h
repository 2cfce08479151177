/*
 * Gives tests a bitmap to draw on and several ways to look at the result. The constructor creates
 * the context, selects a bitmap into it and clears it, and the destructor undoes this in reverse.
 * Tests draw through Dc() and then read single colours, raw pixels, a count or a text picture.
 */
#pragma once
// A memory device context over a bitmap of its own, for the GDI tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"

namespace kvtest {

class GdiCanvas {
 public:
  GdiCanvas(int32_t width, int32_t height, COLORREF background = 0xFFFFFF)
      : width_(width), height_(height) {
    dc_ = kvp::CreateCompatibleDC(nullptr);
    bitmap_ = kvp::CreateCompatibleBitmap(dc_, width, height);
    // The previous bitmap is kept so that the destructor can put it back; a bitmap should not be
    // selected when it is deleted.
    old_ = kvp::SelectObject(dc_, bitmap_);
    Clear(background);
  }
  ~GdiCanvas() {
    kvp::SelectObject(dc_, old_);
    kvp::DeleteObject(bitmap_);
    kvp::DeleteDC(dc_);
  }
  // A copy would release the same handles a second time.
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  void Clear(COLORREF colour) {
    HBRUSH brush = kvp::CreateSolidBrush(colour);
    RECT all;
    all.right = width_;
    all.bottom = height_;
    kvp::FillRect(dc_, &all, brush);
    kvp::DeleteObject(brush);
  }
  COLORREF At(int32_t x, int32_t y) const { return kvp::GetPixel(dc_, x, y); }
  // All pixels, row by row.
  std::vector<uint32_t> Pixels() const {
    kvp::KVBitmapPixels p;
    kvp::GetBitmapPixels(bitmap_, &p);
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < p.height; ++y) {
      // Rows start stride bytes apart, so the step is in bytes and any padding after the width is
      // left out. The words are the bitmap's own format, not COLORREF values as from At().
      const auto* row = reinterpret_cast<const uint32_t*>(p.bits + y * p.stride);
      out.insert(out.end(), row, row + p.width);
    }
    return out;
  }
  // Pixels that differ from colour.
  int64_t CountNot(COLORREF colour) const {
    int64_t n = 0;
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) n += At(x, y) != colour;
    return n;
  }
  // The rows as text: '.' for background, '#' for anything else.
  std::string Picture(COLORREF background, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    // x1 and y1 are exclusive, so a picture from 0 to 3 has three characters a row plus a line
    // break.
    std::string out;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) out += At(x, y) == background ? '.' : '#';
      out += '\n';
    }
    return out;
  }

 private:
  int32_t width_;
  int32_t height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace kvtest
