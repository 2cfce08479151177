#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ShxTestFonts.h"
#include "common/KVTestSupport.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/files/KVPaths.h"
#include "textbarcode/fonts/CKVShxGlyph.h"
#include "textbarcode/fonts/IKVExtractTextGlyph.h"

namespace {

using kvtest::Bytes;
using kvtest::Shape;

struct Glyph {
  std::vector<IKVGeCurve*> curves;
  double m[7] = {9, 9, 9, 9, 9, 9, 9};
  bool ok = false;
  ~Glyph() {
    for (IKVGeCurve* c : curves) c->Release();
  }
};

std::string Num(double v) {
  if (std::fabs(v) < 1e-9) v = 0.0;
  std::ostringstream s;
  s << std::round(v * 1e6) / 1e6;
  return s.str();
}

// Polylines as "x,y x,y"; Bezier chains as "B(start end)".
std::string Describe(const std::vector<IKVGeCurve*>& curves) {
  std::string out;
  for (IKVGeCurve* c : curves) {
    if (!out.empty()) out += " | ";
    if (c->GetType() == IKVGeEntity::KVGEPOLYLINE) {
      auto* p = static_cast<IKVGePolyline*>(c);
      for (long i = 0; i < p->GetCount(); ++i) {
        if (i) out += ' ';
        out += Num(p->GetAt(i).x) + "," + Num(p->GetAt(i).y);
      }
    } else {
      const KVGePoint s = c->GetStartPoint(), e = c->GetEndPoint();
      out += "B(" + Num(s.x) + "," + Num(s.y) + " " + Num(e.x) + "," + Num(e.y) + ")";
    }
  }
  return out;
}

// Every point of the chain that lies on the curve is at radius from centre.
void ExpectOnCircle(IKVGeCurve* curve, KVGePoint centre, double radius) {
  ASSERT_EQ(curve->GetType(), IKVGeEntity::KVGEBEZIER);
  auto* b = static_cast<IKVGeBezier*>(curve);
  ASSERT_EQ((b->GetCount() - 1) % 3, 0);
  for (long i = 0; i < b->GetCount(); i += 3) {
    const KVGePoint p = b->GetAt(i);
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1e-6) << i;
  }
}

class ShxFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_.Path() + "shx");
    kvp::OverrideFolders(dir_.Path(), dir_.Path());
  }
  void TearDown() override { kvp::OverrideFolders("", ""); }
  void Font(const std::string& name, const Bytes& bytes) {
    kvtest::WriteFile(dir_.Path() + "shx/" + name, bytes);
  }
  void Convert(Glyph& g, const char16_t* face, char16_t ch, double height = 10.0,
               const char16_t* bigFace = nullptr) {
    IKVExtractTextGlyph extract;
    ASSERT_TRUE(extract.SetFontFace(1, face, bigFace));
    extract.SetFontInfo(height, 100.0, false, false);
    g.ok = extract.ConvertToCurves(ch, g.curves, g.m[0], g.m[1], g.m[2], g.m[3], g.m[4], g.m[5],
                                   g.m[6]);
  }
  kvtest::TempDir dir_;
};

}  // namespace

TEST_F(ShxFonts, VectorsBecomePolylinesBelowTheAboveLine) {
  // Up 8, right 4, pen up, down 2, pen down, 2 along direction 1.
  Font("t.shx", kvtest::ShapesFont({{'L', {0x84, 0x40, 0x02, 0x2C, 0x01, 0x21, 0x00}}}, 8, 2));
  Glyph g;
  Convert(g, u"t", u'L');
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(Describe(g.curves), "0,-10 0,0 5,0 | 5,-2.5 7.5,-1.25");
  // Width 7.5 plus height / (above / below).
  EXPECT_DOUBLE_EQ(g.m[0], 10.0);
  EXPECT_DOUBLE_EQ(g.m[1], 10.0);
  EXPECT_DOUBLE_EQ(g.m[2], 5.0);
  for (int i = 3; i < 7; ++i) EXPECT_EQ(g.m[i], 0.0);

  // A shape that only moves the pen advances by the move: 6 units of 1.25 mm.
  Font("space.shx", kvtest::ShapesFont({{' ', {0x02, 0x60, 0x00}}}, 8, 2));
  Glyph space;
  Convert(space, u"space", u' ', 10.0, u"t");
  EXPECT_FALSE(space.ok);
  EXPECT_TRUE(space.curves.empty());
  EXPECT_DOUBLE_EQ(space.m[0], 7.5);

  Glyph missing;
  Convert(missing, u"t", u'Q');
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.curves.empty());
  EXPECT_EQ(missing.m[0], 0.0);
}

TEST_F(ShxFonts, ArcsOfEveryKind) {
  const Bytes arcs{
      0x0A, 4, 0x04,                // octant arc r 4, from octant 0, 4 octants counter-clockwise
      0x0C, 10, 0, 127,              // bulge 127 over a chord of 10: half circle
      0x0C, 0, 10, 0xC4,             // bulge -60 over a vertical chord of 10
      0x0B, 0, 0, 0, 4, 0x02,        // fractional arc r 4, octants 0 to 2
      0x00};
  Font("a.shx", kvtest::ShapesFont({{'O', arcs}}, 10, 2));
  Glyph g;
  Convert(g, u"a", u'O');
  ASSERT_TRUE(g.ok);
  ASSERT_EQ(g.curves.size(), 4u);
  // In font units with the above line 10 at y = 0 (height 10: scale 1).
  EXPECT_EQ(Describe(g.curves),
            "B(0,-10 -8,-10) | B(-8,-10 2,-10) | B(2,0 2,-10) | B(2,0 -2,4)");
  ExpectOnCircle(g.curves[0], KVGePoint(-4, -10), 4);
  ExpectOnCircle(g.curves[1], KVGePoint(-3, -10), 5);
  IKVBound* half = g.curves[1]->GetBound();
  EXPECT_NEAR(half->GetYMin(), -15.0, 1e-6);  // runs below the chord
  half->Release();
  // A negative bulge bends to the left of its chord (the chain runs from the
  // chord's end back to its start, counter-clockwise): it passes x = 2 - 2.362.
  const double h = 60.0 / 127.0 * 5.0;
  const double r = (25.0 + h * h) / (2.0 * h);
  ExpectOnCircle(g.curves[2], KVGePoint(2.0 + (r - h), -5.0), r);
  IKVBound* left = g.curves[2]->GetBound();
  EXPECT_NEAR(left->GetXMin(), 2.0 - h, 1e-3);
  left->Release();
  ExpectOnCircle(g.curves[3], KVGePoint(-2, 0), 4);
}

TEST_F(ShxFonts, SkipFlagAndPositionStack) {
  const Bytes shape{0x0E, 0x84,                                // skipped: no line, no move
                    0x02,                                      // pen up
                    0x05, 0x10, 0x05, 0x10, 0x05, 0x10, 0x05,  // four pushes at x = 0..3
                    0x10, 0x05,                                // a fifth push is ignored
                    0x10,                                      // x = 5
                    0x06, 0x01, 0x14, 0x02,                    // pop (3, 0), draw up 1
                    0x06, 0x06, 0x06, 0x06,                    // pops to (0, 0), one too many
                    0x01, 0x40,                                // draw right 4
                    0x03, 0x00, 0x04, 0x02, 0x10,              // divide by 0 changes nothing
                    0x00};
  Font("s.shx", kvtest::ShapesFont({{'S', shape}}, 10, 2));
  Glyph g;
  Convert(g, u"s", u'S');
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(Describe(g.curves), "3,-10 3,-9 | 0,-10 4,-10 6,-10");
}

TEST_F(ShxFonts, VectorAndBulgeListsRunToTheirZeroPair) {
  const struct {
    Bytes shape;
    const char* curves;
  } cases[] = {
      // Two vectors, the (0, 0) end, then up 1 after the list.
      {{0x09, 2, 0, 0, 3, 0, 0, 0x14, 0x00}, "0,-10 2,-10 2,-7 2,-6"},
      // A straight bulge segment, a half circle, the end, then up 1.
      {{0x0D, 4, 0, 0, 0, 4, 127, 0, 0, 0x14, 0x00}, "0,-10 4,-10 | B(4,-10 4,-6) | 4,-6 4,-5"},
      // Skipped lists are read through and draw nothing.
      {{0x0E, 0x09, 2, 0, 0, 0, 0x0E, 0x0D, 4, 0, 0, 0, 0, 0x14, 0x00}, "0,-10 0,-9"},
      // Lists that lose their end (or a bulge byte) keep what they drew.
      {{0x09, 2, 0, 0, 3, 5}, "0,-10 2,-10 2,-7"},
      {{0x0D, 4, 0, 0, 0, 4}, "0,-10 4,-10"},
  };
  for (const auto& c : cases) {
    Font("l.shx", kvtest::ShapesFont({{'L', c.shape}}, 10, 2));
    Glyph g;
    Convert(g, u"l", u'L');
    EXPECT_EQ(Describe(g.curves), c.curves) << testing::PrintToString(c.shape);
  }
}

TEST_F(ShxFonts, SubshapesAreBoundedInDepthAndWork) {
  Font("r.shx", kvtest::ShapesFont({{'R', {0x07, 'R', 0x10, 0x00}},
                                    {'E', {0x07, 'E', 0x07, 'E', 0x07, 'E', 0x07, 'E', 0x07, 'E',
                                           0x07, 'E', 0x07, 'E', 0x07, 'E', 0x10, 0x00}},
                                    {'U', {0x07, 'V', 0x00}},
                                    {'V', {0x44, 0x00}}},
                                   10, 2));
  Glyph self;
  Convert(self, u"r", u'R');
  ASSERT_TRUE(self.ok);
  EXPECT_EQ(self.curves.size(), 17u);  // the shape itself and 16 nested levels
  IKVBound* box = self.curves.back()->GetBound();
  EXPECT_DOUBLE_EQ(box->GetXMax(), 17.0);
  box->Release();
  Glyph wide;
  Convert(wide, u"r", u'E');  // 8^16 calls without a budget
  EXPECT_TRUE(wide.ok);
  Glyph sub;
  Convert(sub, u"r", u'U');
  EXPECT_EQ(Describe(sub.curves), "0,-10 0,-6");
}

TEST_F(ShxFonts, UnifontShapesAreFoundByTheirUtf16Code) {
  Font("u.shx", kvtest::Unifont({{0x4E2D, {0x07, 0x00, 'A', 0x01, 0x20, 0x00}}, {'A', {0x44, 0x00}}},
                                8, 0));
  Glyph g;
  Convert(g, u"u.SHX", u'\u4E2D', 8.0);
  ASSERT_TRUE(g.ok);
  // Subshape A (two-byte number) draws up 4 and ends with the pen up; then
  // 2 to the right.
  EXPECT_EQ(Describe(g.curves), "0,-8 0,-4 | 0,-4 2,-4");
  // Below 0 becomes above / 4 = 2: the gap is 8 / 4.
  EXPECT_DOUBLE_EQ(g.m[0], 4.0);
}

TEST_F(ShxFonts, CharactersMissingFromTheMainFontComeFromTheBigFont) {
  Font("main.shx", kvtest::ShapesFont({{'A', {0x40, 0x00}}}, 4, 1));
  // U+4E2D is D6 D0 in code page 936.
  Font("BIG.SHX", kvtest::BigFont({{0xD6D0, {0x84, 0x07, 0x00, 0x00, 'x', 0, 0, 4, 2, 0x00}},
                                   {'x', {0x84, 0x00}}},
                                  8, 2, 8));
  Glyph a;
  Convert(a, u"main", u'A', 4.0, u"big.shx");
  EXPECT_EQ(Describe(a.curves), "0,-4 4,-4");
  Glyph zhong;
  Convert(zhong, u"main", u'\u4E2D', 8.0, u"big.shx");
  ASSERT_TRUE(zhong.ok);
  // The extended subshape x (up 8 from a fresh origin) is scaled by 4/8 in x
  // and 2/8 in y about (0, 0); it comes ahead of the pending line.
  EXPECT_EQ(Describe(zhong.curves), "0,-8 0,-6 | 0,-8 0,0");
  Glyph none;
  Convert(none, u"main", u'\u4E2D', 8.0);
  EXPECT_FALSE(none.ok);
}

TEST_F(ShxFonts, FontWithoutInformationTakesItsAboveLineFromTheCharacter) {
  Font("n.shx", kvtest::ShapesFont({{'N', {0x64, 0x30, 0x00}}}, 0, 0));
  Glyph g;
  Convert(g, u"n", u'N', 12.0);
  ASSERT_TRUE(g.ok);
  // Above 6 (the top of the character), below 1: scale 2, gap 12 / 6.
  EXPECT_EQ(Describe(g.curves), "0,-12 0,0 6,0");
  EXPECT_DOUBLE_EQ(g.m[0], 8.0);
  EXPECT_DOUBLE_EQ(g.m[1], 12.0);
  // A flat character has no top: its above line is taken as 1 unit.
  Font("f.shx", kvtest::ShapesFont({{'F', {0x40, 0x00}}}, 0, 0));
  Glyph flat;
  Convert(flat, u"f", u'F', 12.0);
  ASSERT_TRUE(flat.ok);
  EXPECT_EQ(Describe(flat.curves), "0,-12 48,-12");
  EXPECT_DOUBLE_EQ(flat.m[0], 48.0 + 12.0);
}

TEST_F(ShxFonts, FontNamesAreBareNamesInTheShxFolderIgnoringCase) {
  Font("Mixed.SHX", kvtest::ShapesFont({{'A', {0x40, 0x00}}}, 4, 1));
  const std::string folder = dir_.Path() + "shx/";
  EXPECT_EQ(CKVShxGlyph::FontPath(u"mixed"), folder + "Mixed.SHX");
  EXPECT_EQ(CKVShxGlyph::FontPath(u"MIXED.shx"), folder + "Mixed.SHX");
  EXPECT_EQ(CKVShxGlyph::FontPath(u"mixed.shx.bak"), "");
  EXPECT_EQ(CKVShxGlyph::FontPath(u"../shx/Mixed.SHX"), "");
  EXPECT_EQ(CKVShxGlyph::FontPath((u"/" + std::u16string(folder.begin(), folder.end()) + u"Mixed.SHX").c_str()), "");
  EXPECT_EQ(CKVShxGlyph::FontPath(u""), "");
}

TEST_F(ShxFonts, FileKindsByHeader) {
  const std::string folder = dir_.Path() + "shx/";
  Font("1.shx", kvtest::ShapesFont({}, 4, 1));
  Font("2.shx", kvtest::Unifont({}, 4, 1));
  Font("3.shx", kvtest::BigFont({}, 4, 1, 4));
  Bytes shapes11;
  kvtest::Text(shapes11, "autocad-86 SHAPES 1.1\r\n\x1a");
  Font("4.shx", shapes11);
  Font("5.shx", Bytes(100, 'A'));
  Bytes late(70, 'A');
  kvtest::Text(late, "\r\n");
  Font("6.shx", late);
  const struct {
    const char* file;
    int kind;
  } cases[] = {{"1.shx", 1}, {"2.shx", 1}, {"3.shx", 2}, {"4.shx", 1},
               {"5.shx", 0}, {"6.shx", 0}, {"none.shx", 0}};
  IKVExtractTextGlyph extract;
  for (const auto& c : cases) {
    const std::string path = folder + c.file;
    EXPECT_EQ(extract.GetShxFontType(std::u16string(path.begin(), path.end()).c_str()), c.kind)
        << c.file;
  }
  EXPECT_EQ(extract.GetShxFontType(nullptr), 0);
}

TEST_F(ShxFonts, TruncatedFontsDrawLessButNeverFail) {
  const std::vector<Bytes> fonts = {
      kvtest::ShapesFont({{'A', {0x84, 0x0A, 4, 0x04, 0x0C, 10, 0, 127, 0x07, 'A', 0x00}}}, 8, 2),
      kvtest::Unifont({{'A', {0x84, 0x09, 1, 1, 2, 2, 0, 0, 0x0D, 4, 4, 20, 0, 0, 0x00}}}, 8, 2),
      kvtest::BigFont({{'A', {0x84, 0x07, 0, 0, 'A', 1, 1, 4, 4, 0x0B, 1, 2, 0, 3, 0x12, 0x00}}},
                      8, 2, 8)};
  for (const Bytes& font : fonts) {
    for (size_t n = 0; n <= font.size(); ++n) {
      Font("cut.shx", Bytes(font.begin(), font.begin() + static_cast<long>(n)));
      Glyph g;
      Convert(g, u"cut", u'A');
      if (n == font.size()) {
        EXPECT_TRUE(g.ok);
      }
    }
  }
}
