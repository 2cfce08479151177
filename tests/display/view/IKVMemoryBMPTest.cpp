/*
 * Checks the off-screen bitmap that collects the worked track: where map points land as pixels,
 * what the texture made from them holds, and how a machine view feeds the bitmap. The tests draw
 * through the interface object and then read pixels and texture bytes from the implementation
 * behind it. The fixture lays a white 500 x 300 bitmap over 1000 x 600 map units, so a pixel is
 * two units wide and high, and sets it valid, because drawing and showing depend on that flag.
 */
#include <gtest/gtest.h>

#include "display/view/CKVMemoryBMP.h"
#include "display/view/IKVMemoryBMP.h"
#include "display/view/IKVShow2DMachine.h"
#include "geometry/curves/IKVGePolyline.h"
#include "display/KVCallLogDisplay.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;

class MemoryBMP : public ::testing::Test {
 protected:
  void SetUp() override {
    bmp.CreateMemoryBmp(500, 300, 0, 0, 1000, 600, true);
    bmp.SetValid(true);
  }
  CKVMemoryBMP* Impl() { return bmp.GetImpl(); }
  IKVMemoryBMP bmp;
};

}  // namespace

// The row counts down from the top edge: (10, 590) gives column 10 / 2 = 5 and row (600 - 590) / 2
// = 5. The point (13, 585) falls at (6.5, 7.5), which rounds to (7, 8) as a dot but truncates to
// (6, 7) as a segment end. The segment's far end, 33 / 2 = 16.5, truncates to 16, and that last
// pixel stays unpainted.
TEST_F(MemoryBMP, MapPointsBecomePixelsFromTheTopLeftOfTheRectangle) {
  double p[2] = {10, 590};
  bmp.DrawTrack(p, static_cast<double*>(nullptr), kRed);
  EXPECT_EQ(Impl()->GetPixel(5, 5), kRed);
  // A single point rounds, segment ends truncate.
  double q[2] = {13, 585};
  bmp.DrawTrack(q, static_cast<double*>(nullptr), kRed);
  EXPECT_EQ(Impl()->GetPixel(7, 8), kRed);
  double a[2] = {13, 585};
  double b[2] = {33, 585};
  bmp.DrawTrack(a, b, 0x00FF00);
  EXPECT_EQ(Impl()->GetPixel(6, 7), 0x00FF00u);
  EXPECT_EQ(Impl()->GetPixel(15, 7), 0x00FF00u);
  EXPECT_EQ(Impl()->GetPixel(16, 7), kWhite);
}

TEST_F(MemoryBMP, NothingIsDrawnOrShownWhileNotValidButClearAlwaysWorks) {
  double p[2] = {10, 590};
  bmp.DrawTrack(p, static_cast<double*>(nullptr), kRed);
  bmp.SetValid(false);
  double q[2] = {100, 300};
  bmp.DrawTrack(q, static_cast<double*>(nullptr), kRed);
  EXPECT_EQ(Impl()->GetPixel(50, 150), kWhite);
  bmp.ShowMemoryBmp();
  // Texture rows run bottom up, so row 294 is bitmap row 299 - 294 = 5. This is the alpha byte of
  // the red dot at (5, 5), which would be 255 had the texture been made.
  EXPECT_EQ(Impl()->Texture()[4 * (500 * 294 + 5) + 3], 0) << "texture not made while not valid";
  bmp.Clear();
  EXPECT_EQ(Impl()->GetPixel(5, 5), kWhite);
  EXPECT_FALSE(bmp.GetValid());
  bmp.SetValid(true);
  bmp.CreateMemoryBmp(100, 100, 0, 0, 100, 100, true);
  // Creating the bitmap anew keeps the valid flag that was set before.
  EXPECT_TRUE(bmp.GetValid());
}

// Colours hold red in the low byte. 0xF5F5F5 has 245 in each channel and becomes transparent,
// while 0xFFFFF4 has red 244 and stays opaque, so one channel below 245 is enough.
TEST_F(MemoryBMP, TheTextureTurnsNearWhiteTransparentAndSwapsRedAndBlue) {
  struct {
    double x, y;
    uint32_t colour;
    uint8_t alpha;
  } cases[] = {
      {2, 600, 0xF5F5F5, 0}, {6, 600, 0xFFFFF4, 255}, {10, 600, 0x030201, 255}};
  for (const auto& c : cases) {
    double p[2] = {c.x, c.y};
    bmp.DrawTrack(p, static_cast<double*>(nullptr), c.colour);
  }
  bmp.ShowMemoryBmp();
  const auto& texture = Impl()->Texture();
  // Rows come bottom first: the top row of the bitmap is the last.
  const size_t row = 299;  // pixels (1, 0), (3, 0), (5, 0)
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = 4 * (row * 500 + 1 + 2 * i);
    EXPECT_EQ(texture[at + 3], cases[i].alpha) << i;
  }
  const size_t dark = 4 * (row * 500 + 5);
  EXPECT_EQ(texture[dark + 0], 0x01);
  EXPECT_EQ(texture[dark + 1], 0x02);
  EXPECT_EQ(texture[dark + 2], 0x03);
  EXPECT_EQ(texture[4 * (row * 500 + 100) + 3], 0);
}

TEST_F(MemoryBMP, ABlackBackgroundIsOpaqueEverywhere) {
  bmp.CreateMemoryBmp(10, 10, 0, 0, 10, 10, false);
  bmp.ShowMemoryBmp();
  for (size_t i = 3; i < Impl()->Texture().size(); i += 4) ASSERT_EQ(Impl()->Texture()[i], 255);
}

// The track first runs straight from the given point to the start of the curve, then follows it.
// Row 110 is y = 600 - 220 = 380, between 400 and 300, and pixel (75, 150) is map point (150,
// 300).
TEST_F(MemoryBMP, CurvesAreDensifiedFromTheStartPoint) {
  IKVGePolyline line;
  line.Add(KVGePoint(100, 300));
  line.Add(KVGePoint(200, 300));
  double from[2] = {100, 400};
  bmp.DrawTrack(from, &line, kRed);
  EXPECT_EQ(Impl()->GetPixel(50, 110), kRed);   // on the way from (100, 400)
  EXPECT_EQ(Impl()->GetPixel(75, 150), kRed);   // along the curve
  EXPECT_EQ(Impl()->GetPixel(75, 149), kWhite);
}

TEST(Show2DMachineTrack, TheWorkedTrackGoesToTheWindowWithGdiAndIntoTheBitmapOtherwise) {
  for (const auto type : {IKVDisplay::KVWINDISPLAY, IKVDisplay::KVOPENGLDISPLAY}) {
    IKVShow2DMachine machine;
    kvtest::CallLogDisplay display;
    display.type = type;
    display.transform.SetFrame(0, 1000, 0, 600);
    display.transform.SetVisibleBounds(0, 1000, 0, 600);
    machine.SetMachineBound(0, 1000, 0, 600, 0, 0);
    machine.GetMemoryBMP()->SetValid(true);
    // The track calls take no display, so the machine has to be shown on one first; the calls this
    // logs are cleared below.
    machine.ShowMachineTool(&display);
    display.calls.clear();
    double a[2] = {100, 500};
    double b[2] = {200, 500};
    machine.DrawHasWorkedTrackTo(a, nullptr, kRed, false);
    EXPECT_TRUE(display.calls.empty()) << "the first point is only recorded";
    machine.DrawHasWorkedTrackTo(b, nullptr, kRed, false);
    const CKVMemoryBMP* bmp = machine.GetMemoryBMP()->GetImpl();
    const bool gdi = type == IKVDisplay::KVWINDISPLAY;
    EXPECT_EQ(display.CallsStartingWith("getwnddc").size(), gdi ? 1u : 0u);
    // The 1000 x 1000 bitmap over 1000 x 600 map units: y 500 is pixel row 166.
    EXPECT_EQ(bmp->GetPixel(150, 166), gdi ? kWhite : kRed);
    machine.ClearHasWorkedTrack();
    EXPECT_EQ(bmp->GetPixel(150, 166), kWhite);
    machine.DrawHasWorkedTrackTo(b, nullptr, kRed, true);
    EXPECT_EQ(bmp->GetPixel(150, 166), kWhite);
  }
}
