/*
 * Exercises a text entity whose glyph outlines are built on request: placement at a point, in a
 * rectangle or on an ellipse, edits, storage, drawing and hit tests. A typical test sets the font,
 * the alignment mode and the content, then calls CoverTextToGeCurve, which lays the outlines out
 * at an insertion point. The settings come first because the outlines are generated from them.
 * Results are compared through three views: the outline control points, the bounding box and the
 * stored bytes. Edits such as moves and rotations act on the generated outlines and are also kept
 * as transform records, so several tests check that regenerating or reading a text applies them
 * exactly once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../fonts/ShxTestFonts.h"
#include "common/KVTestSupport.h"
#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/DbSample.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/KVDbEntityFactory.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "platform/files/KVPaths.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using dbtest::Owned;

// Holds the entity through an owning pointer, so a test can return a Text by value from a helper.
// A test that gives the entity to another owner has to release the pointer first, as the shape
// table test does.
struct Text {
  Owned<IKVDbText> entity{new IKVDbText()};
  IKVDbText* operator->() { return entity.get(); }
  IKVDbText* get() { return entity.get(); }
};

// The context is a local that is destroyed on return, so the text must not depend on this pointer
// when its outlines are generated later.
void Content(IKVDbText* text, const char16_t* common) {
  IKVTextContext content;
  content.SetCommonText(common);
  text->SetTextContext(&content);
}

// A point text of DejaVu Sans at 10 mm.
Text PointText(const char16_t* common, double x = 0, double y = 0, unsigned bits = 0) {
  Text t;
  t->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
  t->SetFontInfo(10.0, 100.0, false, false);
  t->SetPointAlign();
  // The tests here use three values: 0 puts the top of the character cell at y, 24 puts the
  // baseline there, and 6 centres the text on x.
  t->SetTextAlign(bits);
  t->SetAlignInfo(IKVDbText::KVALIGNLEFT, 0, 0, 0, 0);
  Content(t.get(), common);
  // Comes last because the outlines are laid out from the font, alignment and content set above; a
  // later setter would need another call.
  t->CoverTextToGeCurve(x, y);
  return t;
}

// Every control point of every outline, in order.
std::vector<KVGePoint> Points(IKVDbText* text) {
  std::vector<IKVGeCurve*> curves;
  text->GetTextGeCurve(curves);
  std::vector<KVGePoint> out;
  for (IKVGeCurve* c : curves) {
    // The cast is unchecked, so this helper fits only texts whose outlines are all Bezier curves.
    // The curves are handed over to the caller, hence the Release after copying the points.
    auto* b = static_cast<IKVGeBezier*>(c);
    for (long i = 0; i < b->GetCount(); ++i) out.push_back(b->GetAt(i));
    c->Release();
  }
  return out;
}

void ExpectSamePoints(const std::vector<KVGePoint>& a, const std::vector<KVGePoint>& b,
                      double tol = 1e-9) {
  // A failed ASSERT leaves this helper but not the calling test. It also keeps the loop from
  // indexing past the shorter vector.
  ASSERT_EQ(a.size(), b.size());
  // Without this, two texts that both failed to generate outlines would compare as equal.
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, tol) << i;
    EXPECT_NEAR(a[i].y, b[i].y, tol) << i;
  }
}

// The limits come in the order min x, max x, min y, max y; the index arithmetic in the tests
// relies on it. GetBound gives the caller an object to release, which Owned does.
std::vector<double> Box(IKVDbEntity* e) {
  Owned<IKVBound> box(e->GetBound());
  return dbtest::Limits(box.get());
}

std::vector<uint8_t> Record(IKVDbEntity* e) { return dbtest::RecordOf(e); }

Text ReadBack(IKVDbEntity* e) {
  Text read;
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(dbtest::ReadInto(read.get(), Record(e)));
  return read;
}

}  // namespace

TEST(IKVDbText, AFreshTextHasNoOutlinesUntilRegenerated) {
  Text t;
  EXPECT_EQ(t->GetType(), IKVDbEntity::KVDBTEXT);
  EXPECT_STREQ(t->GetClassNameA(), "IKVDbText");
  EXPECT_EQ(t->GetTextType(), IKVDbText::KVRECTTEXT);
  // Without outlines there is no bound at all, so the result is a null pointer rather than an
  // empty box.
  EXPECT_EQ(Owned<IKVBound>(t->GetBound()), nullptr);
  std::vector<IKVGeCurve*> none;
  EXPECT_FALSE(t->GetTextGeCurve(none));
  EXPECT_FALSE(t->IsOn(KVGePoint(0, 0), 100.0));
  dbtest::LogDisplay display;
  IKVSymbol symbol;
  t->Draw(&display, &symbol, 0, 0, 0);
  EXPECT_EQ(display.Joined(), "");
  // Regenerated, the default content "Text" appears below (0, 0).
  EXPECT_TRUE(t->CoverTextToGeCurve(0, 0));
  EXPECT_TRUE(t->GetTextGeCurve(none));
  for (IKVGeCurve* c : none) c->Release();
}

TEST(IKVDbText, FramesOfTheRectangleAndTheEllipse) {
  Text rect;
  // The sign of the width does not matter to the frame: -20 by 10 gives x from 0 to 20. The frame
  // hangs down from its insertion point, so y runs from -10 to 0.
  rect->SetRectAlignBound(-20, 10);
  EXPECT_EQ(rect->GetTextType(), IKVDbText::KVRECTTEXT);
  EXPECT_EQ(Box(rect.get()), (std::vector<double>{0, 20, -10, 0}));  // the frame alone
  rect->SetRectAlignBound(50, 20);
  rect->CoverTextToGeCurve(10, 10);
  // This box takes in the characters as well as the frame, so the frame's limits are only lower
  // bounds on its extent: x from 10 to 10 + 50 = 60 and y from 10 - 20 = -10 to 10.
  const std::vector<double> box = Box(rect.get());
  EXPECT_LE(box[0], 10);
  EXPECT_GE(box[1], 60);
  EXPECT_LE(box[2], -10);
  EXPECT_GE(box[3], 10);

  Text frame;
  frame->SetRectAlignBound(-20, 10);
  frame->SetAlignInfo(IKVDbText::KVALIGNLEFT, 0, 0, 0, 0);
  // Empty content leaves no characters to widen the box, so the frame can be compared exactly.
  Content(frame.get(), u"");
  frame->CoverTextToGeCurve(0, 0);
  EXPECT_EQ(Box(frame.get()), (std::vector<double>{0, 20, -10, 0}));

  Text ellipse;
  // A negative radius gives the same extent as a positive one: -30 and 20 span x from -30 to 30
  // and y from -20 to 20 about the insertion point.
  ellipse->SetEllipseAlignInfo(-30, 20, 0, 3, false);
  EXPECT_EQ(ellipse->GetTextType(), IKVDbText::KVELLIPSETEXT);
  Content(ellipse.get(), u"");
  ellipse->CoverTextToGeCurve(0, 0);
  const std::vector<double> around = Box(ellipse.get());
  EXPECT_NEAR(around[0], -30, 1e-6);
  EXPECT_NEAR(around[1], 30, 1e-6);
  EXPECT_NEAR(around[2], -20, 1e-6);
  EXPECT_NEAR(around[3], 20, 1e-6);
  // The frame is hit in the rectangle mode; the path (the whole ellipse) in
  // the ellipse mode.
  EXPECT_TRUE(frame->IsOn(KVGePoint(20, -5), 0.01));
  // The middle of the empty rectangle is no hit: it is the edge that counts, not the area inside
  // it.
  EXPECT_FALSE(frame->IsOn(KVGePoint(10, -5), 0.01));
  EXPECT_TRUE(ellipse->IsOn(KVGePoint(0, 20), 0.01));
  EXPECT_TRUE(ellipse->IsOn(KVGePoint(-30, 0), 0.01));
  EXPECT_FALSE(ellipse->IsOn(KVGePoint(30, 20), 0.01));  // a corner of its frame
}

TEST(IKVDbText, PointTextsStandOnTheirAlignment) {
  Text top = PointText(u"H", 0, 0, 0);
  Text base = PointText(u"H", 0, 0, 24);
  const auto t = Box(top.get()), b = Box(base.get());
  EXPECT_LT(t[3], 0.0);  // the cell top at y = 0 lies above the capital
  EXPECT_NEAR(b[2], 0.0, 0.05);  // the baseline at y = 0
  // The two alignments may shift the letter but not resize it, so the heights agree to rounding
  // error.
  EXPECT_NEAR(b[3] - b[2], t[3] - t[2], 1e-9);
  Text centred = PointText(u"HH", 0, 0, 6);
  const auto c = Box(centred.get());
  // The sum of the two x limits is twice the offset of the box's centre, so 0.2 allows the ink to
  // sit 0.1 mm off the middle. Some slack is needed because glyph outlines need not fill their
  // advance evenly.
  EXPECT_NEAR(c[0] + c[1], 0.0, 0.2);
}

TEST(IKVDbText, ShxTextsSitWhereTheirMetricsSay) {
  kvtest::TempDir dir;
  std::filesystem::create_directory(dir.Path() + "shx");
  // Points the font lookup at the temporary folder. It has to happen before a text asks for the
  // font named t, which stands in the shx subfolder.
  kvp::OverrideFolders(dir.Path(), dir.Path());
  // Above 8, below 2: at height 8 a unit is 1 mm and the gap after a
  // character is 8 / 4 = 2. A: a stroke up 8 at x = 0; B: at x = 1, 3 wide.
  kvtest::WriteFile(dir.Path() + "shx/t.shx",
                    kvtest::ShapesFont({{'A', {0x84, 0x00}}, {'B', {0x02, 0x10, 0x01, 0x30, 0x00}}},
                                       8, 2));
  struct Case {
    int32_t mode;
    int16_t alignment;
    double first;  // x of A's stroke
  };
  // Advances (the width of the curves and the gap): A 0 + 2, B 3 + 2; the
  // line with the column gap 0.5 is 7.5 wide.
  const Case cases[] = {{0, 1, 5.0},                 // point text at x = 5
                        {1, 1, 5.0},                 // left in the rectangle
                        {1, 3, 5.0 + 100 - 7.5},     // right
                        {1, 2, 5.0 + (100 - 7.5) / 2}};  // centre
  for (const Case& c : cases) {
    Text t;
    t->SetFontFace(IKVDbText::KVSHXFONT, u"t", nullptr, false, 1);
    t->SetFontInfo(8.0, 100.0, false, false);
    // Mode 0 has no frame, so x is measured from the insertion point; in the other mode the line
    // is placed inside a rectangle 100 wide that starts there.
    if (c.mode == 0) {
      t->SetPointAlign();
    } else {
      t->SetRectAlignBound(100, 20);
    }
    t->SetTextAlign(0);
    t->SetAlignInfo(static_cast<IKVDbText::ALIGNTYPE>(c.alignment), 0.5, 0, 0, 0);
    Content(t.get(), u"AB");
    t->CoverTextToGeCurve(5, 3);
    std::vector<IKVGeCurve*> curves;
    ASSERT_TRUE(t->GetTextGeCurve(curves));
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_NEAR(curves[0]->GetStartPoint().x, c.first, 1e-12) << c.alignment;
    // Alignment bits 0 hang the cell from the insertion point at y = 3, so the stroke of 8 climbs
    // from -5 back up to 3.
    EXPECT_NEAR(curves[0]->GetStartPoint().y, 3 - 8, 1e-12);
    EXPECT_NEAR(curves[0]->GetEndPoint().y, 3, 1e-12);
    // B starts a pen step (A's advance 2 and the gap 0.5) further, 1 in.
    EXPECT_NEAR(curves[1]->GetStartPoint().x, c.first + 2.5 + 1, 1e-12);
    for (IKVGeCurve* curve : curves) curve->Release();
  }
  kvp::OverrideFolders("", "");
}

TEST(IKVDbText, EditsFollowTheOutlinesAndSurviveAnAdvance) {
  // Both sides of the comparison are built by the same lambda, so they can differ only in content
  // and in how they reached their place.
  auto rect = [] {
    Text t;
    t->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
    t->SetRectAlignBound(80, 30);
    t->SetAlignInfo(IKVDbText::KVALIGNCENTER, 1, 0, 0, 0);
    return t;
  };
  Text moved = rect();
  IKVTextContext serial;
  serial.SetSerialNum(u"N", u"08", u"", 1);
  moved->SetTextContext(&serial);
  moved->CoverTextToGeCurve(2, 3);
  // The move comes after the outlines exist, so it is an edit and not part of the layout. The
  // advance below rebuilds the outlines for N09 and must still end up at x = 2 + 5 = 7, where the
  // expected text is placed directly.
  moved->Move(5, 0);
  EXPECT_TRUE(moved->FireNextText());
  Text expected = rect();
  Content(expected.get(), u"N09");
  expected->CoverTextToGeCurve(7, 3);
  ExpectSamePoints(Points(moved.get()), Points(expected.get()));
  EXPECT_EQ(Box(moved.get()), Box(expected.get()));

  // A common text does not advance but is regenerated.
  Text common = rect();
  EXPECT_FALSE(common->FireNextText());
  // CoverTextToGeCurve was not called on this text, so the outlines found here come from
  // FireNextText, even though it returned false.
  EXPECT_FALSE(Points(common.get()).empty());
}

// Scaling about a base point enlarges the frame and can also shift its first corner. A small shift
// leaves no transform record and the characters stay put; a larger one is recorded as a move that
// the characters follow. The cases bracket that limit between 0.05 and 0.2.
TEST(IKVDbText, ScalingARectangleTextScalesItsFrameNotItsCharacters) {
  struct Case {
    KVGePoint base;
    double s;
    size_t records;  // transform records appended
  };
  // The frame's first point is the insertion point (10, 10).
  const Case cases[] = {{KVGePoint(10, 10), 2.0, 0},
                        {KVGePoint(9.95, 9.95), 2.0, 0},   // shifts it by 0.05
                        {KVGePoint(9.8, 10), 2.0, 1}};     // by 0.2 in x: a move record
  for (const Case& c : cases) {
    Text t;
    t->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
    t->SetRectAlignBound(40, 20);
    t->SetAlignInfo(IKVDbText::KVALIGNLEFT, 0, 0, 0, 0);
    Content(t.get(), u"Ab");
    t->CoverTextToGeCurve(10, 10);
    // Taken before the scale so that the first control point can serve as a marker for how far the
    // characters travelled.
    const std::vector<KVGePoint> before = Points(t.get());
    t->Scale(c.base, c.s, c.s);
    const auto& records = t->GetImpl()->GetTransformRecords();
    EXPECT_EQ(records.size(), c.records);
    const std::vector<double> box = Box(t.get());
    // The frame of 40 by 20 doubles to 80 by 40. This holds while the characters lie inside the
    // frame, since the box covers both.
    EXPECT_NEAR(box[1] - box[0], 80.0, 1e-9);
    EXPECT_NEAR(box[3] - box[2], 40.0, 1e-9);
    // The characters keep their size; they move with the frame's corner.
    const std::vector<KVGePoint> after = Points(t.get());
    ASSERT_EQ(after.size(), before.size());
    // In the third case the corner goes to 9.8 + 0.2 * 2 = 10.2, so shift is 10 - 10.2 = -0.2. The
    // check below negates it and expects the characters 0.2 further right.
    const double shift = c.records ? 10 - (9.8 + (10 - 9.8) * 2) : 0.0;
    EXPECT_NEAR(after[0].x - before[0].x, -shift, 1e-9);
    EXPECT_NEAR(after[0].y - before[0].y, 0.0, 1e-9);
  }
}

TEST(IKVDbText, RecordsReadBackToTheSameOutlines) {
  Text rect;
  rect->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
  rect->SetFontInfo(6, 80, true, false);
  rect->SetRectAlignBound(60, 20);
  rect->SetAlignInfo(IKVDbText::KVALIGNFULL, 0, 1, 0.2, 0.1);
  Content(rect.get(), u"Left\r\nRight");
  rect->CoverTextToGeCurve(1, 2);
  // These two edits after generation become the two transform records that are looked up at the
  // end of the bytes below.
  rect->Move(3, 4);
  rect->Rotate(KVGePoint(1, 1), 0.5);

  Text ellipse;
  ellipse->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
  ellipse->SetEllipseAlignInfo(40, 25, kPi, kPi, true);
  Content(ellipse.get(), u"Around");
  ellipse->CoverTextToGeCurve(-5, 5);
  // Mirror and Scale follow the layout, so reading has to reproduce the edited outlines and not
  // just lay the text out again.
  ellipse->Mirror(KVGePoint(0, 0), KVGePoint(0, 1));
  ellipse->Scale(KVGePoint(-5, 5), 1.5, 1.5);

  Text point = PointText(u"Point", 3, 4, 24);

  for (IKVDbText* text : {rect.get(), ellipse.get(), point.get()}) {
    const std::vector<uint8_t> bytes = Record(text);
    Text read;
    ASSERT_TRUE(dbtest::ReadInto(read.get(), bytes));
    EXPECT_EQ(read->GetTextType(), text->GetTextType());
    ExpectSamePoints(Points(read.get()), Points(text));
    EXPECT_EQ(Box(read.get()), Box(text));
    // Writing the read text again catches a field that was lost or altered without any effect on
    // the outlines or the box.
    EXPECT_EQ(Record(read.get()), bytes);
    // Cuts the record short at different lengths and counts the pieces that still read. Zero means
    // that an incomplete record is refused wherever it breaks off.
    EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
                IKVDbText t;
                return t.Read(s);
              }),
              0u);
  }
  // The record ends with the transform records: count 2, 80 bytes.
  const std::vector<uint8_t> bytes = Record(rect.get());
  // Each of the two records takes 40 bytes, so the last 80 bytes are the records and the 4 before
  // them, from 84 to 80 before the end, are their count.
  const std::vector<uint8_t> tail(bytes.end() - 84, bytes.end() - 80);
  EXPECT_EQ(kvtest::Hex(tail), "02 00 00 00");
  const std::vector<uint8_t> rotate(bytes.end() - 40, bytes.end());
  // The 47 characters are 16 bytes of two digits with 15 blanks between them. The last eight of
  // those bytes are the double 1.0, as in the base point (1, 1) of the rotation.
  EXPECT_EQ(kvtest::Hex(rotate).substr(0, 47), "01 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f");
}

TEST(IKVDbText, PointTextEditsApplyOnceAfterReading) {
  Text t = PointText(u"Edit", 2, 1, 6);
  t->Move(10, -4);
  t->Rotate(KVGePoint(3, 3), 0.7);
  t->Mirror(KVGePoint(0, 0), KVGePoint(1, 2));
  // Measured after the rotation and the mirror, because both change the extents of the box; from
  // here on the width and height should stay the same.
  const std::vector<double> unscaled = Box(t.get());
  t->Scale(KVGePoint(-2, 5), 2.0, 3.0);
  t->Move(1, 1);
  // Five edits were made: move, rotate, mirror, scale and move. Four of them leave a record.
  EXPECT_EQ(t->GetImpl()->GetTransformRecords().size(), 4u);  // the scale records nothing
  // The scaled text keeps its size.
  const std::vector<double> scaled = Box(t.get());
  EXPECT_NEAR(scaled[1] - scaled[0], unscaled[1] - unscaled[0], 1e-9);
  EXPECT_NEAR(scaled[3] - scaled[2], unscaled[3] - unscaled[2], 1e-9);
  const std::vector<KVGePoint> before = Points(t.get());
  Text read = ReadBack(t.get());
  ExpectSamePoints(Points(read.get()), before);
  // FireNextText regenerates the outlines even though a common text does not advance. The points
  // must not change, which shows that the stored records are neither dropped nor applied a second
  // time.
  EXPECT_TRUE(read->FireNextText() == false);
  ExpectSamePoints(Points(read.get()), before);
  // The insertion point stays where the text was placed.
  EXPECT_DOUBLE_EQ(read->GetImpl()->GetInsertPoint().x, t->GetImpl()->GetInsertPoint().x);
}

TEST(IKVDbText, TheRecordFieldsStandInTheirOrder) {
  Text t;
  t->SetPointAlign();
  Content(t.get(), u"A");
  t->CoverTextToGeCurve(1.5, -2);
  IKVAttribute attribute;
  IKVArrange arrange;
  // The attribute and the arrangement write their own bytes here, so a change inside either of
  // them does not break this test; it pins the order and width of the text's own fields around
  // them.
  const auto attributeBytes = kvtest::WriteBytes([&](IKVStream* s) { attribute.Write(s); });
  const auto arrangeBytes = kvtest::WriteBytes([&](IKVStream* s) { arrange.Write(s); });
  const std::string zero8 = "00 00 00 00 00 00 00 00";
  // Numbers are stored with the low byte first, and doubles take eight bytes: 1.5 ends in f8 3f
  // and -2 ends in 00 c0. A string is a four-byte character count followed by two bytes per
  // character, so Arial starts with 05 00 00 00 41 00. Inserting or reordering a field makes
  // earlier records unreadable, and this comparison shows it.
  const std::string expected =
      "00 00 00 00 00 00 00 00 00 " + kvtest::Hex(attributeBytes) + " " +
      kvtest::Hex(arrangeBytes) +
      " 05 00 00 00 41 00 72 00 69 00 61 00 6c 00"  // face "Arial"
      " 00 00 00 00 01 00 00 00 00 00 00 00"        // big face, charset 1, TrueType
      " 00 00 00 00 00 00 24 40 00 00 00 00 00 00 59 40 00 00"  // 10, 100, bold, italic
      " 18 00 00 00 " + zero8 + " " + zero8 + " " + zero8 +     // TA_BASELINE, gaps, oblique
      " 01 00 " + zero8 +                                        // left, rotate
      " 00 00 00 00 00 00 59 40 00 00 00 00 00 00 59 40 " + zero8 + " " + zero8 +
      " 00 " + zero8 + " " + zero8 + " 00 00" +  // clockwise, radii, no frame, no path
      // content: step, five empty texts, index, value, kind 0; the line "A"; no entries
      " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
      " 00 00 00 00 00 00 00 00 00 00 00 00"
      " 01 00 00 00 01 00 00 00 41 00 00 00 00 00"
      " 00 00 00 00 00 00 f8 3f 00 00 00 00 00 00 00 c0"  // insertion point
      " 00 00 00 00";                                      // no transform records
  EXPECT_EQ(kvtest::Hex(Record(t.get())), expected);
}

TEST(IKVDbText, DamagedRecords) {
  Text t = PointText(u"ok");
  t->Move(1, 1);
  std::vector<uint8_t> bytes = Record(t.get());
  // A transform count far beyond the bytes.
  std::vector<uint8_t> count = bytes;
  // The single move leaves one 40-byte record at the end, with its count in the four bytes before
  // it. Index size - 41 is the high byte of that count, so 1 becomes 0x7f000001.
  count[count.size() - 41] = 0x7f;
  Text read;
  EXPECT_FALSE(dbtest::ReadInto(read.get(), count));
  // A face longer than its field is refused: the text keeps its face.
  Text longFace;
  const std::u16string face(255, u'a');
  // The limit lies between the two calls: 255 characters are refused, and the 254 left by
  // substr(1) are accepted.
  EXPECT_FALSE(longFace->SetFontFace(IKVDbText::KVTRUETYPE, face.c_str(), nullptr, false, 1));
  EXPECT_EQ(longFace->GetImpl()->GetFace(), u"Arial");
  EXPECT_TRUE(
      longFace->SetFontFace(IKVDbText::KVTRUETYPE, face.substr(1).c_str(), nullptr, false, 1));
  IKVAttribute attribute;
  IKVArrange arrange;
  // The face starts after nine leading bytes, the attribute and the arrangement. Writing default
  // objects gives their sizes, so the offset follows changes in their format.
  const size_t faceAt = 9 + kvtest::WriteBytes([&](IKVStream* s) { attribute.Write(s); }).size() +
                        kvtest::WriteBytes([&](IKVStream* s) { arrange.Write(s); }).size();
  // The damaged record is spliced from three parts: the bytes up to the face, a face with length
  // 255 and 255 * 2 = 510 bytes of text, and the bytes after the old face.
  std::vector<uint8_t> stored(bytes.begin(), bytes.begin() + static_cast<long>(faceAt));
  const std::vector<uint8_t> length{0xff, 0, 0, 0};
  stored.insert(stored.end(), length.begin(), length.end());
  stored.insert(stored.end(), 255 * 2, 'a');
  // The old face takes a count of 4 bytes and 11 characters of 2 bytes, 26 in all. Skipping
  // exactly these keeps the later fields aligned, so the record as a whole still reads.
  const size_t oldFace = 4 + 2 * std::u16string(u"DejaVu Sans").size();
  stored.insert(stored.end(), bytes.begin() + static_cast<long>(faceAt + oldFace), bytes.end());
  Text damaged;
  ASSERT_TRUE(dbtest::ReadInto(damaged.get(), stored));
  // The oversized face is passed over without failing the read, and the fresh text keeps the Arial
  // it was created with.
  EXPECT_EQ(damaged->GetImpl()->GetFace(), u"Arial");
}

TEST(IKVDbText, TheFactoryMakesTextsFromTheirStoredName) {
  for (const char* name : {"IKVDbText", "ikvdbtext", "IKVDBTEXT"}) {
    // The lookup ignores case, while the entity made reports its name in one fixed spelling.
    Owned<IKVDbEntity> made(KV::CreateDbEntityByClassName(nullptr, name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->GetType(), IKVDbEntity::KVDBTEXT);
    EXPECT_STREQ(made->GetClassNameA(), "IKVDbText");
  }
  // A database stores the text by that name and reads it back with its outlines.
  IKVDatabase db;
  auto* layer = new IKVLayer();
  db.GetLayerTable()->Add(layer);
  Text placed = PointText(u"Stored", 3, 4);
  placed->PutLayer(layer);
  // Copied now because the next step releases the pointer, after which placed no longer holds an
  // entity.
  const std::vector<KVGePoint> outlines = Points(placed.get());
  // The raw pointer goes to the shape table, which from here on holds the text. The id it returns
  // must be above zero and is used to find the text again in the second database.
  const long id = db.GetShapeTable()->Add(placed.entity.release(), true);
  ASSERT_GT(id, 0);
  IKVDatabase again;
  ASSERT_TRUE(dbtest::ReadDatabase(again, dbtest::RecordOfDatabase(db)));
  // The table of the second database keeps this object, so the pointer is borrowed and not
  // released here.
  auto* text = dynamic_cast<IKVDbText*>(again.GetShapeTable()->FindObject(id));
  ASSERT_NE(text, nullptr);
  ExpectSamePoints(Points(text), outlines);
}

TEST(IKVDbText, PerLineFontsHangByTheirAttachment) {
  auto dxf = [](int16_t attachment) {
    Text t;
    t->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVuSans.ttf", nullptr, true, 1);
    t->SetPointAlign();
    t->SetTextAlign(0);
    t->SetAlignInfo(static_cast<IKVDbText::ALIGNTYPE>(attachment), 0, 0, 0, 0);
    IKVTextContext content;
    // The code \P starts a second line and \f switches the font inside the braces, so the two
    // lines have different fonts.
    content.SetDxfText(u"First\\P{\\fDejaVuSansMono.ttf;Mono}");
    t->SetTextContext(&content);
    t->CoverTextToGeCurve(0, 0);
    return t;
  };
  Text one = dxf(1), five = dxf(5);
  const auto a = Box(one.get()), b = Box(five.get());
  // Attachment 1 hangs the text by its top left corner and 5 by its middle. A box from 0 to 40 in
  // x and -20 to 0 in y would therefore start at -20 and -10.
  EXPECT_NEAR(b[0], a[0] - (a[1] - a[0]) / 2, 1e-9);
  EXPECT_NEAR(b[2], a[2] + (a[3] - a[2]) / 2, 1e-9);
  // The display name ends in a blank, which belongs to the result. The file name is matched
  // without regard to case, and an unknown file gives an empty name.
  EXPECT_EQ(CKVDbText::GetFontDisplayName(u"DejaVuSans.ttf"), u"DejaVu Sans ");
  EXPECT_EQ(CKVDbText::GetFontDisplayName(u"dejavusans.TTF"), u"DejaVu Sans ");
  EXPECT_EQ(CKVDbText::GetFontDisplayName(u"NoSuchFontFile"), u"");
}

TEST(IKVDbText, CloneAndClonefromCopyTheOutlines) {
  Text source = PointText(u"Copy", 4, 4);
  source->Rotate(KVGePoint(0, 0), 0.3);
  Owned<IKVDbEntity> clone(source->Clone());
  // The target starts with other content and no rotation, so Clonefrom has to replace what is
  // there rather than add to it.
  Text target = PointText(u"Other text", 0, 0);
  target->Clonefrom(source.get());
  // The cast gives both elements the same pointer type, without which the braced list has no type
  // to deduce.
  for (IKVDbEntity* e : {clone.get(), static_cast<IKVDbEntity*>(target.get())}) {
    auto* copy = static_cast<IKVDbText*>(e);
    ExpectSamePoints(Points(copy), Points(source.get()));
    EXPECT_EQ(Record(copy), Record(source.get()));
  }
}

TEST(IKVDbText, DrawsFramesOutlinesCopiesAndTheOrderLabel) {
  class Log : public dbtest::LogDisplay {
   public:
    // Logs the colour and the line type of the symbol each drawing starts with, so the test can
    // tell the dashed frame from the solid outlines.
    void StartDrawing(long, IKVSymbol* symbol) override {
      log.push_back("start " + dbtest::Colour(symbol) + " " +
                    std::to_string(static_cast<int>(symbol->GetLineType())));
    }
  };
  Text t;
  t->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
  t->SetRectAlignBound(30, 10);
  t->SetAlignInfo(IKVDbText::KVALIGNLEFT, 0, 0, 0, 0);
  Content(t.get(), u"l");  // one contour
  t->CoverTextToGeCurve(0, 0);
  t->GetArrange()->SetIsEnabled(true);
  // The arrangement gives two copies side by side, so a frame and an outline are each drawn twice.
  t->GetArrange()->SetArrangeCfg(1, 50, 2, 0);
  IKVLayer layer;
  layer.SetIsShowOrderID(true);
  t->PutLayer(&layer);
  t->SetOrderID(300);
  Log display;
  IKVSymbol symbol;
  symbol.PutColor(0x0000ff);
  t->Draw(&display, &symbol, 0, 0, 0);
  const std::vector<std::string>& log = display.log;
  // Each drawing logs a start, a draw and a finish. Two frames and two outlines of one contour
  // give 4 * 3 = 12 entries, frames at 0 and 3, outlines at 6 and 9; the label comes on top of
  // these.
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(log[0], "start 808080 1");  // the frame, dashed in grey
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(log[1].rfind("draw g2", 0), 0u);
  EXPECT_EQ(log[2], "finish");
  EXPECT_EQ(log[3], "start 00ff00 1");  // the frame of the second copy
  EXPECT_EQ(log[6], "start 0000ff 0");  // the outline in the given symbol
  EXPECT_EQ(log[7].rfind("draw g3", 0), 0u);
  EXPECT_EQ(log[9], "start 808000 0");  // the second copy's outline
  EXPECT_NE(log[10].find("@80,0,0"), std::string::npos) << log[10];  // pitch 50 + width 30
  // The label for 300 is recognised by its first digit, which appears in the log as a text of its
  // own.
  EXPECT_NE(display.Joined().find("text '3'"), std::string::npos) << display.Joined();
  // The layer is declared after the text and so is destroyed first. Detaching it keeps the text
  // from holding a pointer to a dead layer.
  t->PutLayer(nullptr);
}

TEST(IKVDbText, HitTestsUseTheOutlines) {
  Text t = PointText(u"I", 0, 0, 0);
  const std::vector<double> box = Box(t.get());
  IKVBound inside(box[0], box[1], box[2], box[3]);
  IKVBound away(100, 110, 100, 110);
  EXPECT_TRUE(t->IsIntersectBound(&inside));
  EXPECT_FALSE(t->IsIntersectBound(&away));
  EXPECT_TRUE(t->IsOn(KVGePoint(box[0], (box[2] + box[3]) / 2), 0.01));
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // With the identity matrix the view does not change the coordinates, so the 3D tests must agree
  // with the plane ones on the same points.
  EXPECT_TRUE(t->IsOn3D(identity, -1, 1, KVGePoint(box[0], (box[2] + box[3]) / 2), 0.05));
  EXPECT_FALSE(t->IsOn3D(identity, -1, 1, KVGePoint(50, 50), 0.05));
  EXPECT_TRUE(t->IsIntersectBound3D(identity, -1, 1, &inside));
  Owned<IKV3DBound> space(t->Get3DBound());
  ASSERT_NE(space, nullptr);
}
