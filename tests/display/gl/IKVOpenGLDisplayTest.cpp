/*
 * Draws through the OpenGL display and checks the result mainly in two ways. Pixel tests run a
 * frame from Begin to End and then read the window, since OpenGL output appears at the swap that
 * End performs. Feedback tests capture the primitives passed to OpenGL and look at their number
 * and vertex colours, which shows how finely a curve is split without depending on rasterization.
 * Map y runs upwards and window y downwards, so map (x, y) is looked up at pixel (x, 200 - y).
 * Drawing with a symbol sits between StartDrawing and FinishDrawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "display/gl/GLDisplayFixture.h"
#include "foundation/values/KVMatrix.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "platform/gl/KVWgl.h"
#include "platform/win/KVMessageBox.h"

namespace {

using kvtest::BlueOf;
using kvtest::GLDisplayTest;
using kvtest::GLPrimitive;
using kvtest::GreenOf;
using kvtest::RedOf;

constexpr uint32_t kWhite = 0xFFFFFF;

// Lines on whole window pixels fall on pixel edges: OpenGL lights the pixel on
// either side. True when a pixel within one of (x, y) passes.
template <class Test>
bool Near(const kvtest::GLTestWindow& w, int x, int y, Test test) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (test(w.Pixel(x + dx, y + dy))) return true;
  return false;
}
bool IsRed(uint32_t p) { return RedOf(p) > 200 && GreenOf(p) < 60 && BlueOf(p) < 60; }
bool IsGreen(uint32_t p) { return GreenOf(p) > 200 && RedOf(p) < 60 && BlueOf(p) < 60; }
constexpr unsigned long kRedColour = 0x0000FF;  // COLORREF

void Fill(IKVGePolyline& p, std::initializer_list<KVGePoint> points) {
  for (const KVGePoint& pt : points) p.Add(pt);
}

TEST_F(GLDisplayTest, AFilledRectangleOnTheBackgroundIsLitRed) {
  Begin(0xFFFFFF);
  IKVBound box(50, 150, 50, 150);
  display->DrawFillRect(&box, 0, kRedColour);
  End();
  const uint32_t centre = Px(100, 100);
  // The ambient terms alone give (0.7 + 0.2) x 255 = 229.5, so 229 is the least a lit red should
  // show; the light falling on the face may add to it.
  EXPECT_GE(RedOf(centre), 229);
  EXPECT_EQ(GreenOf(centre), 0);
  EXPECT_EQ(BlueOf(centre), 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}}) EXPECT_EQ(Px(x, y), kWhite);
}

TEST_F(GLDisplayTest, TypeSymbolsAndHandles) {
  EXPECT_EQ(display->GetType(), IKVDisplay::KVOPENGLDISPLAY);
  EXPECT_EQ(display->GetRawObject(), static_cast<void*>(display));
  EXPECT_EQ(display->GetSimpleArraySymbol()->GetColor(), 0x808000u);
  EXPECT_EQ(display->GetTechnicPathSymbol()->GetColor(), 0x008000u);
  EXPECT_NE(gl->GetRenderingContext(), nullptr);
  EXPECT_EQ(display->GetHWnd(), window.Handle());
  // A zero handle is ignored and the display keeps its window.
  display->PutHWnd(0);
  EXPECT_EQ(display->GetHWnd(), window.Handle());
  const HGLRC context = gl->GetRenderingContext();
  display->PutHWnd(window.Handle());
  EXPECT_EQ(gl->GetRenderingContext(), context) << "a second window only makes it current";
}

TEST_F(GLDisplayTest, WithoutAPixelFormatTheMessageShowsAndFramesDrawNothing) {
  // The recorder may hold calls from earlier tests; clearing it makes the count of one below
  // belong to this display.
  kvp::ClearMessageBoxCalls();
  kvp::SetOpenGLFormatsAvailable(false);
  kvtest::GLTestWindow other(50, 50);
  IKVOpenGLDisplay* failed = new IKVOpenGLDisplay;
  failed->PutHWnd(other.Handle());
  // Formats are switched back on as soon as PutHWnd has failed, because the setting outlives this
  // display and other tests need a working context.
  kvp::SetOpenGLFormatsAvailable(true);
  const std::vector<kvp::MessageBoxCall> calls = kvp::GetMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Init OpenGL Failed!");
  EXPECT_EQ(calls[0].caption, "Message");
  EXPECT_EQ(calls[0].flags, MB_ICONEXCLAMATION);
  EXPECT_EQ(calls[0].owner, nullptr);
  EXPECT_EQ(failed->GetImpl()->GetRenderingContext(), nullptr);
  const long dc = failed->GetWndDC();
  failed->PuthDC(dc);
  failed->InitDrawing(0x000000);
  IKVBound box(0, 50, 0, 50);
  failed->DrawFillRect(&box, 0, kRedColour);
  failed->UnInitDrawing();
  failed->ReleaseWndDC(dc);
  // Both the black background and the red box over the whole 50x50 window would have changed this
  // pixel, so white shows that neither InitDrawing nor DrawFillRect drew.
  EXPECT_EQ(other.Pixel(25, 25), kWhite);
  // The fixture's display made a context in SetUp, yet none may be current after the failed
  // display's frame, or its calls would go to that other window.
  EXPECT_EQ(kvp::wglGetCurrentContext(), nullptr);
  failed->Release();
}

TEST_F(GLDisplayTest, TheOverlayModeDrawsWithGdiUntilFinishDrawing) {
  // An empty frame clears the window to white first, because not-xor over white gives the pen
  // colour itself, which the exact comparison below needs.
  Begin();
  End();
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  symbol.PutColor(kRedColour);
  IKVGePolyline line;
  Fill(line, {{20, 100}, {180, 100}});
  const long dc = display->GetWndDC();
  display->PuthDC(dc);
  display->StartDrawing(IKVDisplay::kGdiOverlayDC, &symbol);
  EXPECT_TRUE(gl->IsOverlayMode());
  display->DrawPolyline(&line, 0, 0, 0);
  EXPECT_EQ(Px(100, 100), 0xFF0000u) << "drawn into the window at once";
  display->DrawPolyline(&line, 0, 0, 0);
  EXPECT_EQ(Px(100, 100), kWhite) << "not-xor: the second drawing erases the first";
  display->FinishDrawing();
  EXPECT_FALSE(gl->IsOverlayMode());
  display->ReleaseWndDC(dc);
  // The same symbol now goes through OpenGL. FinishDrawing ends the use of the symbol but does not
  // swap, so the window is still white until End.
  Begin();
  display->StartDrawing(0, &symbol);
  display->DrawPolyline(&line, 0, 0, 0);
  display->FinishDrawing();
  EXPECT_EQ(Px(100, 100), kWhite) << "OpenGL shows at the swap";
  End();
  EXPECT_GT(RedOf(Px(100, 100)), 200);
  EXPECT_LT(GreenOf(Px(100, 100)), 50);
}

TEST_F(GLDisplayTest, BezierSegmentsArePiecesOfThirtyTwoPixels) {
  transform->SetVisibleBounds(0, 400, 0, 400);  // two map units a pixel
  ASSERT_DOUBLE_EQ(transform->GetResolution(), 2.0);
  struct Case {
    std::vector<KVGePoint> points;
    int lines;
  };
  const Case cases[] = {
      // 320 pixels wide and 0 high: trunc(320 / 32 + 3) = 13 pieces.
      {{{0, 0}, {200, 0}, {400, 0}, {640, 0}}, 13},
      // P1 = P0 and P3 = P2, or P2 = P0 and P3 = P1: one straight line.
      {{{0, 0}, {0, 0}, {640, 640}, {640, 640}}, 1},
      {{{0, 0}, {640, 640}, {0, 0}, {640, 640}}, 1},
      // Two segments of 100 pixels square: trunc(200 / 32 + 3) = 9 pieces each; an
      // eighth point is not used.
      {{{0, 0}, {0, 200}, {200, 200}, {200, 0}, {200, -200}, {400, -200}, {400, 0}, {999, 999}},
       9 + 9},
  };
  // Neighbouring segments share an end point, so n points give (n - 1) / 3 segments in whole
  // numbers: eight points make 7 / 3 = 2, and the last one is left over.
  for (const Case& c : cases) {
    IKVGeBezier bezier;
    for (const KVGePoint& p : c.points) bezier.Add(p);
    // Feedback replaces the view by a wide projection, so pieces past the visible 400 map units,
    // as in the curves ending at 640, are counted too. The transform's resolution of 2 still sets
    // the number of pieces.
    const std::vector<GLPrimitive> drawn = Feedback([&] {
      display->StartDrawing(0, &symbol);
      display->DrawBezier(&bezier, 0, 0, 0);
      display->FinishDrawing();
    });
    EXPECT_EQ(Count(drawn, GL_LINE_TOKEN), c.lines) << c.points.size() << " points";
  }
  // A 3D chain counts its depth too: 320 + 0 + 160 pixels.
  IKVGe3DBezier space;
  for (const KVGe3DPoint& p : {KVGe3DPoint(0, 0, 0), KVGe3DPoint(200, 0, 100),
                               KVGe3DPoint(400, 0, 200), KVGe3DPoint(640, 0, 320)})
    space.Add(p);
  const std::vector<GLPrimitive> drawn = Feedback([&] { display->Draw3DBezier(&space, 0, 0, 0); });
  // That is 480 pixels in all: trunc(480 / 32 + 3) = 18 pieces, where the width alone would give
  // 13.
  EXPECT_EQ(Count(drawn, GL_LINE_TOKEN), 18);
}

TEST_F(GLDisplayTest, AFarZoomedBezierCostsABoundedNumberOfPieces) {
  transform->SetVisibleBounds(0, 1e-6, 0, 1e-6);
  IKVGeBezier bezier;
  for (const KVGePoint& p : {KVGePoint(0, 0), KVGePoint(0, 1000), KVGePoint(1000, 1000),
                             KVGePoint(1000, 0)})
    bezier.Add(p);
  const std::vector<GLPrimitive> drawn = Feedback([&] { display->DrawBezier(&bezier, 0, 0, 0); });
  // At 1e-6 / 200 = 5e-9 map units a pixel the curve spans 2e11 pixels each way, which the formula
  // would turn into about 1.25e10 pieces. The count stops at 4096 instead.
  EXPECT_EQ(Count(drawn, GL_LINE_TOKEN), 4096);
}

// A ring as map points, filled on its own with the symbol's colour.
struct RingCase {
  const char* name;
  // Closed, with the first point repeated at the end, and in map units with y upwards.
  std::vector<KVGePoint> ring;
  // Looked up with y downwards: in the U, (100, 170) is map (100, 30) in the base, while the empty
  // (100, 80) is map (100, 120) in the notch between x = 70 and 130.
  std::vector<std::pair<int, int>> filled;  // window pixels
  std::vector<std::pair<int, int>> empty;
};

TEST_F(GLDisplayTest, EachRingFillsAsItsOutlineSaysAndClockwiseRingsAreCulled) {
  const RingCase cases[] = {
      {"square, counter-clockwise", {{20, 20}, {180, 20}, {180, 180}, {20, 180}, {20, 20}},
       {{100, 100}, {25, 175}}, {{10, 100}}},
      {"square, clockwise", {{20, 20}, {20, 180}, {180, 180}, {180, 20}, {20, 20}}, {}, {{100, 100}}},
      // A U: the notch between the arms stays empty (a convex fan would fill it).
      {"concave U",
       {{20, 20}, {180, 20}, {180, 180}, {130, 180}, {130, 60}, {70, 60}, {70, 180}, {20, 180},
        {20, 20}},
       {{45, 50}, {155, 50}, {100, 170}}, {{100, 80}, {100, 30}}},
  };
  symbol.PutColor(kRedColour);
  for (const RingCase& c : cases) {
    IKVGePolyline ring;
    for (const KVGePoint& p : c.ring) ring.Add(p);
    IKVGeCurve* rings[] = {&ring};
    // A new frame for each ring clears the window, so a fill left by an earlier ring cannot pass
    // for this one.
    Begin();
    display->StartDrawing(0, &symbol);
    display->DrawPolygon(rings, 1, 0, 0, 0);
    display->FinishDrawing();
    End();
    for (const auto& [x, y] : c.filled) {
      EXPECT_GE(RedOf(Px(x, y)), 229) << c.name << " at " << x << "," << y;
      EXPECT_EQ(GreenOf(Px(x, y)), 0) << c.name << " at " << x << "," << y;
    }
    for (const auto& [x, y] : c.empty) EXPECT_EQ(Px(x, y), kWhite) << c.name << " at " << x << "," << y;
  }
}

TEST_F(GLDisplayTest, RingsAreNotCombinedIntoHoles) {
  IKVGePolyline outer, inner;
  Fill(outer, {{20, 20}, {180, 20}, {180, 180}, {20, 180}, {20, 20}});
  Fill(inner, {{80, 80}, {120, 80}, {120, 120}, {80, 120}, {80, 80}});
  // A null entry among the rings has to be tolerated.
  IKVGeCurve* rings[] = {&outer, nullptr, &inner};
  symbol.PutColor(kRedColour);
  Begin();
  display->StartDrawing(0, &symbol);
  display->DrawPolygon(rings, 3, 0, 0, 0);
  display->FinishDrawing();
  End();
  // This pixel lies in both rings, and an even-odd fill over the two would leave it white. Both
  // rings run counter-clockwise, so neither is culled.
  EXPECT_GE(RedOf(Px(100, 100)), 229);
  EXPECT_GE(RedOf(Px(30, 100)), 229);
}

TEST_F(GLDisplayTest, PointMarkersAreScreenShapesInTheSymbolColour) {
  struct Case {
    IKVSymbol::SymbolPointType type;
    std::vector<std::pair<int, int>> ink, clear;
  };
  // Map (100, 100) is window pixel (100, 100); half size 5.
  const Case cases[] = {
      {IKVSymbol::KVPOINTSQUARE, {{95, 100}, {100, 95}, {104, 105}}, {{100, 100}}},
      {IKVSymbol::KVPOINTFILLSQUARE, {{100, 100}, {97, 103}}, {{107, 100}}},
      {IKVSymbol::KVPOINTFILLCIRCLE, {{100, 100}, {102, 98}}, {{96, 96}, {107, 100}}},
      {IKVSymbol::KVPOINTCROSS, {{96, 100}, {100, 103}}, {{97, 97}}},
      {IKVSymbol::KVPOINTNONE, {}, {{100, 100}}},
  };
  symbol.PutColor(kRedColour);
  symbol.PutPointSize(5);
  // Size 5 spans 95 to 105 around the point. The clear pixels tell the shapes apart: (96, 96) is
  // sqrt(32) = 5.7 pixels from the centre, inside a square but outside the circle.
  for (const Case& c : cases) {
    symbol.PutPointType(c.type);
    KVGePoint at(100, 100);
    Begin();
    display->StartDrawing(0, &symbol);
    display->DrawPoint(&at, 0, 0, 0);
    display->FinishDrawing();
    End();
    for (const auto& [x, y] : c.ink) EXPECT_TRUE(Near(window, x, y, IsRed)) << c.type << " at " << x << "," << y;
    for (const auto& [x, y] : c.clear) EXPECT_EQ(Px(x, y), kWhite) << c.type << " at " << x << "," << y;
  }
}

TEST_F(GLDisplayTest, AMarkerStandsWhereTheModelMatrixPutsItsPoint) {
  // Shifted 40 units to the right by the model matrix: the marker is drawn once, there.
  double m[16];
  KVCreateTranslateMatrix(40.0, 0.0, 0.0, m);
  transform->SetTransformMatrix(m);
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  symbol.PutPointSize(4);
  symbol.PutColor(kRedColour);
  KVGePoint at(60, 100);
  Begin();
  display->StartDrawing(0, &symbol);
  display->DrawPoint(&at, 0, 0, 0);
  display->FinishDrawing();
  End();
  // The marker belongs at 60 + 40 = 100. Ink at 60 would mean the matrix was left out, and ink at
  // 140 that it was applied twice.
  EXPECT_EQ(Px(100, 100), 0xFF0000u);
  EXPECT_EQ(Px(60, 100), kWhite);
  EXPECT_EQ(Px(140, 100), kWhite);
}

TEST_F(GLDisplayTest, PointFlagsChooseVertexColours) {
  KVGe3DPoint points[3] = {KVGe3DPoint(10, 10, 0), KVGe3DPoint(50, 10, 0), KVGe3DPoint(90, 10, 0)};
  // Flag 0 gives red and 4 gives green, while 9 sets no colour, so OpenGL goes on with the last
  // one.
  points[0].flag = 0;
  points[1].flag = 4;
  points[2].flag = 9;
  symbol.PutColor(0xFF0000);  // blue, overridden by the flags
  const std::vector<GLPrimitive> drawn = Feedback([&] {
    display->StartDrawing(0, &symbol);
    gl->Draw3DPointArray(points, 3, 0, 0, 0);
    display->FinishDrawing();
  });
  // Three points make two lines, which the indexes below rely on: drawn[1].vertices[1] is the
  // third point.
  ASSERT_EQ(Count(drawn, GL_LINE_TOKEN), 2);
  // Anything but a clear red or green, the symbol's blue included, comes back as '?' and fails the
  // comparison.
  auto dominant = [](const kvtest::GLVertex& v) {
    return v.r > 0.5f && v.g < 0.1f && v.b < 0.1f ? 'r' : (v.g > 0.5f && v.r < 0.1f && v.b < 0.1f ? 'g' : '?');
  };
  EXPECT_EQ(dominant(drawn[0].vertices[0]), 'r');
  EXPECT_EQ(dominant(drawn[0].vertices[1]), 'g');
  EXPECT_EQ(dominant(drawn[1].vertices[1]), 'g') << "flag 9 keeps the colour";
}

TEST_F(GLDisplayTest, ThreeDPointMarkers) {
  struct Case {
    IKVSymbol::SymbolPointType type;
    int points, lines;
  };
  // Five of the types come out as a single OpenGL point and cannot be told apart by these counts.
  // An open triangle has two edges, hence 12 x 2 = 24 lines for the arrow.
  const Case cases[] = {
      {IKVSymbol::KVPOINTSQUARE, 1, 0},   {IKVSymbol::KVPOINTFILLSQUARE, 1, 0},
      {IKVSymbol::KVPOINTFILLCIRCLE, 1, 0}, {IKVSymbol::KVPOINTTRIANGLE, 1, 0},
      {IKVSymbol::KVPOINTARROW2, 1, 0},   {IKVSymbol::KVPOINTCROSS, 0, 2},
      {IKVSymbol::KVPOINTARROW, 0, 24},  // twelve facets, each an open triangle
      {IKVSymbol::KVPOINTNONE, 0, 0},
  };
  symbol.PutColor(0xFF0000);
  KVGe3DPoint at(100, 100, 5);
  at.flag = 1;
  for (const Case& c : cases) {
    symbol.PutPointType(c.type);
    const std::vector<GLPrimitive> drawn = Feedback([&] {
      display->StartDrawing(0, &symbol);
      display->Draw3DPoint(&at, 0, 0, 0);
      display->FinishDrawing();
    });
    EXPECT_EQ(Count(drawn, GL_POINT_TOKEN), c.points) << c.type;
    EXPECT_EQ(Count(drawn, GL_LINE_TOKEN), c.lines) << c.type;
    // The symbol is blue here, so a red cross shows that its colour does not come from the symbol.
    if (c.type == IKVSymbol::KVPOINTCROSS) {
      for (const GLPrimitive& p : drawn)
        for (const kvtest::GLVertex& v : p.vertices) EXPECT_GT(v.r, 0.5f) << "the cross is red";
    }
  }
}

TEST_F(GLDisplayTest, FacetsAreLitWithTheirNormalAndCulledWhenClockwise) {
  // pt[0] to pt[2] are the corners and pt[3] holds the normal. Both facets have the same normal,
  // so the second one is missing because of its winding alone.
  KVGeTriangleGrid facets[2];
  facets[0].pt[0] = KVGe3DPoint(20, 20, 0);  // counter-clockwise: drawn
  facets[0].pt[1] = KVGe3DPoint(90, 20, 0);
  facets[0].pt[2] = KVGe3DPoint(20, 90, 0);
  facets[0].pt[3] = KVGe3DPoint(0, 0, 1);
  facets[1].pt[0] = KVGe3DPoint(110, 110, 0);  // clockwise: culled
  facets[1].pt[1] = KVGe3DPoint(110, 180, 0);
  facets[1].pt[2] = KVGe3DPoint(180, 110, 0);
  facets[1].pt[3] = KVGe3DPoint(0, 0, 1);
  symbol.PutColor(0x00FF00);
  Begin();
  display->StartDrawing(0, &symbol);
  display->DrawTriangleGrid(facets, 2, 0, 0, 0);
  display->FinishDrawing();
  End();
  // Pixel (30, 170) is map (30, 30), inside the first triangle, and (130, 70) is map (130, 130),
  // inside the second.
  EXPECT_GE(GreenOf(Px(30, 170)), 229);
  EXPECT_EQ(RedOf(Px(30, 170)), 0);
  EXPECT_EQ(Px(130, 70), kWhite);
  // Turned away from the light (normal down): only the ambient terms light it.
  facets[0].pt[3] = KVGe3DPoint(0, 0, -1);
  // The corners keep their order, so the facet is still drawn: the normal affects the light and
  // not the culling.
  Begin();
  display->StartDrawing(0, &symbol);
  display->DrawTriangleGrid(facets, 1, 0, 0, 0);
  display->FinishDrawing();
  End();
  EXPECT_NEAR(GreenOf(Px(30, 170)), 230, 2);  // (0.7 + 0.2) x 255
}

TEST_F(GLDisplayTest, ToolPathsShowTheirDirectionInYellow) {
  // The position comes first, then the direction: the first point looks along z, the second along
  // x.
  KVGe6DPoint path[2] = {KVGe6DPoint(10, 10, 0, 0, 0, 1, 0), KVGe6DPoint(50, 10, 0, 1, 0, 0, 0)};
  const std::vector<GLPrimitive> drawn = Feedback([&] {
    display->StartDrawing(0, &symbol);
    display->Draw3DToolPath(path, 2, true, 0, 0, 0);
    display->FinishDrawing();
  });
  // One line is the path and the other two are direction strokes, one for each point. The stroke
  // along z has no extent on the screen but is still reported. The path comes first, so drawn[2]
  // is the second point's stroke.
  ASSERT_EQ(Count(drawn, GL_LINE_TOKEN), 3);
  const GLPrimitive& second = drawn[2];
  EXPECT_GT(second.vertices[0].r, 0.5f);
  EXPECT_GT(second.vertices[0].g, 0.5f);
  EXPECT_LT(second.vertices[0].b, 0.1f);
  // From (50, 10, 0) to (50 + 10, 10, 0): 10 map units are 0.01 pixels in the feedback projection.
  EXPECT_NEAR(second.vertices[1].x - second.vertices[0].x, 0.01f, 1e-4f);
  EXPECT_NEAR(second.vertices[1].y - second.vertices[0].y, 0.0f, 1e-4f);
}

TEST_F(GLDisplayTest, PixelsAndTheMatrixStack) {
  Begin();
  // DrawPixel takes window coordinates with y downwards and drops the fractions: (30.7, 40.2)
  // lights pixel (30, 40).
  display->DrawPixel(KVGePoint(30.7, 40.2), 0x00FF00);
  double m[16];
  KVCreateTranslateMatrix(100.0, 0.0, 0.0, m);
  // The translation holds between push and pop: the red box lands on map x 100 to 120, while the
  // same box after the pop is back at 0 to 20, in blue (0xFF0000 as a COLORREF).
  display->KVPushMatrix();
  display->KVMultMatrixf(m);
  IKVBound box(0, 20, 0, 20);
  display->DrawFillRect(&box, 0, kRedColour);
  display->KVPopMatrix();
  display->DrawFillRect(&box, 0, 0xFF0000);
  End();
  EXPECT_GE(GreenOf(Px(30, 40)), 229);
  EXPECT_EQ(RedOf(Px(30, 40)), 0);
  EXPECT_GE(RedOf(Px(110, 190)), 229);
  EXPECT_GE(BlueOf(Px(10, 190)), 229);
}

// The number of pixels in the window rectangle that are not white.
int Ink(const kvtest::GLTestWindow& w, int x0, int y0, int x1, int y1) {
  // Both corners are included: 100 to 125 by 80 to 100 is 26 x 21 pixels.
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += w.Pixel(x, y) != kWhite ? 1 : 0;
  return n;
}

TEST_F(GLDisplayTest, TextIsDrawnAsGlyphBitmapsAtItsPosition) {
  Begin();
  display->DrawTextA("H1", KVGe3DPoint(100, 100, 0), 20.0f, 0x000000, 6);
  display->DrawTextA("\xB0\xA1", KVGe3DPoint(20, 40, 0), 20.0f, 0x000000, 6);
  End();
  EXPECT_GT(Ink(window, 100, 80, 125, 100), 30) << "right of and above the position";
  EXPECT_EQ(Ink(window, 60, 60, 99, 140), 0);
  // The second text stands at map y 40, which is pixel row 160, within these rows.
  EXPECT_EQ(Ink(window, 0, 140, 199, 199), 0) << "bytes from 0x80 up draw nothing";
}

TEST_F(GLDisplayTest, TheAxisIndicatorStandsAHundredPixelsInFromTheLowerLeftCorner) {
  Begin();
  End();
  Begin();
  // DrawAxisIndicator runs after the matrix that InitDrawing pushed is popped. End would pop a
  // second time, so the frame is closed by hand with UnInitDrawing and ReleaseWndDC.
  display->KVPopMatrix();
  gl->DrawAxisIndicator(50.0f);
  display->UnInitDrawing();
  display->ReleaseWndDC(hdc);
  // x to the right in red, y upwards in green, z toward the viewer (a point).
  EXPECT_TRUE(Near(window, 125, 100, IsRed));
  // The axes are 50 pixels long from (100, 100), so the checks hit their middles, at x = 125 and y
  // = 75. The two white pixels on the opposite sides show that the axes run one way.
  EXPECT_TRUE(Near(window, 100, 75, IsGreen));
  EXPECT_EQ(Px(75, 100), kWhite);
  EXPECT_EQ(Px(100, 125), kWhite);
}

TEST_F(GLDisplayTest, CoordinateAxesAndMatrixAxes) {
  Begin();
  double m[16];
  KVCreateTranslateMatrix(30.0, 30.0, 0.0, m);
  display->KVPushMatrix();
  display->KVMultMatrixf(m);
  gl->DrawCoordinateAxes(1.0f);  // 50 pixels at one map unit a pixel, from (30, 30)
  display->KVPopMatrix();
  KVCreateTranslateMatrix(120.0, 120.0, 0.0, m);
  display->Draw3DMatrix(m, -30);  // no labels
  End();
  // The x axis runs from map (30, 30) to (80, 30), so its middle (55, 30) is pixel (55, 170); the
  // y axis likewise gives (30, 145). Pixel (110, 170) is past the end at 80 and must be free of
  // red.
  EXPECT_TRUE(Near(window, 55, 170, IsRed));
  EXPECT_TRUE(Near(window, 30, 145, IsGreen));
  EXPECT_FALSE(Near(window, 110, 170, IsRed));
  // These points lie 15 units along the axes from (120, 120): map (135, 120) is pixel (135, 80),
  // and (120, 135) is pixel (120, 65). The negative size reverses neither axis.
  EXPECT_TRUE(Near(window, 135, 80, IsRed));
  EXPECT_TRUE(Near(window, 120, 65, IsGreen));
}

}  // namespace
