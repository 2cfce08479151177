#pragma once
// Pictures for the editing tests: 24-bit images with colours from a
// function, read back pixel by pixel.
#include <functional>

#include "image/editor/CDibImage.h"

namespace edittest {

using Colour = std::function<DWORD(int x, int y)>;

inline void Fill(KV::CDibImage& image, int w, int h, const Colour& colour) {
  image.Create(SIZE{w, h}, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, colour(x, y), nullptr);
}

inline DWORD At(const KV::CDibImage& image, int x, int y) {
  DWORD c = 0xDEADBEEF;
  image.GetPixelData(x, y, c, nullptr);
  return c;
}

constexpr DWORD Rgb(DWORD r, DWORD g, DWORD b) { return r | (g << 8) | (b << 16); }

}  // namespace edittest
