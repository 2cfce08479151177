/*
 * Checks a plane point entity through its public calls: record bytes, transforms, hit tests,
 * bounds, cloning and drawing. Records written by RecordOf are compared byte by byte and fed back
 * through ReadInto, while drawing goes to a LogDisplay whose text log is compared, or in the final
 * fixture to real pixels. Asking an entity for its arrangement or attributes brings them into
 * being and so changes later records, which makes the order of these calls matter.
 */
#include "database/entities/IKVDbPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/layers/IKVLayer.h"
#include "display/gdi/WinDisplayFixture.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"

namespace {

using dbtest::LogDisplay;
using dbtest::Owned;

Owned<IKVDbPoint> PointAt(double x, double y) {
  Owned<IKVDbPoint> p(new IKVDbPoint());
  KVGePoint at(x, y);
  p->SetGePoint(at);
  return p;
}

TEST(IKVDbPointTest, IdentityAndFreshState) {
  Owned<IKVDbPoint> p(new IKVDbPoint());
  EXPECT_STREQ(p->GetClassNameA(), "IKVDbPoint");
  EXPECT_EQ(p->GetType(), IKVDbEntity::KVDBPOINT);
  EXPECT_EQ(p->GetRawObject(), static_cast<void*>(p.get()));
  EXPECT_EQ(p->GetLayer(), nullptr);
  EXPECT_EQ(p->GetPropertyEdit(), nullptr);
  EXPECT_EQ(p->GetGePoint().x, 0);
  EXPECT_EQ(p->GetGePoint().y, 0);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetBound()).get()),
            (std::vector<double>{0, 0, 0, 0}));
}

TEST(IKVDbPointTest, RecordIsTwentyFourBytesAndCarriesTheArrangementOnceAsked) {
  Owned<IKVDbPoint> p = PointAt(1.5, -2);
  p->SetOrderID(300);
  p->SetIsSpecialShow(true);
  // The 24 bytes are the order ID in four (300 is 2c 01 00 00), the special-show flag in one, x
  // and y as eight-byte doubles, one presence byte each for attribute and arrangement, and a
  // closing 1.
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(p.get())),
            "2c 01 00 00 01 00 00 00 00 00 00 f8 3f 00 00 00 00 00 00 00 c0 00 00 01");
  ASSERT_NE(p->GetArrange(), nullptr);
  EXPECT_FALSE(p->GetArrange()->GetIsEnabled());
  p->GetAttribute()->Set("a", "b", "c");
  const std::vector<uint8_t> bytes = dbtest::RecordOf(p.get());
  // The attribute takes 4 + 3 * 5 = 19 bytes at offsets 22 to 40. That puts the arrangement's
  // presence byte at 41, its 88 bytes at 42 to 129 and the closing byte at 130, 131 bytes in
  // total.
  EXPECT_EQ(bytes.size(), 24u + 4 + 3 * 5 + 88);
  EXPECT_EQ(bytes[21], 1);  // attribute presence
  EXPECT_EQ(bytes[22 + 19], 1);  // arrangement presence after the attribute record
  Owned<IKVDbPoint> back(new IKVDbPoint());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
  EXPECT_EQ(back->GetOrderID(), 300);
  EXPECT_TRUE(back->GetIsSpecialShow());
}

TEST(IKVDbPointTest, PresenceByteZeroReleasesWhatTheEntityHad) {
  Owned<IKVDbPoint> p(new IKVDbPoint());
  p->GetArrange()->SetIsEnabled(true);
  p->GetAttribute()->Set("a", "b", "c");
  Owned<IKVDbPoint> plain(new IKVDbPoint());
  const std::vector<uint8_t> bare = dbtest::RecordOf(plain.get());
  ASSERT_TRUE(dbtest::ReadInto(p.get(), bare));
  // This comparison must come before the getters below: GetArrange creates a new arrangement,
  // whose bytes would then appear in the record.
  EXPECT_EQ(dbtest::RecordOf(p.get()), bare);
  EXPECT_FALSE(p->GetArrange()->GetIsEnabled());  // a new one
  EXPECT_EQ(p->GetAttribute()->GetCount(), 0);
}

TEST(IKVDbPointTest, EveryProperPrefixFailsToRead) {
  Owned<IKVDbPoint> p = PointAt(3, 4);
  // Both optional parts are filled so that cuts inside them are tried as well. Even a record short
  // of only its closing byte has to fail.
  p->GetArrange()->SetIsEnabled(true);
  p->GetAttribute()->Set("s", "k", "v");
  const std::vector<uint8_t> bytes = dbtest::RecordOf(p.get());
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                             [](IKVStream* s) {
                                               IKVDbPoint fresh;
                                               return fresh.Read(s);
                                             }),
            0u);
}

TEST(IKVDbPointTest, TransformsMoveThePosition) {
  struct Case {
    void (*apply)(IKVDbEntity*);
    double x, y;
  } cases[] = {
      {[](IKVDbEntity* e) { e->Move(2, -3); }, 3, -3},
      {[](IKVDbEntity* e) { e->Rotate(KVGePoint(0, 0), M_PI / 2); }, 0, 1},
      {[](IKVDbEntity* e) { e->Scale(KVGePoint(2, 0), 3, 5); }, -1, 0},
      {[](IKVDbEntity* e) { e->Mirror(KVGePoint(0, 0), KVGePoint(1, 1)); }, 0, 1},
  };
  // Each case starts from a new point at (1, 0). Scaling about (2, 0) by 3 and 5 gives x = 2 + (1
  // - 2) * 3 = -1 with y still 0, and mirroring in the diagonal swaps x and y.
  for (const Case& c : cases) {
    Owned<IKVDbPoint> p = PointAt(1, 0);
    c.apply(p.get());
    EXPECT_NEAR(p->GetGePoint().x, c.x, 1e-12);
    EXPECT_NEAR(p->GetGePoint().y, c.y, 1e-12);
  }
}

TEST(IKVDbPointTest, HitTestsUseThePointOnly) {
  Owned<IKVDbPoint> p(new IKVDbPoint());
  EXPECT_TRUE(p->IsOn(KVGePoint(0, 0.5), 0.5));
  EXPECT_FALSE(p->IsOn(KVGePoint(0, 0.6), 0.5));
  // The point lies exactly on the left side of this box, which counts as touching, just as a
  // distance equal to the tolerance counts as a hit above.
  IKVBound edge(0, 2, -1, 1);
  IKVBound beside(0.1, 2, -1, 1);
  EXPECT_TRUE(p->IsIntersectBound(&edge));
  EXPECT_FALSE(p->IsIntersectBound(&beside));
  EXPECT_FALSE(p->IsIntersectBound(nullptr));
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_TRUE(p->IsOn3D(identity, -1, 1, KVGePoint(0.1, 0), 0.2));
  // The x translation sits in element 12, so the point appears at (10, 0) in the view. From there
  // (0.1, 0) is 9.9 away and (10.1, 0) only 0.1.
  double shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
  EXPECT_FALSE(p->IsOn3D(shifted, -1, 1, KVGePoint(0.1, 0), 0.2));
  EXPECT_TRUE(p->IsOn3D(shifted, -1, 1, KVGePoint(10.1, 0), 0.2));
  EXPECT_TRUE(p->IsIntersectBound3D(identity, -1, 1, &edge));
  // Array copies are never hit.
  p->GetArrange()->SetIsEnabled(true);
  // This places a copy at (5, 0), exactly where the next check looks, so a miss can only mean that
  // IsOn ignores the arrangement.
  p->GetArrange()->SetArrangeCfg(1, 5, 2, 0);
  EXPECT_FALSE(p->IsOn(KVGePoint(5, 0), 0.1));
}

TEST(IKVDbPointTest, ArrayBoundCoversTheCopies) {
  Owned<IKVDbPoint> p = PointAt(1, 2);
  p->GetArrange()->SetArrangeCfg(1, 5, 2, 0);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetArrayBound()).get()),
            (std::vector<double>{1, 1, 2, 2}));  // not enabled
  // Until this call the configured arrangement leaves the bound alone. Once enabled, the copy at x
  // = 1 + 5 = 6 widens the array, extended and 3D bounds, while GetBound keeps to the point
  // itself.
  p->GetArrange()->SetIsEnabled(true);
  p->GetArrange()->SetArrangeCfg(1, 5, 2, 0);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetArrayBound()).get()),
            (std::vector<double>{1, 6, 2, 2}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetExtendBound()).get()),
            (std::vector<double>{1, 6, 2, 2}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(p->GetBound()).get()),
            (std::vector<double>{1, 1, 2, 2}));
  Owned<IKV3DBound> box3(p->Get3DBound());
  double x1, x2, y1, y2, z1, z2;
  box3->Get(x1, x2, y1, y2, z1, z2);
  EXPECT_EQ(std::vector<double>({x1, x2, y1, y2, z1, z2}),
            std::vector<double>({1, 6, 2, 2, 0, 0}));
}

TEST(IKVDbPointTest, ClonesAreDeepAndClonefromTakesOnlyPoints) {
  IKVLayer layer;
  Owned<IKVDbPoint> p = PointAt(4, 5);
  p->PutLayer(&layer);
  p->SetOrderID(7);
  p->GetArrange()->SetIsEnabled(true);
  Owned<IKVDbEntity> copy(p->Clone());
  ASSERT_EQ(copy->GetType(), IKVDbEntity::KVDBPOINT);
  EXPECT_EQ(dbtest::RecordOf(copy.get()), dbtest::RecordOf(p.get()));
  // The record has no place for the layer, so it needs its own check. A clone shares the layer but
  // gets a separate arrangement.
  EXPECT_EQ(copy->GetLayer(), &layer);
  EXPECT_NE(copy->GetArrange(), p->GetArrange());
  Owned<IKVDbPoint> other(new IKVDbPoint());
  other->Clonefrom(p.get());
  EXPECT_EQ(dbtest::RecordOf(other.get()), dbtest::RecordOf(p.get()));
  other->Clonefrom(other.get());
  other->Clonefrom(nullptr);
  EXPECT_EQ(dbtest::RecordOf(other.get()), dbtest::RecordOf(p.get()));
}

TEST(IKVDbPointTest, DrawsThePointItsLabelAndItsCopies) {
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x0000FF);
  layer.SetIsShowOrderID(true);
  Owned<IKVDbPoint> p = PointAt(1, 2);
  p->PutLayer(&layer);
  p->SetOrderID(300);
  p->GetArrange()->SetIsEnabled(true);
  p->GetArrange()->SetArrangeCfg(1, 5, 3, 0);
  LogDisplay display;
  // The offset is added into the label position, 1 + 10 and 2 + 20, but handed to the display
  // beside the point's own coordinates. The label reads 300 / 100 = 3. The count of 3 includes the
  // original, so two copies follow, at x offsets 15 and 20.
  p->Draw(&display, nullptr, 10, 20, 0);
  EXPECT_EQ(display.Joined(),
            "start 0000ff | draw point 1,2 @10,20,0 | finish | text '3' 11,22 h15 c0000ff f14 | "
            "start 808000 | draw point 1,2 @15,20,0 | draw point 1,2 @20,20,0 | finish");
}

// In mode 0 a special point on a layer gets the colour 99a8ac, even over a symbol passed to Draw.
// Otherwise the passed symbol wins over the layer's, and with neither nothing is drawn. The
// special flag has no effect without a layer or in modes 1 and 2.
TEST(IKVDbPointTest, TheSymbolRule) {
  struct Case {
    bool layer, special, symbol;
    short mode;
    const char* start;  // colour StartDrawing gets, "" when nothing is drawn
  } cases[] = {
      {false, false, false, 0, ""},       {false, true, false, 0, ""},
      {true, false, false, 0, "0000ff"},  {true, false, true, 0, "00ff00"},
      {true, true, true, 0, "99a8ac"},    {true, true, false, 0, "99a8ac"},
      {true, true, true, 1, "00ff00"},    {true, true, false, 2, "0000ff"},
      {false, true, true, 0, "00ff00"},
  };
  for (const Case& c : cases) {
    IKVLayer layer;
    layer.GetSymbol()->PutColor(0x0000FF);
    IKVSymbol argument;
    argument.PutColor(0x00FF00);
    Owned<IKVDbPoint> p(new IKVDbPoint());
    if (c.layer) p->PutLayer(&layer);
    p->SetIsSpecialShow(c.special);
    LogDisplay display;
    p->Draw(&display, c.symbol ? &argument : nullptr, 0, 0, c.mode);
    EXPECT_EQ(display.log.empty() ? "" : display.log[0], *c.start ? std::string("start ") + c.start : "")
        << c.layer << c.special << c.symbol << c.mode;
  }
}

// The label is the order ID divided by 100, and it appears only for a positive multiple on a
// normal layer that shows order IDs. Zero is a multiple too, but gets no label.
TEST(IKVDbPointTest, OrderLabelOnlyForMultiplesOfAHundredOnOrdinaryLayers) {
  struct Case {
    long orderId;
    IKVLayer::KVLayerType type;
    bool show;
    const char* label;
  } cases[] = {
      {300, IKVLayer::KVLAYERNORMAL, true, "3"},   {250, IKVLayer::KVLAYERNORMAL, true, ""},
      {0, IKVLayer::KVLAYERNORMAL, true, ""},      {-100, IKVLayer::KVLAYERNORMAL, true, ""},
      {300, IKVLayer::KVLAYERSYSTEM, true, ""},    {300, IKVLayer::KVLAYERNORMAL, false, ""},
  };
  for (const Case& c : cases) {
    IKVLayer layer;
    layer.PutLayerType(c.type);
    layer.SetIsShowOrderID(c.show);
    Owned<IKVDbPoint> p(new IKVDbPoint());
    p->PutLayer(&layer);
    p->SetOrderID(c.orderId);
    LogDisplay display;
    p->Draw(&display, nullptr, 0, 0, 0);
    std::string label;
    // The text begins at index 6, right after the opening quote, and runs to the next quote.
    for (const std::string& line : display.log)
      if (line.rfind("text '", 0) == 0) label = line.substr(6, line.find('\'', 6) - 6);
    EXPECT_EQ(label, c.label) << c.orderId;
  }
}

// The same point on the GDI display: the marker and its array copy in pixels.
class DbPointPixelTest : public kvtest::WinDisplayTest {};

TEST_F(DbPointPixelTest, MarkerAndCopyReachThePixels) {
  IKVLayer layer;
  layer.GetSymbol()->PutColor(kvtest::kRed);
  layer.GetSymbol()->PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  layer.GetSymbol()->PutPointSize(3);
  // Copies are drawn with the display's own array symbol instead of the layer's, so its shape and
  // size have to be set separately for the copy to fill its pixel.
  display->GetSimpleArraySymbol()->PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  display->GetSimpleArraySymbol()->PutPointSize(3);
  Owned<IKVDbPoint> p = PointAt(50, 50);
  p->PutLayer(&layer);
  p->GetArrange()->SetIsEnabled(true);
  p->GetArrange()->SetArrangeCfg(1, 40, 2, 0);
  // The marker lands at x = 50 + 10 = 60 and the copy 40 further, at 100; y = 50 falls in pixel
  // row 150. White at 80 shows a gap between them, and white at 50 that the offset was applied.
  p->Draw(display, nullptr, 10, 0, 0);
  EXPECT_EQ(Px(60, 150), kvtest::kRed);
  EXPECT_EQ(Px(100, 150), 0x808000u);
  EXPECT_EQ(Px(80, 150), kvtest::kWhite);
  EXPECT_EQ(Px(50, 150), kvtest::kWhite);
}

}  // namespace
