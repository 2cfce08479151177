// Drawing any shape twice with the not-xor pen (raster operation 10) leaves
// the picture byte for byte as it was: rubber bands erase themselves.
#include "display/gdi/WinDisplayFixture.h"

#include <functional>
#include <memory>

#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using kvtest::WinDisplayTest;

// Draws a wide range of shapes and point markers twice over a patterned background and compares
// whole snapshots of the picture. The first pass must change the picture and the second must
// restore it exactly. Because every successful pair ends on the original background, one snapshot
// serves all shapes, pens and markers in a test. A failure to restore carries over, so later
// mismatches may stem from an earlier shape.
std::unique_ptr<IKVGePolyline> Poly(std::initializer_list<KVGePoint> points) {
  auto p = std::make_unique<IKVGePolyline>();
  for (const KVGePoint& pt : points) p->Add(pt);
  return p;
}

TEST_F(WinDisplayTest, EveryShapeDrawnTwiceWithNotXorErasesItself) {
  // Joints, a self-crossing line and a segment that doubles back on itself.
  auto zigzag = Poly({{10, 10}, {60, 150}, {110, 10}, {20, 120}, {190, 100}, {100, 100}});
  // The ring is closed by repeating its first point, as is the hole.
  auto outer = Poly({{20, 20}, {180, 20}, {180, 180}, {20, 180}, {20, 20}});
  auto hole = Poly({{60, 60}, {140, 60}, {100, 150}, {60, 60}});
  // Borrowed pointers; the outer and hole polylines must outlive the draw calls below.
  IKVGeCurve* rings[2] = {outer.get(), hole.get()};
  IKVGeBezier bezier;
  // Seven control points make two cubic pieces that share (10, 190).
  for (const KVGePoint& p : {KVGePoint(10, 10), KVGePoint(190, 300), KVGePoint(190, -100),
                             KVGePoint(10, 190), KVGePoint(50, 120), KVGePoint(150, 20),
                             KVGePoint(100, 100)})
    bezier.Add(p);
  IKVGeCircArc arc;
  arc.Set(KVGePoint(100, 100), 70, 0.3, 5.0, false);
  IKVBound box(30, 170, 40, 160);
  // The two triangles share the edge from (150, 30) to (60, 170), so a border common to both
  // facets is covered too.
  KVGeTriangleGrid facets[2];
  facets[0].pt[0] = KVGe3DPoint(10, 10, 0);
  facets[0].pt[1] = KVGe3DPoint(150, 30, 0);
  facets[0].pt[2] = KVGe3DPoint(60, 170, 0);
  facets[1].pt[0] = KVGe3DPoint(150, 30, 0);
  facets[1].pt[1] = KVGe3DPoint(190, 190, 0);
  facets[1].pt[2] = KVGe3DPoint(60, 170, 0);
  IKVGe3DPolyline poly3d;
  for (KVGe3DPoint p : {KVGe3DPoint(5, 5, 0), KVGe3DPoint(195, 100, 9), KVGe3DPoint(5, 195, 0)})
    poly3d.Add(p);
  IKVGe3DBezier bezier3d;
  for (KVGe3DPoint p : {KVGe3DPoint(10, 100, 0), KVGe3DPoint(100, 300, 0),
                        KVGe3DPoint(100, -100, 0), KVGe3DPoint(190, 100, 0)})
    bezier3d.Add(p);
  KVGe6DPoint path[3] = {KVGe6DPoint(10, 190, 0, 0, 0, 1, 0), KVGe6DPoint(190, 10, 0, 0, 0, 1, 0),
                         KVGe6DPoint(10, 10, 0, 0, 0, 1, 0)};
  auto screen = Poly({{10, 10}, {190, 40}, {40, 190}, {120, 20}});
  auto composite = std::make_unique<IKVGeCompositeCurve>();
  // release() gives up the test's ownership as the curve is handed to the composite, like the raw
  // arc added after it.
  composite->AddCurve(Poly({{10, 100}, {100, 100}}).release());
  auto* piece = new IKVGeCircArc;
  // Angle pi about (130, 100) with radius 30 is the point (100, 100), exactly where the line
  // before it ends.
  piece->Set(KVGePoint(130, 100), 30, 3.141592653589793, 0, true);
  composite->AddCurve(piece);

  struct Shape {
    const char* name;
    // The lambdas capture the shapes above by reference, so the table is usable only while those
    // locals live.
    std::function<void(IKVDisplay*)> draw;
  };
  const Shape shapes[] = {
      {"polyline", [&](IKVDisplay* d) { d->DrawPolyline(zigzag.get(), 0, 0, 0); }},
      {"polygon with hole", [&](IKVDisplay* d) { d->DrawPolygon(rings, 2, 0, 0, 0); }},
      {"bezier", [&](IKVDisplay* d) { d->DrawBezier(&bezier, 0, 0, 0); }},
      {"arc", [&](IKVDisplay* d) { d->DrawCircArc(&arc, 0, 0, 0); }},
      {"bound", [&](IKVDisplay* d) { d->DrawBound(&box, 0, 0, 0); }},
      {"triangle grid", [&](IKVDisplay* d) { d->DrawTriangleGrid(facets, 2, 0, 0, 0); }},
      {"3d polyline", [&](IKVDisplay* d) { d->Draw3DPolyline(&poly3d, 0, 0, 0); }},
      {"3d bezier", [&](IKVDisplay* d) { d->Draw3DBezier(&bezier3d, 0, 0, 0); }},
      {"tool path", [&](IKVDisplay* d) { d->Draw3DToolPath(path, 3, false, 0, 0, 0); }},
      {"screen polygon", [&](IKVDisplay* d) { d->DrawScreenPolyline(screen.get(), true); }},
      {"screen polyline", [&](IKVDisplay* d) { d->DrawScreenPolyline(screen.get(), false); }},
      {"composite", [&](IKVDisplay* d) { d->Draw(composite.get(), 0, 0, 0); }},
  };
  struct Pen {
    float width;
    // Wide and dashed pens take part because both passes must cover the same pixels, including
    // overlaps at joints and the position of each dash.
    IKVSymbol::SymbolLineType type;
  } pens[] = {{1.0f, IKVSymbol::KVLINESOLID}, {6.0f, IKVSymbol::KVLINESOLID},
              {1.0f, IKVSymbol::KVLINEDASHDOT}};
  Stripes();
  // Taken after the stripes are drawn, so restoring is tested against varied pixels instead of one
  // flat colour.
  const std::vector<uint32_t> background = Snapshot();
  // Not-xor is its own inverse for a fixed pen. With a picture byte 0x12 and a pen byte 0x1F the
  // first pass stores the complement of 0x0D, which is 0xF2, and the second stores the complement
  // of 0xED, which is 0x12 again.
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  for (const Pen& pen : pens) {
    symbol.PutLineWidth(pen.width);
    symbol.PutLineType(pen.type);
    for (const Shape& shape : shapes) {
      display->StartDrawing(0, &symbol);
      shape.draw(display);
      display->FinishDrawing();
      // Without this check a shape that draws nothing would pass the restore test below.
      EXPECT_NE(Snapshot(), background) << shape.name << " width " << pen.width;
      // The second pass goes through the overlay DC while the first used 0, so both routes must
      // produce identical pixels.
      display->StartDrawing(IKVDisplay::kGdiOverlayDC, &symbol);
      shape.draw(display);
      display->FinishDrawing();
      EXPECT_EQ(Snapshot(), background) << shape.name << " width " << pen.width;
    }
  }
}

TEST_F(WinDisplayTest, EveryMarkerDrawnTwiceWithNotXorErasesItself) {
  Stripes();
  const std::vector<uint32_t> background = Snapshot();
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  for (float width : {1.0f, 4.0f}) {
    // Covers point types 1 to 7, each at both line widths.
    for (int type = 1; type <= 7; ++type) {
      symbol.PutPointType(static_cast<IKVSymbol::SymbolPointType>(type));
      symbol.PutPointSize(9.0f);
      // A tilted marker has slanted edges, whose rounding must repeat exactly in the second pass.
      symbol.PutAngle(1.1f);
      symbol.PutLineWidth(width);
      // The centre lies on half pixels, so rounding to the grid also has to come out the same both
      // times.
      KVGePoint p(100.5, 99.5);
      for (int pass = 0; pass < 2; ++pass) {
        display->StartDrawing(0, &symbol);
        display->DrawPoint(&p, 0, 0, 0);
        display->FinishDrawing();
        // Checked after the first pass alone, since the second is expected to bring the background
        // back.
        if (pass == 0) {
          EXPECT_NE(Snapshot(), background) << "type " << type;
        }
      }
      EXPECT_EQ(Snapshot(), background) << "type " << type << " width " << width;
    }
  }
}

}  // namespace
