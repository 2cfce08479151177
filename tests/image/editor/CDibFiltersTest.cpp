// The neighbourhood filter objects on small pictures.
#include "image/editor/CDibFilters.h"

#include <gtest/gtest.h>

#include "image/editor/CDibImage.h"
#include "image/editor/EditorTestSupport.h"
#include "platform/mem/KVGlobalMemory.h"

namespace {

using edittest::Fill;
using edittest::Rgb;
using KV::CDibImage;

CDibImage Even(DWORD colour, int w = 5, int h = 5) {
  CDibImage image;
  Fill(image, w, h, [colour](int, int) { return colour; });
  return image;
}

// The filters get no bits pointer here, so they must find the pixels from the image themselves.
// Two of the three points are corners, where most of a 7 x 7 neighbourhood lies outside the 5 x 5
// picture and must not disturb the result.
TEST(CDibFilters, DefaultKernelsAreTheIdentityEvenInCorners) {
  CDibImage image;
  Fill(image, 5, 5, [](int x, int y) { return Rgb(10 * x, 20 * y, 7); });
  KV::C3By3Filter f3;
  KV::C5By5Filter f5;
  KV::C7By7Filter f7;
  for (auto [x, y] : {std::pair{0, 0}, {4, 4}, {2, 3}}) {
    const DWORD want = Rgb(10 * x, 20 * y, 7);
    EXPECT_EQ(f3.Filter(image, nullptr, x, y), want);
    EXPECT_EQ(f5.Filter(image, nullptr, x, y), want);
    EXPECT_EQ(f7.Filter(image, nullptr, x, y), want);
  }
}

TEST(CDibFilters, ConvolutionLeavesOutMissingNeighboursAndClamps) {
  CDibImage image = Even(Rgb(90, 90, 90));
  // GetDIBBits leaves the block locked, so the pointer stays usable for the calls below until the
  // GlobalUnlock after them.
  BYTE* bits = image.GetDIBBits();
  KV::C3By3Filter box;
  for (int& w : box.m_nKernel) w = 1;
  box.m_nDivisor = 9;
  EXPECT_EQ(box.Filter(image, bits, 2, 2), Rgb(90, 90, 90));
  EXPECT_EQ(box.Filter(image, bits, 0, 0), Rgb(40, 40, 40));  // 4 x 90 / 9
  KV::C3By3Filter sobel;
  // The kernel runs column by column: the first three weights belong to x - 1 and the last three
  // to x + 1. At x = 0 the negative ones drop out and the sum is 360; at x = 4 the positive ones
  // do, and -360 is clamped to 0.
  const int weights[9] = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
  std::copy(weights, weights + 9, sobel.m_nKernel);
  EXPECT_EQ(sobel.Filter(image, bits, 2, 2), 0u);
  EXPECT_EQ(sobel.Filter(image, bits, 0, 2), Rgb(255, 255, 255));  // 4 x 90, at most 255
  EXPECT_EQ(sobel.Filter(image, bits, 4, 2), 0u);
  KV::C3By3Filter bias;
  // The bias is added before the clamp: 90 + 300 = 390, which ends at 255 in each channel.
  bias.m_nBias = 300;
  EXPECT_EQ(bias.Filter(image, bits, 1, 1), 0xFFFFFFu);
  // A divisor of 0 counts as 1; huge weights do not overflow.
  KV::C3By3Filter zero;
  zero.m_nDivisor = 0;
  EXPECT_EQ(zero.Filter(image, bits, 1, 1), Rgb(90, 90, 90));
  KV::C3By3Filter huge;
  // The sum is 9 x 90 x 2000000000, far beyond 32 bits; divided by the divisor it is 810, clamped
  // to 255.
  for (int& w : huge.m_nKernel) w = 2000000000;
  huge.m_nDivisor = 2000000000;
  EXPECT_EQ(huge.Filter(image, bits, 2, 2), Rgb(255, 255, 255));
  kvp::GlobalUnlock(image.GetHDIB());
  // Divisor 2 with a sum of -5 gives -2: clamped to 0, and -2 + 3 = 1 with bias 3.
  CDibImage dot = Even(Rgb(5, 5, 5), 1, 1);
  KV::C3By3Filter half;
  half.m_nKernel[4] = -1;
  half.m_nDivisor = 2;
  half.m_nBias = 3;
  // The division truncates toward zero; rounding down would make it -3 and the result 0. Clamping
  // before adding the bias would give 3.
  EXPECT_EQ(half.Filter(dot, nullptr, 0, 0), Rgb(1, 1, 1));
}

TEST(CDibFilters, ImagesOfOtherDepthsGiveTheBiasOrBlack) {
  CDibImage grey;
  grey.Create(SIZE{3, 3}, 8);
  KV::C3By3Filter f;
  f.m_nBias = 40;
  // No pixel of an 8-bit picture enters the sum, so the bias alone remains.
  EXPECT_EQ(f.Filter(grey, nullptr, 1, 1), Rgb(40, 40, 40));
  KV::C3By3MedianFilter median;
  KV::C3By3MeanFilter mean;
  EXPECT_EQ(median.Filter(grey, nullptr, 1, 1), 0u);
  EXPECT_EQ(mean.Filter(grey, nullptr, 1, 1), 0u);
}

TEST(CDibFilters, MedianAndMean) {
  struct Case {
    int whites;
    DWORD median;
  };
  // The median is the fifth of nine sorted values, so five white pixels are the fewest that turn
  // it white.
  for (const Case& c : {Case{1, 0u}, Case{5, 0xFFFFFFu}}) {
    CDibImage image;
    Fill(image, 3, 3, [&](int x, int y) { return x + 3 * y < c.whites ? 0xFFFFFFu : 0u; });
    KV::C3By3MedianFilter median;
    EXPECT_EQ(median.Filter(image, nullptr, 1, 1), c.median) << c.whites;
  }
  // Equal brightness sums: the order by packed value makes the median one
  // definite colour whatever order the neighbours come in.
  CDibImage mixed;
  Fill(mixed, 3, 3, [](int x, int y) { return (x + y) % 2 ? Rgb(30, 0, 0) : Rgb(0, 0, 30); });
  KV::C3By3MedianFilter median;
  // Five of the nine pixels, the corners and the centre, have this colour; both colours add up to
  // 30.
  EXPECT_EQ(median.Filter(mixed, nullptr, 1, 1), Rgb(0, 0, 30));
  CDibImage white = Even(0xFFFFFF);
  KV::C3By3MeanFilter mean;
  // The mean divides by 9 even where neighbours are missing: in the corner 4 x 255 / 9 = 113,
  // truncated.
  EXPECT_EQ(mean.Filter(white, nullptr, 0, 0), Rgb(113, 113, 113));
  EXPECT_EQ(mean.Filter(white, nullptr, 2, 2), 0xFFFFFFu);
}

}  // namespace
