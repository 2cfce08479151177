/*
 * Exercises the curve entity through three outputs: the text log of a recording display, the bytes
 * of its stored record, and the geometry it hands back. The small builders below make a curve
 * entity from raw geometry, and the tests then set its state, draw or store it, and compare the
 * result with exact strings or numbers. An entity holds its own curve plus a list of tagged
 * technics geometry, and much of the testing concerns which operations touch the list and which
 * touch the curve alone. The expected logs fix the order of drawing as well as the content.
 */
#include "database/entities/IKVDbCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/entities/IKVDbPoint.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"

namespace {

using dbtest::Line;
using dbtest::LogDisplay;
using dbtest::Owned;

// The entity takes over the raw geometry pointer, so callers pass a fresh object and do not delete
// it.
Owned<IKVDbCurve> CurveOf(IKVGeCurve* geometry) {
  Owned<IKVDbCurve> c(new IKVDbCurve());
  c->SetGeCurve(geometry);
  return c;
}

// The first corner is repeated at the end, which makes the polyline closed. Its parameter runs
// from 0 to 4 with one unit per side, so on a square of 30 the value 1.5 is halfway up the right
// side, at (30,15).
IKVGePolyline* Square(double side) {
  return Line({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}});
}

std::string DrawLog(IKVDbEntity* e, IKVSymbol* symbol, short mode = 0,
                    IKVDisplay::KVDISPLAYTYPE type = IKVDisplay::KVWINDISPLAY) {
  LogDisplay display(type);
  e->Draw(&display, symbol, 0, 0, mode);
  return display.Joined();
}

// The 92 bytes split into a 5-byte head, one geometry type byte (02), a 4-byte point count (2),
// two points of 16 bytes, 33 more bytes of polyline data and 17 bytes of entity data. Other tests
// patch bytes by position, so a change of layout here breaks them too.
TEST(IKVDbCurveTest, FreshCurveIsTheUnitDiagonalAndWrites92Bytes) {
  Owned<IKVDbCurve> c(new IKVDbCurve());
  EXPECT_STREQ(c->GetClassNameA(), "IKVDbCurve");
  EXPECT_EQ(c->GetType(), IKVDbEntity::KVDBCURVE);
  EXPECT_EQ(c->GetImportPointParam(), 0.0);
  EXPECT_TRUE(c->GetOutPrintDir());
  EXPECT_EQ(c->GetPropertyEdit(), nullptr);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(c.get());
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 00 02 02 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 f0 3f "
            "01 00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d 00 00 00 00 00 00 00 00 bb bd "
            "d7 d9 df 7c db 3d 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 00 01");
  EXPECT_EQ(bytes.size(), 92u);
  IKVSymbol s;
  s.PutColor(0xFF0000);
  EXPECT_EQ(DrawLog(c.get(), &s), "start ff0000 | draw g2 from 0,0 @0,0,0 | finish");
}

TEST(IKVDbCurveTest, ImportPointParameter) {
  Owned<IKVDbCurve> open = CurveOf(Line({{0, 0}, {10, 0}, {20, 0}}));
  // An open curve can only be entered at an end, so the stored 1.5 is not reported: the getter
  // gives 0 when running forward and the end parameter, 2 for two segments, when running backward.
  open->SetImportPointParam(1.5);
  EXPECT_EQ(open->GetImportPointParam(), 0.0);
  open->SetOutPrintDir(false);
  EXPECT_EQ(open->GetImportPointParam(), 2.0);
  Owned<IKVDbCurve> closed = CurveOf(Square(30));
  closed->SetImportPointParam(2.5);
  EXPECT_EQ(closed->GetImportPointParam(), 2.5);
  // 7.5 lies beyond the last parameter, 4, so the getter answers 0. The stored value is still 7.5,
  // which is why the later draw can clamp it to 4 instead of leaving 0.
  closed->SetImportPointParam(7.5);
  EXPECT_EQ(closed->GetImportPointParam(), 0.0);
  // Drawing with technics marks clamps the stored parameter into the curve.
  IKVLayer layer;
  closed->PutLayer(&layer);
  LogDisplay display;
  closed->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_EQ(closed->GetImportPointParam(), 4.0);
  closed->InitTechnicsData();
  EXPECT_EQ(closed->GetImportPointParam(), 0.0);
}

// Tag 3 geometry replaces the curve only when the entity has an attribute and the gap is off or
// zero. With no attribute, or with the gap on and an offset of 0.5, both are drawn. Tag 3 is green
// (008000) beside the curve in mode 0, but takes the symbol's colour when it stands alone or when
// the mode is 1. The OpenGL display type reverses the order of the two.
TEST(IKVDbCurveTest, KnifeGapDecidesWhetherTheCurveItselfIsDrawn) {
  struct Case {
    bool attribute;
    const char* on;       // "bKnifeGapOffset", null: not set
    const char* offset;   // "KnifeGapOffset", null: not set
    short mode;
    IKVDisplay::KVDISPLAYTYPE type;
    const char* log;
  } cases[] = {
      {false, nullptr, nullptr, 0, IKVDisplay::KVWINDISPLAY,
       "start 008000 | draw g2 from 5,5 @0,0,1 | finish | start ff0000 | draw g2 from 0,0 @0,0,0 | finish"},
      {false, nullptr, nullptr, 0, IKVDisplay::KVOPENGLDISPLAY,
       "start ff0000 | draw g2 from 0,0 @0,0,0 | finish | start 008000 | draw g2 from 5,5 @0,0,1 | finish"},
      {false, nullptr, nullptr, 1, IKVDisplay::KVWINDISPLAY,
       "start ff0000 | draw g2 from 5,5 @0,0,1 | finish | start ff0000 | draw g2 from 0,0 @0,0,0 | finish"},
      {true, nullptr, nullptr, 0, IKVDisplay::KVWINDISPLAY,
       "start ff0000 | draw g2 from 5,5 @0,0,1 | finish"},
      {true, "1", "0.5", 0, IKVDisplay::KVWINDISPLAY,
       "start 008000 | draw g2 from 5,5 @0,0,1 | finish | start ff0000 | draw g2 from 0,0 @0,0,0 | finish"},
      {true, "1", "0", 0, IKVDisplay::KVWINDISPLAY,
       "start ff0000 | draw g2 from 5,5 @0,0,1 | finish"},
      {true, "0", "0.5", 0, IKVDisplay::KVWINDISPLAY,
       "start ff0000 | draw g2 from 5,5 @0,0,1 | finish"},
  };
  for (const Case& c : cases) {
    Owned<IKVDbCurve> curve = CurveOf(Line({{0, 0}, {1, 1}}));
    curve->Add(3, Line({{5, 5}, {6, 6}}));
    if (c.attribute) {
      // An unrelated key makes the attribute exist without either gap value. The fourth row
      // depends on this: it differs from the first only in having an attribute, and that alone
      // hides the curve.
      curve->GetAttribute()->Set("other", "key", "1");
      if (c.on) curve->GetAttribute()->Set("lead", "bKnifeGapOffset", c.on);
      if (c.offset) curve->GetAttribute()->Set("lead", "KnifeGapOffset", c.offset);
    }
    IKVSymbol s;
    s.PutColor(0xFF0000);
    EXPECT_EQ(DrawLog(curve.get(), &s, c.mode, c.type), c.log)
        << c.attribute << (c.on ? c.on : "-") << (c.offset ? c.offset : "-") << c.mode;
  }
}

// A value longer than the reading buffer is cut to fit, never written past it.
TEST(IKVDbCurveTest, LongKnifeGapValuesAreReadThroughABoundedBuffer) {
  Owned<IKVDbCurve> curve(new IKVDbCurve());
  curve->Add(3, Line({{5, 5}, {6, 6}}));
  curve->GetAttribute()->Set("lead", "bKnifeGapOffset", "1");
  // The only digit that is not zero comes last, after 5000 zeros. A value cut to the buffer
  // therefore reads as 0 and the curve stays hidden; if the whole text were read, the offset would
  // be 1 and both curves would be drawn.
  curve->GetAttribute()->Set("lead", "KnifeGapOffset", (std::string(5000, '0') + "1").c_str());
  IKVSymbol s;
  s.PutColor(0xFF0000);
  EXPECT_EQ(DrawLog(curve.get(), &s), "start ff0000 | draw g2 from 5,5 @0,0,1 | finish");
}

// The first two marks sit on the entry point and the third is the direction arrow, placed halfway
// from the entry to the next vertex in the running direction. From 1.5 on the square, forward
// gives parameter 1.75, or (30,22.5), and backward gives 1.25, or (30,7.5). Running backward from
// 0 on a closed curve wraps to the last side, so the arrow is at 3.5, or (0,15), pointing up.
TEST(IKVDbCurveTest, TechnicsMarksShowTheEntryAndTheDirection) {
  struct Case {
    bool forward;
    double param;
    bool closed;
    const char* marks;
  } cases[] = {
      {true, 0, false, "mark 0,0 | mark 0,0 | mark 15,0"},
      {false, 0, false, "mark 30,0 | mark 30,0 | mark 15,0 a3.14159"},
      {true, 1.5, true, "mark 30,15 | mark 30,15 | mark 30,22.5 a1.5708"},
      {false, 1.5, true, "mark 30,15 | mark 30,15 | mark 30,7.5 a4.71239"},
      {false, 2, true, "mark 30,30 | mark 30,30 | mark 30,15 a4.71239"},
      {false, 0, true, "mark 0,0 | mark 0,0 | mark 0,15 a1.5708"},
  };
  for (const Case& c : cases) {
    Owned<IKVDbCurve> curve =
        CurveOf(c.closed ? Square(30) : static_cast<IKVGeCurve*>(Line({{0, 0}, {30, 0}})));
    curve->SetOutPrintDir(c.forward);
    curve->SetImportPointParam(c.param);
    IKVLayer layer;
    curve->PutLayer(&layer);
    LogDisplay display;
    curve->Draw(&display, nullptr, 0, 0, 0);
    std::string marks;
    std::vector<std::string> colours;
    for (size_t i = 0; i < display.log.size(); ++i) {
      const std::string& line = display.log[i];
      // Each mark must directly follow the entry that starts its colour, because the colour is
      // taken from the entry before it. The offset after " @" is cut off, so only position and
      // angle are compared.
      if (line.rfind("mark", 0) != 0) continue;
      marks += (marks.empty() ? "" : " | ") + line.substr(0, line.find(" @"));
      colours.push_back(display.log[i - 1]);
    }
    EXPECT_EQ(marks, c.marks) << c.forward << c.param << c.closed;
    EXPECT_EQ(colours, (std::vector<std::string>{"start 00ffff", "start 0a140a", "start 0000ff"}));
  }
}

// The limit is strict and applies to the extent of the box, not to the length of the line: the 20
// by 10 line is about 22.4 long and still gets no marks, while 21 by 10.5 does. The last two rows
// are long enough but lack a layer, or have a layer that hides technics.
TEST(IKVDbCurveTest, TechnicsMarksNeedALayerThatShowsThemAndACurveOverTwentyPixels) {
  struct Case {
    double side;
    bool layer, show;
    bool marks;
  } cases[] = {{30, true, true, true},  {20, true, true, false}, {21, true, true, true},
               {30, false, true, false}, {30, true, false, false}};
  for (const Case& c : cases) {
    Owned<IKVDbCurve> curve = CurveOf(Line({{0, 0}, {c.side, c.side / 2}}));
    IKVLayer layer;
    layer.SetIsShowTechnics(c.show);
    if (c.layer) curve->PutLayer(&layer);
    IKVSymbol s;
    LogDisplay display;
    curve->Draw(&display, &s, 0, 0, 0);
    EXPECT_EQ(display.Joined().find("mark") != std::string::npos, c.marks) << c.side;
  }
}

TEST(IKVDbCurveTest, LeadCurveCarriesTheArrow) {
  Owned<IKVDbCurve> curve = CurveOf(Line({{0, 0}, {30, 0}}));
  // With tag 1 present the arrow moves from the middle of the curve, which would be (15,0), to the
  // lead. Parameter 0.5 less 0.2 is 0.3, and on this lead of length 10 that is (0,3).
  curve->Add(1, Line({{0, 0}, {0, 10}}));
  IKVLayer layer;
  curve->PutLayer(&layer);
  LogDisplay display;
  curve->Draw(&display, nullptr, 0, 0, 0);
  const std::string log = display.Joined();
  // Halfway along the lead less 0.2, in the lead's own direction.
  EXPECT_NE(log.find("start 0000ff | mark 0,3 a1.5708 @0,0,0"), std::string::npos) << log;
}

TEST(IKVDbCurveTest, LabelAtTheStartOrTheCentreAndCopiesOfTheCurveOnly) {
  IKVLayer layer;
  layer.SetIsShowOrderID(true);
  layer.SetIsShowTechnics(false);
  Owned<IKVDbCurve> open = CurveOf(Line({{2, 3}, {4, 3}}));
  open->PutLayer(&layer);
  open->SetOrderID(200);
  open->Add(2, Line({{9, 9}, {9, 8}}));
  open->GetArrange()->SetIsEnabled(true);
  // The arguments are rows, gap between columns, columns, gap between rows. Here that is one row
  // of two columns with no gap, so the copy is shifted by the curve's own width, 4 - 2 = 2. Added
  // to the drawing offset (1,1) this gives (3,1). The tag 2 geometry at x = 9 neither widens the
  // step nor is repeated.
  open->GetArrange()->SetArrangeCfg(1, 0, 2, 0);
  LogDisplay display;
  open->Draw(&display, nullptr, 1, 1, 0);
  EXPECT_EQ(display.Joined(),
            "start 008000 | draw g2 from 9,9 @1,1,1 | finish | start 000000 | "
            "draw g2 from 2,3 @1,1,0 | finish | text '2' 3,4 h15 c000000 f14 | "
            "start 808000 | draw g2 from 2,3 @3,1,0 | finish");
  Owned<IKVDbCurve> closed = CurveOf(Square(10));
  closed->PutLayer(&layer);
  // The label shows the order number divided by 100, so 100 appears as 1 and the 200 above as 2. A
  // closed curve carries it at the centre of its box, here (5,5), where the open one had it at its
  // start.
  closed->SetOrderID(100);
  LogDisplay second;
  closed->Draw(&second, nullptr, 0, 0, 0);
  EXPECT_NE(second.Joined().find("text '1' 5,5"), std::string::npos);
}

TEST(IKVDbCurveTest, TransformsCarryTheTechnicsCurvesButScalingDropsThem) {
  Owned<IKVDbCurve> c = CurveOf(Line({{0, 0}, {1, 0}}));
  c->Add(1, Line({{0, 1}, {1, 1}}));
  c->Add(2, new IKVGePoint(3, 3));
  // Null geometry is refused, which leaves two entries in the list.
  c->Add(5, nullptr);
  EXPECT_EQ(c->GetCount(), 2);
  c->Move(10, 0);
  short tag;
  IKVGeEntity* g = nullptr;
  // The pointer is borrowed from the list. Move, Mirror and Rotate change the geometry in place,
  // so it can be read again after each of them, but Scale empties the list and it must not be used
  // after that.
  ASSERT_TRUE(c->GetAt(0, tag, &g));
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(static_cast<IKVGeCurve*>(g)->GetStartPoint().x, 10);
  EXPECT_EQ(c->GetGeCurve()->GetStartPoint().x, 10);
  c->Mirror(KVGePoint(0, 0), KVGePoint(1, 0));
  EXPECT_EQ(static_cast<IKVGeCurve*>(g)->GetStartPoint().y, -1);
  c->Rotate(KVGePoint(0, 0), M_PI);
  EXPECT_NEAR(static_cast<IKVGeCurve*>(g)->GetStartPoint().x, -10, 1e-12);
  c->Scale(KVGePoint(0, 0), 2, 2);
  EXPECT_EQ(c->GetCount(), 0);
  EXPECT_NEAR(c->GetGeCurve()->GetStartPoint().x, -20, 1e-12);
  // A failed lookup also resets both outputs, to tag 0 and a null pointer, so no stale values are
  // left behind.
  EXPECT_FALSE(c->GetAt(0, tag, &g));
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(g, nullptr);
}

TEST(IKVDbCurveTest, TechnicsListEditing) {
  // Joins the tags in list order into one string, which is unambiguous only while every tag is a
  // single digit.
  auto tags = [](IKVDbCurve* c) {
    std::string out;
    for (long i = 0; i < c->GetCount(); ++i) {
      short tag;
      IKVGeEntity* g;
      c->GetAt(i, tag, &g);
      out += std::to_string(tag);
    }
    return out;
  };
  Owned<IKVDbCurve> c(new IKVDbCurve());
  c->Add(1, new IKVGePoint());
  c->Add(2, new IKVGePoint());
  // Positions outside the list are clamped for insertion: -5 puts tag 3 in front and 10 puts tag 4
  // at the end, giving 3124. Inserting tag 5 at 1 then gives 35124. SetAt and RemoveAt differ, as
  // they ignore a position outside the list.
  c->InsertAt(-5, 3, new IKVGePoint());
  c->InsertAt(10, 4, new IKVGePoint());
  c->InsertAt(1, 5, new IKVGePoint());
  c->InsertAt(1, 6, nullptr);
  EXPECT_EQ(tags(c.get()), "35124");
  short tag;
  IKVGeEntity* same = nullptr;
  c->GetAt(0, tag, &same);
  c->SetAt(0, 7, same);  // the same geometry stays alive
  Owned<IKVGePoint> refused(new IKVGePoint(1, 1));
  c->SetAt(9, 7, refused.get());  // refused; the caller's geometry is not taken
  c->SetAt(1, 8, nullptr);
  EXPECT_EQ(tags(c.get()), "75124");
  // Reading through the old pointer shows that storing the same geometry again changed the tag
  // without releasing the object.
  EXPECT_EQ(same->GetType(), IKVGeEntity::KVGEPOINT);
  c->RemoveAt(1);
  c->RemoveAt(-1);
  EXPECT_EQ(tags(c.get()), "7124");
  c->Clear();
  EXPECT_EQ(c->GetCount(), 0);
}

TEST(IKVDbCurveTest, BoundsAndHitTests) {
  Owned<IKVDbCurve> c = CurveOf(Line({{0, 0}, {10, 0}}));
  c->Add(1, Line({{-5, 0}, {0, 0}}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(c->GetBound()).get()),
            (std::vector<double>{0, 10, 0, 0}));
  // The extended box takes in the lead, which starts at x = -5; the plain box and the array box do
  // not. The array box covers two rows with a gap of 3, and as the line has no height it reaches y
  // = 3.
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(c->GetExtendBound()).get()),
            (std::vector<double>{-5, 10, 0, 0}));
  c->GetArrange()->SetIsEnabled(true);
  c->GetArrange()->SetArrangeCfg(2, 0, 1, 3);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(c->GetArrayBound()).get()),
            (std::vector<double>{0, 10, 0, 3}));
  EXPECT_TRUE(c->IsOn(KVGePoint(5, 0.1), 0.2));
  EXPECT_FALSE(c->IsOn(KVGePoint(-3, 0), 0.2));  // technics curves are not hit
  EXPECT_FALSE(c->IsOn(KVGePoint(5, 3), 0.2));   // nor the copies
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_TRUE(c->IsOn3D(identity, -1, 1, KVGePoint(5, 0.1), 0.2));
  // The two numbers after the matrix bound the depth. The curve lies at depth 0, inside -1 to 1
  // but outside 0.5 to 1, so the same point is now missed.
  EXPECT_FALSE(c->IsOn3D(identity, 0.5, 1, KVGePoint(5, 0.1), 0.2));
  IKVBound box(9, 11, -1, 1);
  EXPECT_TRUE(c->IsIntersectBound(&box));
  EXPECT_TRUE(c->IsIntersectBound3D(identity, -1, 1, &box));
}

TEST(IKVDbCurveTest, RecordsOfEveryGeometryKindRoundTrip) {
  auto* bezier = new IKVGeBezier();
  for (KVGePoint p : {KVGePoint(0, 0), KVGePoint(1, 2), KVGePoint(3, 2), KVGePoint(4, 0)})
    bezier->Add(p);
  auto* arc = new IKVGeCircArc();
  arc->Set(KVGePoint(1, 1), 2, 0, 1.5, false);
  auto* chain = new IKVGeCompositeCurve();
  chain->AddCurve(Line({{0, 0}, {1, 0}}));
  chain->AddCurve(Line({{1, 0}, {1, 1}}));
  for (IKVGeCurve* geometry : std::vector<IKVGeCurve*>{Square(3), bezier, arc, chain}) {
    Owned<IKVDbCurve> c = CurveOf(geometry);
    // Direction, entry parameter, order number, tags, attribute and arrangement are set to values
    // other than the defaults, so a field lost in reading shows up as a difference when the record
    // is written again.
    c->SetOutPrintDir(false);
    c->SetImportPointParam(0.75);
    c->SetOrderID(-4);
    c->Add(1, new IKVGePoint(1, 2));
    c->Add(9, Line({{0, 0}, {2, 2}}));
    c->GetAttribute()->Set("lead", "KnifeGapOffset", "0.2");
    c->GetArrange()->SetIsEnabled(true);
    const std::vector<uint8_t> bytes = dbtest::RecordOf(c.get());
    Owned<IKVDbCurve> back(new IKVDbCurve());
    ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes)) << geometry->GetType();
    EXPECT_EQ(back->GetGeCurve()->GetType(), geometry->GetType());
    EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
    Owned<IKVDbEntity> clone(c->Clone());
    EXPECT_EQ(dbtest::RecordOf(clone.get()), bytes);
    // Every shortened form of the record has to be rejected, so a reader must check each field it
    // reads, down to the end byte.
    EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                               [](IKVStream* s) {
                                                 IKVDbCurve fresh;
                                                 return fresh.Read(s);
                                               }),
              0u);
  }
}

// A stored geometry type without a 2D curve class fails the read and leaves
// the entity with a working default curve.
TEST(IKVDbCurveTest, UnknownGeometryTypeFailsAndKeepsAWorkingCurve) {
  Owned<IKVDbCurve> c = CurveOf(Square(3));
  std::vector<uint8_t> bytes = dbtest::RecordOf(c.get());
  for (uint8_t type : {0, 1, 5, 7, 200}) {
    // Byte 5 is the geometry type, directly after the 5-byte head.
    bytes[5] = type;
    Owned<IKVDbCurve> back = CurveOf(Square(8));
    EXPECT_FALSE(dbtest::ReadInto(back.get(), bytes)) << int(type);
    ASSERT_NE(back->GetGeCurve(), nullptr);
    // The end point (1,1) belongs to the default unit diagonal. The square of 8 held before ends
    // at (0,0), so the old curve is not what remains after the failure.
    EXPECT_EQ(back->GetGeCurve()->GetEndPoint().x, 1);
    EXPECT_EQ(back->GetGeCurve()->GetEndPoint().y, 1);
  }
  // A tagged entry of an unknown type fails too.
  Owned<IKVDbCurve> tagged(new IKVDbCurve());
  tagged->Add(1, new IKVGePoint());
  std::vector<uint8_t> withTag = dbtest::RecordOf(tagged.get());
  // Counted from the end: one end byte, the 16 bytes of the point's two coordinates, then the
  // entry's type byte. This holds only while the tagged entry is last in the record and is a
  // point.
  withTag[withTag.size() - 1 - 16 - 1] = 8;
  EXPECT_FALSE(dbtest::ReadInto(tagged.get(), withTag));
}

TEST(IKVDbCurveTest, ClonefromTakesOnlyCurves) {
  Owned<IKVDbCurve> c = CurveOf(Square(3));
  const std::vector<uint8_t> before = dbtest::RecordOf(c.get());
  Owned<IKVDbPoint> p(new IKVDbPoint());
  // A source of another entity type is ignored in either direction, so neither object changes.
  c->Clonefrom(p.get());
  p->Clonefrom(c.get());
  EXPECT_EQ(dbtest::RecordOf(c.get()), before);
  EXPECT_EQ(p->GetGePoint().x, 0);
  Owned<IKVDbCurve> other(new IKVDbCurve());
  other->Clonefrom(c.get());
  EXPECT_EQ(dbtest::RecordOf(other.get()), before);
  // The copy has its own geometry; sharing the pointer would tie the lifetimes of two entities
  // together.
  EXPECT_NE(other->GetGeCurve(), c->GetGeCurve());
}

}  // namespace
