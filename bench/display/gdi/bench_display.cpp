/*
 * Times the drawing of one long random polyline into a memory bitmap, once with the copy pen and
 * once with the not-xor pen. Walk makes the points, and DrawLines sets up the display, repeats the
 * start, draw and finish calls, and tears everything down. The two benchmarks differ only in the
 * raster operation they pass.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/gdi/KVMemoryDC.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

constexpr long kSide = 2000;

// A random walk of short segments that stays inside the bitmap.
std::unique_ptr<IKVGePolyline> Walk(long segments) {
  auto line = std::make_unique<IKVGePolyline>();
  uint32_t seed = 12345;
  auto next = [&]() {
    // The unsigned product wraps modulo 2^32, and the constant start value repeats the same walk
    // in every run. The shift below drops the weaker low 8 bits, leaving a value from 0 up to but
    // not including 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
  };
  double x = kSide / 2.0, y = kSide / 2.0;
  line->Add(KVGePoint(x, y));
  for (long i = 0; i < segments; ++i) {
    // A step is at most 20 either way on each axis: a draw of 0.75 moves by 10.
    x += (next() - 0.5) * 40.0;
    y += (next() - 0.5) * 40.0;
    // Leaving the bitmap sets only this axis back to the middle, so an occasional segment is about
    // half the side long.
    if (x < 1 || x > kSide - 1) x = kSide / 2.0;
    if (y < 1 || y > kSide - 1) y = kSide / 2.0;
    line->Add(KVGePoint(x, y));
  }
  return line;
}

void DrawLines(benchmark::State& state, IKVSymbol::SymbolRasterOpCode rop) {
  const long dc = KV::CreateMemoryDC(kSide, kSide);
  IKVWinDisplay* display = new IKVWinDisplay;
  display->PuthDC(dc);
  display->GetDisplayTransform()->SetFrame(0, kSide, 0, kSide);
  display->GetDisplayTransform()->SetVisibleBounds(0, kSide, 0, kSide);
  const std::unique_ptr<IKVGePolyline> line = Walk(state.range(0));
  IKVSymbol symbol;
  symbol.PutColor(0x0000FF);
  symbol.PutRasterMode(rop);
  for (auto _ : state) {
    display->StartDrawing(0, &symbol);
    display->DrawPolyline(line.get(), 0, 0, 0);
    display->FinishDrawing();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The display goes before the device context it draws into.
  display->Release();
  KV::DeleteMemoryDC(dc);
}

void BM_DisplayLinesCopyPen(benchmark::State& state) { DrawLines(state, IKVSymbol::KVROPCOPYPEN); }
void BM_DisplayLinesNotXorPen(benchmark::State& state) {
  DrawLines(state, IKVSymbol::KVROPNOTXORPEN);
}

}  // namespace

BENCHMARK(BM_DisplayLinesCopyPen)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayLinesNotXorPen)->Arg(1000000)->Unit(benchmark::kMillisecond);
