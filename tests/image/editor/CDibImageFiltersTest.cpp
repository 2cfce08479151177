// The filter operations and noise over the working area.
#include <gtest/gtest.h>

#include "image/editor/CDibImage.h"
#include "image/editor/EditorTestSupport.h"

namespace {

using edittest::At;
using edittest::Fill;
using edittest::Rgb;
using KV::CDibImage;

TEST(CDibImageFilters, EvenAreasKeepTheirColourAwayFromTheBorder) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    CDibImage image;
    Fill(image, 9, 9, [](int, int) { return Rgb(90, 90, 90); });
    ASSERT_EQ(which == 0 ? image.BlurFilter() : image.MeanFilter(), 1);
    EXPECT_EQ(At(image, 4, 4), Rgb(90, 90, 90));
    // At the corner the missing neighbours add nothing while the divisor stays the same, so the
    // result falls below 90.
    EXPECT_LT(At(image, 0, 0) & 0xFF, 90u);  // darker at the border
  }
}

TEST(CDibImageFilters, EdgesOfAnAreaSplitBlackAndWhite) {
  CDibImage image;
  // The step lies between x = 2 and x = 3. Both columns beside it turn white, while the outer
  // columns stay black, even x = 5, which has no neighbours on its right.
  Fill(image, 6, 3, [](int x, int) { return x < 3 ? 0u : 0xFFFFFFu; });
  ASSERT_EQ(image.FindVerticalEdgesFilter(), 1);
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(At(image, x, 1), x == 2 || x == 3 ? 0xFFFFFFu : 0u) << x;

  CDibImage even;
  // Without any real edge, the borders still show up on the left and at the top, where missing
  // neighbours leave the weights unbalanced.
  Fill(even, 4, 4, [](int, int) { return Rgb(50, 50, 50); });
  ASSERT_EQ(even.FindEdgesFilter(), 1);
  EXPECT_NE(At(even, 0, 2), 0u);  // the left column
  EXPECT_NE(At(even, 2, 0), 0u);  // the top row
  EXPECT_EQ(At(even, 2, 2), 0u);
  EXPECT_EQ(At(even, 3, 2), 0u);  // the right column: negative sums

  CDibImage horizontal;
  Fill(horizontal, 3, 4, [](int, int y) { return y < 2 ? 0u : 0xFFFFFFu; });
  ASSERT_EQ(horizontal.FindHorizontalEdgesFilter(), 1);
  EXPECT_EQ(At(horizontal, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(At(horizontal, 1, 3), 0u);
}

TEST(CDibImageFilters, TheFilterSeesOnlyTheWorkingArea) {
  CDibImage image;
  Fill(image, 6, 6, [](int x, int y) { return x == 4 && y == 4 ? 0xFFFFFFu : Rgb(10, 10, 10); });
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{3, 3, 6, 6}));
  ASSERT_EQ(image.MedianFilter(), 1);
  // Eight of the nine pixels in the area have the value 10, so the single white one cannot be the
  // median.
  EXPECT_EQ(At(image, 4, 4), Rgb(10, 10, 10));
  // Outside the area nothing changed; at its corner only four pixels count.
  EXPECT_EQ(At(image, 2, 2), Rgb(10, 10, 10));
  // The area is one column wider than the picture, so the filter meets a pixel it cannot write.
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{3, 3, 7, 6}));
  image.SaveState("x");
  EXPECT_EQ(image.MeanFilter(), 0);  // a write past the picture fails
  // The entry saved as x has moved to the redo side: a filter that fails goes one undo step back
  // instead of leaving a half-filtered picture.
  EXPECT_EQ(image.RedoDescription(), "x");
  CDibImage grey;
  grey.Create(SIZE{3, 3}, 8);
  EXPECT_EQ(grey.BlurFilter(), 0);
}

TEST(CDibImageFilters, NoiseWrapsChannelsAndRefusesBadShares) {
  CDibImage image;
  Fill(image, 8, 8, [](int, int) { return Rgb(128, 128, 128); });
  EXPECT_EQ(image.AddNoiseFilter(0), 0);
  EXPECT_EQ(image.AddNoiseFilter(101), 0);
  // A refused share, outside 1 to 100, leaves no undo or redo entry behind.
  EXPECT_EQ(image.UndoAvailable() + image.RedoAvailable(), 0);
  EXPECT_EQ(At(image, 3, 3), Rgb(128, 128, 128));
  // The seed is set through the class, not through an image, so it has to be set again right
  // before the second run to repeat the noise.
  CDibImage::SeedNoise(12345);
  ASSERT_EQ(image.AddNoiseFilter(100), 1);
  int changed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) changed += At(image, x, y) != Rgb(128, 128, 128);
  // Not all 64 pixels need to differ, since the noise drawn for a pixel may happen to be zero.
  EXPECT_GT(changed, 56);
  // The same seed gives the same noise.
  CDibImage again;
  Fill(again, 8, 8, [](int, int) { return Rgb(128, 128, 128); });
  CDibImage::SeedNoise(12345);
  again.AddNoiseFilter(100);
  EXPECT_EQ(At(again, 5, 6), At(image, 5, 6));
}

}  // namespace
