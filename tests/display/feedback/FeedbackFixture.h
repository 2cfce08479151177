#pragma once
// Feedbacks on a recording display (calls as text, a map that is the pixel
// grid turned upright: map (x, y) is pixel (x, 200 - y)) and on a GDI display
// drawing into a headless window, whose pixels show what was left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/IKVDisplayTransform.h"
#include "display/KVCallLogDisplay.h"
#include "display/gdi/IKVWinDisplay.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace kvtest {

constexpr int kFeedbackSide = 200;

// The points of a polyline or Bezier chain as "x,y x,y ...".
template <class Curve>
std::string PointsOf(Curve* curve) {
  std::string out;
  for (long i = 0; i < curve->GetCount(); ++i) {
    const KVGePoint p = curve->GetAt(i);
    out += (i ? " " : "") + Num(p.x) + "," + Num(p.y);
  }
  return out;
}

inline void UprightPixelMap(IKVDisplayTransform* transform) {
  transform->SetFrame(0, kFeedbackSide, 0, kFeedbackSide);
  transform->SetVisibleBounds(0, kFeedbackSide, 0, kFeedbackSide);
}

class LoggedFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override { UprightPixelMap(&log.transform); }
  CallLogDisplay log;
};

// A white headless window with a GDI display over it.
class WindowDisplay {
 public:
  explicit WindowDisplay(int width = kFeedbackSide, int height = kFeedbackSide) {
    hwnd = kvp::CreateWindowEx(0, "STATIC", "", WS_VISIBLE, 0, 0, width, height, nullptr, 0);
    kvp::SetWindowSurfaceSize(hwnd, width, height);
    display = new IKVWinDisplay;
    display->PutHWnd(static_cast<long>(reinterpret_cast<intptr_t>(hwnd)));
  }
  ~WindowDisplay() {
    if (display) display->Release();
    kvp::DestroyWindowSurface(hwnd);
    kvp::DestroyWindow(hwnd);
  }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  std::vector<uint32_t> Pixels() const {
    kvp::KVBitmapPixels pixels;
    if (!kvp::GetBitmapPixels(kvp::GetWindowSurface(hwnd), &pixels)) return {};
    std::vector<uint32_t> out(static_cast<size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * pixels.width], pixels.bits + y * pixels.stride,
                  static_cast<size_t>(pixels.width) * 4);
    return out;
  }
  size_t CountNotWhite() const {
    size_t n = 0;
    for (uint32_t p : Pixels())
      if ((p & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
  }

  HWND hwnd = nullptr;
  IKVWinDisplay* display = nullptr;
};

}  // namespace kvtest
