#pragma once
// Neighbourhood filters of bitmap images: each computes the new packed
// colour (red + 256 green + 65536 blue) of one pixel from the pixels
// around it, reading only; neighbours outside the picture are left out.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace KV {

class CDibImage;

class KV_API CUserDefinedFilter {
 public:
  // bits: the image's first pixel row, or null (each read then locks).
  virtual DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) = 0;
};

// Convolution over an N x N kernel; weight N a + b applies to the pixel
// a - h columns right and b - h rows below the centre (h = (N - 1) / 2).
// The sums divided by the divisor (a divisor of 0 counts as 1), plus the
// bias, clamped to 0..255 per channel.
class KV_API C3By3Filter : public CUserDefinedFilter {
 public:
  C3By3Filter();
  DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) override;
  int32_t m_nKernel[9];
  int32_t m_nDivisor = 1;
  int32_t m_nBias = 0;
};

class KV_API C5By5Filter : public CUserDefinedFilter {
 public:
  C5By5Filter();
  DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) override;
  int32_t m_nKernel[25];
  int32_t m_nDivisor = 1;
  int32_t m_nBias = 0;
};

class KV_API C7By7Filter : public CUserDefinedFilter {
 public:
  C7By7Filter();
  DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) override;
  int32_t m_nKernel[49];
  int32_t m_nDivisor = 1;
  int32_t m_nBias = 0;
};

// The neighbour of median brightness (red + green + blue), whole pixels.
class KV_API C3By3MedianFilter : public CUserDefinedFilter {
 public:
  DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) override;
  DWORD m_dwValues[9] = {0};

 protected:
  static int CompareFunc(const void* a, const void* b);
};

// The channel sums of the neighbours divided by 9.
class KV_API C3By3MeanFilter : public CUserDefinedFilter {
 public:
  DWORD Filter(CDibImage& image, BYTE* bits, int x, int y) override;
};

}  // namespace KV
