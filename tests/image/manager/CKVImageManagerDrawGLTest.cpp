// The OpenGL drawing of a picture: its pixels at the raster position of a
// map point, zoomed to the pixel rectangle, in their true colours.
#include <gtest/gtest.h>

#include <vector>

#include "display/gl/GLDisplayFixture.h"
#include "image/manager/CKVImageManager.h"
#include "image/manager/IKVImageManager.h"

namespace {

class ImageDrawGL : public kvtest::GLDisplayTest {};

TEST_F(ImageDrawGL, PixelsStandUpwardFromTheMapPointZoomedToTheRectangle) {
  // 2 x 2 pixels of 24 bits, rows bottom first and padded to 4 bytes, each pixel B, G, R.
  const std::vector<char> rows = {0, 0, '\xFF', 0, '\xFF', 0, 0, 0,                      // red, green
                                  '\xFF', 0, 0, '\xFF', '\xFF', '\xFF', 0, 0};  // blue, white
  IKVImageManager image;
  image.ConstructDib(2, 2, 24, rows.data(), static_cast<long>(rows.size()));
  auto* manager = static_cast<CKVImageManager*>(image.GetInnerObject());
  Begin(0x000000);
  // Map (50, 50) is window pixel (50, 150); 100 x 100 window pixels.
  manager->DrawGL(50, 150, 50, 150, 0, 0, 50, 50);
  End();
  EXPECT_EQ(Px(60, 140), 0xFF0000u);  // lower left: the first pixel
  EXPECT_EQ(Px(140, 140), 0x00FF00u);
  EXPECT_EQ(Px(60, 60), 0x0000FFu);
  EXPECT_EQ(Px(140, 60), 0xFFFFFFu);
  EXPECT_EQ(Px(40, 140), 0x000000u);
  EXPECT_EQ(Px(160, 60), 0x000000u);
  IKVImageManager empty;
  Begin(0x000000);
  static_cast<CKVImageManager*>(empty.GetInnerObject())->DrawGL(50, 150, 50, 150, 0, 0, 50, 50);
  End();
  EXPECT_EQ(Px(100, 100), 0x000000u) << "an empty manager draws nothing";
}

}  // namespace
