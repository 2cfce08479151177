#pragma once
// The plain form of the dithering methods: one error sum per pixel of the
// whole picture and a bounds test per tap. Kept to check (and time) the
// fast form in KVDither.cpp, which must give the same bits.
#include <vector>

#include "platform/image/KVDither.h"

namespace kvp {

inline bool DitherGreyReference(const KVImageBuffer& grey, int32_t method, KVImageBuffer& out) {
  if (grey.bitCount != 8 || !out.Allocate(grey.width, grey.height, 1)) return false;
  out.palette[1] = RGBQUAD{255, 255, 255, 0};
  const int32_t w = grey.width, h = grey.height;
  int32_t size = 0;
  const uint8_t* matrix = OrderedThresholds(method, &size);
  const KVDiffusionKernel* kernel = matrix ? nullptr : DiffusionKernel(method);
  std::vector<int32_t> sums(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t g = grey.Row(y)[x];
      bool white = false;
      if (matrix) {
        white = g > matrix[size * (y % size) + x % size];
      } else {
        const int32_t v = g + sums[static_cast<size_t>(y) * w + x] / kernel->divisor;
        white = v > 128;
        const int32_t e = v - (white ? 255 : 0);
        for (int32_t i = 0; i < kernel->count; ++i) {
          const int32_t tx = x + kernel->taps[i].dx, ty = y + kernel->taps[i].dy;
          if (tx >= 0 && tx < w && ty < h) sums[static_cast<size_t>(ty) * w + tx] += e * kernel->taps[i].weight;
        }
      }
      out.SetIndex(out.Row(y), x, white ? 1 : 0);
    }
  }
  return true;
}

}  // namespace kvp
