/*
 * Checks pixel by pixel what the GDI display paints into a memory context of 200 by 200 pixels,
 * and what it leaves selected there. A typical test sets up the fixture's symbol and transform,
 * draws between StartDrawing and FinishDrawing, then reads the result with Px, CountIn (corners
 * included) and CountNot. The symbol is set before StartDrawing because the pen and brush are made
 * there. Unless a test changes the transform, one map unit is one pixel and y is turned over, so
 * map (15, 5) is pixel (15, 195). Tests that draw several cases repaint the window white where an
 * earlier picture would disturb the next.
 */
#include "display/gdi/WinDisplayFixture.h"

#include "display/gdi/CKVWinDisplay.h"

#include <cmath>
#include <initializer_list>
#include <memory>

#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/KVGdiText.h"

namespace {

using kvtest::kBlack;
using kvtest::kBlue;
using kvtest::kCyan;
using kvtest::kRed;
using kvtest::kWhite;
using kvtest::WinDisplayTest;

// Returns a new polyline that the caller must take over: the tests put it in a unique_ptr or pass
// it straight to AddCurve.
IKVGePolyline* Poly(std::initializer_list<KVGePoint> points) {
  auto* p = new IKVGePolyline;
  for (const KVGePoint& pt : points) p->Add(pt);
  return p;
}

TEST_F(WinDisplayTest, TypeRawObjectAndOwnedObjects) {
  EXPECT_EQ(display->GetType(), IKVDisplay::KVWINDISPLAY);
  EXPECT_EQ(display->GetRawObject(), static_cast<void*>(display));
  ASSERT_NE(display->GetSimpleArraySymbol(), nullptr);
  ASSERT_NE(display->GetTechnicPathSymbol(), nullptr);
  EXPECT_EQ(display->GetSimpleArraySymbol()->GetColor(), 0x808000u);
  EXPECT_EQ(display->GetTechnicPathSymbol()->GetColor(), 0x008000u);
  EXPECT_EQ(display->GetSimpleArraySymbol()->GetRasterMode(), IKVSymbol::KVROPCOPYPEN);
  EXPECT_EQ(display->GetDisplayTransform(), transform);
  // A display without the fixture's setup starts with both handles at zero.
  IKVWinDisplay fresh;
  EXPECT_EQ(fresh.GetHWnd(), 0);
  EXPECT_EQ(fresh.GethDC(), 0);
}

// Neither number is a real handle, so this shows that the setters store a value without checking
// it.
TEST_F(WinDisplayTest, HandlesAreStoredAsGiven) {
  display->PutHWnd(1234);
  EXPECT_EQ(display->GetHWnd(), 1234);
  display->PuthDC(777);
  EXPECT_EQ(display->GethDC(), 777);
}

TEST_F(WinDisplayTest, StartDrawingWithNullSymbolChangesNothing) {
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  symbol.PutPointSize(3);
  // This pair makes the symbol current and then gives the context its own pen back, so penBefore
  // below is not a pen of the symbol.
  display->StartDrawing(0, &symbol);
  display->FinishDrawing();
  HGDIOBJ penBefore = kvp::GetCurrentObject(dc, OBJ_PEN);
  // With a null symbol the whole call is ignored: even the positive handle 999, which would
  // otherwise replace the context, is not taken.
  display->StartDrawing(999, nullptr);
  EXPECT_EQ(display->GethDC(), dcHandle);
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_PEN), penBefore);
  // The current symbol is still the filled square, drawn with the context's own pen and brush.
  KVGePoint p(100, 100);
  // A fresh context has a black pen and a white brush. The half size of 3 puts the left edge at
  // 100 - 3 = 97, in black, while the white inside cannot be told from the background.
  display->DrawPoint(&p, 0, 0, 0);
  EXPECT_EQ(Px(97, 100), kBlack);
  EXPECT_EQ(Px(100, 100), kWhite);
  EXPECT_NE(CountNot(kWhite), 0);
}

// A handle of 0 means "keep the current context", and FinishDrawing does not bring the earlier one
// back, so 500 survives both the finish and the second start.
TEST_F(WinDisplayTest, PositiveHandleReplacesTheContextForGood) {
  display->StartDrawing(500, &symbol);
  EXPECT_EQ(display->GethDC(), 500);
  display->FinishDrawing();
  display->StartDrawing(0, &symbol);
  EXPECT_EQ(display->GethDC(), 500);
  display->FinishDrawing();
  EXPECT_EQ(CountNot(kWhite), 0);
}

// The overlay value is a marker and not a context: GethDC still returns the fixture's handle and
// the line lands in its bitmap. A GDI line leaves out its end point, so x 49 is the last red
// pixel.
TEST_F(WinDisplayTest, OverlayHandleDrawsIntoTheCurrentContext) {
  display->StartDrawing(IKVDisplay::kGdiOverlayDC, &symbol);
  EXPECT_EQ(display->GethDC(), dcHandle);
  std::unique_ptr<IKVGePolyline> line(Poly({{10, 100}, {50, 100}}));
  display->DrawPolyline(line.get(), 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(10, 100), kRed);
  EXPECT_EQ(Px(49, 100), kRed);
  EXPECT_EQ(Px(50, 100), kWhite);
}

TEST_F(WinDisplayTest, FinishDrawingPutsBackPenBrushAndRasterOperation) {
  HGDIOBJ pen = kvp::GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ brush = kvp::GetCurrentObject(dc, OBJ_BRUSH);
  const int32_t rop = kvp::GetROP2(dc);
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  display->StartDrawing(0, &symbol);
  EXPECT_EQ(kvp::GetROP2(dc), R2_NOTXORPEN);
  // Kept so that the handles can be tested after the display has deleted the objects.
  const HGDIOBJ firstPen = kvp::GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ firstBrush = kvp::GetCurrentObject(dc, OBJ_BRUSH);
  EXPECT_NE(firstPen, pen);
  // A second start without finishing first: the first pen and brush go, the saved ones stay.
  IKVSymbol other;
  other.PutRasterMode(IKVSymbol::KVROPXORPEN);
  // This start must not save the pen it finds as the one to put back. That pen belongs to the
  // first start and is deleted here, so FinishDrawing would later select a dead handle.
  display->StartDrawing(0, &other);
  EXPECT_EQ(kvp::GetROP2(dc), R2_XORPEN);
  // GetObjectType returns 0 for a handle that no longer names an object, which proves the
  // deletion.
  EXPECT_EQ(kvp::GetObjectType(firstPen), 0u);
  EXPECT_EQ(kvp::GetObjectType(firstBrush), 0u);
  const HGDIOBJ secondPen = kvp::GetCurrentObject(dc, OBJ_PEN);
  display->FinishDrawing();
  EXPECT_EQ(kvp::GetObjectType(secondPen), 0u);
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(kvp::GetROP2(dc), rop);
  // Finishing again, or without a start, changes nothing.
  display->FinishDrawing();
  EXPECT_EQ(kvp::GetCurrentObject(dc, OBJ_PEN), pen);
}

// The fraction of the width is dropped, not rounded: 2.9 gives 2 rows where rounding would give 3.
TEST_F(WinDisplayTest, PenWidthIsTruncated) {
  struct Case {
    float width;
    int rows;
  } cases[] = {{2.9f, 2}, {3.0f, 3}, {1.5f, 1}};
  for (const Case& c : cases) {
    // Without this repaint the third case would still find the 3 rows of the second line under its
    // own single row.
    RECT all{0, 0, kvtest::kSide, kvtest::kSide};
    HBRUSH white = kvp::CreateSolidBrush(kWhite);
    kvp::FillRect(dc, &all, white);
    kvp::DeleteObject(white);
    symbol.PutLineWidth(c.width);
    display->StartDrawing(0, &symbol);
    std::unique_ptr<IKVGePolyline> line(Poly({{20, 100}, {180, 100}}));
    display->DrawPolyline(line.get(), 0, 0, 0);
    display->FinishDrawing();
    // The line is horizontal, so the red pixels in the one column x 100 count the pen's width.
    EXPECT_EQ(CountIn(kRed, 100, 90, 100, 110), c.rows) << c.width;
  }
}

// The operation stores NOT (pen XOR target). On white that gives the pen's red again; on black it
// gives the inverse of red, which is cyan.
TEST_F(WinDisplayTest, NotXorRedPenGivesRedOnWhiteAndCyanOnBlack) {
  RECT black{100, 0, 200, 200};
  HBRUSH brush = kvp::CreateSolidBrush(kBlack);
  kvp::FillRect(dc, &black, brush);
  kvp::DeleteObject(brush);
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  display->StartDrawing(0, &symbol);
  std::unique_ptr<IKVGePolyline> line(Poly({{20, 100}, {180, 100}}));
  display->DrawPolyline(line.get(), 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(50, 100), kRed);
  EXPECT_EQ(Px(150, 100), kCyan);
}

// Sample pixels for one marker type: those that must be painted and those just outside the shape
// or inside an outline that must stay white.
struct MarkerCase {
  int type;
  std::vector<std::pair<int, int>> red;
  std::vector<std::pair<int, int>> white;
};

// The type 1 outline includes both edges, 97 and 103, while the type 2 fill stops at 102 and the
// bars of type 4 leave out their end point at 103. For the arrows, 8 pixels at 30 degrees give 100
// - 6.9 = 93 and 100 - 4 = 96.
TEST_F(WinDisplayTest, MarkersAtPixel100WithSize3) {
  const MarkerCase cases[] = {
      {1, {{97, 97}, {103, 97}, {103, 103}, {97, 103}, {100, 97}, {97, 100}},
       {{100, 100}, {104, 100}, {96, 97}, {98, 98}}},
      {2, {{97, 97}, {102, 102}, {100, 100}}, {{103, 100}, {100, 103}, {96, 100}}},
      {3, {{100, 100}, {99, 99}}, {{97, 97}, {103, 103}}},
      {4, {{97, 100}, {102, 100}, {100, 97}, {100, 102}}, {{103, 100}, {100, 103}, {98, 98}}},
      // t = 2, u = 1, v = 1: apex (100, 98), base (99, 101) to (101, 101).
      {5, {{100, 98}, {99, 101}, {100, 101}, {101, 101}}, {{100, 100}, {100, 97}, {98, 101}}},
      // Wings from (93, 96) and to (93, 104), 8 pixels long.
      {6, {{93, 96}, {100, 100}}, {{93, 104}, {92, 96}, {101, 100}}},
      {7, {{93, 96}, {100, 100}}, {{93, 104}, {92, 96}, {101, 100}}},
  };
  for (const MarkerCase& c : cases) {
    RECT all{0, 0, kvtest::kSide, kvtest::kSide};
    HBRUSH white = kvp::CreateSolidBrush(kWhite);
    kvp::FillRect(dc, &all, white);
    kvp::DeleteObject(white);
    symbol.PutPointType(static_cast<IKVSymbol::SymbolPointType>(c.type));
    // Truncated to a half size of 3. Rounding to 4 would move the outline of type 1 to 96 and 104
    // and leave (97, 97) white.
    symbol.PutPointSize(3.7f);
    display->StartDrawing(0, &symbol);
    KVGePoint p(100, 100);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
    for (auto [x, y] : c.red) EXPECT_EQ(Px(x, y), kRed) << "type " << c.type << " " << x << "," << y;
    for (auto [x, y] : c.white)
      EXPECT_EQ(Px(x, y), kWhite) << "type " << c.type << " " << x << "," << y;
  }
}

TEST_F(WinDisplayTest, ArrowMarkersIgnoreSizeAndTypes6And7Match) {
  std::vector<uint32_t> pictures[3];
  // Run 1 differs from run 0 in the type alone, run 2 in the size alone, so each comparison below
  // tests one thing.
  const std::pair<int, float> runs[3] = {{6, 3.0f}, {7, 3.0f}, {6, 40.0f}};
  for (int i = 0; i < 3; ++i) {
    RECT all{0, 0, kvtest::kSide, kvtest::kSide};
    HBRUSH white = kvp::CreateSolidBrush(kWhite);
    kvp::FillRect(dc, &all, white);
    kvp::DeleteObject(white);
    symbol.PutPointType(static_cast<IKVSymbol::SymbolPointType>(runs[i].first));
    symbol.PutPointSize(runs[i].second);
    symbol.PutAngle(0.7f);
    display->StartDrawing(0, &symbol);
    KVGePoint p(90, 110);
    // The offset brings (90, 110) to map (100, 100), which is also pixel (100, 100).
    display->DrawPoint(&p, 10, -10, 0);
    display->FinishDrawing();
    pictures[i] = Snapshot();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0], pictures[2]);
  // The whole head lies within 8 pixels of its tip.
  EXPECT_EQ(CountIn(kRed, 92, 92, 108, 108), CountNot(kWhite));
}

TEST_F(WinDisplayTest, ArrowWingsAreEightPixelsLong) {
  // At an angle of pi/6 the first wing is horizontal: from (92, 100) to the tip.
  symbol.PutPointType(IKVSymbol::KVPOINTARROW);
  symbol.PutPointSize(30.0f);
  symbol.PutAngle(0.5235988f);
  display->StartDrawing(0, &symbol);
  KVGePoint p(100, 100);
  display->DrawPoint(&p, 0, 0, 0);
  display->FinishDrawing();
  // Columns 92 to 100 make 9 pixels. The tip is among them because the second wing starts there,
  // although the first line leaves its own end out.
  EXPECT_EQ(CountIn(kRed, 92, 100, 100, 100), 9);
  EXPECT_EQ(Px(91, 100), kWhite);
  EXPECT_EQ(Px(101, 100), kWhite);
  // The second wing ends at (96, 106), which the last LineTo leaves out.
  EXPECT_EQ(Px(96, 106), kWhite);
  // Apart from the 9 pixels of the first wing, every painted pixel must belong to the second,
  // which runs down and left from the tip through rows 101 to 105.
  EXPECT_EQ(CountIn(kRed, 96, 101, 99, 105), CountNot(kWhite) - 9);
}

// The casts produce values outside the marker types. The window is not repainted between them
// because no case may leave a mark.
TEST_F(WinDisplayTest, MarkerTypesOutsideOneToSevenDrawNothing) {
  for (int type : {0, 8, -1}) {
    symbol.PutPointType(static_cast<IKVSymbol::SymbolPointType>(type));
    display->StartDrawing(0, &symbol);
    KVGePoint p(100, 100);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
  }
  EXPECT_EQ(CountNot(kWhite), 0);
}

// The size of 2 map units becomes a half size of 2 * 10 = 20 pixels, so the square around pixel
// (100, 100) runs from 80 to 120. Taken as pixels it would run from 98 to 102.
TEST_F(WinDisplayTest, ReferenceScaleMakesThePointSizeAMapLength) {
  transform->SetVisibleBounds(0, 20, 0, 20);  // 10 pixels per map unit
  symbol.PutPointType(IKVSymbol::KVPOINTSQUARE);
  symbol.PutPointSize(2.0f);
  symbol.PutIsRefrenceScale(true);
  display->StartDrawing(0, &symbol);
  KVGePoint p(10, 10);
  display->DrawPoint(&p, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(80, 80), kRed);
  EXPECT_EQ(Px(120, 120), kRed);
  EXPECT_EQ(Px(79, 80), kWhite);
  EXPECT_EQ(Px(121, 120), kWhite);
}

TEST_F(WinDisplayTest, PolylineNeedsTwoVerticesAndTakesTheOffset) {
  display->StartDrawing(0, &symbol);
  std::unique_ptr<IKVGePolyline> one(Poly({{10, 10}}));
  display->DrawPolyline(one.get(), 0, 0, 0);
  display->DrawPolyline(nullptr, 0, 0, 0);
  EXPECT_EQ(CountNot(kWhite), 0);
  std::unique_ptr<IKVGePolyline> line(Poly({{10, 10}, {50, 10}, {50, 30}}));
  // The first vertex moves to (15, 5), pixel (15, 195), and the last to (55, 25), pixel (55, 175),
  // which stays white as the end point. The z offset of 99 has no effect on the picture.
  display->DrawPolyline(line.get(), 5, -5, 99);
  display->FinishDrawing();
  EXPECT_EQ(Px(15, 195), kRed);
  EXPECT_EQ(Px(55, 195), kRed);
  EXPECT_EQ(Px(55, 176), kRed);
  EXPECT_EQ(Px(55, 175), kWhite);
  EXPECT_EQ(Px(14, 195), kWhite);
}

// The phase of a dash pattern shows where a line starts and which way it goes, so the dashes
// reveal the order in which the corners are visited.
TEST_F(WinDisplayTest, BoundStartsAtTheLowerLeftCornerGoingUp) {
  symbol.PutLineType(IKVSymbol::KVLINEDASH);
  display->StartDrawing(0, &symbol);
  IKVBound box(20, 120, 20, 120);
  display->DrawBound(&box, 0, 0, 0);
  display->DrawBound(nullptr, 0, 0, 0);
  display->FinishDrawing();
  // The dash pattern (18 on, 6 off) starts at pixel (20, 180) and runs up the left edge.
  for (int y = 180; y > 156; --y) {
    // The loop covers one full period: rows 180 to 163 are the 18 painted pixels, rows 162 to 157
    // the gap of 6.
    const bool on = (180 - y) % 24 < 18;
    EXPECT_EQ(Px(20, y), on ? kRed : kWhite) << y;
  }
}

// The top row comes from the larger y, 200 - 40 = 160, and the last row is 179. Right and bottom
// edges are left out, so exactly 40 by 20 pixels are blue.
TEST_F(WinDisplayTest, FillRectTakesTheTopFromYmaxWithoutSymbol) {
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  display->StartDrawing(0, &symbol);
  IKVBound box(20, 60, 20, 40);
  display->DrawFillRect(&box, 123.0, kBlue);
  display->DrawFillRect(nullptr, 0, kBlue);
  display->FinishDrawing();
  EXPECT_EQ(Px(20, 160), kBlue);
  EXPECT_EQ(Px(59, 179), kBlue);
  EXPECT_EQ(Px(60, 170), kWhite);
  EXPECT_EQ(Px(40, 180), kWhite);
  EXPECT_EQ(Px(40, 159), kWhite);
  EXPECT_EQ(CountNot(kWhite), 40 * 20);
}

TEST_F(WinDisplayTest, InitDrawingClearsTheFrame) {
  // The frame is in window pixels, x range before y range. Column 110 and row 120 are already
  // outside it.
  transform->SetFrame(10, 110, 20, 120);
  display->InitDrawing(kBlue);
  display->UnInitDrawing();
  EXPECT_EQ(Px(10, 20), kBlue);
  EXPECT_EQ(Px(109, 119), kBlue);
  EXPECT_EQ(Px(110, 50), kWhite);
  EXPECT_EQ(Px(50, 120), kWhite);
  EXPECT_EQ(CountNot(kWhite), 100 * 100);
}

// The position is taken as window pixels, without turning y over: (10.7, 20.2) paints (10, 20).
TEST_F(WinDisplayTest, PixelIsTruncatedAndNeedsNoSymbol) {
  display->DrawPixel(KVGePoint(10.7, 20.2), kBlue);
  // Neither this value nor the NaN below fits an integer, and converting them would be undefined
  // in C++, so such points have to be dropped first. The count of 1 shows that they leave no
  // pixel.
  display->DrawPixel(KVGePoint(1e300, -1e300), kBlue);
  display->DrawPixel(KVGePoint(std::nan(""), 3), kBlue);
  EXPECT_EQ(Px(10, 20), kBlue);
  EXPECT_EQ(CountNot(kWhite), 1);
}

TEST_F(WinDisplayTest, TextIsCentredAboveItsPositionAndRestoresTheContext) {
  // These three settings differ from what the text needs, so a missing restore shows up in the
  // checks after the calls.
  kvp::SetBkMode(dc, OPAQUE);
  kvp::SetTextColor(dc, kRed);
  kvp::SetTextAlign(dc, TA_LEFT | TA_TOP);
  display->DrawTextA("WWW", KVGe3DPoint(100, 100, 5), 15.0f, kBlue, 14);
  display->DrawTextA(nullptr, KVGe3DPoint(100, 100, 5), 15.0f, kBlue, 14);
  EXPECT_EQ(kvp::GetBkMode(dc), OPAQUE);
  EXPECT_EQ(kvp::GetTextColor(dc), kRed);
  EXPECT_EQ(kvp::GetTextAlign(dc), TA_LEFT | TA_TOP);
  // Comparing this with the blue count shows two things at once: no pixel has a third colour, and
  // none lies at or below row 100.
  const int drawn = CountNot(kWhite);
  EXPECT_GT(drawn, 0);
  // Transparent, in the given colour, above the baseline point and on both sides of x = 100.
  EXPECT_EQ(CountIn(kBlue, 0, 0, kvtest::kSide - 1, 99), drawn);
  EXPECT_GT(CountIn(kBlue, 0, 0, 99, 99), 0);
  EXPECT_GT(CountIn(kBlue, 101, 0, kvtest::kSide - 1, 99), 0);
}

TEST_F(WinDisplayTest, ScreenPolylineTakesWindowPixels) {
  display->StartDrawing(0, &symbol);
  // Window pixels again, with the fraction dropped: the first corner is (20, 20).
  std::unique_ptr<IKVGePolyline> tri(Poly({{20.9, 20.9}, {80, 20}, {20, 80}}));
  display->DrawScreenPolyline(tri.get(), true);
  // The edge that would close this shape runs along x 120 from row 80 up to row 20, which is why
  // (120, 50) is checked below.
  std::unique_ptr<IKVGePolyline> open(Poly({{120, 20}, {180, 20}, {120, 80}}));
  display->DrawScreenPolyline(open.get(), false);
  std::unique_ptr<IKVGePolyline> one(Poly({{150, 150}}));
  display->DrawScreenPolyline(one.get(), true);
  display->DrawScreenPolyline(nullptr, true);
  display->FinishDrawing();
  EXPECT_EQ(Px(30, 30), kRed);  // filled
  EXPECT_EQ(Px(20, 20), kRed);
  EXPECT_EQ(Px(130, 30), kWhite);  // open: no fill
  EXPECT_EQ(Px(150, 20), kRed);
  EXPECT_EQ(Px(120, 50), kWhite);  // not closed
  EXPECT_EQ(Px(150, 150), kWhite);
}

TEST_F(WinDisplayTest, TriangleGridLeavesTheClosingEdgeOut) {
  KVGeTriangleGrid facet;
  facet.pt[0] = KVGe3DPoint(10, 10, 0);
  facet.pt[1] = KVGe3DPoint(100, 10, 0);
  facet.pt[2] = KVGe3DPoint(10, 100, 0);
  facet.pt[3] = KVGe3DPoint(0, 0, 1);
  display->StartDrawing(0, &symbol);
  display->DrawTriangleGrid(&facet, 1, 5, -5, 0);
  display->FinishDrawing();
  // Corners offset by (5, -5): (15, 195), (105, 195), (15, 105) in pixels.
  EXPECT_EQ(Px(55, 195), kRed);
  // The midpoint of the slanted edge between (105, 195) and (15, 105). The white pixel checked
  // next lies on the edge from the third corner back to the first.
  EXPECT_EQ(Px(60, 150), kRed);
  EXPECT_EQ(Px(15, 150), kWhite);
}

// Both rings turn the same way, so a point in the inner square has winding number 2: WINDING fills
// it, while ALTERNATE sees an even number of crossings and leaves a hole. The null entry between
// them is skipped.
TEST_F(WinDisplayTest, PolygonFillsRingsByTheFillMode) {
  std::unique_ptr<IKVGePolyline> outer(Poly({{20, 20}, {180, 20}, {180, 180}, {20, 180}, {20, 20}}));
  std::unique_ptr<IKVGePolyline> inner(Poly({{60, 60}, {140, 60}, {140, 140}, {60, 140}, {60, 60}}));
  IKVGeCurve* rings[3] = {outer.get(), nullptr, inner.get()};
  struct Case {
    int32_t mode;
    COLORREF hole;
  } cases[] = {{ALTERNATE, kWhite}, {WINDING, kRed}};
  // ALTERNATE must come first. The window is not repainted between the cases, and after WINDING
  // the hole would already be red.
  for (const Case& c : cases) {
    kvp::SetPolyFillMode(dc, c.mode);
    display->StartDrawing(0, &symbol);
    display->DrawPolygon(rings, 3, 0, 0, 0);
    display->FinishDrawing();
    EXPECT_EQ(Px(40, 100), kRed);
    EXPECT_EQ(Px(100, 100), c.hole);
    EXPECT_EQ(Px(10, 100), kWhite);
  }
  // Unlike a null in the middle, a null first ring stops the whole polygon, even though a valid
  // ring follows.
  IKVGeCurve* nullFirst[2] = {nullptr, outer.get()};
  RECT all{0, 0, kvtest::kSide, kvtest::kSide};
  HBRUSH white = kvp::CreateSolidBrush(kWhite);
  kvp::FillRect(dc, &all, white);
  kvp::DeleteObject(white);
  display->StartDrawing(0, &symbol);
  display->DrawPolygon(nullFirst, 2, 0, 0, 0);
  display->DrawPolygon(nullptr, 2, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(CountNot(kWhite), 0);
}

// A chain of n points draws (n - 1) / 3 segments, rounded down, and ignores the rest: 3 points
// give none, 4 to 6 give one, 7 give two.
TEST_F(WinDisplayTest, BezierUsesTheFirst3kPlus1Points) {
  // Starts from a white window each time, so the returned pictures can be compared as a whole.
  auto draw = [&](int n) {
    RECT all{0, 0, kvtest::kSide, kvtest::kSide};
    HBRUSH white = kvp::CreateSolidBrush(kWhite);
    kvp::FillRect(dc, &all, white);
    kvp::DeleteObject(white);
    IKVGeBezier chain;
    // With every control point on row 100 the curve is a straight line there, the first segment
    // from x 10 to 70 and the second from 70 to 130.
    const KVGePoint pts[7] = {{10, 100}, {30, 100}, {50, 100}, {70, 100},
                              {90, 100}, {110, 100}, {130, 100}};
    for (int i = 0; i < n; ++i) chain.Add(pts[i]);
    display->StartDrawing(0, &symbol);
    display->DrawBezier(&chain, 0, 0, 0);
    display->FinishDrawing();
    return Snapshot();
  };
  draw(3);
  EXPECT_EQ(CountNot(kWhite), 0);
  const auto four = draw(4);
  EXPECT_EQ(Px(40, 100), kRed);
  EXPECT_EQ(Px(80, 100), kWhite);
  EXPECT_EQ(draw(5), four);
  EXPECT_EQ(draw(6), four);
  draw(7);
  EXPECT_EQ(Px(120, 100), kRed);
}

TEST_F(WinDisplayTest, ThreeDOperationsDrawTheirXYProjection) {
  display->StartDrawing(0, &symbol);
  IKVGe3DPolyline poly;
  // The two ends have opposite z values, which must not show: the line stays on row 200 - (10 + 5)
  // = 185.
  KVGe3DPoint a(10, 10, 50), b(60, 10, -50);
  poly.Add(a);
  poly.Add(b);
  display->Draw3DPolyline(&poly, 0, 5, 0);
  KVGe6DPoint path[3] = {KVGe6DPoint(10, 100, 0, 0, 0, 1, 0), KVGe6DPoint(60, 100, 0, 0, 0, 1, 0),
                         KVGe6DPoint(60, 150, 0, 0, 0, 1, 0)};
  display->Draw3DToolPath(path, 3, true, 100, 0, 0);
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  // Drawing is finished and started again so that the new marker type is in force for the points
  // below.
  display->FinishDrawing();
  display->StartDrawing(0, &symbol);
  KVGe3DPoint p(30, 150, 7);
  display->Draw3DPoint(&p, 0, 0, 0);
  display->Draw3DPoint(nullptr, 0, 0, 0);
  KVGe3DPoint single(5, 5, 5);
  // Called on the implementation object. An array of one point leaves no mark, and (5, 195) stays
  // white.
  display->GetImpl()->Draw3DPointArray(&single, 1, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(30, 185), kRed);  // 3D polyline at y 15
  EXPECT_EQ(Px(110, 100), kRed);  // tool path shifted by 100
  EXPECT_EQ(Px(160, 75), kRed);
  EXPECT_EQ(Px(30, 50), kRed);  // 3D point marker
  EXPECT_EQ(Px(5, 195), kWhite);
}

// Each shape gets its own place in the window, so a single pixel tells whether Draw found the
// right operation for that type.
TEST_F(WinDisplayTest, DrawDispatchesByGeometryType) {
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  display->StartDrawing(0, &symbol);
  IKVGePoint point(20, 180);
  display->Draw(&point, 0, 0, 0);
  std::unique_ptr<IKVGePolyline> line(Poly({{40, 180}, {80, 180}}));
  display->Draw(line.get(), 0, 0, 0);
  auto* chain = new IKVGeCompositeCurve;
  chain->AddCurve(Poly({{100, 180}, {140, 180}}));
  chain->AddCurve(Poly({{140, 180}, {140, 140}}));
  // The offset of -100 puts the first part on row 120 and the second in column 140, rows 120 to
  // 160, so the pixels (120, 120) and (140, 150) cover one part each.
  display->Draw(chain, 0, -100, 0);
  // The composite is given up through Release, unlike the polylines, which a unique_ptr deletes.
  chain->Release();
  IKVGe3DPoint p3(20, 20, 9, 0);
  display->Draw(&p3, 0, 0, 0);
  IKVGeCircArc arc;
  arc.SetCR(KVGePoint(100, 100), 10);
  display->Draw(&arc, 0, 0, 0);
  display->Draw(nullptr, 0, 0, 0);
  // 3D polylines and Bezier chains as their x-y projection.
  IKVGe3DPolyline poly3d;
  poly3d.Add(KVGe3DPoint(160, 20, 5));
  poly3d.Add(KVGe3DPoint(190, 20, -5));
  display->Draw(&poly3d, 0, 0, 0);
  IKVGe3DBezier bezier3d;
  for (KVGe3DPoint q : {KVGe3DPoint(160, 60, 1), KVGe3DPoint(170, 60, 2), KVGe3DPoint(180, 60, 3),
                        KVGe3DPoint(190, 60, 4)})
    bezier3d.Add(q);
  display->Draw(&bezier3d, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(170, 180), kRed);
  EXPECT_EQ(Px(170, 140), kRed);
  EXPECT_EQ(Px(20, 20), kRed);
  EXPECT_EQ(Px(60, 20), kRed);
  EXPECT_EQ(Px(120, 120), kRed);
  EXPECT_EQ(Px(140, 150), kRed);
  EXPECT_EQ(Px(20, 180), kRed);
  EXPECT_EQ(Px(110, 100), kRed);  // the arc's rightmost point
  // The centre stays white because an arc is drawn as an outline.
  EXPECT_EQ(Px(100, 100), kWhite);
}

// The window spans 0 to 200 in both directions. A box that ends at exactly 0 or begins at exactly
// 200 still meets it, but one at 201 or -0.1 does not.
TEST_F(WinDisplayTest, IntersectBoundCountsTouchingEdges) {
  struct Case {
    double x1, x2, y1, y2;
    bool meets;
  } cases[] = {{-50, 0, 10, 20, true},   {200, 300, 10, 20, true}, {201, 300, 10, 20, false},
               {10, 20, -10, -0.1, false}, {-1e9, 1e9, -1e9, 1e9, true}};
  for (const Case& c : cases) {
    IKVBound box(c.x1, c.x2, c.y1, c.y2);
    EXPECT_EQ(display->IsIntersectBound(&box), c.meets) << c.x1 << " " << c.y1;
  }
  EXPECT_FALSE(display->IsIntersectBound(nullptr));
}

TEST_F(WinDisplayTest, ClipRegionLimitsOutputUntilRemoved) {
  // The bound is in window pixels, not map units: the line at y 125 is on row 75, inside 50 to
  // 100. Read as map units the same numbers would mean rows 100 to 150 and hide it.
  IKVBound clip(50, 100, 50, 100);
  display->SelectClipRgn(&clip);
  // Without a device context the call is ignored and the clip stays.
  display->PuthDC(0);
  IKVBound other(0, 10, 0, 10);
  display->SelectClipRgn(&other);
  display->SelectClipRgn(nullptr);
  display->PuthDC(dcHandle);
  std::unique_ptr<IKVGePolyline> line(Poly({{0, 125}, {200, 125}}));
  display->StartDrawing(0, &symbol);
  display->DrawPolyline(line.get(), 0, 0, 0);
  display->SelectClipRgn(nullptr);
  EXPECT_EQ(Px(60, 75), kRed);
  EXPECT_EQ(Px(40, 75), kWhite);
  EXPECT_EQ(Px(100, 75), kWhite);
  // With the clip removed while drawing is still under way, row 95 is painted at x 10, left of the
  // old region.
  display->DrawPolyline(line.get(), 0, -20, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(10, 95), kRed);
}

// Map points far off the window at high zoom: no stray lines, the visible part keeps its place.
TEST_F(WinDisplayTest, FarOffPointsAreClippedBeforeBecomingPixels) {
  transform->SetVisibleBounds(0, 2e-6, 0, 2e-6);  // 1e8 pixels per map unit
  display->StartDrawing(0, &symbol);
  // From the middle of the window far to the right: row 100 from x 100 on.
  std::unique_ptr<IKVGePolyline> right(Poly({{1e-6, 1e-6}, {1e6, 1e-6}}));
  // At this scale 1e6 map units are 1e14 pixels, far beyond a 32-bit coordinate. Cutting the line
  // after conversion would come too late, as the end could wrap round to the wrong side.
  display->DrawPolyline(right.get(), 0, 0, 0);
  // Far below-left to far above-right, through the centre (a diagonal).
  std::unique_ptr<IKVGePolyline> diagonal(Poly({{-1e6, -1e6}, {1e6, 1e6}}));
  // The offset of one half window in x and y moves the line from the map origin to the window's
  // centre.
  display->DrawPolyline(diagonal.get(), 1e-6, 1e-6, 0);
  // Far off on one side only: nothing.
  std::unique_ptr<IKVGePolyline> away(Poly({{-1e6, 1e6}, {-2e6, 3e6}, {1e6, 5e6}}));
  // Its last segment passes over the window's x range, but all its points have y of 1e6 or more,
  // so a test of x alone would not reject it.
  display->DrawPolyline(away.get(), 0, 0, 0);
  IKVGePoint far(1e7, 1e7);
  display->Draw(&far, 0, 0, 0);
  display->FinishDrawing();
  int stray = 0;
  for (int y = 0; y < kvtest::kSide; ++y)
    for (int x = 0; x < kvtest::kSide; ++x) {
      const bool onRow = y == 100 && x >= 100;
      // The diagonal may be off by one pixel from rounding; anything farther away counts as stray.
      const bool onDiagonal = std::abs((200 - y) - x) <= 1;
      if (Px(x, y) != kWhite && !onRow && !onDiagonal) ++stray;
    }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(CountIn(kRed, 100, 100, 199, 100), 100);
  EXPECT_EQ(Px(10, 190), kRed);
  EXPECT_EQ(Px(190, 10), kRed);
  // A filled rectangle and polygon reaching far off still cover the window.
  IKVBound huge(-1e6, 1e6, -1e6, 1e6);
  display->DrawFillRect(&huge, 0, kBlue);
  EXPECT_EQ(CountNot(kBlue), 0);
  // The first corner is not repeated at the end here, and the polygon is still filled.
  std::unique_ptr<IKVGePolyline> ring(Poly({{-1e6, -1e6}, {1e6, -1e6}, {1e6, 1e6}, {-1e6, 1e6}}));
  IKVGeCurve* rings[1] = {ring.get()};
  display->StartDrawing(0, &symbol);
  display->DrawPolygon(rings, 1, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(CountNot(kRed), 0);
}

TEST_F(WinDisplayTest, HugeReferenceScaledMarkerCoversTheWindow) {
  transform->SetVisibleBounds(0, 2e-6, 0, 2e-6);  // a half size of 2e8 pixels
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  symbol.PutPointSize(2.0f);
  symbol.PutIsRefrenceScale(true);
  display->StartDrawing(0, &symbol);
  KVGePoint p(1e-6, 1e-6);
  display->DrawPoint(&p, 0, 0, 0);
  display->FinishDrawing();
  // The square is far larger than the window on all sides, so not one pixel may keep the white
  // background.
  EXPECT_EQ(CountNot(kRed), 0);
  // Outlines and a circle of that size lie far outside the window or cover it.
  for (auto type : {IKVSymbol::KVPOINTSQUARE, IKVSymbol::KVPOINTFILLCIRCLE,
                    IKVSymbol::KVPOINTCROSS, IKVSymbol::KVPOINTTRIANGLE}) {
    symbol.PutPointType(type);
    symbol.PutColor(kBlue);
    display->StartDrawing(0, &symbol);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
  }
  // The window is not repainted inside the loop. The filled circle turns it blue, and the outlines
  // before and after it must not spoil that.
  EXPECT_EQ(CountNot(kBlue), 0);
}

// Huge reference-scaled markers whose centre lies far beyond the guard box but
// whose shape reaches into the window. The scale is 2^26 pixels per map unit,
// so every pixel position below is exact.
TEST_F(WinDisplayTest, HugeMarkerCentredFarOffStillReachesTheWindow) {
  const double unit = std::ldexp(1.0, -26);  // map length of one pixel
  transform->SetVisibleBounds(0, 200 * unit, 0, 200 * unit);
  // A rectangle in window pixels, corners included, and the exact number of red pixels expected in
  // it.
  struct Region {
    int x0, y0, x1, y1, red;
  };
  struct Case {
    int type;
    double cx, cy;  // centre in pixels
    double s;       // half size in pixels
    std::vector<Region> regions;
  } cases[] = {
      // Centre 2^18 pixels left of the window, right edge at x 100.
      {1, -262144, 100, 262244,
       {{100, 0, 100, 199, 200}, {0, 0, 99, 199, 0}, {101, 0, 199, 199, 0}}},
      {2, -262144, 100, 262244, {{0, 0, 99, 199, 20000}, {100, 0, 199, 199, 0}}},
      {3, -262144, 100, 262244, {{0, 0, 97, 199, 98 * 200}, {101, 0, 199, 199, 0}}},
      {3, 100 - 1e9, 100, 1e9, {{0, 0, 97, 199, 98 * 200}, {101, 0, 199, 199, 0}}},
      {4, -262144, 100, 262244,
       {{0, 100, 99, 100, 100}, {100, 100, 199, 100, 0}, {0, 0, 199, 99, 0},
        {0, 101, 199, 199, 0}}},
      // Centre 2^18 pixels below the window, apex at (100, 50): t = 2s/3 = 2^18 + 50.
      {5, 100, 100 + 262144, 393291,
       {{93, 60, 97, 60, 1}, {103, 60, 107, 60, 1}, {98, 60, 102, 199, 0}, {0, 0, 199, 49, 0}}},
      // Too small to reach the window.
      {2, -262144, 100, 1000, {{0, 0, 199, 199, 0}}},
  };
  symbol.PutIsRefrenceScale(true);
  for (const Case& c : cases) {
    RECT all{0, 0, kvtest::kSide, kvtest::kSide};
    HBRUSH white = kvp::CreateSolidBrush(kWhite);
    kvp::FillRect(dc, &all, white);
    kvp::DeleteObject(white);
    symbol.PutPointType(static_cast<IKVSymbol::SymbolPointType>(c.type));
    // The cast loses nothing: 262244 and 393291 are below 2^24, and 1e9 is 1953125 * 2^9, so all
    // fit a float's 24-bit mantissa.
    symbol.PutPointSize(static_cast<float>(c.s * unit));
    display->StartDrawing(0, &symbol);
    // Turns the pixel position back into map units, with y counted from the bottom of the window.
    KVGePoint p(c.cx * unit, (200 - c.cy) * unit);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
    for (const Region& r : c.regions)
      EXPECT_EQ(CountIn(kRed, r.x0, r.y0, r.x1, r.y1), r.red)
          << "type " << c.type << " s " << c.s << " region " << r.x0 << "," << r.y0;
  }
}

// A point size that is no number (a damaged symbol record) draws no marker.
TEST_F(WinDisplayTest, MarkerOfNanSizeDrawsNothing) {
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  symbol.PutPointSize(std::nanf(""));
  // The size is used directly as pixels in one run and multiplied by the map scale in the other;
  // NaN survives both, so both ways need the check.
  for (bool reference : {false, true}) {
    symbol.PutIsRefrenceScale(reference);
    display->StartDrawing(0, &symbol);
    KVGePoint p(100, 100);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
  }
  EXPECT_EQ(CountNot(kWhite), 0);
}

TEST_F(WinDisplayTest, PolygonOfACircleIsADisc) {
  IKVGeCircArc circle;
  circle.SetCR(KVGePoint(100, 100), 50);
  IKVGeCurve* rings[1] = {&circle};
  display->StartDrawing(0, &symbol);
  // The offset moves the centre to (110, 100). The red samples are 47 pixels from it, inside the
  // radius of 50.
  display->DrawPolygon(rings, 1, 10, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(110, 100), kRed);
  EXPECT_EQ(Px(110, 53), kRed);
  EXPECT_EQ(Px(157, 100), kRed);
  // 35 across and 40 up is about 53 pixels from the centre: outside the disc but inside its
  // bounding square, so a filled square would fail here.
  EXPECT_EQ(Px(75, 60), kWhite);
  EXPECT_EQ(Px(55, 100), kWhite);
}

TEST_F(WinDisplayTest, FarOffBezierKeepsItsVisiblePart) {
  // Control points far apart at high zoom, the curve passing through the window.
  transform->SetVisibleBounds(0, 2e-6, 0, 2e-6);
  IKVGeBezier chain;
  // The curve is 2 map units wide and the window 2e-6, so just a millionth of it is visible. In
  // pixels the ends lie at -1e8 and 1e8, and all four points share row 100.
  const KVGePoint pts[4] = {{-1.0, 1e-6}, {-0.3, 1e-6}, {0.3, 1e-6}, {1.0, 1e-6}};
  for (const KVGePoint& p : pts) chain.Add(p);
  display->StartDrawing(0, &symbol);
  display->DrawBezier(&chain, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(CountIn(kRed, 0, 100, 199, 100), 200);
  // Together with the count before it, this shows that row 100 is painted without a gap and
  // nothing else is.
  EXPECT_EQ(CountNot(kWhite), 200);
}

}  // namespace
