/*
 * Checks the symbol's defaults, its 33-byte record, and how reading, cloning and copying treat its
 * state. A filled symbol is compared through its record, so one hex text covers the stored fields
 * at once. The 3D direction is not in that record and is checked separately through its getter.
 */
#include <gtest/gtest.h>

#include "common/KVTestSupport.h"
#include "foundation/symbol/IKVSymbol.h"

namespace {

std::vector<uint8_t> SymbolBytes(IKVSymbol& symbol) {
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(symbol.Write(s)); });
}

// Gives each stored field a value other than its default, so that a field skipped or swapped shows
// up in the hex text. A change here needs the same change in kEveryFieldHex.
void SetEveryField(IKVSymbol& s) {
  s.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  s.PutIsRefrenceScale(true);
  s.PutColor(0x00112233);
  s.PutPointType(IKVSymbol::KVPOINTFILLCIRCLE);
  s.PutPointSize(1.5f);
  s.PutAngle(0.5f);
  s.PutLineType(IKVSymbol::KVLINEDOT);
  s.PutLineWidth(2.0f);
  s.PutFillType(static_cast<IKVSymbol::SymbolFillType>(1));
  s.Put3DDirect(KVGe3DPoint(0, 0, 1));
}

// Little-endian record of SetEveryField: raster mode 0a in four bytes, the scale flag in one,
// colour 33 22 11 00, point type 3, then 00 00 c0 3f for size 1.5f and 00 00 00 3f for angle 0.5f.
// Line type 2, width 2.0f and fill type 1 close it: 4 + 1 + 7 * 4 = 33 bytes.
const char* const kEveryFieldHex =
    "0a 00 00 00 01 33 22 11 00 03 00 00 00 00 00 c0 3f 00 00 00 3f "
    "02 00 00 00 00 00 00 40 01 00 00 00";

}  // namespace

TEST(KVSymbol, DefaultsAndTheirRecord) {
  IKVSymbol s;
  EXPECT_EQ(s.GetRasterMode(), 13);
  EXPECT_EQ(s.GetPointType(), 4);
  EXPECT_EQ(s.GetPointSize(), 2.0f);
  EXPECT_EQ(s.GetAngle(), 0.0f);
  EXPECT_EQ(s.GetLineType(), 0);
  EXPECT_EQ(s.GetLineWidth(), 1.0f);
  EXPECT_EQ(s.GetFillType(), 0);
  EXPECT_EQ(s.GetColor(), 0u);
  EXPECT_FALSE(s.GetIsRefrenceScale());
  const KVGe3DPoint d = s.Get3DDirect();
  EXPECT_EQ(d.x, 1.0);
  EXPECT_EQ(d.y, 0.0);
  EXPECT_EQ(d.z, 0.0);
  EXPECT_EQ(d.flag, 0);
  const auto bytes = SymbolBytes(s);
  EXPECT_EQ(bytes.size(), 33u);
  EXPECT_EQ(kvtest::Hex(bytes),
            "0d 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 40 00 00 00 00 "
            "00 00 00 00 00 00 80 3f 00 00 00 00");
}

TEST(KVSymbol, RecordOrderDiffersFromFieldOrder) {
  IKVSymbol s;
  SetEveryField(s);
  EXPECT_EQ(kvtest::Hex(SymbolBytes(s)), kEveryFieldHex);
}

TEST(KVSymbol, ReadRestoresEveryStoredFieldAndKeepsTheDirection) {
  IKVSymbol source;
  SetEveryField(source);
  // This direction differs from the target's, so a read that touched the target's direction would
  // be noticed.
  source.Put3DDirect(KVGe3DPoint(5, 6, 7));
  const auto bytes = SymbolBytes(source);

  IKVSymbol target;
  target.Put3DDirect(KVGe3DPoint(0, 0, 1));
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return target.Read(s); }));
  EXPECT_EQ(kvtest::Hex(SymbolBytes(target)), kEveryFieldHex);
  const KVGe3DPoint d = target.Get3DDirect();
  EXPECT_EQ(d.x, 0.0);
  EXPECT_EQ(d.y, 0.0);
  EXPECT_EQ(d.z, 1.0);
}

TEST(KVSymbol, TruncatedRecordFailsAndLeavesTheSymbolAsItWas) {
  IKVSymbol source;
  SetEveryField(source);
  const auto bytes = SymbolBytes(source);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVSymbol t;
              return t.Read(s);
            }),
            0u);
  IKVSymbol target;
  // The first five fields take 17 bytes, so 20 bytes break off inside the angle. The fields
  // already read by then must not reach the target.
  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 20);
  EXPECT_FALSE(kvtest::ReadBytes(cut, [&](IKVStream* s) { return target.Read(s); }));
  EXPECT_EQ(target.GetRasterMode(), 13);
  EXPECT_EQ(target.GetColor(), 0u);
  EXPECT_FALSE(target.GetIsRefrenceScale());
}

TEST(KVSymbol, CloneIsIndependentAndClonefromCopiesTheDirection) {
  IKVSymbol source;
  source.PutColor(0x0000FF);
  source.PutLineWidth(2.0f);
  IKVSymbol* clone = source.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetColor(), 0x0000FFu);
  EXPECT_EQ(clone->GetLineWidth(), 2.0f);
  clone->PutColor(0x00FF00);
  EXPECT_EQ(source.GetColor(), 0x0000FFu);
  // The caller owns the clone and gives it up through Release.
  clone->Release();

  IKVSymbol full;
  SetEveryField(full);
  IKVSymbol copy;
  copy.Clonefrom(&full);
  EXPECT_EQ(kvtest::Hex(SymbolBytes(copy)), kEveryFieldHex);
  EXPECT_EQ(copy.Get3DDirect().z, 1.0);
  EXPECT_EQ(copy.Get3DDirect().x, 0.0);

  // A null source is ignored and the copy keeps what it had.
  copy.Clonefrom(nullptr);
  EXPECT_EQ(kvtest::Hex(SymbolBytes(copy)), kEveryFieldHex);
}
