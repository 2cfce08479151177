#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/KVGdiTestSupport.h"
#include "platform/gdi/CKVShapes.h"

namespace {

using kvtest::GdiCanvas;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

TEST(KVGdiLine, LineToLeavesOutTheLastPixel) {
  struct Case {
    POINT from, to;
    POINT firstIn, lastIn, out;
    int64_t count;
  } cases[] = {
      {{2, 3}, {12, 3}, {2, 3}, {11, 3}, {12, 3}, 10},
      {{12, 3}, {2, 3}, {12, 3}, {3, 3}, {2, 3}, 10},
      {{5, 1}, {5, 15}, {5, 1}, {5, 14}, {5, 15}, 14},
      {{1, 1}, {9, 9}, {1, 1}, {8, 8}, {9, 9}, 8},
      {{9, 1}, {1, 9}, {9, 1}, {2, 8}, {1, 9}, 8},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(20, 20);
    kvp::MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
    EXPECT_TRUE(kvp::LineTo(canvas.Dc(), c.to.x, c.to.y));
    EXPECT_EQ(canvas.At(c.firstIn.x, c.firstIn.y), kBlack);
    EXPECT_EQ(canvas.At(c.lastIn.x, c.lastIn.y), kBlack);
    EXPECT_EQ(canvas.At(c.out.x, c.out.y), kWhite);
    EXPECT_EQ(canvas.CountNot(kWhite), c.count);
    POINT at;
    kvp::GetCurrentPositionEx(canvas.Dc(), &at);
    EXPECT_EQ(at.x, c.to.x);
    EXPECT_EQ(at.y, c.to.y);
  }
}

TEST(KVGdiLine, BresenhamShape) {
  GdiCanvas canvas(8, 4);
  kvp::MoveToEx(canvas.Dc(), 0, 0, nullptr);
  kvp::LineTo(canvas.Dc(), 8, 3);
  EXPECT_EQ(canvas.Picture(kWhite, 0, 0, 8, 4),
            "##......\n"
            "..##....\n"
            "....###.\n"
            ".......#\n");  // y of pixel i: 3i/8 rounded half up
}

TEST(KVGdiLine, PolylineJointsAreCoveredOnce) {
  GdiCanvas canvas(12, 12);
  kvp::SetROP2(canvas.Dc(), R2_XORPEN);
  HPEN pen = kvp::CreatePen(PS_SOLID, 1, 0xFFFFFF);
  HGDIOBJ old = kvp::SelectObject(canvas.Dc(), pen);
  // Out and back along the same row: each pixel once, not erased.
  const POINT line[] = {{1, 5}, {9, 5}, {3, 5}, {3, 10}};
  EXPECT_TRUE(kvp::Polyline(canvas.Dc(), line, 4));
  EXPECT_EQ(canvas.At(5, 5), kBlack);
  EXPECT_EQ(canvas.At(9, 5), kBlack);  // joint drawn once
  EXPECT_EQ(canvas.At(3, 9), kBlack);
  EXPECT_EQ(canvas.At(3, 10), kWhite);  // last point left out
  EXPECT_FALSE(kvp::Polyline(canvas.Dc(), line, 1));
  kvp::SelectObject(canvas.Dc(), old);
  kvp::DeleteObject(pen);
}

// The visible part of a line with far-off ends is the same whether the ends
// are near or far, and costs no time.
TEST(KVGdiLine, FarCoordinatesAreClippedExactly) {
  struct Case {
    POINT from, to;
  } cases[] = {
      {{-2000000000, -2000000000}, {2000000000, 2000000000}},
      {{-2147483647 - 1, 10}, {2147483647, 10}},
      {{10, -2147483647 - 1}, {11, 2147483647}},
      {{-1999999999, 25}, {2000000001, 26}},
      {{2147483647, 2147483647}, {-2147483647 - 1, -2147483647 - 1}},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(40, 40);
    kvp::MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
    kvp::LineTo(canvas.Dc(), c.to.x, c.to.y);
    EXPECT_GT(canvas.CountNot(kWhite), 30) << c.from.x;
  }
  // The diagonal through the origin covers exactly the diagonal pixels.
  GdiCanvas canvas(16, 16);
  kvp::MoveToEx(canvas.Dc(), -2000000000, -2000000000, nullptr);
  kvp::LineTo(canvas.Dc(), 2000000000, 2000000000);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(canvas.At(i, i), kBlack) << i;
  EXPECT_EQ(canvas.CountNot(kWhite), 16);
  // Curves and arcs through far points stay bounded too.
  const POINT bezier[] = {{-2000000000, 5}, {2000000000, 5}, {-2000000000, 10}, {2000000000, 10}};
  EXPECT_TRUE(kvp::PolyBezier(canvas.Dc(), bezier, 4));
  EXPECT_TRUE(kvp::Arc(canvas.Dc(), -2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 1, 1));
}

// Far end points take the wide arithmetic; the pixels near the origin are
// those of the same slope drawn from the origin.
TEST(KVGdiLine, WideArithmeticMatchesTheOrdinaryPath) {
  GdiCanvas far(64, 64);
  GdiCanvas near(64, 64);
  kvp::MoveToEx(far.Dc(), -(1 << 30), -(1 << 29), nullptr);
  kvp::LineTo(far.Dc(), 1 << 30, 1 << 29);
  kvp::MoveToEx(near.Dc(), 0, 0, nullptr);
  kvp::LineTo(near.Dc(), 2000, 1000);
  EXPECT_EQ(far.Pixels(), near.Pixels());
  EXPECT_EQ(near.CountNot(kWhite), 64);
}

// A single thin segment is written straight away; through the coverage
// (a polyline with a zero-length tail) it gives the same pixels.
TEST(KVGdiLine, DirectSegmentMatchesCoveragePath) {
  const int32_t styles[] = {PS_SOLID, PS_DASH, PS_DASHDOTDOT};
  const int32_t rops[] = {R2_COPYPEN, R2_NOTXORPEN, R2_MERGENOTPEN};
  const POINT ends[][2] = {{{3, 60}, {61, 2}}, {{-40, 10}, {70, 50}}, {{30, 30}, {31, 90}}};
  for (int32_t style : styles) {
    for (int32_t rop : rops) {
      GdiCanvas direct(64, 64, 0x336699);
      GdiCanvas covered(64, 64, 0x336699);
      for (GdiCanvas* c : {&direct, &covered}) {
        HPEN pen = kvp::CreatePen(style, 1, 0x00AA55);
        kvp::SelectObject(c->Dc(), pen);
        kvp::SetROP2(c->Dc(), rop);
        kvp::SetBkColor(c->Dc(), 0x0000FF);
        for (const auto& e : ends) {
          if (c == &direct) {
            kvp::MoveToEx(c->Dc(), e[0].x, e[0].y, nullptr);
            kvp::LineTo(c->Dc(), e[1].x, e[1].y);
          } else {
            const POINT line[] = {e[0], e[1], e[1]};
            kvp::Polyline(c->Dc(), line, 3);
          }
        }
        kvp::SelectObject(c->Dc(), kvp::GetStockObject(BLACK_PEN));
        kvp::DeleteObject(pen);
      }
      EXPECT_EQ(direct.Pixels(), covered.Pixels()) << style << " " << rop;
    }
  }
}

// Solid segments of every slope and direction, both ends inside: written
// directly, each gives the pixels it gives through the coverage.
TEST(KVGdiLine, InsideSolidSegmentsMatchCoveragePath) {
  uint64_t state = 977;
  auto next = [&state](int32_t range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(range));
  };
  for (int32_t rop : {R2_COPYPEN, R2_XORPEN}) {
    GdiCanvas direct(48, 40, 0x336699);
    GdiCanvas covered(48, 40, 0x336699);
    for (GdiCanvas* c : {&direct, &covered}) kvp::SetROP2(c->Dc(), rop);
    for (int i = 0; i < 300; ++i) {
      const POINT a{next(48), next(40)};
      const POINT b{next(48), next(40)};
      kvp::MoveToEx(direct.Dc(), a.x, a.y, nullptr);
      kvp::LineTo(direct.Dc(), b.x, b.y);
      const POINT line[] = {a, b, b};
      kvp::Polyline(covered.Dc(), line, 3);
    }
    EXPECT_EQ(direct.Pixels(), covered.Pixels()) << rop;
  }
}

TEST(KVGdiLine, ClippedLineMatchesUnclippedPixels) {
  GdiCanvas full(64, 64);
  GdiCanvas clipped(64, 64);
  HRGN region = kvp::CreateRectRgn(10, 12, 40, 50);
  kvp::SelectClipRgn(clipped.Dc(), region);
  kvp::DeleteObject(region);
  const POINT ends[][2] = {{{-30, 3}, {90, 61}}, {{60, -5}, {2, 70}}, {{5, 63}, {63, 5}}};
  for (const auto& e : ends) {
    for (GdiCanvas* c : {&full, &clipped}) {
      kvp::MoveToEx(c->Dc(), e[0].x, e[0].y, nullptr);
      kvp::LineTo(c->Dc(), e[1].x, e[1].y);
    }
  }
  const std::vector<uint32_t> a = full.Pixels();
  const std::vector<uint32_t> b = clipped.Pixels();
  int64_t drawn = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 12 && y < 50;
      ASSERT_EQ(b[y * 64 + x], inside ? a[y * 64 + x] : 0xFFFFFFu) << x << "," << y;
      drawn += inside && b[y * 64 + x] == 0;
    }
  }
  EXPECT_GT(drawn, 40);
}

// Lines of every direction, ending inside, outside and on the clip edges:
// clipped, each gives exactly the unclipped pixels inside the clip box.
TEST(KVGdiLine, ClipEdgesTakeExactlyTheInsidePixels) {
  uint64_t state = 12345;
  auto next = [&state](int32_t range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(range));
  };
  const RECT box{10, 12, 40, 50};
  // Edge values: on the first and last inside row/column and just outside.
  const int32_t xs[] = {9, 10, 39, 40};
  const int32_t ys[] = {11, 12, 49, 50};
  for (int i = 0; i < 400; ++i) {
    POINT a{next(90) - 13, next(90) - 13};
    POINT b{next(90) - 13, next(90) - 13};
    if (i % 4 == 1) a.x = xs[next(4)];
    if (i % 4 == 2) b.y = ys[next(4)];
    if (i % 4 == 3) {
      a.y = ys[next(4)];
      b.x = xs[next(4)];
    }
    GdiCanvas full(64, 64);
    GdiCanvas clipped(64, 64);
    HRGN region = kvp::CreateRectRgnIndirect(&box);
    kvp::SelectClipRgn(clipped.Dc(), region);
    kvp::DeleteObject(region);
    // One segment written directly; then a polyline of a thin, dashed or
    // wide pen through the coverage.
    const POINT c3{next(90) - 13, next(90) - 13};
    const POINT line[] = {a, b, c3};
    const int32_t styles[] = {PS_SOLID, PS_DASHDOT, PS_SOLID};
    for (GdiCanvas* c : {&full, &clipped}) {
      kvp::MoveToEx(c->Dc(), a.x, a.y, nullptr);
      kvp::LineTo(c->Dc(), b.x, b.y);
      HPEN pen = kvp::CreatePen(styles[i % 3], i % 3 == 2 ? 5 : 1, 0x0000FF);
      kvp::SelectObject(c->Dc(), pen);
      kvp::Polyline(c->Dc(), line, 3);
      kvp::SelectObject(c->Dc(), kvp::GetStockObject(BLACK_PEN));
      kvp::DeleteObject(pen);
    }
    const std::vector<uint32_t> f = full.Pixels();
    const std::vector<uint32_t> g = clipped.Pixels();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        ASSERT_EQ(g[y * 64 + x], inside ? f[y * 64 + x] : 0xFFFFFFu)
            << "case " << i << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")-("
            << c3.x << "," << c3.y << ") at " << x << "," << y;
      }
    }
  }
}

std::string Row(const GdiCanvas& canvas, int32_t y, int32_t from, int32_t to) {
  std::string row = canvas.Picture(kWhite, from, y, to, y + 1);
  row.pop_back();
  return row;
}

TEST(KVGdiLine, DashPatternsOfCosmeticPens) {
  struct Case {
    int32_t style;
    const char* row;  // 48 pixels from x = 0
  } cases[] = {
      {PS_SOLID, "###############################################."},
      {PS_DASH, "##################......##################......"},
      {PS_DOT, "###...###...###...###...###...###...###...###..."},
      {PS_DASHDOT, "#########......###......#########......###......"},
      {PS_DASHDOTDOT, "#########...###...###...#########...###...###..."},
      {PS_NULL, "................................................"},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(48, 3);
    kvp::SetBkMode(canvas.Dc(), TRANSPARENT);
    HPEN pen = kvp::CreatePen(c.style, 1, 0);
    HGDIOBJ old = kvp::SelectObject(canvas.Dc(), pen);
    kvp::MoveToEx(canvas.Dc(), 0, 1, nullptr);
    kvp::LineTo(canvas.Dc(), 47, 1);
    std::string row = Row(canvas, 1, 0, 48);
    if (c.style == PS_SOLID) EXPECT_EQ(row, c.row);
    else EXPECT_EQ(row.substr(0, 47), std::string(c.row).substr(0, 47)) << c.style;
    kvp::SelectObject(canvas.Dc(), old);
    kvp::DeleteObject(pen);
  }
}

TEST(KVGdiLine, DashGapsTakeTheBackgroundWhenOpaque) {
  GdiCanvas canvas(30, 3, kBlack);
  HPEN pen = kvp::CreatePen(PS_DOT, 1, 0x0000FF);
  kvp::SelectObject(canvas.Dc(), pen);
  kvp::SetBkColor(canvas.Dc(), 0x00FF00);
  kvp::MoveToEx(canvas.Dc(), 0, 1, nullptr);
  kvp::LineTo(canvas.Dc(), 12, 1);
  EXPECT_EQ(canvas.At(0, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(3, 1), 0x00FF00u);
  kvp::SetBkMode(canvas.Dc(), TRANSPARENT);
  kvp::MoveToEx(canvas.Dc(), 0, 2, nullptr);
  kvp::LineTo(canvas.Dc(), 12, 2);
  EXPECT_EQ(canvas.At(3, 2), kBlack);
  kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
  kvp::DeleteObject(pen);
}

TEST(KVGdiLine, DashPatternRunsOnAcrossLineToUntilMoveTo) {
  GdiCanvas canvas(40, 3);
  kvp::SetBkMode(canvas.Dc(), TRANSPARENT);
  HPEN pen = kvp::CreatePen(PS_DOT, 1, 0);
  kvp::SelectObject(canvas.Dc(), pen);
  kvp::MoveToEx(canvas.Dc(), 0, 1, nullptr);
  kvp::LineTo(canvas.Dc(), 4, 1);   // pixels 0-3: ###.
  kvp::LineTo(canvas.Dc(), 12, 1);  // continues: ..###...
  EXPECT_EQ(Row(canvas, 1, 0, 12), "###...###...");
  kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
  kvp::DeleteObject(pen);
}

TEST(KVGdiLine, WidePenIsRoundAndCoversItsWidth) {
  struct Case {
    int32_t width;
    int32_t rows;
  } cases[] = {{2, 2}, {3, 3}, {4, 4}, {7, 7}};
  for (const Case& c : cases) {
    GdiCanvas canvas(40, 20);
    HPEN pen = kvp::CreatePen(PS_SOLID, c.width, 0);
    kvp::SelectObject(canvas.Dc(), pen);
    kvp::MoveToEx(canvas.Dc(), 10, 10, nullptr);
    kvp::LineTo(canvas.Dc(), 30, 10);
    int32_t rows = 0;
    for (int y = 0; y < 20; ++y) rows += canvas.At(20, y) == kBlack;
    EXPECT_EQ(rows, c.width) << c.width;
    // Round caps reach past the end points by about half the width.
    EXPECT_EQ(canvas.At(30, 10), kBlack);
    EXPECT_EQ(canvas.At(30 + c.width, 10), kWhite);
    kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
    kvp::DeleteObject(pen);
  }
}

// PolyBezier strokes its curves one at a time, and far-off curves of a solid
// pen as their chords: the pixels are those of one polyline through all the
// flattened curves.
TEST(KVGdiLine, PolyBezierIsThePolylineOfItsFlattenedCurves) {
  // Near, reaching out, far off (culled for solid pens), back in, degenerate.
  const POINT chain[] = {{5, 50},       {5, 5},          {55, 5},        {55, 50},
                         {3000, 9000},  {5000, -7000},   {9000, 100},    {2000000000, 5},
                         {2000000000, 90}, {9100, 40},   {30, -900000},  {-5, 20},
                         {3, 3},        {3, 3},          {3, 3},         {3, 3}};
  const DWORD count = sizeof(chain) / sizeof(chain[0]);
  std::vector<POINT> flat(1, chain[0]);
  for (DWORD i = 0; i + 3 < count; i += 3) kvp::FlattenBezier(chain + i, flat);
  struct Case {
    int32_t style, width, rop;
  } cases[] = {{PS_SOLID, 1, R2_COPYPEN}, {PS_SOLID, 1, R2_NOTXORPEN}, {PS_DASHDOT, 1, R2_XORPEN},
               {PS_SOLID, 5, R2_NOTXORPEN}};
  for (const Case& c : cases) {
    GdiCanvas curves(64, 64, 0x336699);
    GdiCanvas polyline(64, 64, 0x336699);
    for (GdiCanvas* canvas : {&curves, &polyline}) {
      HPEN pen = kvp::CreatePen(c.style, c.width, 0x00AA55);
      kvp::SelectObject(canvas->Dc(), pen);
      kvp::SetROP2(canvas->Dc(), c.rop);
      if (canvas == &curves) {
        EXPECT_TRUE(kvp::PolyBezier(canvas->Dc(), chain, count));
      } else {
        kvp::Polyline(canvas->Dc(), flat.data(), static_cast<int32_t>(flat.size()));
      }
      kvp::SelectObject(canvas->Dc(), kvp::GetStockObject(BLACK_PEN));
      kvp::DeleteObject(pen);
    }
    EXPECT_EQ(curves.Pixels(), polyline.Pixels()) << c.style << " " << c.width << " " << c.rop;
    EXPECT_GT(curves.CountNot(0x336699), 60);
  }
}

TEST(KVGdiLine, PolyBezierAndArcDraw) {
  GdiCanvas canvas(60, 60);
  const POINT bezier[] = {{5, 50}, {5, 5}, {55, 5}, {55, 50}};
  EXPECT_TRUE(kvp::PolyBezier(canvas.Dc(), bezier, 4));
  EXPECT_FALSE(kvp::PolyBezier(canvas.Dc(), bezier, 3));
  EXPECT_EQ(canvas.At(5, 50), kBlack);
  EXPECT_EQ(canvas.At(30, 16), kBlack);  // the curve's top is at y = 16.25
  EXPECT_EQ(canvas.At(30, 5), kWhite);
  GdiCanvas arc(60, 60);
  // The upper half of the circle in (10,10)-(50,50), counter-clockwise from
  // the right to the left.
  EXPECT_TRUE(kvp::Arc(arc.Dc(), 10, 10, 50, 50, 60, 30, 0, 30));
  EXPECT_EQ(arc.At(29, 10) == kBlack || arc.At(30, 10) == kBlack, true);
  EXPECT_EQ(arc.CountNot(kWhite) > 40, true);
  for (int x = 0; x < 60; ++x) EXPECT_EQ(arc.At(x, 49), kWhite);
}

// A context keeps what its pen and target resolve to between draws: every
// change of state reaches the very next line.
TEST(KVGdiLine, EachStateChangeReachesTheNextLine) {
  constexpr COLORREF kBack = 0x336699;
  constexpr COLORREF kRed = 0x0000FF;
  constexpr COLORREF kGreen = 0x00FF00;
  constexpr COLORREF kInk = 0x112233;
  constexpr COLORREF kOther = 0x445566;
  std::vector<HGDIOBJ> made;
  auto pen = [&made](int32_t style, COLORREF colour) {
    made.push_back(kvp::CreatePen(style, 1, colour));
    return made.back();
  };
  using Step = std::function<void(HDC)>;
  const Step none = [](HDC) {};
  struct Case {
    const char* name;
    Step before, change;
    COLORREF on, gap;  // pixels 0 and 3 of the next line: a dot and a gap
  } cases[] = {
      {"pen", none, [&](HDC dc) { kvp::SelectObject(dc, pen(PS_SOLID, kInk)); }, kInk, kInk},
      {"rop", none, [](HDC dc) { kvp::SetROP2(dc, R2_NOT); }, 0xCC9966, 0xCC9966},
      {"bk mode", none, [](HDC dc) { kvp::SetBkMode(dc, TRANSPARENT); }, kRed, kBack},
      {"bk colour", none, [](HDC dc) { kvp::SetBkColor(dc, 0xABCDEF); }, kRed, 0xABCDEF},
      {"dc pen colour",
       [](HDC dc) {
         kvp::SelectObject(dc, kvp::GetStockObject(DC_PEN));
         kvp::SetDCPenColor(dc, kRed);
       },
       [](HDC dc) { kvp::SetDCPenColor(dc, kOther); }, kOther, kOther},
      {"clip", none, [](HDC dc) { kvp::IntersectClipRect(dc, 2, 0, 40, 8); }, kBack, kGreen},
      {"clip region", none,
       [](HDC dc) {
         HRGN region = kvp::CreateRectRgn(0, 0, 3, 8);
         kvp::SelectClipRgn(dc, region);
         kvp::DeleteObject(region);
       },
       kRed, kBack},
      {"restore",
       [&](HDC dc) {
         kvp::SaveDC(dc);
         kvp::SelectObject(dc, pen(PS_SOLID, kInk));
         kvp::SetROP2(dc, R2_NOT);
       },
       [](HDC dc) { kvp::RestoreDC(dc, -1); }, kRed, kGreen},
      {"pen deleted, new pen",
       [&](HDC dc) { kvp::SelectObject(dc, pen(PS_SOLID, kInk)); },
       [&](HDC dc) {
         kvp::DeleteObject(kvp::SelectObject(dc, kvp::GetStockObject(BLACK_PEN)));
         made.pop_back();
         kvp::SelectObject(dc, pen(PS_SOLID, kOther));
       },
       kOther, kOther},
      // Deleted while selected, a pen stays the context's until another is selected.
      {"pen deleted while selected", none,
       [&](HDC) {
         kvp::DeleteObject(made.back());
         made.pop_back();
       },
       kRed, kGreen},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(40, 8, kBack);
    HDC dc = canvas.Dc();
    kvp::SelectObject(dc, pen(PS_DOT, kRed));
    kvp::SetBkColor(dc, kGreen);
    c.before(dc);
    kvp::MoveToEx(dc, 0, 1, nullptr);
    kvp::LineTo(dc, 12, 1);
    c.change(dc);
    kvp::MoveToEx(dc, 0, 4, nullptr);
    kvp::LineTo(dc, 12, 4);
    // Polylines take the same setup.
    const POINT line[] = {{0, 6}, {12, 6}, {12, 6}};
    kvp::Polyline(dc, line, 3);
    kvp::SelectClipRgn(dc, nullptr);  // so that GetPixel reads everywhere
    EXPECT_EQ(canvas.At(0, 4), c.on) << c.name;
    EXPECT_EQ(canvas.At(3, 4), c.gap) << c.name;
    EXPECT_EQ(canvas.At(0, 6), c.on) << c.name;
    kvp::SelectObject(dc, kvp::GetStockObject(BLACK_PEN));
  }
  for (HGDIOBJ object : made) kvp::DeleteObject(object);
}

// After SelectObject of another bitmap, lines go into that bitmap only.
TEST(KVGdiLine, LinesFollowTheSelectedBitmap) {
  GdiCanvas canvas(20, 20);
  HDC dc = canvas.Dc();
  kvp::MoveToEx(dc, 0, 1, nullptr);
  kvp::LineTo(dc, 10, 1);
  HBITMAP other = kvp::CreateCompatibleBitmap(dc, 8, 30);
  HGDIOBJ first = kvp::SelectObject(dc, other);
  kvp::MoveToEx(dc, 1, 0, nullptr);
  kvp::LineTo(dc, 1, 25);
  kvp::SetROP2(dc, R2_NOT);
  kvp::MoveToEx(dc, 0, 2, nullptr);
  kvp::LineTo(dc, 8, 2);
  EXPECT_EQ(kvp::GetPixel(dc, 4, 2), kWhite);  // the new bitmap starts black
  EXPECT_EQ(kvp::GetPixel(dc, 1, 24), kvp::GetPixel(dc, 1, 0));
  // Deleted while selected, the bitmap stays the target until another is selected.
  EXPECT_TRUE(kvp::DeleteObject(other));
  kvp::MoveToEx(dc, 0, 3, nullptr);
  kvp::LineTo(dc, 8, 3);
  EXPECT_EQ(kvp::GetPixel(dc, 4, 3), kWhite);
  kvp::SelectObject(dc, first);
  EXPECT_EQ(canvas.Picture(kWhite, 0, 0, 12, 4),
            "............\n"
            "##########..\n"
            "............\n"
            "............\n");
}

}  // namespace
