/*
 * Turns short strings into closed Bezier outlines through the extractor's two text calls and
 * compares their positions with figures worked out from DejaVu Sans. The glyphs are measured in a
 * much larger path font, so each expected distance is a count of path pixels times one factor.
 * Curves holds the results and releases them when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "platform/gdi/KVGdiPaths.h"
#include "platform/gdi/KVGdiText.h"
#include "textbarcode/fonts/IKVExtractTextGlyph.h"

namespace {

using Font = IKVExtractTextGlyph::KVTrueTypeFontStruct;

Font DejaVu(int32_t height) {
  Font f;
  f.lfHeight = height;
  f.lfWeight = 400;
  const char16_t name[] = u"DejaVu Sans";
  for (size_t i = 0; name[i]; ++i) f.lfFaceName[i] = name[i];
  return f;
}

// Owns one reference to each curve and gives it back even when an ASSERT leaves the test early. A
// copy would release the same curves twice.
struct Curves {
  std::vector<IKVGeCurve*> list;
  ~Curves() {
    for (IKVGeCurve* c : list) c->Release();
  }
  std::vector<double> Box(size_t i) const {
    IKVBound* b = list[i]->GetBound();
    std::vector<double> out{b->GetXMin(), b->GetXMax(), b->GetYMin(), b->GetYMax()};
    b->Release();
    return out;
  }
};

}  // namespace

TEST(ContourText, StringsBecomeChainsScaledBackFromThePathFont) {
  IKVExtractTextGlyph extract;
  Font font = DejaVu(-30);
  Curves c;
  ASSERT_TRUE(extract.GetContourTextOut(c.list, &font, TA_BASELINE, 10, 20, u"HH", 2, nullptr));
  ASSERT_EQ(c.list.size(), 2u);
  // 30 / 2560 is 0.01171875, so the left edge of the first H lands at 10 + 251 * s, about 12.94.
  const double s = 30.0 / 2560;
  // The path font has an em of 2560 pixels: H spans 251..1674 across and up
  // to 1866 (1493 and 201 font units by 1.25), its advance 1925.
  const std::vector<double> first = c.Box(0), second = c.Box(1);
  EXPECT_NEAR(first[0], 10 + 251 * s, 1e-9);
  EXPECT_NEAR(first[2], 20.0, 1e-9);
  EXPECT_NEAR(first[3], 20 + 1866 * s, 1e-9);
  EXPECT_NEAR(second[0] - first[0], 1925 * s, 1e-9);
  for (IKVGeCurve* curve : c.list) {
    EXPECT_TRUE(curve->IsClose(1e-9));
    EXPECT_EQ((static_cast<IKVGeBezier*>(curve)->GetCount() - 1) % 3, 0);
  }

  // The ExtTextOut form takes the spacing in the font's own units.
  Curves spaced;
  int spacing[4] = {40, 0, 40, 0};
  ASSERT_TRUE(extract.GetContourExtTextOut(spaced.list, &font, TA_BASELINE, 10, 20, 0, nullptr,
                                           u"HH", 2, spacing, nullptr));
  ASSERT_EQ(spaced.list.size(), 2u);
  // 40 / s is 3413.33 path pixels; the fraction is dropped before scaling back, which makes the
  // gap 39.996 and not 40.
  EXPECT_NEAR(spaced.Box(1)[0] - spaced.Box(0)[0], std::trunc(40 / s) * s, 1e-9);

  // A cell height works the same; an o has two figures.
  Font cell = DejaVu(30);
  Curves o;
  ASSERT_TRUE(extract.GetContourTextOut(o.list, &cell, TA_TOP, 0, 0, u"o", 1, nullptr));
  EXPECT_EQ(o.list.size(), 2u);
  EXPECT_LT(o.Box(0)[3], 0.0);  // below the cell top
}

TEST(ContourText, FontsWithoutAHeightGiveNothing) {
  IKVExtractTextGlyph extract;
  Curves c;
  EXPECT_FALSE(extract.GetContourTextOut(c.list, nullptr, 0, 0, 0, u"A", 1, nullptr));
  Font flat = DejaVu(0);
  EXPECT_FALSE(extract.GetContourTextOut(c.list, &flat, 0, 0, 0, u"A", 1, nullptr));
  Font font = DejaVu(-12);
  XFORM xform;
  // A blank counts as success although it adds no curve, unlike the two refusals above.
  EXPECT_TRUE(extract.GetContourTextOut(c.list, &font, 0, 0, 0, u" ", 1, &xform));
  EXPECT_TRUE(c.list.empty());
}
