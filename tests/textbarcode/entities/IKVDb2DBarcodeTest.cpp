/*
 * Checks the 2D barcode entity against a separately run generator, for PDF417, Data Matrix and QR.
 * As with the 1D entity, parameters and data are set first and Cover2DBarCodeToGeCurve then makes
 * the curves that the outline, bound and drawing checks use. Data or parameters that cannot be
 * encoded do not fail generation: a block is drawn, and only the generator's own encode result
 * tells the difference. An unknown symbology does fail and leaves no curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/stream/KVStreamIO.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"
#include "textbarcode/entities/BarcodeEntitySupport.h"
#include "textbarcode/entities/CKVDb2DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using bctest::Curves;
using bctest::Outline;
using dbtest::Owned;
using Code = IKVDb2DBarcode;

Owned<Code> NewCode() { return Owned<Code>(new Code()); }

// The context lives only until this function returns, so the entity cannot keep a pointer to it.
void Data(Code* code, const char16_t* text) {
  IKVTextContext data;
  data.SetCommonText(text);
  code->Set2DEncodeContext(&data);
}

std::string OutlineOf(Code* code) {
  Curves curves;
  EXPECT_TRUE(code->Get2DBarCodeGeCurve(curves.list));
  return Outline(curves.list);
}

// Generator parameters for the expected curves. The defaults equal those of a new entity, so
// Engine{} describes a barcode on which no setter was called.
struct Engine {
  int type = Code::PDF417;
  double height = 20.0, module = 0.33;
  int quiet = 10;
  bool reverse = false;
  int mode = 0, size = 0, rows = 3, cols = 5, level = 0;
};

// The engine's own curves placed at (x, y), and its encoder's result.
std::string EngineOutline(const Engine& e, const std::string& text, double x, double y,
                          bool* encoded = nullptr) {
  CKV2DBarCodeGenerator generator;
  // The generator takes the height before the module width, while the entity's setter of the same
  // name takes the module width first.
  generator.Set2DBarCodeInfo(static_cast<Code::KV2DBARCODETYPE>(e.type), e.height, e.module,
                             e.quiet, e.reverse);
  generator.Set2DBarCodeMode(e.mode, e.size);
  generator.Set2DBarCodeRowCols(e.rows, e.cols, e.level);
  generator.SetText(text.c_str());
  Curves curves;
  EXPECT_TRUE(generator.Generate(curves.list));
  // Generate answers true for the block as well, so callers that care whether the data was encoded
  // must ask for this result.
  if (encoded) *encoded = generator.GetEncodeResult();
  // The generator draws at the origin, so its curves are moved to the insertion point afterwards.
  bctest::MoveAll(curves.list, x, y);
  return Outline(curves.list);
}

Owned<Code> Qr(const char16_t* text, double x = 0, double y = 0) {
  Owned<Code> code = NewCode();
  code->Set2DBarCodeInfo(Code::QR, 0.5, 20.0, 4, false);
  code->Set2DBarCodeMode(2, 0);
  // For QR the tests leave rows and columns at 0; the third argument is the level.
  code->Set2DBarCodeRowCols(0, 0, 1);
  Data(code.get(), text);
  code->Cover2DBarCodeToGeCurve(x, y);
  return code;
}

}  // namespace

TEST(IKVDb2DBarcode, ANewBarcodeIsAPdf417OfThreeRowsAndFiveColumnsAtTheOrigin) {
  Owned<Code> code = NewCode();
  EXPECT_STREQ(code->GetClassNameA(), "IKVDb2DBarcode");
  EXPECT_EQ(code->GetType(), IKVDbEntity::KVDBBARCODE);
  EXPECT_EQ(code->GetBound(), nullptr);
  const CKVDb2DBarcode* impl = code->GetImpl();
  EXPECT_EQ(impl->GetSymbology(), Code::PDF417);
  EXPECT_EQ(impl->GetRows(), 3);
  EXPECT_EQ(impl->GetCols(), 5);
  EXPECT_EQ(impl->GetLevel(), 0);
  EXPECT_EQ(impl->GetMode(), 0);

  EXPECT_TRUE(code->Cover2DBarCodeToGeCurve(0, 0));
  bool encoded = false;
  // The entity has had no setter call, so this pins its default sizes and its default data
  // "123456" in one comparison.
  EXPECT_EQ(OutlineOf(code.get()), EngineOutline(Engine{}, "123456", 0, 0, &encoded));
  EXPECT_TRUE(encoded);
  Owned<IKVBound> box(code->GetBound());
  ASSERT_NE(box, nullptr);
  // The insertion point is the left bottom corner of the drawn code.
  EXPECT_NEAR(box->GetXMin(), 0.0, 1e-9);
  EXPECT_NEAR(box->GetYMin(), 0.0, 1e-9);
}

TEST(IKVDb2DBarcode, SettersKeepAbsoluteSizesAndCountsAndTheRestAsGiven) {
  Owned<Code> code = NewCode();
  code->Set2DBarCodeInfo(Code::DATAMATRIX, -0.4, -8.0, -3, true);
  // Mode and size keep their sign, unlike the sizes above and the rows and columns below, where -4
  // becomes 4.
  code->Set2DBarCodeMode(-1, -2);
  code->Set2DBarCodeRowCols(-4, -6, 2);
  const CKVDb2DBarcode* impl = code->GetImpl();
  EXPECT_EQ(impl->GetSymbology(), Code::DATAMATRIX);
  EXPECT_EQ(impl->GetModuleWidth(), 0.4);
  EXPECT_EQ(impl->GetHeight(), 8.0);
  EXPECT_EQ(impl->GetQuietModules(), 3);
  EXPECT_TRUE(impl->GetReverse());
  EXPECT_EQ(impl->GetMode(), -1);
  EXPECT_EQ(impl->GetSize(), -2);
  EXPECT_EQ(impl->GetRows(), 4);
  EXPECT_EQ(impl->GetCols(), 6);
  EXPECT_EQ(impl->GetLevel(), 2);
}

TEST(IKVDb2DBarcode, ARotatedQrKeepsItsRotationWhenItsSerialNumberAdvances) {
  Owned<Code> code = Qr(u"", 10, 10);
  IKVTextContext serial;
  // Advancing "0099" by 1 carries within the four digits, so the next text is "N0100".
  serial.SetSerialNum(u"N", u"0099", u"", 1);
  code->Set2DEncodeContext(&serial);
  code->Cover2DBarCodeToGeCurve(10, 10);
  code->Rotate(KVGePoint(10, 10), kPi / 2);
  EXPECT_TRUE(code->IsVariant2DBarCode());
  // The data advances and the curves are made anew, which would lose the rotation if it were not
  // replayed from its record.
  EXPECT_TRUE(code->FireNext2DBarCode());

  Curves expected;
  {
    CKV2DBarCodeGenerator generator;
    generator.Set2DBarCodeInfo(Code::QR, 20.0, 0.5, 4, false);
    generator.Set2DBarCodeMode(2, 0);
    generator.Set2DBarCodeRowCols(0, 0, 1);
    generator.SetText("N0100");
    generator.Generate(expected.list);
  }
  bctest::MoveAll(expected.list, 10, 10);
  // The same order as in the entity: place at (10, 10), then turn a quarter about that point. A
  // point at (10, 15) lands on (5, 10), so the turned code lies left of X = 10.
  bctest::Replay(expected.list, {KV::tb::KVTransformRecord::Rotate(KVGePoint(10, 10), kPi / 2)});
  EXPECT_EQ(OutlineOf(code.get()), Outline(expected.list));
  Owned<IKVBound> box(code->GetBound());
  EXPECT_NEAR(box->GetXMax(), 10.0, 1e-9);  // turned to the left of the insertion point
  EXPECT_FALSE(Qr(u"A")->FireNext2DBarCode());
}

TEST(IKVDb2DBarcode, AnUnknownSymbologyLeavesAnEmptyEntityAndDataThatDoesNotFitTheBlock) {
  Owned<Code> code = Qr(u"X");
  // The code already had curves, so a null bound afterwards means that the failed generation
  // cleared them.
  code->Set2DBarCodeInfo(static_cast<Code::KV2DBARCODETYPE>(3), 0.5, 20, 4, false);
  EXPECT_FALSE(code->Cover2DBarCodeToGeCurve(0, 0));
  EXPECT_EQ(code->GetBound(), nullptr);

  // Digits only in QR's number mode: a letter draws the solid block.
  code->Set2DBarCodeInfo(Code::QR, 0.5, 20, 4, false);
  code->Set2DBarCodeMode(0, 1);
  Data(code.get(), u"ABC");
  // Generation succeeds here although the letters cannot be encoded; compare the false for the
  // unknown symbology above.
  EXPECT_TRUE(code->Cover2DBarCodeToGeCurve(0, 0));
  // Repeats the parameters set on the entity. The mode is not listed because the default 0 is
  // already the number mode.
  Engine block;
  block.type = Code::QR;
  block.module = 0.5;
  block.quiet = 4;
  block.size = 1;
  block.rows = 0;
  block.cols = 0;
  block.level = 1;
  // Starts as true so that the expected false has to come from the generator.
  bool encoded = true;
  EXPECT_EQ(OutlineOf(code.get()), EngineOutline(block, "ABC", 0, 0, &encoded));
  EXPECT_FALSE(encoded);
}

// Record: order id, attribute list, arrangement, symbology, reverse, height,
// module width, quiet modules, data, mode, size, rows, cols, level,
// insertion point, transform records.
TEST(IKVDb2DBarcode, TheRecordHoldsTheParametersInTheirOrder) {
  Owned<Code> code = NewCode();
  code->Set2DBarCodeInfo(Code::DATAMATRIX, 0.4, 8.0, 2, true);
  code->Set2DBarCodeMode(1, 7);
  code->Set2DBarCodeRowCols(9, 11, 3);
  Data(code.get(), u"ABC");
  code->SetOrderID(5);
  code->Cover2DBarCodeToGeCurve(1.5, 2.5);
  // Scaling after placement is kept as a transform record. The stored height 8.0, module width 0.4
  // and insertion point stay as they were set.
  code->Scale(KVGePoint(0, 0), 2, 3);
  const std::vector<uint8_t> expected = kvtest::WriteBytes([](IKVStream* s) {
    IKVAttribute attribute;
    IKVArrange arrange;
    CKVTextContext data;
    data.SetCommonText(u"ABC");
    KV::Put<int32_t>(s, 5);
    attribute.Write(s);
    arrange.Write(s);
    KV::Put<int32_t>(s, Code::DATAMATRIX);
    KV::Put<uint8_t>(s, 1);
    // Height comes before module width, the reverse of the setter's order.
    KV::Put(s, 8.0);
    KV::Put(s, 0.4);
    KV::Put<int32_t>(s, 2);
    data.Write(s);
    // The loop variable is int32_t so that each of mode, size, rows, columns and level takes four
    // bytes.
    for (int32_t v : {1, 7, 9, 11, 3}) KV::Put(s, v);
    KV::Put(s, 1.5);
    KV::Put(s, 2.5);
    KV::tb::WriteTransformRecords(s, {KV::tb::KVTransformRecord::Scale(KVGePoint(0, 0), 2, 3)});
  });
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(code.get())), kvtest::Hex(expected));
}

TEST(IKVDb2DBarcode, ParametersOutOfRangeAreReadUnchangedAndDrawTheBlock) {
  struct Case {
    const char* what;
    int type, mode, size, rows, cols, level;
  };
  // Each case names the parameter that is out of range for its symbology. Where rows differs from
  // 3, the row and column fields are patched into the record afterwards.
  const Case cases[] = {
      {"pdf417 rows", Code::PDF417, 0, 0, -1, 5, 0},
      {"pdf417 level", Code::PDF417, 0, 0, 3, 5, -1},
      {"pdf417 mode", Code::PDF417, -1, 0, 3, 5, 0},
      {"datamatrix size", Code::DATAMATRIX, 0, -1, 0, 0, 0},
      {"datamatrix mode", Code::DATAMATRIX, 99, 0, 0, 0, 0},
      {"qr level", Code::QR, 2, 0, 0, 0, -1},
      {"qr size", Code::QR, 2, 41, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Owned<Code> code = NewCode();
    code->Set2DBarCodeInfo(static_cast<Code::KV2DBARCODETYPE>(c.type), 0.5, 5, 2, false);
    code->Set2DBarCodeMode(c.mode, c.size);
    // Always stores 3 and 5, whatever the case holds, so that the patch below has a known pair of
    // values to search for.
    code->Set2DBarCodeRowCols(3, 5, c.level);
    code->Cover2DBarCodeToGeCurve(0, 0);
    std::vector<uint8_t> record = dbtest::RecordOf(code.get());
    // Rows as stored may be negative: patch the record's field (the setter
    // keeps absolute values).
    if (c.rows != 3) {
      const std::vector<uint8_t> from = kvtest::WriteBytes([](IKVStream* s) {
        for (int32_t v : {3, 5}) KV::Put(s, v);
      });
      const std::vector<uint8_t> to = kvtest::WriteBytes([&](IKVStream* s) {
        KV::Put<int32_t>(s, c.rows);
        KV::Put<int32_t>(s, c.cols);
      });
      // Rows and columns are stored next to each other, and searching for the pair is more certain
      // than searching for a lone 3.
      auto at = std::search(record.begin(), record.end(), from.begin(), from.end());
      ASSERT_NE(at, record.end()) << c.what;
      // The new pair is as long as the old one, so the fields behind it, from the level on, keep
      // their place.
      std::copy(to.begin(), to.end(), at);
    }
    Owned<Code> read = NewCode();
    ASSERT_TRUE(dbtest::ReadInto(read.get(), record)) << c.what;
    // Writing the record again gives the same bytes, so reading neither clamps the values nor
    // takes their absolute value.
    EXPECT_EQ(dbtest::RecordOf(read.get()), record) << c.what;
    const CKVDb2DBarcode* impl = read->GetImpl();
    EXPECT_EQ(impl->GetRows(), c.rows) << c.what;
    EXPECT_EQ(impl->GetLevel(), c.level) << c.what;
    EXPECT_EQ(impl->GetMode(), c.mode) << c.what;
    // Height 5, module width 0.5 and quiet zone 2 repeat the setter call above. The text is the
    // default data, as none was set.
    Engine e;
    e.type = c.type;
    e.height = 5;
    e.module = 0.5;
    e.quiet = 2;
    e.mode = c.mode;
    e.size = c.size;
    e.rows = c.rows;
    e.cols = c.cols;
    e.level = c.level;
    bool encoded = true;
    EXPECT_EQ(OutlineOf(read.get()), EngineOutline(e, "123456", 0, 0, &encoded)) << c.what;
    EXPECT_FALSE(encoded) << c.what;
    // The block is real geometry with a bound, so a barcode with such parameters can still be
    // found in the drawing.
    EXPECT_NE(Owned<IKVBound>(read->GetBound()), nullptr) << c.what;
  }
}

TEST(IKVDb2DBarcode, AReadBarcodeRegeneratesTheSameCurvesAndShortRecordsFail) {
  Owned<Code> code = Qr(u"https://example.org/kv", 5, 5);
  // The two points span the mirror line. Across this diagonal X and Y change places, so (5, 8)
  // becomes (8, 5).
  code->Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  code->GetArrange()->SetIsEnabled(true);
  code->GetArrange()->SetArrangeCfg(2, 1.0, 2, 1.0);
  const std::vector<uint8_t> record = dbtest::RecordOf(code.get());
  Owned<Code> read = NewCode();
  ASSERT_TRUE(dbtest::ReadInto(read.get(), record));
  EXPECT_EQ(OutlineOf(read.get()), OutlineOf(code.get()));
  EXPECT_EQ(dbtest::RecordOf(read.get()), record);

  const std::vector<uint8_t> before = dbtest::RecordOf(read.get());
  // No shortened record may be accepted, and the failed attempts must leave the barcode's own
  // record as it was.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(record, [&](IKVStream* s) { return read->Read(s); }),
            0u);
  EXPECT_EQ(dbtest::RecordOf(read.get()), before);
}

TEST(IKVDb2DBarcode, CopiesAreDeepAndOnlyFromAnother2DBarcode) {
  Owned<Code> code = Qr(u"COPY", 1, 2);
  code->Move(3, 4);
  Owned<IKVDbEntity> copy(code->Clone());
  auto* copied = dynamic_cast<Code*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(OutlineOf(copied), OutlineOf(code.get()));
  EXPECT_EQ(dbtest::RecordOf(copied), dbtest::RecordOf(code.get()));

  Owned<IKVDb1DBarcode> bars(new IKVDb1DBarcode());
  const std::vector<uint8_t> before = dbtest::RecordOf(copied);
  // Both entities report the type KVDBBARCODE, so the refusal has to rest on the class. The
  // unchanged record shows that nothing was taken over.
  copied->Clonefrom(bars.get());
  EXPECT_EQ(dbtest::RecordOf(copied), before);
}

TEST(IKVDb2DBarcode, DrawsTheModulesAsOnePolygonWithTheLayerSymbol) {
  Owned<Code> code = Qr(u"DRAW");
  Curves curves;
  code->Get2DBarCodeGeCurve(curves.list);
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x112233);
  code->PutLayer(&layer);
  dbtest::LogDisplay display;
  // Without a symbol of its own the call falls back to that of the layer.
  code->Draw(&display, nullptr, 4, 5, 0);
  EXPECT_EQ(display.Joined(),
            "start 112233 | polygon " + std::to_string(curves.list.size()) + " @4,5,0 | finish");
  IKVSymbol own;
  own.PutColor(0x0000AA);
  display.log.clear();
  // A symbol passed to Draw wins over the layer's.
  code->Draw(&display, &own, 0, 0, 0);
  EXPECT_EQ(display.log.front(), "start 0000aa");
  // Detaching leaves no source for a symbol, so the next call draws nothing. It also has to happen
  // before the local layer is destroyed, which comes before the barcode's own end.
  code->PutLayer(nullptr);
  display.log.clear();
  code->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_TRUE(display.log.empty());
}
