/*
 * Checks the picture operations on small images whose results can be worked out by hand, and the
 * dithering of grey buffers. Adjustments and resampling go through CKVImage, which changes the
 * buffer it owns; dithering works on bare buffers, reading one and filling another. The dither
 * tests compare the fast form with a plain reference loop pixel by pixel, then check that
 * brightness survives and that the methods differ.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/image/KVDither.h"
#include "platform/image/KVDitherReference.h"
#include "platform/image/KVImage.h"

namespace {

using kvp::CKVImage;
using kvp::KVImageBuffer;

// A 24-bit picture of w x h with colour f(x, y) = {blue, green, red}.
template <class F>
CKVImage Picture(int w, int h, F f) {
  CKVImage image;
  KVImageBuffer& b = image.Buffer();
  b.Allocate(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGBQUAD c = f(x, y);
      // A 24-bit pixel takes three bytes in the order blue, green, red, so column x starts at byte
      // 3 * x.
      uint8_t* p = b.Row(y) + 3 * x;
      p[0] = c.rgbBlue;
      p[1] = c.rgbGreen;
      p[2] = c.rgbRed;
    }
  return image;
}

// A grey ramp: 256 columns, column x of grey x.
KVImageBuffer Ramp(int height) {
  KVImageBuffer b;
  b.Allocate(256, height, 8);
  b.SetGreyPalette();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 256; ++x) b.Row(y)[x] = static_cast<uint8_t>(x);
  return b;
}

TEST(ImageAdjust, LightGreyNegativeAndThresholdFollowTheirFormulas) {
  // The three values are rotated over the channels, so the first pixel alone holds 0, 100 and 250
  // and its three bytes test low clamping, the plain formula and high clamping.
  CKVImage image = Picture(3, 1, [](int x, int) {
    const BYTE v[3] = {0, 100, 250};
    return RGBQUAD{v[x], v[(x + 1) % 3], v[(x + 2) % 3], 0};
  });
  ASSERT_TRUE(image.Light(10, 50));
  // (c - 128) * 150 / 100 + 128 + 10, clamped: 0 -> -54 -> 0; 100 -> 96; 250 -> 255.
  const uint8_t* p = image.Buffer().Row(0);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 96);
  EXPECT_EQ(p[2], 255);
  ASSERT_TRUE(image.Negative());
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 159);
  EXPECT_EQ(p[2], 0);

  CKVImage grey = Picture(2, 1, [](int x, int) {
    return x == 0 ? RGBQUAD{30, 20, 10, 0} : RGBQUAD{255, 255, 255, 0};
  });
  ASSERT_TRUE(grey.GrayScale());
  EXPECT_EQ(grey.GetBpp(), 8);
  // Blue is 30, green 20 and red 10: 770 + 3000 + 870 + 128 = 4768, and 4768 >> 8 = 18. The
  // weights add up to 256, so white stays 255.
  EXPECT_EQ(grey.Buffer().Row(0)[0], (77 * 10 + 150 * 20 + 29 * 30 + 128) >> 8);
  EXPECT_EQ(grey.Buffer().Row(0)[1], 255);

  CKVImage ramp;
  ramp.Buffer() = Ramp(1);
  ASSERT_TRUE(ramp.Threshold(128));
  EXPECT_EQ(ramp.GetBpp(), 1);
  const KVImageBuffer& b = ramp.Buffer();
  EXPECT_EQ(b.Index(b.Row(0), 128), 0);  // white only above the level
  EXPECT_EQ(b.Index(b.Row(0), 129), 1);
  EXPECT_EQ(b.palette[1].rgbRed, 255);
}

TEST(ImageAdjust, ResampleTakesTheNearestPixelAtEveryDepth) {
  for (uint16_t bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    CKVImage image;
    KVImageBuffer& b = image.Buffer();
    ASSERT_TRUE(b.Allocate(4, 2, bits));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        // The values reach at most 3 + 2 = 5, which fits four bits; with one bit they are cut to 0
        // and 1.
        const uint8_t v = static_cast<uint8_t>((x + 2 * y) % (bits == 1 ? 2 : 8));
        if (bits == 24) {
          b.Row(y)[3 * x] = v;
        } else {
          b.SetIndex(b.Row(y), x, v);
        }
      }
    ASSERT_TRUE(image.Resample(8, 4, 1));
    // A refused call must leave the picture alone: the pixels read below still come from the 8 x 4
    // result.
    EXPECT_FALSE(image.Resample(8, 4, 0));
    const KVImageBuffer& r = image.Buffer();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        // Both sides are doubled, so target pixel (5, 3) comes from source pixel (2, 1).
        const uint8_t want = static_cast<uint8_t>((x / 2 + 2 * (y / 2)) % (bits == 1 ? 2 : 8));
        const uint8_t got = bits == 24 ? r.Row(y)[3 * x] : r.Index(r.Row(y), x);
        EXPECT_EQ(got, want) << x << "," << y;
      }
  }
}

TEST(ImageDither, FastFormEqualsThePlainLoopForEveryMethod) {
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  KVImageBuffer grey;
  // 101 is no multiple of 8, so a row of one-bit pixels would end inside a byte.
  grey.Allocate(101, 37, 8);
  grey.SetGreyPalette();
  for (uint8_t& v : grey.rows) v = static_cast<uint8_t>(random());
  for (int32_t method = 0; method < 9; ++method) {
    SCOPED_TRACE(method);
    KVImageBuffer fast, plain;
    ASSERT_TRUE(kvp::DitherGrey(grey, method, fast));
    ASSERT_TRUE(kvp::DitherGreyReference(grey, method, plain));
    for (int y = 0; y < grey.height; ++y)
      for (int x = 0; x < grey.width; ++x)
        ASSERT_EQ(fast.Index(fast.Row(y), x), plain.Index(plain.Row(y), x)) << x << "," << y;
  }
}

TEST(ImageDither, EachMethodKeepsTheRampsBrightnessAndDiffersFromTheOthers) {
  const KVImageBuffer ramp = Ramp(64);
  std::vector<KVImageBuffer> results(8);
  for (int32_t method = 0; method < 8; ++method) {
    SCOPED_TRACE(method);
    ASSERT_TRUE(kvp::DitherGrey(ramp, method, results[method]));
    const KVImageBuffer& b = results[method];
    // Bands of 32 columns: the share of white pixels follows the grey.
    for (int band = 0; band < 8; ++band) {
      int white = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 32 * band; x < 32 * band + 32; ++x) white += b.Index(b.Row(y), x);
      // Columns 32 * band to 32 * band + 31 have a mean grey of 32 * band + 15.5. Band 0 expects
      // 15.5 / 255, about 0.06 white, and band 7 about 0.94, measured over 2048 pixels each.
      const double share = white / (64.0 * 32.0), grey = (32 * band + 15.5) / 255.0;
      EXPECT_NEAR(share, grey, 0.07) << "band " << band;
    }
    // Comparing with the earlier results only is enough to cover each pair once.
    for (int32_t other = 0; other < method; ++other)
      EXPECT_NE(results[other].rows, b.rows) << "same as method " << other;
  }
}

}  // namespace
