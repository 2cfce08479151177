// Colour adjustments, flips and the HSL conversions of the bitmap image.
#include <algorithm>
#include <cmath>

#include "image/editor/CDibImageWalk.h"

namespace KV {

using namespace walk;

namespace {

// The reciprocal of 255. It takes a channel byte to the range 0 to 1.
constexpr double kOneOver255 = 0.00392156862745098;

// Scales each channel to p percent with integer division: at p = 150 a channel of 50 becomes 75,
// and 200 gives 300, which is clamped to 255.
DWORD Scaled(DWORD c, int p) {
  return Pack(ClampChannel(Red(c) * p / 100), ClampChannel(Green(c) * p / 100),
              ClampChannel(Blue(c) * p / 100));
}

// A double channel value clamped to 0..255 and truncated (NaN gives 0).
uint8_t ClampDouble(double v) {
  // Written as a negated test because every comparison with NaN is false. NaN therefore leaves
  // here and never reaches the cast, which is undefined for it.
  if (!(v > 0)) return 0;
  return v >= 255 ? 255 : static_cast<uint8_t>(v);
}

}  // namespace

int CDibImage::SetColor(unsigned long colour) {
  if (!m_hDIB) return 0;
  const DWORD value = static_cast<DWORD>(colour);
  const int done = WalkSelection([&](int x, int y, BYTE* bits) { return SetPixel(x, y, value, bits) != 0; });
  if (done < 0) return 0;
  // The walk stopped at a pixel that could not be set, so some pixels may already be changed. Undo
  // brings back the newest snapshot, so a full rollback needs a SaveState before the edit. A
  // negative result changed nothing and needs no Undo.
  if (done == 0) {
    Undo();
    return 0;
  }
  return 1;
}

// Swaps rows in pairs from the middle outwards. With top 0 and bottom 5, row 1 trades with row 3
// and row 0 with row 4, while the odd middle row 2 stays.
int CDibImage::Flip() {
  if (!m_hDIB || !m_pWorkingArea) return 0;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  const int n = r.bottom - r.top;
  bool ok = true;
  {
    // The inner scope ends this lock before Undo copies a snapshot back into the image.
    kvp::KVGlobalLock lock(m_hDIB);
    BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
    // A block that disagrees with its header is refused before any walk.
    if (!bits) return 0;
    for (int y = r.top + n / 2 - 1; ok && y >= r.top; --y) {
      for (int x = r.left; ok && x < r.right; ++x) {
        if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
        const int other = r.top + r.bottom - 1 - y;
        DWORD a = 0, b = 0;
        // Both pixels are read before either is written, otherwise one of the two colours would be
        // lost.
        ok = bits && GetPixelData(x, y, a, bits) && GetPixelData(x, other, b, bits) &&
             SetPixelData(x, y, b, bits) && SetPixelData(x, other, a, bits);
      }
    }
  }
  if (!ok) {
    Undo();
    return 0;
  }
  return 1;
}

// The same pairwise swap as Flip, but on columns: x trades places with left + right - 1 - x.
int CDibImage::Mirror() {
  if (!m_hDIB || !m_pWorkingArea) return 0;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  const int n = r.right - r.left;
  bool ok = true;
  {
    kvp::KVGlobalLock lock(m_hDIB);
    BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
    if (!bits) return 0;
    for (int x = r.left + n / 2 - 1; ok && x >= r.left; --x) {
      for (int y = r.top; ok && y < r.bottom; ++y) {
        if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
        const int other = r.left + r.right - 1 - x;
        DWORD a = 0, b = 0;
        ok = bits && GetPixelData(x, y, a, bits) && GetPixelData(other, y, b, bits) &&
             SetPixelData(x, y, b, bits) && SetPixelData(other, y, a, bits);
      }
    }
  }
  if (!ok) {
    Undo();
    return 0;
  }
  return 1;
}

int CDibImage::AdjustBrightness(int p) {
  // A negative percentage is refused because the channel product in Scaled is unsigned: it would
  // wrap to a huge number and clamp to 255.
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([p](DWORD c) { return Scaled(c, p); });
}

int CDibImage::AdjustContrast(int p) {
  if (!m_hDIB) return 0;
  return Recolourise([p](DWORD c) {
    // Stretches the distance from mid-grey 128. The signed 64-bit parameter lets v - 128 go below
    // zero: at p = 200 a channel of 100 gives -56 + 128 = 72.
    auto f = [p](int64_t v) { return ClampChannel((v - 128) * p / 100 + 128); };
    return Pack(f(Red(c)), f(Green(c)), f(Blue(c)));
  });
}

int CDibImage::AdjustHighLight(int p) {
  if (!m_hDIB) return 0;
  return Recolourise([p](DWORD c) {
    // Highlights have a channel sum above 510, midtones 255 to 510 and shadows below 255, so a
    // colour belongs to exactly one of the three adjustments.
    return Red(c) + Green(c) + Blue(c) > 510 ? Scaled(c, p) : c;
  });
}

int CDibImage::AdjustMidtone(int p) {
  if (!m_hDIB) return 0;
  return Recolourise([p](DWORD c) {
    const DWORD sum = Red(c) + Green(c) + Blue(c);
    return sum >= 255 && sum <= 510 ? Scaled(c, p) : c;
  });
}

int CDibImage::AdjustShadow(int p) {
  if (!m_hDIB) return 0;
  return Recolourise([p](DWORD c) { return Red(c) + Green(c) + Blue(c) < 255 ? Scaled(c, p) : c; });
}

int CDibImage::AdjustRed(int p) {
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([p](DWORD c) { return Pack(ClampChannel(Red(c) * p / 100), Green(c), Blue(c)); });
}

int CDibImage::AdjustGreen(int p) {
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([p](DWORD c) { return Pack(Red(c), ClampChannel(Green(c) * p / 100), Blue(c)); });
}

int CDibImage::AdjustBlue(int p) {
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([p](DWORD c) { return Pack(Red(c), Green(c), ClampChannel(Blue(c) * p / 100)); });
}

int CDibImage::AdjustGammaCorrection(float gamma) {
  if (!m_hDIB) return 0;
  const double g = gamma;
  // Chosen so that 255 maps to itself: c^g / k equals 255 * (c / 255)^g. With gamma 2, k is 255
  // and 128 becomes 16384 / 255 + 0.5, truncated to 64. The table limits the power calls to 256,
  // however large the picture.
  const double k = std::pow(255.0, g) * kOneOver255;
  uint8_t table[256];
  // Results are clamped to 0..255 whatever the gamma.
  for (int c = 0; c < 256; ++c) table[c] = ClampDouble(std::pow(static_cast<double>(c), g) / k + 0.5);
  return Recolourise([&](DWORD c) { return Pack(table[Red(c)], table[Green(c)], table[Blue(c)]); });
}

int CDibImage::AdjustHue(int p) {
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([&](DWORD c) {
    double h = 0, s = 0, l = 0;
    RGBtoHSL(c, &h, &s, &l);
    // The hue is multiplied, not shifted: at p = 200 green (1/3) turns to blue (2/3), while red
    // and greys, with hue 0, stay.
    h = p * h * 0.01;
    // The argument order here is h, l, s, unlike the h, s, l of RGBtoHSL.
    return static_cast<DWORD>(HLStoRGB(h, l, s));
  });
}

int CDibImage::AdjustSaturation(int p) {
  if (!m_hDIB || p < 0) return 0;
  return Recolourise([&](DWORD c) {
    double h = 0, s = 0, l = 0;
    RGBtoHSL(c, &h, &s, &l);
    s = p * s * 0.01;
    return static_cast<DWORD>(HLStoRGB(h, l, s));
  });
}

int CDibImage::AdjustHSL(int hue, int saturation, int lightness) {
  if (!m_hDIB || hue < 0 || saturation < 0 || lightness < 0) return 0;
  return Recolourise([&](DWORD c) {
    double h = 0, s = 0, l = 0;
    RGBtoHSL(c, &h, &s, &l);
    h = hue * h * 0.01;
    s = saturation * s * 0.01;
    l = lightness * l * 0.01;
    return static_cast<DWORD>(HLStoRGB(h, l, s));
  });
}

int CDibImage::Grayscale() {
  if (!m_hDIB) return 0;
  return Recolourise([](DWORD c) {
    // The plain mean of the channels, rounded down: 10, 20 and 31 give 20.
    const DWORD v = (Red(c) + Green(c) + Blue(c)) / 3;
    return Pack(v, v, v);
  });
}

int CDibImage::Negate() {
  if (!m_hDIB) return 0;
  return Recolourise([](DWORD c) { return Pack(255 - Red(c), 255 - Green(c), 255 - Blue(c)); });
}

void CDibImage::RGBtoHSL(unsigned long colour, double* h, double* s, double* l) {
  const DWORD c = static_cast<DWORD>(colour);
  const double r = Red(c) * kOneOver255, g = Green(c) * kOneOver255, b = Blue(c) * kOneOver255;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  *l = (max + min) * 0.5;
  // Greys have no hue, and leaving here avoids dividing by a zero difference below.
  if (max == min) {
    *s = 0;
    *h = 0;
    return;
  }
  const double d = max - min;
  *s = *l < 0.5 ? d / (max + min) : d / (2 - max - min);
  if (r == max) {
    *h = (g - b) / d;
  } else if (g == max) {
    *h = 2 + (b - r) / d;
  } else {
    *h = 4 + (r - g) / d;
  }
  *h *= 0.16666666666666666;
  // Reds with more blue than green come out negative: (255, 0, 128) gives about -0.084, stored as
  // 0.916.
  if (*h < 0) *h += 1;
}

// Gives one channel for a hue: it rises from m1 to m2 over the first sixth, holds to one half,
// falls back by two thirds and then stays at m1. The single wrap each way covers a hue of 0 to 1
// offset by a third.
double CDibImage::HuetoRGB(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (6 * h < 1) return m1 + (m2 - m1) * h * 6;
  if (2 * h < 1) return m2;
  if (3 * h < 2) return m1 + (m2 - m1) * (0.6666666666666666 - h) * 6;
  return m1;
}

unsigned long CDibImage::HLStoRGB(const double& h, const double& l, const double& s) {
  double r = l, g = l, b = l;
  if (s != 0) {
    // m2 and m1 are the highest and lowest channel and average to l: l = 0.5 with s = 1 gives 1
    // and 0.
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    r = HuetoRGB(m1, m2, h + 0.3333333333333333);
    g = HuetoRGB(m1, m2, h);
    b = HuetoRGB(m1, m2, h - 0.3333333333333333);
  }
  // Channels outside 0..1 (factors above 100) are clamped, not wrapped.
  return Pack(ClampDouble(r * 255), ClampDouble(g * 255), ClampDouble(b * 255));
}

}  // namespace KV
