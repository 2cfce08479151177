/*
 * Checks how pens, brushes and block copies combine with the pixels already on a bitmap. The first
 * and last tests compute the expected colour with C++ bit operators and compare it with a pixel
 * that was drawn. The not-xor tests rely on that mode undoing itself, so a shape drawn twice must
 * bring back the old picture. Drawing goes through a GdiCanvas made afresh for each case, so no
 * mode or colour carries over. Pens and brushes are swapped for stock objects before they are
 * deleted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/KVGdiTestSupport.h"

namespace {

using kvtest::GdiCanvas;

// Every binary raster operation on one pixel: (dest, pen) -> result.
TEST(KVGdiRop, AllSixteenBinaryOperations) {
  // The upper two colour bytes of d and p contain all four pairs of bits, for example 0xCC =
  // 11001100 against 0x0F = 00001111. No two of the sixteen operations can therefore give the same
  // result.
  const COLORREF d = 0x00F0CC55;
  const COLORREF p = 0x003C0FAA;
  // A complement also sets the top byte, which is no part of the colour, so results with ~ are cut
  // to 24 bits.
  const COLORREF m = 0x00FFFFFF;
  // For R2_MASKNOTPEN the bytes are F0 & C3 = C0, CC & F0 = C0 and 55 & 55 = 55, which makes
  // 0xC0C055.
  struct Case {
    int32_t rop;
    COLORREF result;
  } cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(d | p) & m},
      {R2_MASKNOTPEN, d & ~p & m},
      {R2_NOTCOPYPEN, ~p & m},
      {R2_MASKPENNOT, p & ~d & m},
      {R2_NOT, ~d & m},
      {R2_XORPEN, d ^ p},
      {R2_NOTMASKPEN, ~(d & p) & m},
      {R2_MASKPEN, d & p},
      {R2_NOTXORPEN, ~(d ^ p) & m},
      {R2_NOP, d},
      {R2_MERGENOTPEN, (d | ~p) & m},
      {R2_COPYPEN, p},
      {R2_MERGEPENNOT, (p | ~d) & m},
      {R2_MERGEPEN, d | p},
      {R2_WHITE, m},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(4, 4, d);
    HPEN pen = kvp::CreatePen(PS_SOLID, 1, p);
    kvp::SelectObject(canvas.Dc(), pen);
    // SetROP2 returns the mode it replaces, and a new context starts with R2_COPYPEN.
    EXPECT_EQ(kvp::SetROP2(canvas.Dc(), c.rop), R2_COPYPEN);
    EXPECT_EQ(kvp::GetROP2(canvas.Dc()), c.rop);
    kvp::MoveToEx(canvas.Dc(), 1, 1, nullptr);
    // A line leaves out its end point, so this draws the single pixel (1, 1), and (2, 1) must keep
    // the background.
    kvp::LineTo(canvas.Dc(), 2, 1);
    EXPECT_EQ(canvas.At(1, 1), c.result) << "rop " << c.rop;
    EXPECT_EQ(canvas.At(2, 1), d);
    kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
    kvp::DeleteObject(pen);
  }
  GdiCanvas canvas(2, 2);
  // The modes run from 1 to 16. The values just outside return 0 and leave the current mode alone.
  EXPECT_EQ(kvp::SetROP2(canvas.Dc(), 0), 0);
  EXPECT_EQ(kvp::SetROP2(canvas.Dc(), 17), 0);
  EXPECT_EQ(kvp::GetROP2(canvas.Dc()), R2_COPYPEN);
}

// Not-xor is ~(d ^ p). On white, FFFFFF ^ 0000FF = FFFF00, whose complement is 0000FF, red. On
// black, 000000 ^ 0000FF = 0000FF, whose complement is FFFF00, cyan.
TEST(KVGdiRop, NotXorRedIsRedOnWhiteAndCyanOnBlack) {
  for (const auto& [background, expected] :
       {std::pair<COLORREF, COLORREF>{0xFFFFFF, 0x0000FF}, {0x000000, 0xFFFF00}}) {
    GdiCanvas canvas(10, 10, background);
    HPEN pen = kvp::CreatePen(PS_SOLID, 1, 0x0000FF);
    kvp::SelectObject(canvas.Dc(), pen);
    kvp::SetROP2(canvas.Dc(), R2_NOTXORPEN);
    kvp::MoveToEx(canvas.Dc(), 0, 5, nullptr);
    kvp::LineTo(canvas.Dc(), 10, 5);
    EXPECT_EQ(canvas.At(4, 5), expected);
    kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
    kvp::DeleteObject(pen);
  }
}

// Any shape drawn twice with not-xor leaves the bitmap as it was, and the
// first drawing has no holes where pieces of the shape overlap.
TEST(KVGdiRop, DrawingTwiceWithNotXorRestoresTheBitmap) {
  struct Case {
    const char* name;
    int32_t style;
    int32_t width;
    int32_t fillMode;
    // Runs twice on the same context, so it has to draw the same pixels again. Shapes made with
    // LineTo therefore set their own starting point first.
    std::function<void(HDC)> draw;
    POINT overlap;  // a pixel two pieces of the shape cover
  } cases[] = {
      {"sharp polyline", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) {
         // Six points make five segments, and the joints between them must not be drawn twice.
         const POINT p[] = {{5, 5}, {60, 8}, {6, 12}, {58, 20}, {10, 60}, {10, 2}};
         kvp::Polyline(dc, p, 6);
       },
       {10, 10}},
      {"wide polyline", PS_SOLID, 9, ALTERNATE,
       [](HDC dc) {
         const POINT p[] = {{5, 5}, {60, 8}, {6, 12}, {58, 40}, {10, 60}};
         kvp::Polyline(dc, p, 5);
       },
       {60, 8}},
      {"wide line", PS_SOLID, 6, ALTERNATE,
       [](HDC dc) {
         // The overlap pixel is the middle of the line: (3 + 61) / 2 = 32 and (60 + 4) / 2 = 32.
         kvp::MoveToEx(dc, 3, 60, nullptr);
         kvp::LineTo(dc, 61, 4);
       },
       {32, 32}},
      {"dashed opaque polyline", PS_DASHDOT, 1, ALTERNATE,
       [](HDC dc) {
         // The two diagonals cross at (32, 32).
         const POINT p[] = {{2, 2}, {62, 62}, {62, 2}, {2, 62}};
         kvp::Polyline(dc, p, 4);
       },
       {32, 32}},
      {"polygon with hole, alternate", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) {
         // Both rings run the same way round. Alternate mode still leaves the inner square empty,
         // as a point there lies inside two rings, an even number.
         const POINT p[] = {{4, 4}, {60, 4}, {60, 60}, {4, 60}, {20, 20}, {44, 20}, {44, 44}, {20, 44}};
         const INT counts[] = {4, 4};
         kvp::PolyPolygon(dc, p, counts, 2);
       },
       {20, 20}},
      {"polygon with hole, winding", PS_SOLID, 3, WINDING,
       [](HDC dc) {
         // The inner ring runs against the outer one, so the winding count inside it is 1 - 1 = 0
         // and it stays a hole. With both rings in the same direction it would be filled.
         const POINT p[] = {{4, 4}, {60, 4}, {60, 60}, {4, 60}, {20, 20}, {20, 44}, {44, 44}, {44, 20}};
         const INT counts[] = {4, 4};
         kvp::PolyPolygon(dc, p, counts, 2);
       },
       {20, 20}},
      {"self-crossing star", PS_SOLID, 1, WINDING,
       [](HDC dc) {
         // The edges cross one another, and winding mode fills the middle too. The checked pixel
         // lies on the horizontal edge, where outline and fill meet.
         const POINT p[] = {{32, 2}, {50, 60}, {2, 22}, {62, 22}, {14, 60}};
         kvp::Polygon(dc, p, 5);
       },
       {32, 22}},
      {"rectangle", PS_DOT, 1, ALTERNATE, [](HDC dc) { kvp::Rectangle(dc, 5, 7, 50, 40); }, {5, 7}},
      {"wide rectangle", PS_SOLID, 5, ALTERNATE, [](HDC dc) { kvp::Rectangle(dc, 5, 7, 50, 40); },
       {5, 7}},
      {"ellipse", PS_SOLID, 1, ALTERNATE, [](HDC dc) { kvp::Ellipse(dc, 3, 9, 61, 50); }, {32, 9}},
      {"dashed ellipse", PS_DASH, 1, ALTERNATE, [](HDC dc) { kvp::Ellipse(dc, 3, 9, 61, 50); },
       {32, 30}},
      {"wide ellipse", PS_SOLID, 4, ALTERNATE, [](HDC dc) { kvp::Ellipse(dc, 3, 9, 61, 50); },
       {32, 9}},
      {"bezier loop", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) {
         // The inner control points lie past each other, at x = 90 and x = -30, so the curve
         // crosses itself close to (30, 32).
         const POINT p[] = {{5, 50}, {90, 0}, {-30, 0}, {55, 50}};
         kvp::PolyBezier(dc, p, 4);
       },
       {30, 32}},
      {"retracing polyline", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) {
         // The second segment runs back over the first from x = 50 to x = 12, so (20, 5) is
         // covered twice.
         const POINT p[] = {{5, 5}, {50, 5}, {12, 5}, {12, 40}, {12, 20}};
         kvp::Polyline(dc, p, 5);
       },
       {20, 5}},
      {"dashed retracing polyline", PS_DASH, 1, ALTERNATE,
       [](HDC dc) {
         // The second segment returns along the whole of the first, with dashes in both passes.
         const POINT p[] = {{5, 5}, {60, 40}, {5, 5}, {60, 6}};
         kvp::Polyline(dc, p, 4);
       },
       {10, 8}},
      {"wide arc", PS_SOLID, 7, ALTERNATE,
       [](HDC dc) { kvp::Arc(dc, 8, 8, 56, 56, 60, 32, 32, 60); },
       {56, 31}},
      {"wide bezier loop", PS_SOLID, 5, ALTERNATE,
       [](HDC dc) {
         const POINT p[] = {{5, 50}, {90, 0}, {-30, 0}, {55, 50}};
         kvp::PolyBezier(dc, p, 4);
       },
       {30, 32}},
      {"ellipse marker", PS_SOLID, 1, ALTERNATE, [](HDC dc) { kvp::Ellipse(dc, 29, 29, 35, 35); },
       {31, 29}},
      {"rectangle marker", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) { kvp::Rectangle(dc, 29, 29, 35, 35); }, {29, 29}},
      {"marker square", PS_SOLID, 1, ALTERNATE,
       [](HDC dc) {
         // These are separate calls, so a corner drawn by two of them would erase itself. Since a
         // line omits its end point, (27, 27) comes from the first line and the last one stops
         // just before it.
         kvp::MoveToEx(dc, 27, 27, nullptr);
         kvp::LineTo(dc, 37, 27);
         kvp::LineTo(dc, 37, 37);
         kvp::LineTo(dc, 27, 37);
         kvp::LineTo(dc, 27, 27);
       },
       {27, 27}},
  };
  for (const Case& c : cases) {
    for (COLORREF background : {COLORREF{0xFFFFFF}, COLORREF{0x000000}, COLORREF{0x3366CC}}) {
      GdiCanvas canvas(64, 64, background);
      // Some texture so that a wrong operation cannot hide.
      for (int i = 0; i < 64; i += 3) kvp::SetPixel(canvas.Dc(), i, (i * 7) % 64, 0x123456);
      // Taken after the texture is drawn, so the texture has to come back as well.
      const std::vector<uint32_t> before = canvas.Pixels();
      HPEN pen = kvp::CreatePen(c.style, c.width, 0x0000FF);
      HBRUSH brush = kvp::CreateSolidBrush(0x00FF00);
      kvp::SelectObject(canvas.Dc(), pen);
      kvp::SelectObject(canvas.Dc(), brush);
      // Applying the mode twice gives back the old value for any colour. With the red pen, 3366CC
      // becomes CC99CC, and CC99CC becomes 3366CC again.
      kvp::SetROP2(canvas.Dc(), R2_NOTXORPEN);
      kvp::SetPolyFillMode(canvas.Dc(), c.fillMode);
      c.draw(canvas.Dc());
      const std::vector<uint32_t> once = canvas.Pixels();
      // Without this check, a shape that draws nothing would pass the comparison after the second
      // drawing.
      EXPECT_NE(once, before) << c.name;
      // Pixels covered twice within the call would have been erased.
      if (background == 0xFFFFFF) {
        // One pass turns white into the pen or brush colour, and a second pass over the same pixel
        // would make it white again.
        EXPECT_NE(canvas.At(c.overlap.x, c.overlap.y), background) << c.name;
      }
      c.draw(canvas.Dc());
      EXPECT_EQ(canvas.Pixels(), before) << c.name;
      kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(BLACK_PEN));
      kvp::SelectObject(canvas.Dc(), kvp::GetStockObject(WHITE_BRUSH));
      kvp::DeleteObject(pen);
      kvp::DeleteObject(brush);
    }
  }
}

TEST(KVGdiRop, TernaryOperationsOfBitBlt) {
  const COLORREF d = 0x00F0CC55;
  const COLORREF s = 0x003C0FAA;
  const COLORREF p = 0x00118822;
  const COLORREF m = 0x00FFFFFF;
  // For example, SRCERASE is s & ~d: 3C & 0F = 0C, 0F & 33 = 03 and AA & AA = AA, which makes
  // 0x0C03AA. MERGECOPY is p & s and gives 0x100822.
  struct Case {
    DWORD rop;
    COLORREF result;
  } cases[] = {
      {SRCCOPY, s},          {SRCPAINT, d | s},         {SRCAND, d & s},
      {SRCINVERT, d ^ s},    {SRCERASE, s & ~d & m},    {NOTSRCCOPY, ~s & m},
      {NOTSRCERASE, ~(d | s) & m}, {MERGECOPY, p & s}, {MERGEPAINT, (~s & m) | d},
      {PATCOPY, p},          {PATPAINT, p | (~s & m) | d}, {PATINVERT, p ^ d},
      {DSTINVERT, ~d & m},   {BLACKNESS, 0},            {WHITENESS, m},
  };
  for (const Case& c : cases) {
    GdiCanvas source(4, 4, s);
    GdiCanvas dest(4, 4, d);
    HBRUSH brush = kvp::CreateSolidBrush(p);
    // The pattern operations and MERGECOPY take p from the brush selected in the destination, not
    // in the source.
    kvp::SelectObject(dest.Dc(), brush);
    // The block covers x and y from 1 to 2, so (0, 0) and (3, 3) lie diagonally just outside it
    // and must stay as they were.
    EXPECT_TRUE(kvp::BitBlt(dest.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, c.rop));
    EXPECT_EQ(dest.At(1, 1), c.result) << std::hex << c.rop;
    EXPECT_EQ(dest.At(0, 0), d);
    EXPECT_EQ(dest.At(3, 3), d);
    kvp::SelectObject(dest.Dc(), kvp::GetStockObject(WHITE_BRUSH));
    kvp::DeleteObject(brush);
  }
}

}  // namespace
