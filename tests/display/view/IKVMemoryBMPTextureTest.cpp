// The worked track shown in an OpenGL frame: one textured rectangle over the
// table in which near-white pixels are transparent.
#include <gtest/gtest.h>

#include "display/gl/GLDisplayFixture.h"
#include "display/view/IKVMemoryBMP.h"
#include "geometry/curves/IKVBound.h"

namespace {

using kvtest::BlueOf;
using kvtest::GreenOf;
using kvtest::RedOf;

class TrackTexture : public kvtest::GLDisplayTest {
 protected:
  void SetUp() override {
    GLDisplayTest::SetUp();
    // One bitmap pixel a window pixel: map (x, y) is bitmap pixel (x, 200 - y).
    bmp.CreateMemoryBmp(kvtest::kGLSide, kvtest::kGLSide, 0, 0, kvtest::kGLSide, kvtest::kGLSide,
                        true);
    bmp.SetValid(true);
  }
  // A red table under the track, then the track.
  void Show() {
    Begin();
    IKVBound table(0, kvtest::kGLSide, 0, kvtest::kGLSide);
    display->DrawFillRect(&table, 0, 0x0000FF);
    bmp.ShowMemoryBmp();
    End();
  }
  void Dot(double x, double y, unsigned long colour) {
    double at[2] = {x, y};
    bmp.DrawTrack(at, static_cast<double*>(nullptr), colour);
  }
  static bool IsRed(uint32_t p) { return RedOf(p) >= 229 && GreenOf(p) == 0 && BlueOf(p) == 0; }

  IKVMemoryBMP bmp;
};

TEST_F(TrackTexture, TheTrackCoversTheTableAndNearWhiteLetsItThrough) {
  double from[2] = {20.2, 150.5}, to[2] = {180.2, 150.5};
  bmp.DrawTrack(from, to, 0x000000);
  // Bitmap pixels (100, 101) and (60, 101), the window pixels under them.
  Dot(100, 99, 0xF5F5F5);  // 245 in every channel: transparent
  Dot(60, 99, 0xFFFFF4);   // red 244: opaque
  Show();
  // Segment ends truncate: row trunc(200 - 150.5) = 49.
  EXPECT_LT(RedOf(Px(100, 49)), 30) << "the black track";
  EXPECT_LT(GreenOf(Px(100, 49)), 30);
  EXPECT_TRUE(IsRed(Px(100, 101)));
  EXPECT_TRUE(IsRed(Px(10, 10))) << "untouched white is transparent";
  EXPECT_FALSE(IsRed(Px(60, 101)));
  EXPECT_GE(GreenOf(Px(60, 101)), 200);
}

TEST_F(TrackTexture, NothingShowsBeforeSetValidAndABlackBackgroundIsOpaque) {
  bmp.SetValid(false);
  Show();
  EXPECT_TRUE(IsRed(Px(100, 100)));
  bmp.CreateMemoryBmp(kvtest::kGLSide, kvtest::kGLSide, 0, 0, kvtest::kGLSide, kvtest::kGLSide,
                      false);
  bmp.SetValid(true);
  Show();
  EXPECT_EQ(Px(100, 100), 0x000000u);
  EXPECT_EQ(Px(5, 195), 0x000000u);
}

}  // namespace
