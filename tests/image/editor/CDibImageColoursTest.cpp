// Colour adjustments and flips of the bitmap image, checked against the
// formulas computed independently (numpy, colorsys) on a small picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "common/KVImageOracle.h"
#include "image/editor/CDibImage.h"
#include "image/editor/EditorTestSupport.h"

namespace {

using edittest::At;
using edittest::Fill;
using edittest::Rgb;
using KV::CDibImage;

// A repeatable colour for each position. The multiplication is unsigned and wraps at 32 bits, and
// the top byte is cut off so that the value compares directly with a pixel. The Python script
// below repeats this formula with explicit masks, so the two must change together.
DWORD Seeded(int x, int y) {
  const DWORD v = static_cast<DWORD>((x * 7919 + y * 104729 + 13) * 2654435761u);
  return v & 0xFFFFFF;
}

TEST(CDibImageColours, PerChannelOperationsFollowTheirTables) {
  struct Case {
    const char* what;
    std::function<int(CDibImage&)> run;
    DWORD in, out;
  };
  // The amounts are percentages, with 100 leaving a channel as it is. Contrast 50 on the value 1
  // gives -127 x 50 / 100 = -63, truncated toward zero, and 65 after adding 128. Highlight, shadow
  // and midtone pick pixels by the sum of the channels: highlights lie above 510 and shadows below
  // 255, while 255 itself is already a midtone. Gamma 0 turns even 0 white because 0 to the power
  // 0 is 1. Saturation is not capped at 1: at 300 percent red comes to about 300, and only the
  // finished channel is clamped to 255.
  const Case cases[] = {
      {"brightness 100", [](CDibImage& i) { return i.AdjustBrightness(100); }, Rgb(1, 128, 255), Rgb(1, 128, 255)},
      {"brightness 0", [](CDibImage& i) { return i.AdjustBrightness(0); }, Rgb(1, 128, 255), 0},
      {"contrast 0", [](CDibImage& i) { return i.AdjustContrast(0); }, Rgb(1, 128, 255), Rgb(128, 128, 128)},
      {"contrast 50 toward zero", [](CDibImage& i) { return i.AdjustContrast(50); }, Rgb(0, 1, 255), Rgb(64, 65, 191)},
      {"highlight at 510 kept", [](CDibImage& i) { return i.AdjustHighLight(50); }, Rgb(170, 170, 170), Rgb(170, 170, 170)},
      {"highlight above", [](CDibImage& i) { return i.AdjustHighLight(50); }, Rgb(171, 170, 170), Rgb(85, 85, 85)},
      {"shadow below 255", [](CDibImage& i) { return i.AdjustShadow(200); }, Rgb(254, 0, 0), Rgb(255, 0, 0)},
      {"shadow at 255 kept", [](CDibImage& i) { return i.AdjustShadow(0); }, Rgb(255, 0, 0), Rgb(255, 0, 0)},
      {"midtone", [](CDibImage& i) { return i.AdjustMidtone(0); }, Rgb(255, 0, 0), 0},
      {"red", [](CDibImage& i) { return i.AdjustRed(50); }, Rgb(100, 100, 100), Rgb(50, 100, 100)},
      {"green", [](CDibImage& i) { return i.AdjustGreen(300); }, Rgb(100, 100, 100), Rgb(100, 255, 100)},
      {"blue", [](CDibImage& i) { return i.AdjustBlue(0); }, Rgb(100, 100, 100), Rgb(100, 100, 0)},
      {"grey", [](CDibImage& i) { return i.Grayscale(); }, Rgb(10, 20, 31), Rgb(20, 20, 20)},
      {"negate", [](CDibImage& i) { return i.Negate(); }, Rgb(10, 20, 31), Rgb(245, 235, 224)},
      {"gamma 1", [](CDibImage& i) { return i.AdjustGammaCorrection(1.0f); }, Rgb(1, 77, 254), Rgb(1, 77, 254)},
      {"gamma 0 is white", [](CDibImage& i) { return i.AdjustGammaCorrection(0.0f); }, Rgb(0, 77, 254), 0xFFFFFF},
      {"gamma -1 clamped", [](CDibImage& i) { return i.AdjustGammaCorrection(-1.0f); }, Rgb(0, 255, 128), 0xFFFFFF},
      {"saturation 300 clamped", [](CDibImage& i) { return i.AdjustSaturation(300); }, Rgb(200, 100, 100), Rgb(255, 0, 0)},
      {"colour", [](CDibImage& i) { return i.SetColor(0x123456); }, 0, 0x123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDibImage image;
    // Both pixels get the input colour and the second is checked, so an operation that stopped
    // after the first pixel would fail.
    Fill(image, 2, 1, [&](int, int) { return c.in; });
    ASSERT_EQ(c.run(image), 1);
    EXPECT_EQ(At(image, 1, 0), c.out);
  }
  CDibImage image;
  Fill(image, 1, 1, [](int, int) { return 5u; });
  // A negative amount is refused before any pixel is written, also when only one of the three HSL
  // amounts is negative; the stored 5 must still be there at the end.
  EXPECT_EQ(image.AdjustBrightness(-1), 0);
  EXPECT_EQ(image.AdjustHue(-1), 0);
  EXPECT_EQ(image.AdjustHSL(1, -1, 1), 0);
  EXPECT_EQ(At(image, 0, 0), 5u);
}

TEST(CDibImageColours, OnlyTheWorkingAreaChangesAndOtherDepthsFail) {
  CDibImage image;
  Fill(image, 4, 4, [](int, int) { return 0u; });
  // The area covers only (1, 1) and (2, 1), since right and bottom are exclusive. The checks below
  // look at both of these pixels and at a neighbour to the left and one below.
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{1, 1, 3, 2}));
  ASSERT_EQ(image.Negate(), 1);
  EXPECT_EQ(At(image, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(At(image, 2, 1), 0xFFFFFFu);
  EXPECT_EQ(At(image, 0, 1), 0u);
  EXPECT_EQ(At(image, 1, 2), 0u);
  CDibImage grey;
  grey.Create(SIZE{3, 3}, 8);
  // Negating needs 24-bit pixels, whereas flipping and mirroring only move values and so work on
  // palette indices too.
  EXPECT_EQ(grey.Negate(), 0);
  EXPECT_EQ(grey.Flip(), 1);
  EXPECT_EQ(grey.Mirror(), 1);
  grey.SetWorkingArea(new KV::CRectWorkingArea(RECT{1, 1, 1, 1}));
  // An empty area counts as success even at a depth that fails otherwise, so callers cannot read a
  // result of 1 as proof that the depth is supported.
  EXPECT_EQ(grey.Negate(), 1);  // nothing selected
}

TEST(CDibImageColours, FlipAndMirrorSwapAtEveryDepth) {
  for (WORD bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    CDibImage image;
    image.Create(SIZE{3, 4}, bits);
    // The mask keeps as many low bits as a pixel can hold, so the same formula serves for filling
    // and checking at each depth: 12 stays 12 at 4 bits and becomes 0 at 1 bit.
    const DWORD mask = bits == 24 ? 0xFFFFFF : (1u << bits) - 1;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) image.SetPixelData(x, y, static_cast<DWORD>(x + 3 * y + 1) & mask, nullptr);
    // The flip swaps row y with row 3 - y. The top row then holds the unmasked values 10, 11 and
    // 12, and the mirror below turns them into 12, 11 and 10.
    ASSERT_EQ(image.Flip(), 1);
    for (int y = 0; y < 4; ++y)
      EXPECT_EQ(At(image, 0, y), static_cast<DWORD>(3 * (3 - y) + 1) & mask) << y;
    ASSERT_EQ(image.Mirror(), 1);
    EXPECT_EQ(At(image, 1, 0), static_cast<DWORD>(2 + 9) & mask);  // the middle column stays
    EXPECT_EQ(At(image, 0, 0), static_cast<DWORD>(3 + 9) & mask);
  }
}

TEST(CDibImageColours, HslConversionsRoundTripWithinOneStep) {
  for (int i = 0; i < 200; ++i) {
    const DWORD c = Seeded(i, 3);
    double h = 0, s = 0, l = 0;
    CDibImage::RGBtoHSL(c, &h, &s, &l);
    // Mind the order: RGBtoHSL returns hue, saturation and lightness, while HLStoRGB takes
    // lightness before saturation.
    const DWORD back = static_cast<DWORD>(CDibImage::HLStoRGB(h, l, s));
    for (int shift : {0, 8, 16}) {
      const int a = (c >> shift) & 0xFF, b = (back >> shift) & 0xFF;
      // The way back truncates when it scales to 255, so a channel may come back one lower but not
      // one higher.
      EXPECT_TRUE(a == b || a == b + 1) << std::hex << c << " " << back;
    }
  }
  EXPECT_EQ(CDibImage::HuetoRGB(0.2, 0.8, -0.5), 0.8);  // h + 1 = 0.5: 2h < 1 fails, 3h < 2
}

// numpy and colorsys compute the same adjustments with the same truncations
// (contrast toward zero, gamma plus 0.5, HSL channels times 255 truncated);
// colorsys orders its floating-point steps differently, so an HSL channel
// may land one step off after the truncation.
TEST(CDibImageColours, AdjustmentsMatchAnIndependentComputation_Oracle) {
  KV_REQUIRE_PIL();
  kvtest::TempDir dir;
  constexpr int kW = 9, kH = 7;
  struct Op {
    const char* name;
    std::function<int(CDibImage&)> run;
  };
  const Op ops[] = {
      {"contrast", [](CDibImage& i) { return i.AdjustContrast(37); }},
      {"gamma", [](CDibImage& i) { return i.AdjustGammaCorrection(0.7f); }},
      {"hue", [](CDibImage& i) { return i.AdjustHue(80); }},
      {"hsl", [](CDibImage& i) { return i.AdjustHSL(100, 60, 90); }},
  };
  // The script prints twelve numbers for each pixel, row by row: three channels for each of the
  // four operations, in the order of the table above. The reading loops below depend on that
  // order. Python's // rounds down, hence trunc_div: (0 - 128) x 37 / 100 must give -47, not -48.
  // The exponent is rounded to a 32-bit float first, because the C++ operation receives 0.7 as a
  // float.
  std::ostringstream script;
  script << "import colorsys, math\n"
            "W, H = " << kW << ", " << kH << "\n"
            "def seeded(x, y):\n"
            "    return (((x * 7919 + y * 104729 + 13) * 2654435761) & 0xFFFFFFFF) & 0xFFFFFF\n"
            "def trunc_div(a, b):\n"
            "    q = abs(a) // abs(b)\n"
            "    return q if (a >= 0) == (b > 0) else -q\n"
            "def clamp(v): return 255 if v >= 255 else (0 if v <= 0 else int(v))\n"
            "g = np.float32(0.7).item()\n"
            "k = math.pow(255.0, g) * 0.00392156862745098\n"
            "def hls(c, fh, fs, fl):\n"
            "    r, gg, b = c & 255, (c >> 8) & 255, (c >> 16) & 255\n"
            "    h, l, s = colorsys.rgb_to_hls(r * 0.00392156862745098, gg * 0.00392156862745098, b * 0.00392156862745098)\n"
            "    out = colorsys.hls_to_rgb(fh * h * 0.01, fl * l * 0.01, fs * s * 0.01)\n"
            "    return [clamp(v * 255) for v in out]\n"
            "for y in range(H):\n"
            "    for x in range(W):\n"
            "        c = seeded(x, y); ch = [c & 255, (c >> 8) & 255, (c >> 16) & 255]\n"
            "        con = [clamp(trunc_div((v - 128) * 37, 100) + 128) for v in ch]\n"
            "        gam = [clamp(math.pow(v, g) / k + 0.5) for v in ch]\n"
            "        print(' '.join(str(v) for v in con + gam + hls(c, 80, 100, 100) + hls(c, 100, 60, 90)))\n";
  int status = -1;
  std::istringstream lines(kvtest::RunPython(dir, script.str(), &status));
  ASSERT_EQ(status, 0);
  // One picture for each operation, as they edit in place and must all start from the same seeded
  // colours.
  std::vector<CDibImage> results(4);
  for (int i = 0; i < 4; ++i) {
    Fill(results[i], kW, kH, Seeded);
    ASSERT_EQ(ops[i].run(results[i]), 1) << ops[i].name;
  }
  const int tolerance[4] = {0, 0, 1, 1};
  int mismatches = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      for (int i = 0; i < 4; ++i) {
        const DWORD c = At(results[i], x, y);
        // Red, green, blue, from the low byte up, as the script prints them.
        for (int shift : {0, 8, 16}) {
          int want = -1;
          lines >> want;
          const int got = static_cast<int>((c >> shift) & 0xFF);
          if (std::abs(got - want) > tolerance[i]) ++mismatches;
          EXPECT_LE(std::abs(got - want), tolerance[i]) << ops[i].name << " at " << x << "," << y;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
