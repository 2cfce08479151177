// kvhost draw-test OUT.png: a small scene of geometry drawn through the GDI
// display onto a memory surface and written as PNG.
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/KVDrawOrderID.h"
#include "display/gdi/KVMemoryDC.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

// Draws a fixed scene through a display bound to a memory surface, then saves the surface.
// DrawTest owns the surface and sets up the display and its transform, and DrawScene only draws.
// The frame of 640 by 480 pixels shows 160 by 120 units, so one unit is 4 pixels on both axes.
// Within the scene, each group of shapes sets up the shared symbol first and then draws between
// StartDrawing and FinishDrawing.
constexpr long kWidth = 640;
constexpr long kHeight = 480;

// The outline is not closed here: a caller that wants a ring repeats the first point at the end,
// as the squares and the triangle do.
std::unique_ptr<IKVGePolyline> Polyline(std::initializer_list<KVGePoint> points) {
  auto line = std::make_unique<IKVGePolyline>();
  for (const KVGePoint& p : points) line->Add(p);
  return line;
}

// Sets colour, width and line type only. Point size, angle and raster mode stay as an earlier step
// left them in the same symbol.
void Symbol(IKVSymbol& s, unsigned long colour, float width = 1.0f,
            IKVSymbol::SymbolLineType type = IKVSymbol::KVLINESOLID) {
  s.PutColor(colour);
  s.PutLineWidth(width);
  s.PutLineType(type);
}

void DrawScene(IKVDisplay* display) {
  IKVSymbol s;
  display->InitDrawing(0xFFFFFF);

  // A filled square with a square hole and a triangle beside it.
  Symbol(s, 0xC0A080);
  auto outer = Polyline({{10, 60}, {50, 60}, {50, 100}, {10, 100}, {10, 60}});
  auto hole = Polyline({{22, 72}, {38, 72}, {38, 88}, {22, 88}, {22, 72}});
  auto triangle = Polyline({{60, 60}, {90, 60}, {75, 95}, {60, 60}});
  // The array only borrows the curves, and the unique_ptrs keep them alive until the scene ends.
  // The hole runs from 22 to 38 inside 10 to 50, which leaves a border 12 units wide.
  IKVGeCurve* rings[2] = {outer.get(), hole.get()};
  display->StartDrawing(0, &s);
  display->DrawPolygon(rings, 2, 0, 0, 0);
  IKVGeCurve* tri[1] = {triangle.get()};
  display->DrawPolygon(tri, 1, 0, 0, 0);
  display->FinishDrawing();

  // Polylines: solid, wide, dashed.
  auto zigzag = Polyline({{100, 60}, {110, 100}, {120, 60}, {130, 100}, {140, 60}, {150, 100}});
  Symbol(s, 0xFF0000);
  display->StartDrawing(0, &s);
  display->DrawPolyline(zigzag.get(), 0, 0, 0);
  display->FinishDrawing();
  Symbol(s, 0x008000, 3.0f);
  display->StartDrawing(0, &s);
  display->DrawPolyline(zigzag.get(), 0, -45, 0);
  display->FinishDrawing();
  Symbol(s, 0x800080, 1.0f, IKVSymbol::KVLINEDASH);
  display->StartDrawing(0, &s);
  display->DrawPolyline(zigzag.get(), -90, -45, 0);
  IKVBound frame(2, 158, 2, 118);
  display->DrawBound(&frame, 0, 0, 0);
  display->FinishDrawing();

  // A circle, a half arc and a Bezier chain.
  Symbol(s, 0x0000C0, 2.0f);
  display->StartDrawing(0, &s);
  IKVGeCircArc circle;
  circle.SetCR(KVGePoint(130, 30), 12);
  display->DrawCircArc(&circle, 0, 0, 0);
  IKVGeCircArc arc;
  // Same centre as the circle but radius 18 against 12, so the half turn from 0 to pi runs clear
  // of it.
  arc.Set(KVGePoint(130, 30), 18, 0.0, 3.141592653589793, false);
  display->Draw(&arc, 0, 0, 0);
  IKVGeBezier chain;
  // Seven points make two cubic pieces, 1 + 2 * 3, which share the fourth point (100, 30).
  for (const KVGePoint& p : {KVGePoint(60, 10), KVGePoint(70, 50), KVGePoint(90, -10),
                             KVGePoint(100, 30), KVGePoint(105, 45), KVGePoint(110, 10),
                             KVGePoint(100, 10)})
    chain.Add(p);
  display->DrawBezier(&chain, 0, 0, 0);
  display->FinishDrawing();

  // Point markers of types 1 to 7 along the top.
  Symbol(s, 0x000000);
  s.PutPointSize(5.0f);
  for (int type = 1; type <= 7; ++type) {
    s.PutPointType(static_cast<IKVSymbol::SymbolPointType>(type));
    s.PutAngle(0.5f * type);
    display->StartDrawing(0, &s);
    // Markers stand 20 units apart: type 1 at x = 12, type 7 at 12 + 20 * 6 = 132, still inside
    // the visible 160.
    KVGePoint p(12.0 + 20.0 * (type - 1), 110);
    display->DrawPoint(&p, 0, 0, 0);
    display->FinishDrawing();
  }

  // A filled rectangle, a label and an order number.
  IKVBound box(10, 50, 5, 15);
  display->DrawFillRect(&box, 0, 0x80FFFF);
  display->DrawTextA("kvhost draw-test", KVGe3DPoint(30, 20, 0), 15.0f, 0x000000, 0);
  const KVGe3DPoint label(75, 75, 0);
  KV::DrawOrderID(display, &label, 700, 0xFFFFFF);

  // A rubber band drawn three times with the not-xor pen: it stays once.
  Symbol(s, 0x0000FF);
  // Symbol() does not reset the raster mode, so shapes added after this with the same symbol would
  // be drawn in not-xor too.
  s.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  IKVBound band(5, 155, 40, 55);
  // Two passes cancel each other, so the count must stay odd for the band to be seen at the end.
  for (int i = 0; i < 3; ++i) {
    display->StartDrawing(IKVDisplay::kGdiOverlayDC, &s);
    display->DrawBound(&band, 0, 0, 0);
    display->FinishDrawing();
  }
}

int DrawTest(const char* outPath) {
  const long dc = KV::CreateMemoryDC(kWidth, kHeight);
  if (!dc) {
    std::fprintf(stderr, "kvhost: cannot make a %ldx%ld surface\n", kWidth, kHeight);
    return 1;
  }
  IKVWinDisplay* display = new IKVWinDisplay;
  display->PuthDC(dc);
  display->GetDisplayTransform()->SetFrame(0, kWidth, 0, kHeight);
  display->GetDisplayTransform()->SetVisibleBounds(0, 160, 0, 120);
  DrawScene(display);
  // The display goes first because it draws on the surface, which must outlive it; the picture is
  // then saved from the surface itself.
  display->Release();
  const bool saved = KV::SaveMemoryDCAsPng(dc, outPath);
  // The save result is kept aside so that the surface is deleted whether or not the file was
  // written.
  KV::DeleteMemoryDC(dc);
  if (!saved) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", outPath);
    return 1;
  }
  std::printf("wrote %s (%ldx%ld)\n", outPath, kWidth, kHeight);
  return 0;
}

int Run(int, char** argv) { return DrawTest(argv[0]); }

}  // namespace

KVHOST_VERB("draw-test", "draw-test OUT.png", 1, 1, Run);

}  // namespace kvhost
