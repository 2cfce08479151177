#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplayTransform.h"
#include "display/gl/IKVOpenGLDisplay.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace {

// The OpenGL display on a headless window of side x side pixels, one map unit a pixel.
class GLScene {
 public:
  explicit GLScene(long side)
      : window_(kvp::CreateWindowEx(0, "STATIC", "", WS_VISIBLE, 0, 0, static_cast<int32_t>(side),
                                    static_cast<int32_t>(side), nullptr, 0)) {
    kvp::SetWindowSurfaceSize(window_, static_cast<int32_t>(side), static_cast<int32_t>(side));
    display_->PutHWnd(static_cast<long>(reinterpret_cast<intptr_t>(window_)));
    IKVDisplayTransform* t = display_->GetDisplayTransform();
    t->SetFrame(0, side, 0, side);
    t->SetVisibleBounds(0, static_cast<double>(side), 0, static_cast<double>(side));
    t->SetOpenGLViewHeight(side);
    symbol_.PutColor(0x0000FF);
  }
  ~GLScene() {
    display_->Release();
    kvp::DestroyWindowSurface(window_);
    kvp::DestroyWindow(window_);
  }
  template <class Draw>
  void Frame(Draw draw) {
    const long dc = display_->GetWndDC();
    display_->PuthDC(dc);
    display_->GetDisplayTransform()->GetImpl()->LoadGLProjection();
    display_->InitDrawing(0xFFFFFF);
    display_->StartDrawing(0, &symbol_);
    draw(display_);
    display_->FinishDrawing();
    display_->KVPopMatrix();
    display_->UnInitDrawing();
    display_->ReleaseWndDC(dc);
  }

 private:
  HWND window_;
  IKVOpenGLDisplay* display_ = new IKVOpenGLDisplay;
  IKVSymbol symbol_;
};

// A frame of one polyline of n vertices on a 1000-pixel window: the cost of
// immediate-mode vertices, the clear and the swap into the surface.
void BM_GLFramePolyline(benchmark::State& state) {
  GLScene scene(1000);
  IKVGePolyline line;
  for (long i = 0; i < state.range(0); ++i)
    line.Add(KVGePoint(500 + 450 * std::cos(i * 0.01), 500 + 450 * std::sin(i * 0.013)));
  for (auto _ : state) scene.Frame([&](IKVDisplay* d) { d->DrawPolyline(&line, 0, 0, 0); });
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GLFramePolyline)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A concave ring of n vertices (a star) filled through the tessellator.
void BM_GLFillConcaveRing(benchmark::State& state) {
  GLScene scene(1000);
  IKVGePolyline ring;
  const long n = state.range(0);
  for (long i = 0; i <= n; ++i) {
    const double a = 2 * 3.141592653589793 * static_cast<double>(i % n) / static_cast<double>(n);
    const double r = i % 2 == 0 ? 450 : 200;
    ring.Add(KVGePoint(500 + r * std::cos(a), 500 + r * std::sin(a)));
  }
  IKVGeCurve* rings[] = {&ring};
  for (auto _ : state) scene.Frame([&](IKVDisplay* d) { d->DrawPolygon(rings, 1, 0, 0, 0); });
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GLFillConcaveRing)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
