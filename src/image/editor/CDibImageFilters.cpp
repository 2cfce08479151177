// Neighbourhood filters and noise over the working area of the bitmap image.
#include <algorithm>

#include "image/editor/CDibImageWalk.h"

namespace KV {

using namespace walk;

namespace {

// The noise filter's generator: a linear congruential sequence giving 15
// bits, 0 to 32767.
uint32_t noiseState = 1;

// Takes the result from the upper bits, since the low bits of such a sequence repeat after short
// periods. The state is shared by all images and advances with each call.
int NextNoise() {
  noiseState = noiseState * 1103515245u + 12345u;
  return static_cast<int>((noiseState >> 16) & 0x7FFF);
}

// Column-by-column weights of a 3 x 3 kernel written as rows (dy) of
// columns (dx): weight 3 (dx + 1) + (dy + 1) = K[dy][dx].
void SetRows(C3By3Filter& f, const int (&k)[3][3]) {
  // The filter stores its weights by column, so the table is transposed here: k[0][2] lands at
  // index 6.
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) f.m_nKernel[3 * dx + dy] = k[dy][dx];
}

// Both edge kernels add up to 0, so neighbours of equal colour cancel out and only differences
// between columns (here) or rows (below) remain.
constexpr int kVertical[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
constexpr int kHorizontal[3][3] = {{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}};

// Runs pixel(copy, copyBits, x, y) -> colour over the work copy of the
// working area and writes each colour into the image at the area's offset.
template <class PixelOf>
int FilterThroughCopy(CDibImage& image, PixelOf&& pixel) {
  if (!image.GetHDIB() || !image.GetWorkingArea()) return 0;
  CDibImage copy;
  // Pixels are read from this copy and written to the image, so a result never feeds into the
  // neighbourhood of the next pixel.
  image.CopySelection(copy);  // a copy that cannot be filled stays black
  if (!copy.GetHDIB()) return 0;
  const RECT area = image.GetWorkingArea()->BoundingRectangle();
  const RECT loop = copy.GetWorkingArea() ? copy.GetWorkingArea()->BoundingRectangle() : copy.Rect();
  BYTE* copyBits = copy.GetDIBBits();
  BYTE* bits = image.GetDIBBits();
  bool ok = copyBits != nullptr;
  for (int y = loop.top; ok && y < loop.bottom; ++y) {
    for (int x = loop.left; ok && x < loop.right; ++x) {
      if (copy.GetWorkingArea() && !copy.GetWorkingArea()->PointInSelection(POINT{x, y})) continue;
      const DWORD colour = pixel(copy, copyBits, x, y);
      // The copy has its own coordinates: with area.left = 40, column 3 of the copy is written to
      // column 43 of the image. Null image bits fail at the first selected pixel.
      ok = bits && image.SetPixel(area.left + x, area.top + y, colour, bits);
    }
  }
  // GetDIBBits leaves its block locked, so each pointer obtained is matched by one unlock, and
  // this happens before Undo replaces the picture.
  if (bits) kvp::GlobalUnlock(image.GetHDIB());
  if (copyBits) kvp::GlobalUnlock(copy.GetHDIB());
  if (!ok) {
    image.Undo();
    return 0;
  }
  return 1;
}

}  // namespace

// Starting from the same seed repeats the same noise for the same area and percentage.
void CDibImage::SeedNoise(uint32_t seed) { noiseState = seed; }

int CDibImage::UserDefinedFilter(CUserDefinedFilter& filter) {
  return FilterThroughCopy(*this, [&](CDibImage& copy, BYTE* bits, int x, int y) {
    return filter.Filter(copy, bits, x, y);
  });
}

int CDibImage::FindEdgesFilter() {
  C3By3Filter vertical, horizontal;
  SetRows(vertical, kVertical);
  SetRows(horizontal, kHorizontal);
  // Both kernels run in one pass over the same copy, and the stronger response wins per channel.
  // Calling the two single filters in turn would make the second read the output of the first.
  return FilterThroughCopy(*this, [&](CDibImage& copy, BYTE* bits, int x, int y) {
    const DWORD a = vertical.Filter(copy, bits, x, y), b = horizontal.Filter(copy, bits, x, y);
    return Pack(std::max(Red(a), Red(b)), std::max(Green(a), Green(b)), std::max(Blue(a), Blue(b)));
  });
}

int CDibImage::FindVerticalEdgesFilter() {
  C3By3Filter filter;
  SetRows(filter, kVertical);
  return UserDefinedFilter(filter);
}

int CDibImage::FindHorizontalEdgesFilter() {
  C3By3Filter filter;
  SetRows(filter, kHorizontal);
  return UserDefinedFilter(filter);
}

int CDibImage::BlurFilter() {
  C7By7Filter filter;
  static const int kBlock[3][3] = {{1, 4, 1}, {4, -4, 4}, {1, 4, 1}};
  for (int& w : filter.m_nKernel) w = 0;
  // Only the 3 x 3 centre of the 7 x 7 kernel is filled. Its weights add up to 16, the same as the
  // divisor, so an evenly coloured area keeps its colour.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) filter.m_nKernel[7 * (dx + 3) + (dy + 3)] = kBlock[dy + 1][dx + 1];
  filter.m_nDivisor = 16;
  return UserDefinedFilter(filter);
}

int CDibImage::MedianFilter() {
  C3By3MedianFilter filter;
  return UserDefinedFilter(filter);
}

int CDibImage::MeanFilter() {
  C3By3MeanFilter filter;
  return UserDefinedFilter(filter);
}

int CDibImage::AddNoiseFilter(int p) {
  if (p <= 0 || p > 100 || !m_hDIB || !m_pWorkingArea) return 0;
  // The draw limit that lets about p percent of the pixels through: p = 50 gives 16383 out of 0 to
  // 32767.
  const int t = p * 32767 / 100;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  bool ok = true;
  {
    kvp::KVGlobalLock lock(m_hDIB);
    BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
    if (!bits) return 0;
    for (int y = r.top; ok && y < r.bottom; ++y) {
      for (int x = r.left; ok && x < r.right; ++x) {
        // Drawn before the selection test, so pixels outside the selection also use up a number.
        if (NextNoise() >= t) continue;
        if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
        int noise[3];
        // Gives an offset from -128 to 128, drawn separately for each channel.
        for (int& n : noise) n = NextNoise() * 256 / 32767 - 128;
        DWORD c = 0;
        ok = bits && GetPixel(x, y, c, bits);
        if (!ok) break;
        // Values wrap around instead of being clamped: 250 + 20 becomes 14 and 10 - 30 becomes
        // 236. The added 256 is needed because % keeps the sign.
        auto wrap = [](int v) { return static_cast<DWORD>(((v % 256) + 256) % 256); };
        const DWORD colour = Pack(wrap(static_cast<int>(Red(c)) + noise[0]),
                                  wrap(static_cast<int>(Green(c)) + noise[1]),
                                  wrap(static_cast<int>(Blue(c)) + noise[2]));
        ok = SetPixel(x, y, colour, bits);
      }
    }
  }
  if (!ok) {
    Undo();
    return 0;
  }
  return 1;
}

}  // namespace KV
