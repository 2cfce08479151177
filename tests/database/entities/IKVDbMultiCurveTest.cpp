/*
 * Covers the entity that groups several curves into one area with an optional fill. Drawing is
 * checked through the recording display's log, where the fill comes before the outlines, and
 * storage by comparing record bytes. The tests share an area made of a triangle and a circular
 * hole, and they treat the fill as decoration: hits, boxes and transforms work on the curves
 * themselves. Curves passed in belong to the entity.
 */
#include "database/entities/IKVDbMultiCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/layers/IKVLayer.h"
#include "geometry/curves/IKVGeCircArc.h"

namespace {

using dbtest::Line;
using dbtest::LogDisplay;
using dbtest::Owned;

// The circle around (6,3) with radius 1 lies wholly inside the triangle. It starts at (7,3), which
// is the point the drawing logs show.
Owned<IKVDbMultiCurve> Area() {
  Owned<IKVDbMultiCurve> m(new IKVDbMultiCurve());
  m->Add(Line({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  auto* hole = new IKVGeCircArc();
  hole->SetCR(KVGePoint(6, 3), 1);
  m->Add(hole);
  return m;
}

TEST(IKVDbMultiCurveTest, FreshEntityIsAnEmptyGreyFill) {
  Owned<IKVDbMultiCurve> m(new IKVDbMultiCurve());
  EXPECT_STREQ(m->GetClassNameA(), "IKVDbMultiCurve");
  EXPECT_EQ(m->GetType(), IKVDbEntity::KVDBMULTICURVE);
  EXPECT_TRUE(m->GetIsFill());
  EXPECT_EQ(m->GetFillColor(), 0x7D7D7Du);
  EXPECT_EQ(m->GetCount(), 0);
  // An empty entity has no box at all, so callers must be ready for a null pointer.
  EXPECT_EQ(Owned<IKVBound>(m->GetBound()), nullptr);
  EXPECT_EQ(Owned<IKVBound>(m->GetArrayBound()), nullptr);
  EXPECT_EQ(m->Get3DBound(), nullptr);
  EXPECT_EQ(m->GetPropertyEdit(), nullptr);
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(m.get())),
            "00 00 00 00 00 00 00 00 00 00 00 01 7d 7d 7d 00 01");
}

TEST(IKVDbMultiCurveTest, FillFirstInTheFillColourThenTheOutlines) {
  Owned<IKVDbMultiCurve> m = Area();
  IKVSymbol s;
  s.PutColor(0xFF0000);
  LogDisplay display;
  m->Draw(&display, &s, 1, 2, 0);
  EXPECT_EQ(display.Joined(),
            "start 7d7d7d | polygon 2 @1,2,0 | finish | start ff0000 | draw g2 from 0,0 @1,2,0 | "
            "draw g4 from 7,3 @1,2,0 | finish");
  // The fill uses its own colour, yet the caller's symbol still has the outline colour after
  // drawing.
  EXPECT_EQ(s.GetColor(), 0xFF0000u);
  m->PutIsFill(false);
  LogDisplay outlines;
  m->Draw(&outlines, &s, 0, 0, 0);
  EXPECT_EQ(outlines.Joined(),
            "start ff0000 | draw g2 from 0,0 @0,0,0 | draw g4 from 7,3 @0,0,0 | finish");
}

TEST(IKVDbMultiCurveTest, CopiesDrawTheFillAndTheOutlinesInTheArraySymbol) {
  Owned<IKVDbMultiCurve> m(new IKVDbMultiCurve());
  m->Add(Line({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  IKVLayer layer;
  layer.SetIsShowOrderID(true);
  m->PutLayer(&layer);
  m->SetOrderID(500);
  m->GetArrange()->SetIsEnabled(true);
  // One row, a column gap of 2, two columns: the copy is shifted by the width 10 plus 2, so by 12,
  // and the array box ends at 12 + 10 = 22. The copy repeats the fill colour, but its outline
  // changes to 808000. The label 5 comes from order number 500 and sits at the first curve's
  // start, although that curve is closed.
  m->GetArrange()->SetArrangeCfg(1, 2, 2, 0);
  LogDisplay display;
  m->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_EQ(display.Joined(),
            "start 7d7d7d | polygon 1 @0,0,0 | finish | start 000000 | draw g2 from 0,0 @0,0,0 | "
            "finish | text '5' 0,0 h15 c000000 f14 | start 7d7d7d | polygon 1 @12,0,0 | finish | "
            "start 808000 | draw g2 from 0,0 @12,0,0 | finish");
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(m->GetArrayBound()).get()),
            (std::vector<double>{0, 22, 0, 10}));
}

TEST(IKVDbMultiCurveTest, ListOperations) {
  Owned<IKVDbMultiCurve> m = Area();
  IKVGeCurve* first = m->GetAt(0);
  // Storing the curve already held at this position must not release it, as the start point is
  // read through the same pointer below.
  m->SetAt(0, first);  // the same curve: nothing released
  m->SetAt(5, nullptr);
  m->Add(nullptr);
  EXPECT_EQ(m->GetCount(), 2);
  EXPECT_EQ(m->GetAt(0), first);
  EXPECT_EQ(first->GetStartPoint().x, 0);
  EXPECT_EQ(m->GetAt(2), nullptr);
  EXPECT_EQ(m->GetAt(-1), nullptr);
  m->SetAt(1, Line({{4, 4}, {5, 5}}));
  EXPECT_EQ(m->GetAt(1)->GetType(), IKVGeEntity::KVGEPOLYLINE);
  m->RemoveAt(0);
  m->RemoveAt(7);
  EXPECT_EQ(m->GetCount(), 1);
  // Removing the first curve moves the replacement line down to position 0, hence the start at x =
  // 4.
  EXPECT_EQ(m->GetAt(0)->GetStartPoint().x, 4);
  m->Clear();
  EXPECT_EQ(m->GetCount(), 0);
}

TEST(IKVDbMultiCurveTest, BoundsHitTestsAndTransformsCoverEveryCurve) {
  Owned<IKVDbMultiCurve> m = Area();
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(m->GetBound()).get()),
            (std::vector<double>{0, 10, 0, 10}));
  EXPECT_TRUE(m->IsOn(KVGePoint(7, 3), 0.01));   // on the hole
  EXPECT_FALSE(m->IsOn(KVGePoint(6, 3), 0.01));  // the fill is not hit
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_TRUE(m->IsOn3D(identity, -1, 1, KVGePoint(5, 5), 0.05));
  EXPECT_TRUE(m->IsOn3D(identity, -1, 1, KVGePoint(6, 4), 0.05));
  IKVBound corner(9, 11, -1, 1);
  EXPECT_TRUE(m->IsIntersectBound(&corner));
  EXPECT_TRUE(m->IsIntersectBound3D(identity, -1, 1, &corner));
  m->Move(1, 1);
  EXPECT_TRUE(m->IsOn(KVGePoint(8, 4), 0.01));
  // The move turned the box into 1..11 on both axes, and doubling about the origin gives 2..22.
  m->Scale(KVGePoint(0, 0), 2, 2);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(m->GetBound()).get()),
            (std::vector<double>{2, 22, 2, 22}));
}

TEST(IKVDbMultiCurveTest, RecordRoundTripsAndShortRecordsFail) {
  Owned<IKVDbMultiCurve> m = Area();
  m->PutIsFill(false);
  m->PutFillColor(0x123456);
  m->GetArrange()->SetIsEnabled(true);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(m.get());
  Owned<IKVDbMultiCurve> back(new IKVDbMultiCurve());
  // A curve is added beforehand to show that reading replaces the contents: the count afterwards
  // is 2, not 3.
  back->Add(Line({{9, 9}, {8, 8}}));
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(back->GetCount(), 2);
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
  Owned<IKVDbEntity> clone(m->Clone());
  EXPECT_EQ(dbtest::RecordOf(clone.get()), bytes);
  EXPECT_NE(static_cast<IKVDbMultiCurve*>(clone.get())->GetAt(0), m->GetAt(0));
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                             [](IKVStream* s) {
                                               IKVDbMultiCurve fresh;
                                               return fresh.Read(s);
                                             }),
            0u);
  // A curve type without a class: the read fails, the curves before it stay.
  std::vector<uint8_t> unknown = bytes;
  // Skips the 5-byte head, the 4-byte curve count, the first type byte and the first polyline,
  // which takes 4 bytes for its point count, four points of 16 bytes, one flag byte and 32 more
  // bytes. That is 10 + 101 = 111, and the check below confirms that a circle's type stands there.
  const size_t secondType = 5 + 4 + 1 + (4 + 4 * 16 + 1 + 32);
  ASSERT_EQ(unknown[secondType], IKVGeEntity::KVGECIRCARC);
  unknown[secondType] = 6;
  EXPECT_FALSE(dbtest::ReadInto(back.get(), unknown));
  // The one curve left is the triangle read before the unknown type; the two held earlier are
  // gone. This differs from the single-curve entity, which falls back to a default curve.
  EXPECT_EQ(back->GetCount(), 1);
}

}  // namespace
