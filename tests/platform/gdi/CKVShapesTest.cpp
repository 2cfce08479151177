/*
 * Checks which pixels the drawing calls set, and how pens, brushes, regions and saved states
 * behave. Shape tests select a red pen and a green brush or no brush through Use(), draw on a
 * small canvas, and compare single pixels or a letter picture made by Picture(). The object tests
 * work on canvases of their own and follow handles through selection, deletion and restoring. An
 * object should be deselected before it is deleted, because deletion of a selected pen takes full
 * effect only afterwards.
 */
#include <gtest/gtest.h>

#include "platform/gdi/KVGdiTestSupport.h"

namespace {

using kvtest::GdiCanvas;
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds red in its lowest byte, so 0x0000FF is red, not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

class KVGdiShape : public ::testing::Test {
 protected:
  // Call this once per test: the handles are kept in single members, and a second call would
  // overwrite them before TearDown could delete them.
  void Use(int32_t style, int32_t width, bool brush) {
    pen_ = kvp::CreatePen(style, width, kRed);
    kvp::SelectObject(canvas_.Dc(), pen_);
    if (brush) {
      brush_ = kvp::CreateSolidBrush(kGreen);
      kvp::SelectObject(canvas_.Dc(), brush_);
    } else {
      kvp::SelectObject(canvas_.Dc(), kvp::GetStockObject(NULL_BRUSH));
    }
  }
  void TearDown() override {
    // Stock objects take the place of the test's own, so that these are no longer selected when
    // they are deleted.
    kvp::SelectObject(canvas_.Dc(), kvp::GetStockObject(BLACK_PEN));
    kvp::SelectObject(canvas_.Dc(), kvp::GetStockObject(WHITE_BRUSH));
    if (pen_) kvp::DeleteObject(pen_);
    if (brush_) kvp::DeleteObject(brush_);
  }
  // Draws the area from (x0, y0) up to but not including (x1, y1) as text, a line per row. Any
  // colour other than white, red and green shows as a question mark, so an unexpected blend fails
  // the comparison.
  std::string Picture(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    std::string out;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) {
        const COLORREF c = canvas_.At(x, y);
        out += c == kWhite ? '.' : c == kRed ? 'R' : c == kGreen ? 'G' : '?';
      }
      out += '\n';
    }
    return out;
  }
  GdiCanvas canvas_{40, 40};
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};

TEST_F(KVGdiShape, RectangleLeavesOutRightAndBottom) {
  Use(PS_SOLID, 1, true);
  // The box from 1 to 6 and from 1 to 5 covers columns 1 to 5 and rows 1 to 4, with the outline
  // inside it.
  EXPECT_TRUE(kvp::Rectangle(canvas_.Dc(), 1, 1, 6, 5));
  EXPECT_EQ(Picture(0, 0, 7, 6),
            ".......\n"
            ".RRRRR.\n"
            ".RGGGR.\n"
            ".RGGGR.\n"
            ".RRRRR.\n"
            ".......\n");
}

TEST_F(KVGdiShape, RectangleWithoutPenIsOnePixelSmaller) {
  Use(PS_NULL, 1, true);
  // Once sorted, the corners are (1, 1) and (6, 5). Without a pen one more column and row drop
  // out, so the fill covers columns 1 to 4 and rows 1 to 3.
  kvp::Rectangle(canvas_.Dc(), 6, 5, 1, 1);  // corners in any order
  EXPECT_EQ(Picture(0, 0, 7, 6),
            ".......\n"
            ".GGGG..\n"
            ".GGGG..\n"
            ".GGGG..\n"
            ".......\n"
            ".......\n");
}

TEST_F(KVGdiShape, FillRectLeavesOutRightAndBottomAndIgnoresTheRop) {
  // R2_NOP leaves pixels unchanged for calls that obey the drawing mode, so any green below shows
  // that FillRect does not use it.
  kvp::SetROP2(canvas_.Dc(), R2_NOP);
  HBRUSH brush = kvp::CreateSolidBrush(kGreen);
  RECT r;
  r.left = 2;
  r.top = 1;
  r.right = 5;
  r.bottom = 3;
  EXPECT_TRUE(kvp::FillRect(canvas_.Dc(), &r, brush));
  EXPECT_EQ(Picture(0, 0, 6, 4),
            "......\n"
            "..GGG.\n"
            "..GGG.\n"
            "......\n");
  kvp::DeleteObject(brush);
  EXPECT_FALSE(kvp::FillRect(canvas_.Dc(), &r, brush));  // deleted handle
}

TEST_F(KVGdiShape, EllipseLeavesOutRightAndBottom) {
  Use(PS_SOLID, 1, true);
  EXPECT_TRUE(kvp::Ellipse(canvas_.Dc(), 1, 1, 9, 9));
  EXPECT_EQ(Picture(0, 0, 10, 10),
            "..........\n"
            "...RRRR...\n"
            "..RGGGGR..\n"
            ".RGGGGGGR.\n"
            ".RGGGGGGR.\n"
            ".RGGGGGGR.\n"
            ".RGGGGGGR.\n"
            "..RGGGGR..\n"
            "...RRRR...\n"
            "..........\n");
}

TEST_F(KVGdiShape, SmallEllipseMarker) {
  Use(PS_SOLID, 1, true);
  // The box runs from 7 to 13 both ways, so column 12 is the last one drawn and column 13 stays
  // white.
  kvp::Ellipse(canvas_.Dc(), 97 - 90, 7, 103 - 90, 13);
  int64_t count = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) count += canvas_.At(x, y) != kWhite;
  EXPECT_GT(count, 20);
  EXPECT_EQ(canvas_.At(13, 10), kWhite);
  EXPECT_EQ(canvas_.At(10, 13), kWhite);
  EXPECT_EQ(canvas_.At(12, 10), kRed);
}

TEST_F(KVGdiShape, PolygonCoversItsEdgesAndFillsInside) {
  Use(PS_SOLID, 1, true);
  // Here the pen draws through the corner points themselves, so row and column 5 are covered,
  // unlike a rectangle given the same numbers.
  const POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  EXPECT_TRUE(kvp::Polygon(canvas_.Dc(), square, 4));
  EXPECT_EQ(Picture(0, 0, 7, 7),
            ".......\n"
            ".RRRRR.\n"
            ".RGGGR.\n"
            ".RGGGR.\n"
            ".RGGGR.\n"
            ".RRRRR.\n"
            ".......\n");
}

TEST_F(KVGdiShape, PolygonWithoutPenLeavesOutRightAndBottom) {
  Use(PS_NULL, 1, true);
  const POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  // With no outline to draw, the fill stops before the right and bottom edges and covers 1 to 4
  // both ways.
  kvp::Polygon(canvas_.Dc(), square, 4);
  EXPECT_EQ(Picture(0, 0, 7, 7),
            ".......\n"
            ".GGGG..\n"
            ".GGGG..\n"
            ".GGGG..\n"
            ".GGGG..\n"
            ".......\n"
            ".......\n");
}

TEST_F(KVGdiShape, HolesByFillMode) {
  // Outer ring clockwise; inner ring the same way or reversed.
  const POINT same[] = {{2, 2}, {30, 2}, {30, 30}, {2, 30}, {10, 10}, {22, 10}, {22, 22}, {10, 22}};
  const POINT reversed[] = {{2, 2}, {30, 2}, {30, 30}, {2, 30},
                            {10, 10}, {10, 22}, {22, 22}, {22, 10}};
  const INT counts[] = {4, 4};
  // The point (16, 16) lies inside both rings. ALTERNATE counts two crossings, an even number, and
  // leaves a hole whatever the directions. WINDING adds 1 + 1 = 2 for rings running the same way,
  // which fills, and 1 - 1 = 0 for opposite ones, which does not.
  struct Case {
    const POINT* points;
    int32_t mode;
    bool holeFilled;
  } cases[] = {{same, ALTERNATE, false}, {reversed, ALTERNATE, false},
               {same, WINDING, true}, {reversed, WINDING, false}};
  Use(PS_NULL, 1, true);
  for (const Case& c : cases) {
    canvas_.Clear(kWhite);
    EXPECT_EQ(kvp::SetPolyFillMode(canvas_.Dc(), c.mode) != 0, true);
    EXPECT_TRUE(kvp::PolyPolygon(canvas_.Dc(), c.points, counts, 2));
    EXPECT_EQ(canvas_.At(16, 16), c.holeFilled ? kGreen : kWhite) << c.mode;
    // This point lies between the rings and is filled in every case; the next one lies just right
    // of the outer ring.
    EXPECT_EQ(canvas_.At(5, 5), kGreen);
    EXPECT_EQ(canvas_.At(31, 16), kWhite);
  }
  // A ring of a single point makes the whole call fail.
  const INT bad[] = {4, 1};
  EXPECT_FALSE(kvp::PolyPolygon(canvas_.Dc(), same, bad, 2));
}

TEST_F(KVGdiShape, FarOffPolygonAndEllipseStayBounded) {
  Use(PS_SOLID, 3, true);
  // The corners lie up to 4000000000 apart, more than a signed 32-bit integer holds, so
  // differences and products need wider arithmetic. The work must also be cut to the canvas rather
  // than walk every row of the shape.
  const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -1999999999},
                        {20, 2000000000}};
  EXPECT_TRUE(kvp::Polygon(canvas_.Dc(), huge, 3));
  EXPECT_EQ(canvas_.At(20, 20), kGreen);
  EXPECT_TRUE(kvp::Ellipse(canvas_.Dc(), -2000000000, -2000000000, 2000000000, 2000000000));
  EXPECT_EQ(canvas_.At(0, 0), kGreen);
}

// Inside-frame insets near the 32-bit limits: no stray line from an
// overflowing corner, and the frame of a huge ellipse still moves inward.
TEST_F(KVGdiShape, InsideFrameAtTheCoordinateLimits) {
  Use(PS_INSIDEFRAME, 7, false);
  // The box is 2 pixels wide and the pen 7, so moving the left edge inward would pass the largest
  // 32-bit value. A wrapped coordinate could land on the canvas, hence the check that nothing was
  // drawn.
  EXPECT_TRUE(kvp::Rectangle(canvas_.Dc(), 2147483645, 5, 2147483647, 30));
  EXPECT_TRUE(kvp::Rectangle(canvas_.Dc(), 5, 2147483645, 30, 2147483647));
  EXPECT_EQ(canvas_.CountNot(kWhite), 0);
  // Its top at row 0; the inset frame of width 7 covers rows 0 to 6.
  EXPECT_TRUE(kvp::Ellipse(canvas_.Dc(), -2147483647, 0, 2147483647, 40));
  EXPECT_EQ(canvas_.At(20, 5), kRed);
  EXPECT_EQ(canvas_.At(20, 8), kWhite);
}

TEST_F(KVGdiShape, ClippingLimitsEveryCall) {
  Use(PS_SOLID, 1, true);
  HRGN region = kvp::CreateRectRgn(10, 10, 20, 20);
  EXPECT_EQ(kvp::SelectClipRgn(canvas_.Dc(), region), SIMPLEREGION);
  kvp::DeleteObject(region);  // the context keeps its own copy
  // The outline runs along the canvas border, outside the region, so only the green fill shows
  // inside it.
  kvp::Rectangle(canvas_.Dc(), 0, 0, 40, 40);
  kvp::MoveToEx(canvas_.Dc(), 0, 15, nullptr);
  kvp::LineTo(canvas_.Dc(), 40, 15);
  // Pixels outside the clip region can be neither set nor read, and both calls report CLR_INVALID.
  EXPECT_EQ(kvp::SetPixel(canvas_.Dc(), 5, 5, kRed), CLR_INVALID);
  EXPECT_EQ(kvp::GetPixel(canvas_.Dc(), 5, 5), CLR_INVALID);
  EXPECT_EQ(canvas_.At(15, 15), kRed);
  RECT box;
  EXPECT_EQ(kvp::GetClipBox(canvas_.Dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 20);
  // The new clip is the overlap with the old one: columns 15 to 20 out of 10 to 20, and rows still
  // 10 to 20.
  EXPECT_EQ(kvp::IntersectClipRect(canvas_.Dc(), 15, 0, 40, 40), SIMPLEREGION);
  kvp::GetClipBox(canvas_.Dc(), &box);
  EXPECT_EQ(box.left, 15);
  EXPECT_EQ(box.right, 20);
  kvp::SelectClipRgn(canvas_.Dc(), nullptr);
  int64_t outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      outside += (x < 10 || x >= 20 || y < 10 || y >= 20) && canvas_.At(x, y) != kWhite;
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(canvas_.At(10, 10), kGreen);  // inside, brush (the outline was outside)
}

TEST(KVGdiObjects, StockObjectsSelectionAndDeletion) {
  GdiCanvas canvas(8, 8);
  HDC dc = canvas.Dc();
  LOGPEN log;
  EXPECT_EQ(kvp::GetObject(kvp::GetStockObject(BLACK_PEN), sizeof(log), &log),
            static_cast<int32_t>(sizeof(log)));
  EXPECT_EQ(log.lopnColor, 0u);
  // The result is the number of bytes copied: 4 for the style, 8 for the width as a point and 4
  // for the colour.
  EXPECT_EQ(kvp::GetObject(kvp::GetStockObject(NULL_PEN), sizeof(log), &log), 16);
  EXPECT_EQ(log.lopnStyle, static_cast<UINT>(PS_NULL));
  LOGBRUSH brush;
  kvp::GetObject(kvp::GetStockObject(LTGRAY_BRUSH), sizeof(brush), &brush);
  EXPECT_EQ(brush.lbColor, 0xC0C0C0u);
  BITMAP bm;
  EXPECT_EQ(kvp::GetObject(canvas.Bitmap(), sizeof(bm), &bm), static_cast<int32_t>(sizeof(bm)));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(kvp::GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), OBJ_MEMDC);

  // A pen deleted while selected keeps drawing until it is deselected.
  HPEN pen = kvp::CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ old = kvp::SelectObject(dc, pen);
  EXPECT_EQ(old, kvp::GetStockObject(BLACK_PEN));
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_PEN), pen);
  // The call succeeds at once, but the context goes on using the pen, as the line below proves.
  EXPECT_TRUE(kvp::DeleteObject(pen));
  kvp::MoveToEx(dc, 0, 0, nullptr);
  kvp::LineTo(dc, 3, 0);
  EXPECT_EQ(canvas.At(1, 0), 0x0000FFu);
  // The old handle is still returned here. Deselecting it completes the deletion, so the next
  // delete and select both fail.
  EXPECT_EQ(kvp::SelectObject(dc, old), pen);
  EXPECT_FALSE(kvp::DeleteObject(pen));
  EXPECT_EQ(kvp::SelectObject(dc, pen), nullptr);
  EXPECT_TRUE(kvp::DeleteObject(kvp::GetStockObject(WHITE_BRUSH)));  // harmless
  // Deleting a stock object reports success yet leaves it in place, since it is shared.
  EXPECT_NE(kvp::GetObjectType(kvp::GetStockObject(WHITE_BRUSH)), 0u);
}

TEST(KVGdiObjects, UnknownHandlesAreRefused) {
  // The value 500 was not returned by any create call here. Drawing calls must refuse it with
  // their failure value instead of following it as a pointer.
  HDC bogus = reinterpret_cast<HDC>(static_cast<uintptr_t>(500));
  EXPECT_FALSE(kvp::LineTo(bogus, 10, 10));
  EXPECT_FALSE(kvp::Rectangle(bogus, 0, 0, 5, 5));
  EXPECT_EQ(kvp::SetROP2(bogus, R2_NOTXORPEN), 0);
  EXPECT_EQ(kvp::SelectObject(bogus, kvp::GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(kvp::GetPixel(bogus, 0, 0), CLR_INVALID);
  EXPECT_FALSE(kvp::DeleteDC(bogus));
  EXPECT_FALSE(kvp::DeleteObject(nullptr));
  EXPECT_EQ(kvp::SelectObject(nullptr, nullptr), nullptr);
  // A zero width, a width of 40000 and a bitmap of 30000 by 30000, which is 900 million pixels,
  // are all refused.
  EXPECT_EQ(kvp::CreateCompatibleBitmap(nullptr, 0, 10), nullptr);
  EXPECT_EQ(kvp::CreateCompatibleBitmap(nullptr, 40000, 10), nullptr);
  EXPECT_EQ(kvp::CreateCompatibleBitmap(nullptr, 30000, 30000), nullptr);
  // Style 9 lies beyond the defined pen styles.
  EXPECT_EQ(kvp::CreatePen(9, 1, 0), nullptr);
}

TEST(KVGdiObjects, SaveAndRestoreTheContext) {
  GdiCanvas canvas(4, 4);
  HDC dc = canvas.Dc();
  const int32_t level = kvp::SaveDC(dc);
  EXPECT_EQ(level, 1);
  kvp::SetROP2(dc, R2_XORPEN);
  kvp::SetBkMode(dc, TRANSPARENT);
  kvp::SelectObject(dc, kvp::GetStockObject(NULL_PEN));
  EXPECT_EQ(kvp::SaveDC(dc), 2);
  kvp::SetROP2(dc, R2_NOT);
  // A negative level counts back from the latest save, so -1 undoes just the change to R2_NOT.
  EXPECT_TRUE(kvp::RestoreDC(dc, -1));
  EXPECT_EQ(kvp::GetROP2(dc), R2_XORPEN);
  // A positive level names the save itself. Going back to level 1 brings back the mode, background
  // and pen from before any change.
  EXPECT_TRUE(kvp::RestoreDC(dc, level));
  EXPECT_EQ(kvp::GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(kvp::GetBkMode(dc), OPAQUE);
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_PEN), kvp::GetStockObject(BLACK_PEN));
  // Restoring a level also discards it, so it cannot be used twice.
  EXPECT_FALSE(kvp::RestoreDC(dc, 1));
}

}  // namespace
