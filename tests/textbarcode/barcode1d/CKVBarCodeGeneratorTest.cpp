// The 1D generator: ids, sizes, quiet zones and the normalised text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/barcode1d/CKVBarCodeSymbol.h"
#include "textbarcode/barcode1d/KVBarCodeFactory.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace {

using kvtest::Curves;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

// Each id goes through all three entry points: generating, normalising and creating the symbol.
// The ids -1 and 16 lie just outside the accepted range, the other two far from it.
TEST(BarCodeGeneratorTest, IdsOutsideTheTableMakeNothingAndKeepTheList) {
  for (int32_t id : {-1, 16, std::numeric_limits<int32_t>::min(), 1000}) {
    Curves curves;
    // A curve put in beforehand shows that a refused call neither clears the list nor appends to
    // it; Curves releases it at the end.
    curves.list.push_back(KV::NewBarRectangle(0, 0, 1, 1));
    EXPECT_FALSE(kvtest::Generate(static_cast<Types::KV1DBARCODETYPE>(id), "123", {}, curves));
    EXPECT_EQ(curves.list.size(), 1u) << id;
    EXPECT_EQ(CKVBarCodeGenerator::CheckString(static_cast<Types::KV1DBARCODETYPE>(id), "1"),
              nullptr);
    EXPECT_EQ(KV::CreateBarCodeSymbol(id), nullptr);
  }
}

TEST(BarCodeGeneratorTest, EverySymbologyDrawsBarsAfterWhatTheListHeld) {
  for (int32_t id = 0; id < Types::kSymbologyCount; ++id) {
    Curves curves;
    // This rectangle lies left of x = 0, so its xmin of -5 cannot be mistaken for that of a
    // generated bar.
    curves.list.push_back(KV::NewBarRectangle(-5, 0, -4, 1));
    const auto type = static_cast<Types::KV1DBARCODETYPE>(id);
    ASSERT_TRUE(kvtest::Generate(type, "1234", {}, curves)) << id;
    // Stops the test before the indexing below; more than 3 means the earlier curve plus at least
    // three bars.
    ASSERT_GT(curves.list.size(), 3u) << id;
    // The curve that was there stays as it was; the bars follow it.
    EXPECT_EQ(kvtest::BoxOf(curves.list[0]).xmin, -5) << id;
    // With the default module width of 1.0 and no quiet zone, the first module starts at x = 1,
    // not 0.
    EXPECT_EQ(kvtest::BoxOf(curves.list[1]).xmin, 1) << KV::BarCodeSymbologyName(id);
    char* checked = CKVBarCodeGenerator::CheckString(type, "1234");
    ASSERT_NE(checked, nullptr);
    EXPECT_GT(std::strlen(checked), 0u);
    delete[] checked;
  }
}

// Each bad size is tried once as width and once as height while the other keeps its valid default,
// so either one alone must cause the refusal.
TEST(BarCodeGeneratorTest, SizesThatDrawNoSymbolAreRefused) {
  const double bad[] = {0.0, -0.33, std::nan(""), std::numeric_limits<double>::infinity()};
  for (double size : bad) {
    Options width, height;
    width.moduleWidth = size;
    height.barHeight = size;
    Curves a, b;
    EXPECT_FALSE(kvtest::Generate(Types::CODE39, "A", width, a)) << size;
    EXPECT_FALSE(kvtest::Generate(Types::CODE39, "A", height, b)) << size;
    EXPECT_TRUE(a.list.empty());
    EXPECT_TRUE(b.list.empty());
  }
}

TEST(BarCodeGeneratorTest, QuietZoneIsHeldToASaneWidth) {
  Options o;
  o.inverse = true;
  o.quiet = std::numeric_limits<int32_t>::max();
  Curves curves;
  ASSERT_TRUE(kvtest::Generate(Types::CODE39, "A", o, curves));
  // Inverse: the quiet zones are the outer bars.
  const kvtest::Box first = kvtest::BoxOf(curves.list.front());
  EXPECT_EQ(first.xmin, 1);
  EXPECT_EQ(first.xmax - first.xmin, CKVBarCodeGenerator::kMaxQuietModules);
  o.quiet = -7;
  // Generating appends, so without this front() would still be the quiet zone of the first symbol.
  curves.Clear();
  ASSERT_TRUE(kvtest::Generate(Types::CODE39, "A", o, curves));
  // No quiet zone: the first bar is the first space of the inverted start.
  EXPECT_EQ(kvtest::BoxOf(curves.list.front()).xmin, 2);
}

TEST(BarCodeGeneratorTest, EncodesTheTextAsTheSymbologyNormalisesIt) {
  // Code 39 upper-cases; "code39" and "CODE39" give the same bars.
  Options o;
  EXPECT_EQ(kvtest::ModulesOf(Types::CODE39, "code39", o, 0),
            kvtest::ModulesOf(Types::CODE39, "CODE39", o, 0));
  char* checked = CKVBarCodeGenerator::CheckString(Types::CODABAR, "12-34");
  // The dash becomes 0 and an A is put at both ends: 12-34 gives A12034A.
  EXPECT_STREQ(checked, "A12034A");
  delete[] checked;
  checked = CKVBarCodeGenerator::CheckString(Types::CODE39, nullptr);
  // Null text gives an empty string rather than null, and the caller still has to delete[] it.
  EXPECT_STREQ(checked, "");
  delete[] checked;
}

TEST(BarCodeGeneratorTest, FontFaceReachesTheTextInTheSystemCodePage) {
  // Must exist before Generate runs, since its constructor installs the layout function that
  // captures face and pieces.
  kvtest::TextRecorder recorder;
  CKVBarCodeGenerator generator;
  generator.SetBarCodeOutPut(true, false, false);
  generator.SetBarCodeInfo(Types::CODE39, 5, 0.33, 10);
  generator.SetBarCodeFontInfo(2.64, u"\u5B8B\u4F53");  // SimSun's Chinese name
  generator.SetText("A");
  Curves curves;
  ASSERT_TRUE(generator.Generate(&curves.list));
  EXPECT_TRUE(generator.GetEncodeResult());
  // Two characters arrive as four bytes, two each; UTF-8 would need six.
  EXPECT_EQ(kvtest::TextRecorder::Face(), "\xCB\xCE\xCC\xE5");
  ASSERT_EQ(kvtest::TextRecorder::Pieces().size(), 1u);
  EXPECT_EQ(kvtest::TextRecorder::Pieces()[0].text, "A");
  EXPECT_DOUBLE_EQ(kvtest::TextRecorder::Pieces()[0].fontHeight, 2.64);
}

}  // namespace
