#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/tools/IKVBezierTool.h"
#include "textbarcode/text/CKVTextLayout.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using KV::tb::KVGlyphRecord;

// One character per entry: (line, advance); each outline a polyline from
// (0, 0) down to (0, -4) and across to (2, -4), as a glyph hangs below its
// cell top.
std::vector<KVGlyphRecord> Glyphs(std::initializer_list<std::pair<int, double>> chars) {
  std::vector<KVGlyphRecord> records;
  int index = 0, line = -1;
  for (auto [l, advance] : chars) {
    index = l == line ? index + 1 : 0;
    line = l;
    KVGlyphRecord r;
    r.line = l;
    r.index = index;
    r.advance = advance;
    auto* p = new IKVGePolyline();
    p->Add(KVGePoint(0, 0));
    p->Add(KVGePoint(0, -4));
    p->Add(KVGePoint(2, -4));
    r.curves.emplace_back(p);
    records.push_back(std::move(r));
  }
  return records;
}

// The place of every character's first point, "x,y" with 1e-6 rounding.
std::string Places(const std::vector<KVGlyphRecord>& records) {
  std::string out;
  for (const KVGlyphRecord& r : records) {
    const KVGePoint p = r.curves[0]->GetStartPoint();
    char text[64];
    std::snprintf(text, sizeof text, "%s%g,%g", out.empty() ? "" : " ",
                  std::round(p.x * 1e6) / 1e6 + 0.0, std::round(p.y * 1e6) / 1e6 + 0.0);
    out += text;
  }
  return out;
}

}  // namespace

TEST(CKVTextLayout, PointTextsAlignByTheirBits) {
  struct Case {
    unsigned int bits;
    const char* places;
  };
  // A and B with advances 5 and 6, column gap 1, ascent 7, line height 10.
  const Case cases[] = {
      {0, "0,0 6,0"},        {6, "-5.5,0 0.5,0"},  {2, "-11,0 -5,0"},
      {24, "0,7 6,7"},       {8, "0,10 6,10"},     {6 | 24, "-5.5,7 0.5,7"},
  };
  for (const Case& c : cases) {
    auto records = Glyphs({{0, 5}, {0, 6}});
    CKVTextLayout layout;
    layout.SetAlignInfo(1, 10.0, 1.0, 0.0, 0.0, 0.0);
    layout.SetPointInfo(c.bits, 11.0, 7.0, 3.0);
    EXPECT_TRUE(layout.Layout(0, 0, records));
    EXPECT_EQ(Places(records), c.places) << c.bits;
  }
}

TEST(CKVTextLayout, RectangleAlignments) {
  struct Case {
    short alignment;
    const char* places;
  };
  // Line 0: advances 10, 10, 10; line 1: one character of 7; rectangle 100
  // wide, column gap 2, line height 10, line gap 2, at (1, 1).
  const Case cases[] = {
      {0, "1,1 13,1 25,1 1,-11"},
      {1, "1,1 13,1 25,1 1,-11"},
      {2, "34,1 46,1 58,1 47.5,-11"},
      {3, "67,1 79,1 91,1 94,-11"},
      {4, "1,1 46,1 91,1 1,-11"},
      {5, "0,0 0,0 0,0 0,0"},
  };
  for (const Case& c : cases) {
    auto records = Glyphs({{0, 10}, {0, 10}, {0, 10}, {1, 7}});
    CKVTextLayout layout;
    layout.SetRectInfo(100.0, 30.0);
    layout.SetAlignInfo(c.alignment, 10.0, 2.0, 2.0, 0.0, 0.0);
    layout.Layout(1, 1, records);
    EXPECT_EQ(Places(records), c.places) << c.alignment;
  }
}

TEST(CKVTextLayout, EllipseSpreadsTheCharactersByArcLength) {
  auto records = Glyphs({{0, 2}, {0, 2}, {1, 2}, {1, 2}, {2, 2}});
  CKVTextLayout layout;
  layout.SetEllipseInfo(10.0, 10.0, kPi, kPi, true, 4.0);  // the upper half, clockwise
  layout.Layout(0, 0, records);
  IKVGeBezier* arc = IKVBezierTool::ConvertEllipArc2Bezier(KVGePoint(0, 0), 10, 10, kPi, 0, true);
  const double length = arc->GetLength();
  EXPECT_NEAR(length, 10 * kPi, 1e-3);
  for (size_t k = 0; k < records.size(); ++k) {
    const double t = arc->GetParamByLength(k * length / 4);
    KVGePoint on;
    arc->GetPointByParam(t, on);
    const double a = arc->GetTangentByParam(t);
    // The glyph's cell top sits a line height above the arc, half an
    // advance before it, turned with the tangent.
    KVGePoint expected(on.x - 1.0, on.y + 4.0);
    const double c = std::cos(a), s = std::sin(a);
    expected = KVGePoint(on.x + (expected.x - on.x) * c - (expected.y - on.y) * s,
                         on.y + (expected.x - on.x) * s + (expected.y - on.y) * c);
    const KVGePoint got = records[k].curves[0]->GetStartPoint();
    EXPECT_NEAR(got.x, expected.x, 1e-9) << k;
    EXPECT_NEAR(got.y, expected.y, 1e-9) << k;
  }
  // The middle character stands upright on the top of the arc.
  const KVGePoint top = records[2].curves[0]->GetStartPoint();
  EXPECT_NEAR(top.x, -1.0, 1e-2);
  EXPECT_NEAR(top.y, 14.0, 1e-2);
  arc->Release();

  // A single character sits at the start, turned a quarter with the tangent.
  auto single = Glyphs({{0, 2}});
  layout.Layout(0, 0, single);
  EXPECT_NEAR(single[0].curves[0]->GetStartPoint().x, -14.0, 1e-2);
  EXPECT_NEAR(single[0].curves[0]->GetStartPoint().y, -1.0, 1e-2);
}

TEST(CKVTextLayout, ObliqueLeansEachCharacterAndRotationTurnsTheText) {
  struct Case {
    double oblique;
    double shift;
  };
  for (const Case& c : {Case{kPi / 2, 0.0}, Case{-kPi, 0.0}, Case{0.3, 4 * std::tan(0.3)}}) {
    auto records = Glyphs({{0, 5}, {0, 5}});
    CKVTextLayout layout;
    layout.SetAlignInfo(1, 10.0, 0.0, 0.0, c.oblique, 0.0);
    layout.SetPointInfo(0, 10.0, 0.0, 0.0);
    layout.Layout(0, 0, records);
    // The top point moves by the shift; the lowest points stay.
    for (int k = 0; k < 2; ++k) {
      auto* p = static_cast<IKVGePolyline*>(records[k].curves[0].get());
      EXPECT_NEAR(p->GetAt(0).x, 5 * k + c.shift, 1e-12) << c.oblique;
      EXPECT_DOUBLE_EQ(p->GetAt(1).x, 5.0 * k);
    }
  }
  auto records = Glyphs({{0, 5}, {0, 5}});
  CKVTextLayout layout;
  layout.SetAlignInfo(1, 10.0, 0.0, 0.0, 0.0, kPi / 2);
  layout.SetPointInfo(0, 10.0, 0.0, 0.0);
  layout.Layout(1, 1, records);
  EXPECT_EQ(Places(records), "1,1 1,6");
}
