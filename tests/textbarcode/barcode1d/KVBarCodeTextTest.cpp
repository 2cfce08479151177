// The human-readable text of 1D symbols as outlines of the text entity, in
// the boxes the encoders lay it into.
#include <gtest/gtest.h>

#include <algorithm>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/barcode1d/KVBarCodeText.h"

namespace {

using kvtest::Box;
using kvtest::Curves;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

// The box around the curves from index first on.
Box BoxFrom(const std::vector<IKVGeCurve*>& curves, size_t first) {
  Box all{1e300, -1e300, 1e300, -1e300};
  for (size_t i = first; i < curves.size(); ++i) {
    const Box b = kvtest::BoxOf(curves[i]);
    all = {std::min(all.xmin, b.xmin), std::max(all.xmax, b.xmax), std::min(all.ymin, b.ymin),
           std::max(all.ymax, b.ymax)};
  }
  return all;
}

size_t BarCount(Types::KV1DBARCODETYPE type, const std::string& text, const Options& o) {
  return kvtest::MakeSymbol(type, text, o).bars;
}

TEST(KVBarCodeTextTest, TextHangsCentredUnderTheDataModules) {
  Options o;
  o.showText = true;
  o.quiet = 10;
  o.fontHeight = 4.0;
  Curves curves;
  ASSERT_TRUE(kvtest::Generate(Types::CODE39, "CODE39", o, curves));
  const size_t bars = BarCount(Types::CODE39, "CODE39", o);
  ASSERT_GT(curves.list.size(), bars) << "the text has outlines";
  // The bars come first, the text after them.
  for (size_t i = 0; i < bars; ++i) EXPECT_GE(kvtest::BoxOf(curves.list[i]).ymin, 0.0);
  const Box text = BoxFrom(curves.list, bars);
  // The data modules run from 24 to 101; the box from y = 0 down by the font height.
  EXPECT_GT(text.xmin, 24);
  EXPECT_LT(text.xmax, 101);
  EXPECT_NEAR((text.xmin + text.xmax) / 2, (24 + 101) / 2.0, 1.0);
  EXPECT_LE(text.ymax, 0.0);
  EXPECT_GE(text.ymin, -o.fontHeight - 1e-9);
  EXPECT_GT(text.ymax - text.ymin, o.fontHeight / 2);
}

TEST(KVBarCodeTextTest, EanDigitsStandInTheTextBandAndBesideTheStartGuard) {
  Options o;
  o.showText = true;
  o.quiet = 10;
  o.fontHeight = 8.0;
  Curves curves;
  ASSERT_TRUE(kvtest::Generate(Types::EAN13, "590123412345", o, curves));
  const size_t bars = BarCount(Types::EAN13, "590123412345", o);
  ASSERT_GT(curves.list.size(), bars);
  const Box text = BoxFrom(curves.list, bars);
  EXPECT_LE(text.ymax, 4.0 + 1e-9);  // the top of the text band
  // The first digit stands left of the start guard (module 11).
  EXPECT_LT(text.xmin, 11);
  EXPECT_LE(text.xmax, 102);  // inside the stop guard
}

TEST(KVBarCodeTextTest, NoTextWithoutTheFlagOrForAnEmptyText) {
  Options o;
  Curves curves;
  ASSERT_TRUE(kvtest::Generate(Types::CODE128B, "Hello", o, curves));
  EXPECT_EQ(curves.list.size(), BarCount(Types::CODE128B, "Hello", o));
  // Code 39 without check: an empty text shows nothing, the bars stand alone.
  o.showText = true;
  curves.Clear();
  ASSERT_TRUE(kvtest::Generate(Types::CODE39, "", o, curves));
  EXPECT_EQ(curves.list.size(), BarCount(Types::CODE39, "", o));
}

}  // namespace
