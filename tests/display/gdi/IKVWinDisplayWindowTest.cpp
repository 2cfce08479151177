// The display on a headless window: the rubber-band sequence of GetWndDC,
// PuthDC, StartDrawing(-10000), FinishDrawing and ReleaseWndDC.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace {

// The mask clears the top byte, so the failure value 0xDEADBEEF cannot equal a pixel, and a
// missing surface fails the comparison.
uint32_t SurfacePixel(HWND hwnd, int x, int y) {
  kvp::KVBitmapPixels pixels;
  if (!kvp::GetBitmapPixels(kvp::GetWindowSurface(hwnd), &pixels)) return 0xDEADBEEF;
  return *reinterpret_cast<const uint32_t*>(pixels.bits + y * pixels.stride + 4 * x) & 0xFFFFFF;
}

TEST(WinDisplayWindow, RubberBandOnTheWindowSurface) {
  HWND hwnd = kvp::CreateWindowEx(0, "STATIC", "", WS_VISIBLE, 0, 0, 120, 80, nullptr, 0);
  ASSERT_NE(hwnd, nullptr);
  ASSERT_TRUE(kvp::SetWindowSurfaceSize(hwnd, 120, 80));
  IKVWinDisplay* display = new IKVWinDisplay;
  display->PutHWnd(static_cast<long>(reinterpret_cast<intptr_t>(hwnd)));
  display->GetDisplayTransform()->SetFrame(0, 120, 0, 80);
  display->GetDisplayTransform()->SetVisibleBounds(0, 120, 0, 80);
  IKVSymbol band;
  band.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  band.PutColor(0x0000FF);
  IKVBound box(10, 50, 10, 40);
  auto drawBand = [&]() {
    const long hdc = display->GetWndDC();
    ASSERT_NE(hdc, 0);
    display->PuthDC(hdc);
    display->StartDrawing(IKVDisplay::kGdiOverlayDC, &band);
    display->DrawBound(&box, 0, 0, 0);
    display->FinishDrawing();
    display->ReleaseWndDC(hdc);
  };
  drawBand();
  // Red on the white surface (pixels are 0x00RRGGBB).
  EXPECT_EQ(SurfacePixel(hwnd, 10, 50), 0xFF0000u);
  // Map y runs upwards in a view 80 high, so pixel y is 80 - map y: pixel (10, 50) is map (10, 30)
  // on the left edge, and (30, 40) is map (30, 40) on the top edge. Pixel (30, 50) lies inside the
  // box and stays white, as DrawBound draws the outline.
  EXPECT_EQ(SurfacePixel(hwnd, 30, 40), 0xFF0000u);
  EXPECT_EQ(SurfacePixel(hwnd, 30, 50), 0xFFFFFFu);
  // Not-xor with the same pen undoes itself, since not(not(d xor p) xor p) is d, so a second
  // identical pass brings back the white surface.
  drawBand();
  EXPECT_EQ(SurfacePixel(hwnd, 10, 50), 0xFFFFFFu);
  EXPECT_EQ(SurfacePixel(hwnd, 30, 40), 0xFFFFFFu);
  display->Release();
  kvp::DestroyWindowSurface(hwnd);
  kvp::DestroyWindow(hwnd);
}

}  // namespace
