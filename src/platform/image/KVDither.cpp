/*
 * Reduces 8-bit grey pictures to 1 bit by comparing each pixel with a matrix threshold, a fixed
 * level, or 128 after adding the error passed on by earlier pixels. DitherGrey asks
 * OrderedThresholds first and goes on to DiffusionKernel when that gives null, so the two lookups
 * must split the methods between them without a gap. Each row is first decided as bytes of 0 or 1
 * in a scratch vector, which PackRow then turns into bits. The picture is built in a local buffer
 * and moved to the output at the end, so a refused input leaves the output as it was.
 */
#include "platform/image/KVDither.h"

#include <cstring>
#include <vector>

#include "platform/image/KVImage.h"

namespace kvp {

namespace {

constexpr KVDiffusionTap kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr KVDiffusionTap kBurkes[] = {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4},
                                      {0, 1, 8}, {1, 1, 4}, {2, 1, 2}};
constexpr KVDiffusionTap kStucki[] = {{1, 0, 8},  {2, 0, 4},  {-2, 1, 2}, {-1, 1, 4},
                                      {0, 1, 8},  {1, 1, 4},  {2, 1, 2},  {-2, 2, 1},
                                      {-1, 2, 2}, {0, 2, 4},  {1, 2, 2},  {2, 2, 1}};
constexpr KVDiffusionTap kJarvis[] = {{1, 0, 7},  {2, 0, 5},  {-2, 1, 3}, {-1, 1, 5},
                                      {0, 1, 7},  {1, 1, 5},  {2, 1, 3},  {-2, 2, 1},
                                      {-1, 2, 3}, {0, 2, 5},  {1, 2, 3},  {2, 2, 1}};
constexpr KVDiffusionTap kSierra[] = {{1, 0, 5},  {2, 0, 3},  {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5},
                                      {1, 1, 4},  {2, 1, 2},  {-1, 2, 2}, {0, 2, 3},  {1, 2, 2}};
constexpr KVDiffusionTap kStevensonArce[] = {{2, 0, 32},  {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30},
                                             {3, 1, 16},  {-2, 2, 12}, {0, 2, 26},  {2, 2, 12},
                                             {-3, 3, 5},  {-1, 3, 12}, {1, 3, 12},  {3, 3, 5}};

// Indexed by method number, so the order must follow KVDitherMethod; the null entries at 1 and 7
// are the ordered methods. Each count must match its tap table, and each divisor is the sum of the
// weights (7 + 3 + 5 + 1 = 16 for the first), so inside the picture the whole error is passed on.
// DitherGrey relies on dx and dy never going beyond 3 and on no more than 16 taps.
constexpr KVDiffusionKernel kKernels[] = {
    {kFloydSteinberg, 4, 16}, {nullptr, 0, 1},      {kBurkes, 7, 32},  {kStucki, 12, 42},
    {kJarvis, 12, 48},        {kSierra, 10, 32},    {kStevensonArce, 12, 200}, {nullptr, 0, 1},
};

// Ordered 4x4 clustered dot (a spiral from the centre), as thresholds
// 16 m + 8; Bayer 8x8 as thresholds 4 m + 2.
struct OrderedTables {
  uint8_t clustered[16];
  uint8_t bayer[64];
  OrderedTables() {
    static const uint8_t kSpiral[16] = {12, 5, 6, 13, 4, 0, 1, 7, 11, 3, 2, 8, 15, 10, 9, 14};
    // Ranks 0 to 15 become 8 to 248, so grey 0 stays black and 255 turns white in every cell.
    for (int i = 0; i < 16; ++i) clustered[i] = static_cast<uint8_t>(16 * kSpiral[i] + 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Bit-interleaved index of the recursive Bayer matrix.
        int m = 0;
        // The lowest bits of x and y end up as the highest bits of m, which sets neighbours far
        // apart. For x = 1, y = 0 the first round gives 2 and two more shifts make it 32, so the
        // threshold is 130, next to 2 at x = 0.
        for (int bit = 0; bit < 3; ++bit) {
          const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
          m = (m << 2) | ((xb ^ yb) << 1) | yb;
        }
        bayer[8 * y + x] = static_cast<uint8_t>(4 * m + 2);
      }
    }
  }
};

const OrderedTables& Tables() {
  // Built on the first call and shared read-only by later ones, so the returned matrix pointers
  // stay valid.
  static const OrderedTables tables;
  return tables;
}

bool PrepareOut(const KVImageBuffer& grey, KVImageBuffer& out) {
  if (!out.Allocate(grey.width, grey.height, 1)) return false;
  // Allocate leaves both entries black, so just the white one has to be set.
  out.palette[1] = RGBQUAD{255, 255, 255, 0};
  out.xPelsPerMeter = grey.xPelsPerMeter;
  out.yPelsPerMeter = grey.yPelsPerMeter;
  return true;
}

// Expects exactly 0 or 1 per pixel, as a larger value would spill into neighbouring bits. The
// leftmost pixel goes to bit 7. With width 10, the loop fills byte 0 and the tail puts pixels 8
// and 9 in bits 7 and 6 of byte 1, leaving the other bits zero.
void PackRow(const uint8_t* white, int32_t width, uint8_t* row) {
  int32_t x = 0;
  for (; x + 8 <= width; x += 8) {
    row[x >> 3] = static_cast<uint8_t>((white[x] << 7) | (white[x + 1] << 6) | (white[x + 2] << 5) |
                                       (white[x + 3] << 4) | (white[x + 4] << 3) |
                                       (white[x + 5] << 2) | (white[x + 6] << 1) | white[x + 7]);
  }
  if (x < width) {
    uint8_t b = 0;
    for (int k = 0; x + k < width; ++k) b |= static_cast<uint8_t>(white[x + k] << (7 - k));
    row[x >> 3] = b;
  }
}

}  // namespace

const KVDiffusionKernel* DiffusionKernel(int32_t method) {
  if (method < 0 || method > 7) method = KV_DITHER_FLOYD_STEINBERG;
  return kKernels[method].taps ? &kKernels[method] : nullptr;
}

const uint8_t* OrderedThresholds(int32_t method, int32_t* size) {
  if (method == KV_DITHER_ORDERED_4X4) {
    *size = 4;
    return Tables().clustered;
  }
  if (method == KV_DITHER_BAYER) {
    *size = 8;
    return Tables().bayer;
  }
  // The size is not written here, so callers must test the pointer before using it.
  return nullptr;
}

bool DitherGrey(const KVImageBuffer& grey, int32_t method, KVImageBuffer& out) {
  KVImageBuffer result;
  if (grey.bitCount != 8 || !PrepareOut(grey, result)) return false;
  const int32_t width = grey.width;
  std::vector<uint8_t> white(static_cast<size_t>(width));
  int32_t size = 0;
  if (const uint8_t* matrix = OrderedThresholds(method, &size)) {
    // Both matrix sizes are powers of two, so the mask gives the remainder and tiles the matrix
    // from the top left corner.
    const int32_t mask = size - 1;
    for (int32_t y = 0; y < grey.height; ++y) {
      const uint8_t* in = grey.Row(y);
      const uint8_t* t = matrix + size * (y & mask);
      for (int32_t x = 0; x < width; ++x) white[x] = in[x] > t[x & mask] ? 1 : 0;
      PackRow(white.data(), width, result.Row(y));
    }
    out = std::move(result);
    return true;
  }
  // DiffusionKernel gives null for methods 1 and 7 alone, and those have returned above.
  const KVDiffusionKernel& kernel = *DiffusionKernel(method);
  // Four rows of error sums (the current one and three below), padded by
  // three columns on each side so that no tap needs a bounds test.
  constexpr int32_t kPad = 3;
  // Must exceed the largest dy of any kernel, or a tap would land in a row still in use.
  constexpr int32_t kRows = 4;
  const size_t stride = static_cast<size_t>(width) + 2 * kPad;
  std::vector<int32_t> sums(stride * kRows, 0);
  int32_t offsets[16];
  for (int32_t i = 0; i < kernel.count; ++i)
    offsets[i] = kernel.taps[i].dy * static_cast<int32_t>(stride) + kernel.taps[i].dx;
  for (int32_t y = 0; y < grey.height; ++y) {
    const uint8_t* in = grey.Row(y);
    int32_t* current = sums.data() + (y % kRows) * stride + kPad;
    for (int32_t x = 0; x < width; ++x) {
      // The sum holds weight x error and is divided just here. With Floyd-Steinberg and two pixels
      // of grey 100, the first is black with error 100 and adds 700 to its right neighbour; that
      // one becomes 100 + 700 / 16 = 143, so it is white and passes on -112.
      const int32_t v = in[x] + current[x] / kernel.divisor;
      const bool isWhite = v > 128;
      white[x] = isWhite ? 1 : 0;
      const int32_t e = v - (isWhite ? 255 : 0);
      for (int32_t i = 0; i < kernel.count; ++i) {
        // Rows below the current one wrap around the ring.
        const int32_t dy = kernel.taps[i].dy;
        int32_t* target = current + x + offsets[i];
        if (y % kRows + dy >= kRows) target -= kRows * static_cast<int32_t>(stride);
        *target += e * kernel.taps[i].weight;
      }
    }
    // This slot next serves as the row three below the following one. Without clearing it, padding
    // included, spent errors would be added again.
    std::fill(current - kPad, current - kPad + stride, 0);
    PackRow(white.data(), width, result.Row(y));
  }
  out = std::move(result);
  return true;
}

bool ThresholdGrey(const KVImageBuffer& grey, int32_t level, KVImageBuffer& out) {
  KVImageBuffer result;
  if (grey.bitCount != 8 || !PrepareOut(grey, result)) return false;
  std::vector<uint8_t> white(static_cast<size_t>(grey.width));
  for (int32_t y = 0; y < grey.height; ++y) {
    const uint8_t* in = grey.Row(y);
    // The level is not clamped: 255 or more makes the picture all black, a negative one all white.
    for (int32_t x = 0; x < grey.width; ++x) white[x] = in[x] > level ? 1 : 0;
    PackRow(white.data(), grey.width, result.Row(y));
  }
  out = std::move(result);
  return true;
}

}  // namespace kvp
