#pragma once
// A GDI display drawing into a 200x200 white memory device context whose map
// is the pixel grid turned upright: map (x, y) is pixel (x, 200 - y).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/gdi/KVMemoryDC.h"
#include "foundation/symbol/IKVSymbol.h"
#include "platform/gdi/KVGdi.h"

namespace kvtest {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr int kSide = 200;

class WinDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dcHandle = KV::CreateMemoryDC(kSide, kSide);
    ASSERT_NE(dcHandle, 0);
    dc = reinterpret_cast<HDC>(static_cast<intptr_t>(dcHandle));
    display = new IKVWinDisplay;
    display->PuthDC(dcHandle);
    transform = display->GetDisplayTransform();
    transform->SetFrame(0, kSide, 0, kSide);
    transform->SetVisibleBounds(0, kSide, 0, kSide);
    symbol.PutColor(kRed);
  }
  void TearDown() override {
    display->Release();
    KV::DeleteMemoryDC(dcHandle);
  }

  COLORREF Px(int x, int y) { return kvp::GetPixel(dc, x, y); }

  std::vector<uint32_t> Snapshot() {
    kvp::KVBitmapPixels pixels;
    EXPECT_TRUE(kvp::GetBitmapPixels(kvp::GetDCBitmap(dc), &pixels));
    std::vector<uint32_t> out(static_cast<size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * pixels.width], pixels.bits + y * pixels.stride,
                  static_cast<size_t>(pixels.width) * 4);
    return out;
  }

  // The number of pixels of another colour.
  int CountNot(COLORREF colour) {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (Px(x, y) != colour) ++n;
    return n;
  }

  int CountIn(COLORREF colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Px(x, y) == colour) ++n;
    return n;
  }

  // A background of stripes in several colours, so that raster operations show.
  void Stripes() {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        kvp::SetPixel(dc, x, y, static_cast<COLORREF>(((x * 37 + y * 11) % 251) * 0x010203));
  }

  long dcHandle = 0;
  HDC dc = nullptr;
  IKVWinDisplay* display = nullptr;
  IKVDisplayTransform* transform = nullptr;
  IKVSymbol symbol;
};

}  // namespace kvtest
