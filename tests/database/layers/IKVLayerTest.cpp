/*
 * Checks a layer mainly through the bytes it writes and reads back. The helpers turn a layer into
 * its record, and the tests compare whole records or the flag byte inside them, so a setter, a
 * symbol or an attribute list is judged by its stored form as well as by its getter. The later
 * tests feed records to other layers, first whole and then cut short.
 */
#include "database/layers/IKVLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/symbol/IKVSymbol.h"

namespace {

std::vector<uint8_t> RecordOf(IKVLayer& layer) {
  // A failed Write is reported here, but the test goes on with whatever bytes were collected.
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(layer.Write(s)); });
}

// The flags follow the first eight bytes. The index is not checked, so the record must hold at
// least nine bytes.
uint8_t FlagsOf(IKVLayer& layer) { return RecordOf(layer)[8]; }

TEST(IKVLayerTest, DefaultLayerWritesItsEightyFourBytes) {
  IKVLayer layer;
  const std::string symbol = "0d 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 40 00 00 00 00 "
                             "00 00 00 00 00 00 80 3f 00 00 00 00";
  const std::string special = "0d 00 00 00 00 ac a8 99 00 04 00 00 00 00 00 00 40 00 00 00 00 "
                              "00 00 00 00 00 00 80 3f 00 00 00 00";
  // 13 bytes come before the first symbol, 33 make up each symbol, 4 lie between them and 1 ends
  // the record: 13 + 33 + 4 + 33 + 1 = 84. The flag byte 1d is 29.
  EXPECT_EQ(kvtest::Hex(RecordOf(layer)), "02 00 00 00 00 00 00 00 1d 01 00 00 00 " + symbol +
                                              " 01 00 00 00 " + special + " 00");
  EXPECT_EQ(RecordOf(layer).size(), 84u);
  EXPECT_EQ(layer.GetLayerType(), IKVLayer::KVLAYERNORMAL);
  EXPECT_EQ(layer.GetLayerCode(), 0);
}

TEST(IKVLayerTest, EachFlagSetterChangesOnlyItsBit) {
  struct Case {
    void (*set)(IKVLayer&, bool);
    bool (*get)(IKVLayer&);
    uint8_t bit;
  } cases[] = {
      {[](IKVLayer& l, bool on) { l.PutIsVisible(on); }, [](IKVLayer& l) { return l.GetIsVisible(); }, 1},
      {[](IKVLayer& l, bool on) { l.PutIsLock(on); }, [](IKVLayer& l) { return l.GetIsLock(); }, 2},
      {[](IKVLayer& l, bool on) { l.PutCanSelect(on); }, [](IKVLayer& l) { return l.GetCanSelect(); }, 4},
      {[](IKVLayer& l, bool on) { l.PutCanDelete(on); }, [](IKVLayer& l) { return l.GetCanDelete(); }, 8},
      {[](IKVLayer& l, bool on) { l.SetIsShowTechnics(on); }, [](IKVLayer& l) { return l.GetIsShowTechnics(); }, 16},
      {[](IKVLayer& l, bool on) { l.SetIsShowOrderID(on); }, [](IKVLayer& l) { return l.GetIsShowOrderID(); }, 32},
  };
  for (const Case& c : cases) {
    IKVLayer layer;
    // 29 is the default flag byte, 16 + 8 + 4 + 1, so only bits 2 and 32 start off. Flipping bit 4
    // must give 29 ^ 4 = 25, flipping bit 2 must give 31.
    const bool wasOn = (29 & c.bit) != 0;
    EXPECT_EQ(c.get(layer), wasOn) << int(c.bit);
    c.set(layer, !wasOn);
    EXPECT_EQ(c.get(layer), !wasOn);
    EXPECT_EQ(FlagsOf(layer), 29 ^ c.bit) << int(c.bit);
    c.set(layer, wasOn);
    EXPECT_EQ(FlagsOf(layer), 29);
  }
  IKVLayer layer;
  layer.PutIsLock(true);
  EXPECT_EQ(FlagsOf(layer), 31);
  layer.PutIsVisible(false);
  EXPECT_EQ(FlagsOf(layer), 30);
}

TEST(IKVLayerTest, PutSymbolTakesOwnershipAndKeepsTheSameSymbol) {
  IKVLayer layer;
  IKVSymbol* own = layer.GetSymbol();
  // Putting back the held symbol must not free it, and null must not clear it. If either call
  // released it, PutColor below would write to freed memory.
  layer.PutSymbol(own);
  layer.PutSymbol(nullptr);
  EXPECT_EQ(layer.GetSymbol(), own);
  own->PutColor(0x123456);  // still alive
  auto* other = new IKVSymbol();
  other->PutColor(0xABCDEF);
  layer.PutSpecialSymbol(other);
  EXPECT_EQ(layer.GetSpecialSymbol(), other);
  EXPECT_EQ(layer.GetSpecialSymbol()->GetColor(), 0xABCDEFu);
}

TEST(IKVLayerTest, RecordRoundTripsIntoTheSymbolsTheLayerHolds) {
  IKVLayer a;
  a.PutLayerCode(-17);
  a.PutLayerType(static_cast<IKVLayer::KVLayerType>(5));
  a.SetIsShowOrderID(true);
  a.GetSymbol()->PutColor(0x0000FF);
  a.GetAttribute()->Set("s", "k", "v");
  const std::vector<uint8_t> bytes = RecordOf(a);
  IKVLayer b;
  // Read must fill the symbol the layer already has, so that pointers taken earlier stay valid.
  IKVSymbol* held = b.GetSymbol();
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return b.Read(s); }));
  EXPECT_EQ(b.GetSymbol(), held);
  EXPECT_EQ(RecordOf(b), bytes);
  EXPECT_EQ(b.GetLayerCode(), -17);
  // A record without attribute list releases the one the layer had.
  IKVLayer plain;
  // b still carries the code, type, colour and list of the first record, so equal bytes show that
  // all of them were overwritten.
  ASSERT_TRUE(kvtest::ReadBytes(RecordOf(plain), [&](IKVStream* s) { return b.Read(s); }));
  EXPECT_EQ(RecordOf(b), RecordOf(plain));
}

TEST(IKVLayerTest, ShortRecordsFailAndLeaveTheLayerAsItWas) {
  IKVLayer a;
  a.GetAttribute()->Set("s", "k", "v");
  const std::vector<uint8_t> bytes = RecordOf(a);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                             [](IKVStream* s) {
                                               IKVLayer l;
                                               return l.Read(s);
                                             }),
            0u);
  IKVLayer b;
  b.PutLayerCode(9);
  // Only the last byte is missing. The record carries code 0, so a Read that stored fields as it
  // went would leave 0 here instead of 9.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(kvtest::ReadBytes(cut, [&](IKVStream* s) { return b.Read(s); }));
  EXPECT_EQ(b.GetLayerCode(), 9);
}

}  // namespace
