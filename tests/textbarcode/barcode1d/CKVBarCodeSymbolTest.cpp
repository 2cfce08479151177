// The encoder base: merging module rectangles into bars, the quiet zone.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/barcode1d/CKVBarCodeSymbol.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace {

using kvtest::Box;
using kvtest::BoxOf;
using kvtest::Curves;

// Feeds hand-made module rectangles through CKVBarCodeSymbol::MergeBars and checks the bars left
// in the list, then checks the quiet zone and the base encoder's answers. Rect holds plain corner
// values, Fill turns them into curves, and Describe turns a list back into text so that two lists
// compare as strings. MergeBars works on the list in place, so the input list is also the result.
struct Rect {
  double x0, x1, y0, y1;
};

std::string Describe(const std::vector<IKVGeCurve*>& list) {
  std::string out;
  for (IKVGeCurve* c : list) {
    const Box b = BoxOf(c);
    // std::to_string keeps six decimals, enough to tell 2.001 from 2.0011 while rounding noise
    // stays hidden.
    out += "[" + std::to_string(b.xmin) + "," + std::to_string(b.xmax) + " " +
           std::to_string(b.ymin) + "," + std::to_string(b.ymax) + "]";
  }
  return out;
}

void Fill(Curves& curves, const std::vector<Rect>& rects) {
  for (const Rect& r : rects) curves.list.push_back(KV::NewBarRectangle(r.x0, r.y0, r.x1, r.y1));
}

TEST(MergeBarsTest, JoinsRectanglesNoFartherApartThanATenthOfAHundredth) {
  struct Case {
    const char* name;
    std::vector<Rect> in;
    std::vector<Rect> out;
  } cases[] = {
      {"touching", {{1, 2, 0, 5}, {2, 3, 0, 5}, {3, 4, 0, 5}}, {{1, 4, 0, 5}}},
      {"gap 0.001 joins", {{1, 2, 0, 5}, {2.001, 3, 0, 5}}, {{1, 3, 0, 5}}},
      {"gap 0.0011 splits", {{1, 2, 0, 5}, {2.0011, 3, 0, 5}}, {{1, 2, 0, 5}, {2.0011, 3, 0, 5}}},
      {"overlap joins", {{1, 2.5, 0, 5}, {2, 3, 0, 5}}, {{1, 3, 0, 5}}},
      {"one rectangle", {{4, 5, 1, 2}}, {{4, 5, 1, 2}}},
      {"last alone", {{1, 2, 0, 5}, {2, 3, 0, 5}, {4, 5, 0, 5}}, {{1, 3, 0, 5}, {4, 5, 0, 5}}},
      {"first alone", {{1, 2, 0, 5}, {3, 4, 0, 5}, {4, 5, 0, 5}}, {{1, 2, 0, 5}, {3, 5, 0, 5}}},
      // Bottom from the first rectangle of a bar, top from its last.
      {"heights", {{1, 2, 1, 5}, {2, 3, 0, 7}}, {{1, 3, 1, 7}}},
  };
  for (const Case& c : cases) {
    Curves in, expected;
    Fill(in, c.in);
    // The expected bars go through the same Fill, so both sides of the comparison are built and
    // rounded alike.
    Fill(expected, c.out);
    CKVBarCodeSymbol::MergeBars(&in.list);
    EXPECT_EQ(Describe(in.list), Describe(expected.list)) << c.name;
    for (IKVGeCurve* bar : in.list) {
      ASSERT_EQ(bar->GetType(), IKVGeEntity::KVGEPOLYLINE) << c.name;
      auto* line = static_cast<IKVGePolyline*>(bar);
      // Four corners and the first one again; IsClose(0.0) then wants the ends to coincide without
      // any tolerance.
      ASSERT_EQ(line->GetCount(), 5) << c.name;
      EXPECT_TRUE(line->IsClose(0.0)) << c.name;
    }
  }
}

TEST(MergeBarsTest, BarCornersRunFromBottomLeftCounterClockwise) {
  Curves in;
  Fill(in, {{1, 2, 0, 5}, {2, 3, 0, 5}, {5, 6, 0, 5}});
  CKVBarCodeSymbol::MergeBars(&in.list);
  // The first two squares join into 1 to 3 and the third stays at 5 to 6, so the corner order is
  // checked on a merged bar and on an untouched one.
  ASSERT_EQ(in.list.size(), 2u);
  for (IKVGeCurve* bar : in.list) {
    auto* line = static_cast<IKVGePolyline*>(bar);
    const Box b = BoxOf(bar);
    const KVGePoint expected[5] = {{b.xmin, b.ymin}, {b.xmax, b.ymin}, {b.xmax, b.ymax},
                                   {b.xmin, b.ymax}, {b.xmin, b.ymin}};
    for (long i = 0; i < 5; ++i) {
      EXPECT_EQ(line->GetAt(i).x, expected[i].x);
      EXPECT_EQ(line->GetAt(i).y, expected[i].y);
    }
  }
}

TEST(MergeBarsTest, EmptyListStaysEmpty) {
  std::vector<IKVGeCurve*> empty;
  CKVBarCodeSymbol::MergeBars(&empty);
  EXPECT_TRUE(empty.empty());
  // A null list must simply return; there is no result to test, so a crash is the failure here.
  CKVBarCodeSymbol::MergeBars(nullptr);
}

TEST(BarCodeSymbolTest, QuietZoneAndTheBaseEncoder) {
  CKVBarCodeSymbol symbol;
  EXPECT_EQ(symbol.QuietZone(), std::string(10, '0'));
  symbol.SetBarCodeInfo(5, 0.33, 3);
  EXPECT_EQ(symbol.QuietZone(), "000");
  // A count of zero or below gives an empty string.
  for (int32_t q : {0, -1}) {
    symbol.SetBarCodeInfo(5, 0.33, q);
    EXPECT_EQ(symbol.QuietZone(), "");
  }
  std::vector<IKVGeCurve*> out;
  // The base encoder reports success although it draws nothing.
  EXPECT_TRUE(symbol.Encode(&out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(symbol.CheckString("abc"), "");
}

}  // namespace
