/*
 * Checks how a layer table holds its layers and which one is current, through adding, swapping,
 * removing, writing and reading. Small helpers build layers and turn a table into bytes and back,
 * so most checks compare codes, pointers or records. The table takes the layers it is given, and
 * each way of removing them has to clear the current layer and call the listener before they are
 * destroyed. A read either replaces the whole table or, when it fails, leaves it as it was.
 */
#include "database/layers/IKVLayerTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/KVTestSupport.h"
#include "database/layers/CKVLayerTable.h"
#include "database/layers/IKVLayer.h"

namespace {

// The result belongs to nobody until it is passed to a table, and no test deletes one itself.
IKVLayer* MakeLayer(long code, IKVLayer::KVLayerType type = IKVLayer::KVLAYERNORMAL) {
  auto* layer = new IKVLayer();
  layer->PutLayerCode(code);
  layer->PutLayerType(type);
  return layer;
}

std::vector<uint8_t> RecordOf(IKVLayerTable& t) {
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(t.Write(s)); });
}

// Bytes left over count as a failure too, so a reader that stops early does not pass.
bool ReadInto(IKVLayerTable& t, const std::vector<uint8_t>& bytes) {
  return kvtest::ReadBytes(bytes, [&](IKVStream* s) { return t.Read(s) && s->GetRemaining() == 0; });
}

std::vector<long> Codes(IKVLayerTable& t) {
  std::vector<long> out;
  for (long i = 0; i < t.GetCount(); ++i) out.push_back(t.GetLayer(i)->GetLayerCode());
  return out;
}

TEST(IKVLayerTableTest, AddFindAndCurrent) {
  IKVLayerTable t;
  EXPECT_EQ(t.GetCurrentLayer(), nullptr);
  IKVLayer* a = MakeLayer(3);
  t.Add(a);
  // Adding the same pointer again or null changes nothing, but another layer with the same code is
  // accepted. The count is therefore 2, and a search by code returns the one added first.
  t.Add(a);
  t.Add(nullptr);
  t.Add(MakeLayer(3));
  EXPECT_EQ(t.GetCount(), 2);
  EXPECT_EQ(t.FindLayerByCode(3), a);
  EXPECT_EQ(t.FindLayerByCode(4), nullptr);
  EXPECT_EQ(t.FindLayerByCode(1L << 40), nullptr);
  EXPECT_EQ(t.GetLayer(2), nullptr);
  EXPECT_EQ(t.GetLayer(-1), nullptr);
  // A code that no layer has is ignored, so no layer becomes current.
  t.PutCurrentLayer(9);
  EXPECT_EQ(t.GetCurrentLayer(), nullptr);
  t.PutCurrentLayer(3);
  EXPECT_EQ(t.GetCurrentLayer(), a);
}

TEST(IKVLayerTableTest, ChangePositionSwapsTwoLayersOfTheTable) {
  IKVLayerTable t;
  IKVLayer* a = MakeLayer(1);
  IKVLayer* b = MakeLayer(2);
  IKVLayer* c = MakeLayer(3);
  t.Add(a);
  t.Add(b);
  t.Add(c);
  IKVLayer outside;
  EXPECT_FALSE(t.ChangePosition(a, a));
  EXPECT_FALSE(t.ChangePosition(a, nullptr));
  EXPECT_FALSE(t.ChangePosition(a, &outside));
  // The two layers trade places and those between them stay: 1, 2, 3 becomes 3, 2, 1. Moving the
  // first to the end would give 2, 3, 1.
  EXPECT_TRUE(t.ChangePosition(a, c));
  EXPECT_EQ(Codes(t), (std::vector<long>{3, 2, 1}));
}

// Removing a layer never leaves the table pointing at it; whoever holds
// layers is told before they are destroyed.
TEST(IKVLayerTableTest, RemovedLayersAreReportedAndNeverStayCurrent) {
  IKVLayerTable t;
  std::vector<IKVLayer*> told;
  t.GetImpl()->SetRemoveListener([&](const std::vector<IKVLayer*>& removed) {
    for (IKVLayer* l : removed) {
      EXPECT_GE(l->GetLayerCode(), 1);  // still alive when told
      told.push_back(l);
    }
  });
  IKVLayer* a = MakeLayer(1);
  IKVLayer* b = MakeLayer(2);
  IKVLayer* c = MakeLayer(3);
  t.Add(a);
  t.Add(b);
  t.Add(c);
  t.PutCurrentLayer(1);
  t.Remove(a);
  EXPECT_EQ(t.GetCurrentLayer(), nullptr);
  t.PutCurrentLayer(2);
  t.RemoveByCode(2);
  // The layer is already gone, so the second call does nothing and the listener hears of it only
  // once.
  t.RemoveByCode(2);
  EXPECT_EQ(t.GetCurrentLayer(), nullptr);
  t.PutCurrentLayer(3);
  t.Clear();
  EXPECT_EQ(t.GetCurrentLayer(), nullptr);
  EXPECT_EQ(t.GetCount(), 0);
  // The layers are destroyed by now, so only their addresses are compared.
  EXPECT_EQ(told, (std::vector<IKVLayer*>{a, b, c}));
}

TEST(IKVLayerTableTest, ReadMakesTheStoredOrTheFirstOrdinaryLayerCurrent) {
  // Each case gives the code made current before writing, the layers, and the code expected after
  // reading. A code without a layer falls back to the first ordinary layer, so 0 leads to 4 in the
  // second case. In the fourth, a system layer has code 0 and is kept, because the fallback is
  // used only when nothing matches.
  struct Case {
    long current;
    std::vector<std::pair<long, IKVLayer::KVLayerType>> layers;
    long expected;  // -1: none
  } cases[] = {
      {5, {{3, IKVLayer::KVLAYERNORMAL}, {5, IKVLayer::KVLAYERNORMAL}}, 5},
      {0, {{3, IKVLayer::KVLAYERSYSTEM}, {4, IKVLayer::KVLAYERNORMAL}}, 4},
      {8, {{3, IKVLayer::KVLAYERSYSTEM}}, -1},
      {0, {{0, IKVLayer::KVLAYERSYSTEM}, {4, IKVLayer::KVLAYERNORMAL}}, 0},
      {0, {}, -1},
  };
  for (const Case& c : cases) {
    IKVLayerTable written;
    for (const auto& [code, type] : c.layers) written.Add(MakeLayer(code, type));
    written.PutCurrentLayer(c.current);
    IKVLayerTable read;
    // A successful read must drop this layer and its current mark.
    read.Add(MakeLayer(77));
    read.PutCurrentLayer(77);
    ASSERT_TRUE(ReadInto(read, RecordOf(written)));
    EXPECT_EQ(read.GetCount(), static_cast<long>(c.layers.size()));
    IKVLayer* current = read.GetCurrentLayer();
    EXPECT_EQ(current ? current->GetLayerCode() : -1, c.expected) << c.current;
    const std::vector<uint8_t> a = RecordOf(read), b = RecordOf(written);
    // The first four bytes hold the current layer, which differs after a fallback, so the
    // comparison starts behind them.
    EXPECT_EQ(std::vector<uint8_t>(a.begin() + 4, a.end()),
              std::vector<uint8_t>(b.begin() + 4, b.end()));
  }
}

TEST(IKVLayerTableTest, ShortOrDamagedRecordsFailAndKeepTheTable) {
  IKVLayerTable written;
  written.Add(MakeLayer(3));
  written.Add(MakeLayer(4));
  const std::vector<uint8_t> bytes = RecordOf(written);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                             [](IKVStream* s) {
                                               IKVLayerTable t;
                                               return t.Read(s);
                                             }),
            0u);
  IKVLayerTable kept;
  IKVLayer* mine = MakeLayer(9);
  kept.Add(mine);
  kept.PutCurrentLayer(9);
  std::vector<uint8_t> huge = bytes;
  huge[4] = 0xFF;
  huge[5] = 0xFF;
  EXPECT_FALSE(ReadInto(kept, huge));
  // Only the last byte is missing, so the failure comes after the first layer has been read. The
  // old layers may therefore be replaced only once the whole record is in.
  EXPECT_FALSE(ReadInto(kept, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)));
  // Comparing the pointer shows that the table kept its own layer and not an equal copy.
  EXPECT_EQ(kept.GetCurrentLayer(), mine);
  EXPECT_EQ(Codes(kept), (std::vector<long>{9}));
}

}  // namespace
