// Line drawing into a 2000x2000 bitmap: 10^6 LineTo segments of a random
// walk (up to 60 pixels each, as entity outlines give them), with copy pen
// (13) and not-xor pen (10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "platform/gdi/KVGdi.h"

namespace {

constexpr int32_t kSide = 2000;

// Gives count + 1 points, since count segments need one more end. Each coordinate stays within 0
// to kSide - 1, which the plain loop relies on when it indexes its pixel buffer unchecked.
std::vector<POINT> RandomWalk(int64_t count) {
  std::vector<POINT> points(static_cast<size_t>(count) + 1);
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state](int32_t range) {
    // Unsigned overflow is the modulus of this generator. The low bits of such a sequence repeat
    // after short periods, so only the top 31 are used.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(range));
  };
  int32_t x = kSide / 2, y = kSide / 2;
  for (auto& p : points) {
    // next(121) - 60 is a step of -60 to 60. From x = 1990 a step of 40 gives 2030, which is
    // clamped to 1999.
    x = std::min(std::max(x + next(121) - 60, 0), kSide - 1);
    y = std::min(std::max(y + next(121) - 60, 0), kSide - 1);
    p.x = x;
    p.y = y;
  }
  return points;
}

void BM_GdiLines(benchmark::State& state) {
  const int64_t count = state.range(0);
  const int32_t rop = static_cast<int32_t>(state.range(1));
  const std::vector<POINT> points = RandomWalk(count);
  HDC dc = kvp::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = kvp::CreateCompatibleBitmap(dc, kSide, kSide);
  HGDIOBJ oldBitmap = kvp::SelectObject(dc, bitmap);
  HPEN pen = kvp::CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ oldPen = kvp::SelectObject(dc, pen);
  kvp::SetROP2(dc, rop);
  for (auto _ : state) {
    // LineTo starts at the current position, which the previous iteration left at the end of the
    // walk, so each iteration must go back to the first point.
    kvp::MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (int64_t i = 1; i <= count; ++i) kvp::LineTo(dc, points[i].x, points[i].y);
    benchmark::DoNotOptimize(kvp::GetPixel(dc, kSide / 2, kSide / 2));
  }
  state.SetItemsProcessed(state.iterations() * count);
  // GDI objects must not be selected into a device context when they are deleted, so the old ones
  // go back in first.
  kvp::SelectObject(dc, oldPen);
  kvp::SelectObject(dc, oldBitmap);
  kvp::DeleteObject(pen);
  kvp::DeleteObject(bitmap);
  kvp::DeleteDC(dc);
}

// The reference: a plain Bresenham loop over the same segments into a plain
// pixel buffer (the end pixel left out, as LineTo does), copy or not-xor.
void BM_PlainBresenhamLines(benchmark::State& state) {
  const int64_t count = state.range(0);
  const bool notXor = state.range(1) == R2_NOTXORPEN;
  const std::vector<POINT> points = RandomWalk(count);
  std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide, 0xFFFFFF);
  // Red as 0xRRGGBB, the same colour as the 0x0000FF of the other benchmark's pen, where a
  // COLORREF keeps red in the low byte.
  const uint32_t ink = 0xFF0000;
  for (auto _ : state) {
    for (int64_t i = 1; i <= count; ++i) {
      int32_t x = points[i - 1].x, y = points[i - 1].y;
      const int32_t x1 = points[i].x, y1 = points[i].y;
      const int32_t dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
      const int32_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
      // dy is held negative, so one error term serves both axes. From (0,0) to (3,1), err starts
      // at 3 - 1 = 2 and the loop sets (0,0), (1,0) and (2,1), then stops on reaching (3,1). A
      // segment of no length sets nothing.
      int32_t err = dx + dy;
      while (x != x1 || y != y1) {
        uint32_t& p = pixels[static_cast<size_t>(y) * kSide + x];
        // Not-xor of red on white gives red, and a second pass gives white again; the mask clears
        // the top byte that ~ sets.
        p = notXor ? ~(p ^ ink) & 0xFFFFFF : ink;
        // Taken once before either step, so both tests see the same error and a diagonal move can
        // happen in one pass.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
      }
    }
    benchmark::DoNotOptimize(pixels[kSide / 2 * kSide + kSide / 2]);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_PlainBresenhamLines)
    ->ArgNames({"", "rop"})
    ->Args({1000000, R2_COPYPEN})
    ->Args({1000000, R2_NOTXORPEN})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdiLines)
    ->ArgNames({"", "rop"})
    ->Args({1000000, R2_COPYPEN})
    ->Args({1000000, R2_NOTXORPEN})
    ->Unit(benchmark::kMillisecond);
