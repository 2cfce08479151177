#pragma once
// A headless window with a white surface of its own size, for drawing with
// OpenGL (the buffer swap copies the frame into the surface) and reading
// the picture back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace kvtest {

class GLTestWindow {
 public:
  GLTestWindow(int width, int height)
      : width_(width),
        height_(height),
        hwnd_(kvp::CreateWindowEx(0, "STATIC", "", WS_VISIBLE, 0, 0, width, height, nullptr, 0)) {
    kvp::SetWindowSurfaceSize(hwnd_, width, height);
  }
  ~GLTestWindow() {
    kvp::DestroyWindowSurface(hwnd_);
    kvp::DestroyWindow(hwnd_);
  }
  GLTestWindow(const GLTestWindow&) = delete;
  GLTestWindow& operator=(const GLTestWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  long Handle() const { return static_cast<long>(reinterpret_cast<intptr_t>(hwnd_)); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The surface pixel (x, y) from the top left as 0x00RRGGBB.
  uint32_t Pixel(int x, int y) const {
    kvp::KVBitmapPixels p;
    if (!kvp::GetBitmapPixels(kvp::GetWindowSurface(hwnd_), &p) || x < 0 || y < 0 ||
        x >= p.width || y >= p.height)
      return 0xDEADBEEF;
    uint32_t v = 0;
    std::memcpy(&v, p.bits + y * p.stride + 4 * x, 4);
    return v & 0xFFFFFF;
  }

  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(Pixel(x, y));
    return out;
  }

 private:
  int width_;
  int height_;
  HWND hwnd_;
};

inline int RedOf(uint32_t p) { return static_cast<int>((p >> 16) & 255); }
inline int GreenOf(uint32_t p) { return static_cast<int>((p >> 8) & 255); }
inline int BlueOf(uint32_t p) { return static_cast<int>(p & 255); }

}  // namespace kvtest
