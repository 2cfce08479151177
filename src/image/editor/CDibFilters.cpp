/*
 * Computes the new colour of one pixel per call from the readable pixels of a square around it.
 * The convolution classes pass their kernel, divisor and bias to one shared template, while the
 * median and mean filters walk their 3 by 3 square themselves. Neighbours come from the image's
 * GetPixel, which reads 24-bit pixels alone, so other depths supply no neighbours. Results are
 * returned, not stored, so a caller must keep the unfiltered pixels until the calls that read them
 * are done.
 */
#include "image/editor/CDibFilters.h"

#include <cstdlib>

#include "image/editor/CDibImage.h"

namespace KV {

namespace {

uint8_t Clamp(int64_t v) { return static_cast<uint8_t>(v >= 255 ? 255 : (v <= 0 ? 0 : v)); }

template <int N>
DWORD Convolve(const int32_t (&kernel)[N * N], int32_t divisor, int32_t bias, CDibImage& image,
               BYTE* bits, int x, int y) {
  constexpr int h = (N - 1) / 2;
  // Sums and the division in 64 bits; a divisor of 0 counts as 1.
  int64_t red = 0, green = 0, blue = 0;
  // The outer index steps through columns, so a kernel is stored column by column: for N = 3,
  // entry 1 is the left neighbour (x - 1, y), not the one above.
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      DWORD c = 0;
      if (!image.GetPixel(x - h + a, y - h + b, c, bits)) continue;
      const int64_t w = kernel[N * a + b];
      red += static_cast<int64_t>(c & 0xFF) * w;
      green += static_cast<int64_t>((c >> 8) & 0xFF) * w;
      blue += static_cast<int64_t>((c >> 16) & 0xFF) * w;
    }
  }
  // The divisor is not reduced for skipped neighbours: nine weights of 1 with divisor 9 on white
  // give 4 * 255 / 9 = 113 in a corner.
  const int64_t d = divisor == 0 ? 1 : divisor;
  return Clamp(red / d + bias) | (static_cast<DWORD>(Clamp(green / d + bias)) << 8) |
         (static_cast<DWORD>(Clamp(blue / d + bias)) << 16);
}

DWORD Sum(DWORD c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); }

}  // namespace

C3By3Filter::C3By3Filter() : m_nKernel{0, 0, 0, 0, 1, 0, 0, 0, 0} {}
DWORD C3By3Filter::Filter(CDibImage& image, BYTE* bits, int x, int y) {
  return Convolve<3>(m_nKernel, m_nDivisor, m_nBias, image, bits, x, y);
}

// Entry 12 = 5 * 2 + 2 is the centre, so a new filter returns the pixel unchanged until its kernel
// is set.
C5By5Filter::C5By5Filter() : m_nKernel{} { m_nKernel[12] = 1; }
DWORD C5By5Filter::Filter(CDibImage& image, BYTE* bits, int x, int y) {
  return Convolve<5>(m_nKernel, m_nDivisor, m_nBias, image, bits, x, y);
}

C7By7Filter::C7By7Filter() : m_nKernel{} { m_nKernel[24] = 1; }
DWORD C7By7Filter::Filter(CDibImage& image, BYTE* bits, int x, int y) {
  return Convolve<7>(m_nKernel, m_nDivisor, m_nBias, image, bits, x, y);
}

// Brightness sum first, then the packed value: a consistent order, so the
// median of the same neighbourhood is always the same colour.
int C3By3MedianFilter::CompareFunc(const void* a, const void* b) {
  const DWORD ca = *static_cast<const DWORD*>(a), cb = *static_cast<const DWORD*>(b);
  const DWORD sa = Sum(ca), sb = Sum(cb);
  if (sa != sb) return sa > sb ? 1 : -1;
  if (ca != cb) return ca > cb ? 1 : -1;
  return 0;
}

DWORD C3By3MedianFilter::Filter(CDibImage& image, BYTE* bits, int x, int y) {
  for (DWORD& v : m_dwValues) v = 0;
  int n = 0;
  for (int cx = x - 1; cx <= x + 1; ++cx) {
    for (int cy = y - 1; cy <= y + 1; ++cy) {
      DWORD c = 0;
      if (image.GetPixel(cx, cy, c, bits)) m_dwValues[n++] = c;
    }
  }
  std::qsort(m_dwValues, static_cast<size_t>(n), sizeof(DWORD), CompareFunc);
  // With 9 values this is entry 4; in a corner 4 are read and entry 2, the upper of the middle
  // two, is taken. With none read, entry 0 still holds the zero set above.
  return m_dwValues[n / 2];
}

DWORD C3By3MeanFilter::Filter(CDibImage& image, BYTE* bits, int x, int y) {
  uint32_t red = 0, green = 0, blue = 0;
  for (int cy = y + 1; cy >= y - 1; --cy) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
      DWORD c = 0;
      if (!image.GetPixel(cx, cy, c, bits)) continue;
      red += c & 0xFF;
      green += (c >> 8) & 0xFF;
      blue += (c >> 16) & 0xFF;
    }
  }
  return (red / 9) | ((green / 9) << 8) | ((blue / 9) << 16);
}

}  // namespace KV
