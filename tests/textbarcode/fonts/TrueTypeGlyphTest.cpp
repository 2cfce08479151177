/*
 * Converts single characters to outlines in millimetres and checks their shape, placement and
 * seven metrics against figures of DejaVu Sans and Noto Sans CJK. Conversions go through Convert,
 * which sets the face, then the size, and then fills a Glyph that owns the curves. In the results
 * y is 0 at the top of the character cell and falls towards minus the cell height. The last tests
 * call the extractor directly, for the shear and for the limits on face names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/fonts/IKVExtractTextGlyph.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMmPerPixel = 25.4 / 96.0;

struct Glyph {
  std::vector<IKVGeCurve*> curves;
  // Starts at 9 so that a metric the conversion leaves unwritten cannot pass for a 0.
  double m[7] = {9, 9, 9, 9, 9, 9, 9};
  bool ok = false;
  ~Glyph() {
    for (IKVGeCurve* c : curves) c->Release();
  }
  struct Box {
    double xmin, xmax, ymin, ymax;
  };
  Box Bound() const {
    IKVBound all;
    for (size_t i = 0; i < curves.size(); ++i) {
      IKVBound* b = curves[i]->GetBound();
      // The first box is copied, not united, so the initial state of the empty bound cannot widen
      // the result.
      if (i == 0) {
        all.Clonefrom(b);
      } else {
        all.UnionBound(b);
      }
      b->Release();
    }
    Box box{};
    all.Get(box.xmin, box.xmax, box.ymin, box.ymax);
    return box;
  }
};

// A failed ASSERT in here leaves only this function; ok then stays false, which also stops the
// tests that assert it.
void Convert(Glyph& g, char16_t ch, const char16_t* face = u"DejaVu Sans", double height = 10.0,
             double width = 100.0, int kind = 0) {
  IKVExtractTextGlyph extract;
  ASSERT_TRUE(extract.SetFontFace(kind, face, nullptr));
  extract.SetFontInfo(height, width, false, false);
  g.ok = extract.ConvertToCurves(ch, g.curves, g.m[0], g.m[1], g.m[2], g.m[3], g.m[4], g.m[5],
                                 g.m[6]);
}

void ExpectClosedChains(const Glyph& g) {
  for (IKVGeCurve* c : g.curves) {
    ASSERT_EQ(c->GetType(), IKVGeEntity::KVGEBEZIER);
    const long n = static_cast<IKVGeBezier*>(c)->GetCount();
    // Cubics joined end to end share their joints: n segments have 3n + 1 points, so one segment
    // has 4.
    EXPECT_EQ((n - 1) % 3, 0) << n;
    EXPECT_GE(n, 4);
    EXPECT_TRUE(c->IsClose(1e-9));
  }
}

}  // namespace

TEST(TrueTypeGlyph, CapitalHOfDejaVuSansAtTenMillimetres) {
  Glyph g;
  Convert(g, u'H');
  ASSERT_TRUE(g.ok);
  ASSERT_EQ(g.curves.size(), 1u);
  ExpectClosedChains(g);
  // The outline font has a cell of 2048 pixels (em 1718.5...): H spans
  // pixels 173..1150 across and 0..1283 up, its ascent is 1633; x is scaled
  // by the advances 28 / 1540 (em 37 and em 2048), y so that 2048 pixels
  // make 10 mm.
  const Glyph::Box box = g.Bound();
  // The left edge is 173 * 0.26458 * 0.01818, about 0.832 mm, and the top (1283 - 1633) * 10 /
  // 2048, about -1.709 mm.
  const double sx = 28.0 / 1540.0;
  EXPECT_NEAR(box.xmin, 173 * kMmPerPixel * sx, 1e-9);
  EXPECT_NEAR(box.xmax, 1150 * kMmPerPixel * sx, 1e-9);
  EXPECT_NEAR(box.ymax, (1283 - 1633) * 10.0 / 2048, 1e-9);
  EXPECT_NEAR(box.ymin, -1633 * 10.0 / 2048, 1e-9);
  // Metrics of the font with a cell of 37 pixels: advance 24, ascent 30,
  // descent 7, internal leading 5.
  const double expected[7] = {24 * kMmPerPixel, 37 * kMmPerPixel, 0, 30 * kMmPerPixel,
                              7 * kMmPerPixel,  0,                5 * kMmPerPixel};
  // 10 mm is 37.8 pixels at 96 to the inch but the cell has 37, so the reported height is 9.79 mm.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(g.m[i], expected[i], 1e-12) << "m" << i + 1;
}

TEST(TrueTypeGlyph, ContoursWidthsAndBlanks) {
  Glyph o;
  Convert(o, u'o');
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(o.curves.size(), 2u);
  ExpectClosedChains(o);

  Glyph narrow;
  Convert(narrow, u'o', u"DejaVu Sans", 10.0, 50.0);
  ASSERT_EQ(narrow.curves.size(), 2u);
  for (size_t c = 0; c < 2; ++c) {
    auto* full = static_cast<IKVGeBezier*>(o.curves[c]);
    auto* half = static_cast<IKVGeBezier*>(narrow.curves[c]);
    ASSERT_EQ(full->GetCount(), half->GetCount());
    for (long i = 0; i < full->GetCount(); ++i) {
      // Halving the width from 100 to 50 scales x and the advance only; y must not move.
      EXPECT_DOUBLE_EQ(half->GetAt(i).x, full->GetAt(i).x / 2);
      EXPECT_DOUBLE_EQ(half->GetAt(i).y, full->GetAt(i).y);
    }
  }
  EXPECT_DOUBLE_EQ(narrow.m[0], o.m[0] / 2);

  Glyph h, space;
  Convert(h, u'H');
  Convert(space, u' ');
  EXPECT_FALSE(space.ok);
  EXPECT_TRUE(space.curves.empty());
  // False does not mean that the metrics are absent: a blank reports those of H, the advance
  // included.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(space.m[i], h.m[i]) << "m" << i + 1;

  Glyph other;
  // Kind 2 is accepted by SetFontFace, but the conversion then fails and clears all seven metrics.
  Convert(other, u'H', u"DejaVu Sans", 10.0, 100.0, 2);
  EXPECT_FALSE(other.ok);
  for (double m : other.m) EXPECT_EQ(m, 0.0);
}

TEST(TrueTypeGlyph, EveryControlPointLiesInTheCharacterCell) {
  for (const auto& [face, ch] : {std::pair{u"DejaVu Sans", u'A'}, {u"DejaVu Sans", u'g'},
                                 {u"DejaVu Sans", u'\u00C5'}, {u"Noto Sans CJK SC", u'\u4E2D'},
                                 {u"Noto Sans CJK SC", u'A'}}) {
    Glyph g;
    Convert(g, ch, face);
    ASSERT_TRUE(g.ok);
    for (IKVGeCurve* c : g.curves) {
      auto* b = static_cast<IKVGeBezier*>(c);
      for (long i = 0; i < b->GetCount(); ++i) {
        EXPECT_GE(b->GetAt(i).x, -1.0) << static_cast<int>(ch) << " " << i;
        EXPECT_LE(b->GetAt(i).x, 10.0) << static_cast<int>(ch) << " " << i;
        // The outline is scaled to the full 10 mm while m[1] comes from a whole number of pixels,
        // hence the tolerance.
        EXPECT_GE(b->GetAt(i).y, -g.m[1] - 0.1) << static_cast<int>(ch) << " " << i;
        EXPECT_LE(b->GetAt(i).y, 0.1) << static_cast<int>(ch) << " " << i;
      }
    }
  }
}

TEST(TrueTypeGlyph, CubicOutlinesOfAnOpenTypeFace) {
  Glyph g;
  Convert(g, u'\u4E2D', u"Noto Sans CJK SC");
  ASSERT_TRUE(g.ok);
  ExpectClosedChains(g);
  const Glyph::Box box = g.Bound();
  EXPECT_GT(box.xmax - box.xmin, 4.0);
  EXPECT_GT(box.ymax - box.ymin, 4.0);
  EXPECT_LT(box.ymax, 0.0);
  EXPECT_GT(box.ymin, -10.0);
  Glyph o;
  Convert(o, u'o', u"Noto Sans CJK SC");
  EXPECT_EQ(o.curves.size(), 2u);
  ExpectClosedChains(o);
}

TEST(TrueTypeGlyph, AGlyphWithoutAdvanceStaysFinite) {
  Glyph accent;
  Convert(accent, u'\u0301');  // a combining acute accent
  ASSERT_TRUE(accent.ok);
  EXPECT_EQ(accent.m[0], 0.0);
  for (IKVGeCurve* c : accent.curves) {
    auto* b = static_cast<IKVGeBezier*>(c);
    for (long i = 0; i < b->GetCount(); ++i) {
      // The x scale is a ratio of two advances, 28 / 1540 for H. With no advance that would be 0 /
      // 0, so the coordinates are tested for NaN and infinity as well as for size.
      EXPECT_TRUE(std::isfinite(b->GetAt(i).x) && std::isfinite(b->GetAt(i).y));
      EXPECT_LT(std::fabs(b->GetAt(i).x), 10.0);
    }
  }
}

TEST(TrueTypeGlyph, ObliqueShearsAboutTheLowestPoint) {
  auto square = [] {
    auto* p = new IKVGePolyline();
    for (auto [x, y] : {std::pair{0.0, -4.0}, {2.0, -4.0}, {2.0, 0.0}, {0.0, 0.0}}) {
      p->Add(KVGePoint(x, y));
    }
    return p;
  };
  IKVExtractTextGlyph extract;
  struct Case {
    double angle;
    double topShift;
  };
  // A point moves by its height above the lowest point times the tangent: the top edge, 4 up,
  // shifts by 4 at kPi / 4 and by about 1.237 at 0.3. At a right angle the tangent has no usable
  // value, and the outline must stay as it was.
  for (const Case& c : {Case{kPi / 2, 0.0}, Case{kPi, 0.0}, Case{-kPi / 2, 0.0},
                        Case{kPi / 4, 4.0}, Case{0.3, 4 * std::tan(0.3)}}) {
    // Oblique changes the curves in place, so each angle needs a fresh square.
    std::vector<IKVGeCurve*> curves{square()};
    EXPECT_TRUE(extract.Oblique(curves, c.angle));
    auto* p = static_cast<IKVGePolyline*>(curves[0]);
    EXPECT_NEAR(p->GetAt(0).x, 0.0, 1e-12);
    EXPECT_NEAR(p->GetAt(3).x, c.topShift, 1e-12) << c.angle;
    EXPECT_EQ(p->GetAt(3).y, 0.0);
    curves[0]->Release();
  }
  std::vector<IKVGeCurve*> none;
  EXPECT_FALSE(extract.Oblique(none, 0.3));
  // A flat outline stays finite.
  std::vector<IKVGeCurve*> flat{new IKVGePolyline()};
  static_cast<IKVGePolyline*>(flat[0])->Add(KVGePoint(1, 1));
  static_cast<IKVGePolyline*>(flat[0])->Add(KVGePoint(3, 1));
  EXPECT_TRUE(extract.Oblique(flat, 0.3));
  // Both points are at the lowest y, so the shear has no height to act on and x stays exactly 3.
  EXPECT_EQ(static_cast<IKVGePolyline*>(flat[0])->GetAt(1).x, 3.0);
  flat[0]->Release();
}

TEST(TrueTypeGlyph, FaceNamesMustFitTheirFields) {
  IKVExtractTextGlyph extract;
  EXPECT_FALSE(extract.SetFontFace(0, nullptr, nullptr));
  // 99 characters and their terminator make 100 units, the most a name may take; the big font name
  // has the same limit.
  const std::u16string fits(99, u'a'), tooLong(100, u'a');
  EXPECT_TRUE(extract.SetFontFace(0, fits.c_str(), nullptr));
  EXPECT_FALSE(extract.SetFontFace(0, tooLong.c_str(), nullptr));
  EXPECT_FALSE(extract.SetFontFace(1, u"a", tooLong.c_str()));
}
