/*
 * Checks the 1D barcode entity against curves that the generator makes on its own from the same
 * parameters. Tests set the parameters first and then call CoverBarCodeToGeCurve, which generates
 * the curves, places them at the insertion point and replays the recorded edits. Bounds, hit tests
 * and drawing are then judged on those curves, and the stream tests on the bytes of the record.
 * Curves are compared as outline text, records byte by byte.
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
#include "geometry/curves/IKV3DBound.h"
#include "textbarcode/KVWideText.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/entities/BarcodeEntitySupport.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

using bctest::Curves;
using bctest::Outline;
using dbtest::Owned;
using Code = IKVDb1DBarcode;

Owned<Code> NewCode() { return Owned<Code>(new Code()); }

// The context is destroyed on return, so the entity must hold its own copy of the data for later
// generation.
void Data(Code* code, const char16_t* text) {
  IKVTextContext data;
  data.SetCommonText(text);
  code->SetEncodeContext(&data);
}

// Expects the barcode to have curves: a failed GetBarCodeGeCurve is reported as a test failure
// here.
std::string OutlineOf(Code* code) {
  Curves curves;
  EXPECT_TRUE(code->GetBarCodeGeCurve(curves.list));
  return Outline(curves.list);
}

// The engine's own curves for the entity's parameters, placed at (x, y).
std::string EngineOutline(Code* code, double x, double y) {
  // Parameters are read back from the entity, so this checks generation and placement only.
  // Whether a setter stored the right value needs a check of its own.
  const CKVDb1DBarcode* impl = code->GetImpl();
  std::string text;
  impl->GetContent()->GetText(text);
  CKVBarCodeGenerator generator;
  generator.SetBarCodeOutPut(impl->GetShowText(), impl->GetCheckCode(), impl->GetInverse());
  generator.SetBarCodeInfo(static_cast<Code::KV1DBARCODETYPE>(impl->GetSymbology()),
                           impl->GetBarHeight(), impl->GetModuleWidth(),
                           impl->GetQuietModules());
  generator.SetBarCodeFontInfo(impl->GetFontHeight(), impl->GetFontFace().c_str());
  generator.SetText(text.c_str());
  Curves curves;
  EXPECT_TRUE(generator.Generate(&curves.list));
  // Placement comes before the replay because the records hold absolute points. A rotation about
  // (10, 20) only fits curves that already stand at their insertion point.
  bctest::MoveAll(curves.list, x, y);
  bctest::Replay(curves.list, impl->GetTransformRecords());
  return Outline(curves.list);
}

// A Code 128 B of "KV-42" with its text in DejaVu Sans.
Owned<Code> Sample(double x = 0, double y = 0) {
  Owned<Code> code = NewCode();
  code->SetBarCodeInfo(Code::CODE128B, 0.5, 12.0, 4);
  code->SetBarCodeOutPut(true, false, false);
  code->SetBarCodeFontInfo(3.0, u"DejaVu Sans");
  Data(code.get(), u"KV-42");
  // Generation comes last since it works from the parameters and data set above.
  code->CoverBarCodeToGeCurve(x, y);
  return code;
}

}  // namespace

TEST(IKVDb1DBarcode, ANewBarcodeHasNoCurvesUntilItIsGenerated) {
  Owned<Code> code = NewCode();
  EXPECT_STREQ(code->GetClassNameA(), "IKVDb1DBarcode");
  EXPECT_EQ(code->GetType(), IKVDbEntity::KVDBBARCODE);
  EXPECT_EQ(code->GetBound(), nullptr);
  EXPECT_EQ(code->GetArrayBound(), nullptr);
  EXPECT_EQ(code->Get3DBound(), nullptr);
  // Without curves even a tolerance of 100 hits nothing.
  EXPECT_FALSE(code->IsOn(KVGePoint(0, 0), 100.0));

  const CKVDb1DBarcode* impl = code->GetImpl();
  EXPECT_EQ(impl->GetSymbology(), Code::EAN13);
  EXPECT_EQ(impl->GetModuleWidth(), 0.33);
  EXPECT_EQ(impl->GetBarHeight(), 20.0);
  EXPECT_EQ(impl->GetQuietModules(), 10);
  EXPECT_EQ(impl->GetFontHeight(), 4.0);
  EXPECT_EQ(impl->GetFontFace(), u"Arial");
  std::string data;
  impl->GetContent()->GetText(data);
  EXPECT_EQ(data, "123456");

  // The default data is only six digits long, yet EAN13 accepts it and gives the same curves as
  // the generator.
  EXPECT_TRUE(code->CoverBarCodeToGeCurve(0, 0));
  EXPECT_EQ(OutlineOf(code.get()), EngineOutline(code.get(), 0, 0));
  Owned<IKVBound> box(code->GetBound());
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->GetYMax() - box->GetYMin(), 20.0, 1e-9);  // no text: the bars alone
}

TEST(IKVDb1DBarcode, SizesAndTheQuietZoneAreKeptAsAbsoluteValues) {
  Owned<Code> code = NewCode();
  // The minus signs are dropped on storing: a module width of -0.5 is kept as 0.5 and a quiet zone
  // of -4 as 4.
  code->SetBarCodeInfo(Code::CODE39, -0.5, -10, -4);
  code->SetBarCodeFontInfo(-2.5, u"DejaVu Sans");
  const CKVDb1DBarcode* impl = code->GetImpl();
  EXPECT_EQ(impl->GetSymbology(), Code::CODE39);
  EXPECT_EQ(impl->GetModuleWidth(), 0.5);
  EXPECT_EQ(impl->GetBarHeight(), 10.0);
  EXPECT_EQ(impl->GetQuietModules(), 4);
  EXPECT_EQ(impl->GetFontHeight(), 2.5);
}

TEST(IKVDb1DBarcode, EditsSincePlacementAreReplayedOnEveryRegeneration) {
  Owned<Code> code = Sample(10, 20);
  // Each edit after placement is recorded in order. The barcode goes from (10, 20) to (15, 20) and
  // is then turned about the old point.
  code->Move(5, 0);
  code->Rotate(KVGePoint(10, 20), 0.5);
  Data(code.get(), u"KV-43");
  // The insertion point stays where the barcode was placed.
  EXPECT_EQ(code->GetImpl()->GetInsertPoint().x, 10.0);
  EXPECT_TRUE(code->CoverBarCodeToGeCurve(10, 20));
  EXPECT_EQ(OutlineOf(code.get()), EngineOutline(code.get(), 10, 20));

  // The move by 5 is built into the placement here, so only the rotation is left to replay. Equal
  // outlines show that the move was replayed before the rotation, as the other order would end
  // elsewhere.
  Owned<Code> plain = Sample(15, 20);
  plain->Rotate(KVGePoint(10, 20), 0.5);
  Data(plain.get(), u"KV-43");
  plain->CoverBarCodeToGeCurve(15, 20);
  EXPECT_EQ(OutlineOf(code.get()), OutlineOf(plain.get()));
}

TEST(IKVDb1DBarcode, FireNextRegeneratesAndAnswersWhetherTheDataAdvanced) {
  Owned<Code> common = Sample();
  // The new height reaches the curves only when they are generated again, which FireNextBarCode
  // does even for fixed data that cannot advance and answers false.
  common->SetBarCodeInfo(Code::CODE128B, 0.5, 30.0, 4);
  EXPECT_FALSE(common->IsVariantBarCode());
  EXPECT_FALSE(common->FireNextBarCode());
  Owned<IKVBound> box(common->GetBound());
  EXPECT_NEAR(box->GetYMax(), 30.0, 1e-9);  // regenerated with the new height

  Owned<Code> serial = Sample();
  IKVTextContext data;
  // Prefix "S", start "08" and step 1 give "S09" after one advance: the number keeps its two
  // digits.
  data.SetSerialNum(u"S", u"08", u"", 1);
  serial->SetEncodeContext(&data);
  EXPECT_TRUE(serial->IsVariantBarCode());
  EXPECT_TRUE(serial->FireNextBarCode());
  std::string text;
  serial->GetImpl()->GetContent()->GetText(text);
  EXPECT_EQ(text, "S09");
  EXPECT_EQ(OutlineOf(serial.get()), EngineOutline(serial.get(), 0, 0));
}

TEST(IKVDb1DBarcode, AnUnknownSymbologyLeavesAnEmptyEntity) {
  for (int type : {16, -1}) {
    // The sample already has curves, so the failed generation must also remove those and not just
    // decline to make new ones.
    Owned<Code> code = Sample();
    code->SetBarCodeInfo(static_cast<Code::KV1DBARCODETYPE>(type), 0.5, 10, 4);
    EXPECT_FALSE(code->CoverBarCodeToGeCurve(0, 0)) << type;
    EXPECT_EQ(code->GetBound(), nullptr) << type;
    EXPECT_FALSE(code->IsOn(KVGePoint(0, 0), 100)) << type;
    dbtest::LogDisplay display;
    // A symbol is passed in so that the empty log comes from the lack of curves and not from the
    // lack of a symbol.
    IKVSymbol symbol;
    code->Draw(&display, &symbol, 0, 0, 0);
    EXPECT_TRUE(display.log.empty()) << display.Joined();
    EXPECT_EQ(code->CheckString(static_cast<Code::KV1DBARCODETYPE>(type), "12"), nullptr);
  }
}

TEST(IKVDb1DBarcode, CheckStringGivesTheEngineNormalisation) {
  Owned<Code> code = NewCode();
  // The caller owns the returned text and frees it with delete[], for the entity's method and the
  // generator's alike.
  char* checked = code->CheckString(Code::EAN13, "123");
  ASSERT_NE(checked, nullptr);
  char* engine = CKVBarCodeGenerator::CheckString(Code::EAN13, "123");
  EXPECT_STREQ(checked, engine);
  delete[] checked;
  delete[] engine;
}

TEST(IKVDb1DBarcode, DrawsAllCurvesAsOnePolygonOncePerArrayCopy) {
  Owned<Code> code = Sample();
  Curves curves;
  code->GetBarCodeGeCurve(curves.list);
  // The number is the curve count, so one entry with the full count means that nothing was split
  // into several polygons.
  const std::string polygon = "polygon " + std::to_string(curves.list.size());

  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x0000FF);
  layer.GetSpecialSymbol()->PutColor(0x00FF00);
  code->PutLayer(&layer);
  dbtest::LogDisplay display;
  // No symbol is passed, so the one of the layer applies. The offset (1, 2, 0) is handed on to the
  // polygon.
  code->Draw(&display, nullptr, 1, 2, 0);
  EXPECT_EQ(display.Joined(), "start 0000ff | " + polygon + " @1,2,0 | finish");

  // Special show switches from the layer's normal symbol to its special one.
  code->SetIsSpecialShow(true);
  display.log.clear();
  code->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_EQ(display.log.front(), "start 00ff00");

  code->SetIsSpecialShow(false);
  IKVArrange* arrange = code->GetArrange();
  arrange->SetIsEnabled(true);
  // Arguments are rows, X spacing, columns, Y spacing: one row of two copies.
  arrange->SetArrangeCfg(1, 30.0, 2, 0.0);
  display.log.clear();
  code->Draw(&display, nullptr, 0, 0, 0);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(arrange->GetRegion(0, x0, y0) && arrange->GetRegion(1, x1, y1));
  // Spacing is the gap between copies, so the step from one to the next is the barcode's width
  // plus 30.
  EXPECT_GT(x1 - x0, 30.0);
  // The first copy keeps the layer's color and the second is drawn in 808000, each inside its own
  // start and finish.
  EXPECT_EQ(display.Joined(), "start 0000ff | " + polygon + " @0,0,0 | finish | start 808000 | " +
                                  polygon + " @" + dbtest::Num(x1 - x0) + "," +
                                  dbtest::Num(y1 - y0) + ",0 | finish");
  // The layer is a local declared after the barcode and is destroyed first, so the barcode must
  // let go of it here.
  code->PutLayer(nullptr);
}

TEST(IKVDb1DBarcode, BoundsAndHitTestsFollowTheCurves) {
  Owned<Code> code = Sample(100, 50);
  Owned<IKVBound> box(code->GetBound());
  ASSERT_NE(box, nullptr);
  Owned<IKVBound> extend(code->GetExtendBound());
  EXPECT_EQ(dbtest::Limits(extend.get()), dbtest::Limits(box.get()));
  Owned<IKV3DBound> flat(code->Get3DBound());
  ASSERT_NE(flat, nullptr);
  // The left top corner of the box is also a corner of the first bar, so it is hit even with a
  // tolerance of 1e-6. One unit further left, a tolerance of 0.5 misses.
  EXPECT_TRUE(code->IsOn(KVGePoint(box->GetXMin(), box->GetYMax()), 1e-6));
  EXPECT_FALSE(code->IsOn(KVGePoint(box->GetXMin() - 1, box->GetYMax()), 0.5));
  IKVBound inside(box->GetXMin() - 1, box->GetXMin() + 0.1, box->GetYMax() - 1,
                  box->GetYMax() + 1);  // a corner of the first bar
  EXPECT_TRUE(code->IsIntersectBound(&inside));
  IKVBound away(0, 1, 0, 1);
  EXPECT_FALSE(code->IsIntersectBound(&away));
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The 3D tests answer false even for the identity matrix and the very point that was hit above.
  EXPECT_FALSE(code->IsOn3D(m, -1, 1, KVGePoint(box->GetXMin(), box->GetYMax()), 1));
  EXPECT_FALSE(code->IsIntersectBound3D(m, -1, 1, &inside));

  code->GetArrange()->SetIsEnabled(true);
  code->GetArrange()->SetArrangeCfg(2, 0.0, 1, 40.0);
  Owned<IKVBound> array(code->GetArrayBound());
  // Two rows make two heights with one gap of 40 between them.
  EXPECT_NEAR(array->GetYMax() - array->GetYMin(), 2 * box->GetHeight() + 40.0, 1e-9);
}

TEST(IKVDb1DBarcode, CopiesAreDeepAndOnlyFromAnother1DBarcode) {
  Owned<Code> code = Sample(3, 4);
  code->Move(1, 1);
  code->SetOrderID(7);
  code->GetAttribute()->Set("user", "key", "value");
  Owned<IKVDbEntity> copy(code->Clone());
  auto* copied = dynamic_cast<Code*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(OutlineOf(copied), OutlineOf(code.get()));
  EXPECT_EQ(copied->GetOrderID(), 7);
  EXPECT_EQ(dbtest::RecordOf(copied), dbtest::RecordOf(code.get()));
  // Equal records with different attribute objects show that the content was copied and not the
  // pointer.
  EXPECT_NE(copied->GetAttribute(), code->GetAttribute());

  Data(code.get(), u"OTHER");
  code->CoverBarCodeToGeCurve(3, 4);
  EXPECT_NE(OutlineOf(copied), OutlineOf(code.get()));  // the data was copied, not shared

  Owned<IKVDb2DBarcode> square(new IKVDb2DBarcode());
  square->Cover2DBarCodeToGeCurve(0, 0);
  const std::vector<uint8_t> before = dbtest::RecordOf(copied);
  // Clonefrom is given no result check here, so the unchanged record is what shows that the copy
  // was refused.
  copied->Clonefrom(square.get());  // the same type code, another class
  EXPECT_EQ(dbtest::RecordOf(copied), before);
}

// Record: order id, attribute list, arrangement, symbology, check, inverse,
// show text, font height, bar height, module width, quiet modules, data,
// font face, insertion point, transform records.
TEST(IKVDb1DBarcode, TheRecordHoldsTheParametersInTheirOrder) {
  Owned<Code> code = Sample(10, 20);
  // Arguments are show text, check code, inverse, while the record stores check code, inverse,
  // show text. That gives the bytes 1, 0, 1 below.
  code->SetBarCodeOutPut(true, true, false);
  code->SetOrderID(3);
  code->Move(5, 6);
  const std::vector<uint8_t> expected = kvtest::WriteBytes([](IKVStream* s) {
    // Fresh objects stand in for the attribute list and arrangement, which this barcode has never
    // changed.
    IKVAttribute attribute;
    IKVArrange arrange;
    CKVTextContext data;
    data.SetCommonText(u"KV-42");
    KV::Put<int32_t>(s, 3);
    attribute.Write(s);
    arrange.Write(s);
    KV::Put<int32_t>(s, Code::CODE128B);
    KV::Put<uint8_t>(s, 1);  // check code
    KV::Put<uint8_t>(s, 0);  // inverse
    KV::Put<uint8_t>(s, 1);  // show text
    KV::Put(s, 3.0);         // font height
    // The bar height is stored before the module width, the reverse of their order in
    // SetBarCodeInfo.
    KV::Put(s, 12.0);        // bar height
    KV::Put(s, 0.5);         // module width
    KV::Put<int32_t>(s, 4);
    data.Write(s);
    KV::tb::PutWide(s, u"DejaVu Sans");
    // The insertion point is still the place given at generation. The move by (5, 6) follows as a
    // transform record and is not added to it.
    KV::Put(s, 10.0);
    KV::Put(s, 20.0);
    KV::tb::WriteTransformRecords(s, {KV::tb::KVTransformRecord::Move(5, 6)});
  });
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(code.get())), kvtest::Hex(expected));
}

TEST(IKVDb1DBarcode, AReadBarcodeRegeneratesTheSameCurves) {
  Owned<Code> code = Sample(10, 20);
  code->Mirror(KVGePoint(0, 0), KVGePoint(0, 1));
  const std::vector<uint8_t> record = dbtest::RecordOf(code.get());
  Owned<Code> read = NewCode();
  // Reading generates the curves by itself, mirror included, so no call to CoverBarCodeToGeCurve
  // follows.
  ASSERT_TRUE(dbtest::ReadInto(read.get(), record));
  EXPECT_EQ(OutlineOf(read.get()), OutlineOf(code.get()));
  EXPECT_EQ(dbtest::RecordOf(read.get()), record);
}

TEST(IKVDb1DBarcode, ShortRecordsFailAndLeaveTheBarcodeAsItWas) {
  Owned<Code> code = Sample();
  code->Move(1, 2);
  const std::vector<uint8_t> record = dbtest::RecordOf(code.get());
  // The target differs from the record in place and edits, so values taken over from a short
  // record would show in its bytes or outline.
  Owned<Code> target = Sample(50, 50);
  const std::vector<uint8_t> before = dbtest::RecordOf(target.get());
  const std::string outline = OutlineOf(target.get());
  // Counts the shortened records that Read accepts. None may pass.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(record, [&](IKVStream* s) {
              return target->Read(s);
            }),
            0u);
  EXPECT_EQ(dbtest::RecordOf(target.get()), before);
  EXPECT_EQ(OutlineOf(target.get()), outline);
}

TEST(IKVDb1DBarcode, DamagedSizesReadAndDrawNothing) {
  Owned<Code> code = Sample();
  code->SetBarCodeInfo(Code::CODE128B, 0.5, 12.0, 4);
  std::vector<uint8_t> record = dbtest::RecordOf(code.get());
  Owned<Code> probe = NewCode();
  // Find the bar height field (12.0) and make it negative and then NaN.
  const std::vector<uint8_t> twelve = kvtest::WriteBytes([](IKVStream* s) { KV::Put(s, 12.0); });
  auto at = std::search(record.begin(), record.end(), twelve.begin(), twelve.end());
  ASSERT_NE(at, record.end());
  for (double bad : {-12.0, std::nan("")}) {
    const std::vector<uint8_t> field = kvtest::WriteBytes([bad](IKVStream* s) { KV::Put(s, bad); });
    // Both values have the size of the field, so the record keeps its length and the iterator
    // stays valid for the second round. A stored -12 is not turned into 12 as the setter would do:
    // the record reads, but the barcode has no curves.
    std::copy(field.begin(), field.end(), at);
    ASSERT_TRUE(dbtest::ReadInto(probe.get(), record));
    EXPECT_EQ(probe->GetBound(), nullptr);
  }
}
