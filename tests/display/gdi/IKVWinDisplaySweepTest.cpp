// Every operation of the display interface, in slot order, on one memory
// device context; each drawing operation must change the picture, the others
// must leave it alone.
#include "display/gdi/WinDisplayFixture.h"

#include <functional>
#include <memory>

#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using kvtest::WinDisplayTest;

// The steps share one display, so each works on the state and the picture left by the steps before
// it. StartDrawing has to run before the shapes that use the symbol. A drawing step must also
// paint pixels that do not already have its colour, so Draw shifts the line by 100 in y and
// DrawPolyline then draws the same line in its own place.
TEST_F(WinDisplayTest, EveryOperationInSlotOrder) {
  IKVDisplay* d = display;
  auto line = std::make_unique<IKVGePolyline>();
  line->Add(KVGePoint(20, 20));
  line->Add(KVGePoint(60, 40));
  auto bezier = std::make_unique<IKVGeBezier>();
  for (const KVGePoint& p : {KVGePoint(20, 60), KVGePoint(40, 90), KVGePoint(60, 30),
                             KVGePoint(80, 60)})
    bezier->Add(p);
  IKVGeCircArc arc;
  arc.SetCR(KVGePoint(140, 140), 20);
  // The x range comes first, then the y range: x 100 to 180, y 20 to 60.
  IKVBound box(100, 180, 20, 60);
  auto ring = std::make_unique<IKVGePolyline>();
  for (const KVGePoint& p : {KVGePoint(120, 80), KVGePoint(180, 80), KVGePoint(150, 110),
                             KVGePoint(120, 80)})
    ring->Add(p);
  // Holds a plain pointer, so ring must stay alive until the DrawPolygon step has run.
  IKVGeCurve* rings[1] = {ring.get()};
  KVGeTriangleGrid facet;
  facet.pt[0] = KVGe3DPoint(10, 150, 0);
  facet.pt[1] = KVGe3DPoint(40, 150, 0);
  facet.pt[2] = KVGe3DPoint(10, 180, 0);
  IKVGe3DPolyline poly3d;
  KVGe3DPoint a(70, 150, 1), b(90, 190, 2);
  poly3d.Add(a);
  poly3d.Add(b);
  KVGe6DPoint path[2] = {KVGe6DPoint(100, 190, 0, 0, 0, 1, 0), KVGe6DPoint(190, 190, 0, 0, 0, 1, 0)};
  KVGe3DPoint point3d(50, 100, 3);
  // Drawn with a y offset of -60, so its ends fall on y 60, level with the upper edge of the box.
  // The curve swings about 2.9 units to either side of that height, and its upper part reaches
  // pixels the box did not paint.
  IKVGe3DBezier bezier3d;
  for (KVGe3DPoint p : {KVGe3DPoint(100, 120, 0), KVGe3DPoint(110, 130, 0),
                        KVGe3DPoint(120, 110, 0), KVGe3DPoint(130, 120, 0)})
    bezier3d.Add(p);
  KVGePoint marker(30, 120);
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  symbol.PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  symbol.PutPointSize(4.0f);
  // Filled by the GetWndDC step and read by the ReleaseWndDC step, so those two rows must keep
  // their order.
  long windowDC = 0;

  // The lambdas capture by reference and run only in the loop below, so the shapes above must
  // outlive the table.
  struct Step {
    const char* name;
    bool draws;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"GetType", false, [&] { EXPECT_EQ(d->GetType(), IKVDisplay::KVWINDISPLAY); }},
      {"GetRawObject", false, [&] { EXPECT_EQ(d->GetRawObject(), display); }},
      {"InitDrawing", true, [&] { d->InitDrawing(0xE0E0E0); }},
      {"UnInitDrawing", false, [&] { d->UnInitDrawing(); }},
      {"StartDrawing", false, [&] { d->StartDrawing(0, &symbol); }},
      {"Draw", true, [&] { d->Draw(line.get(), 0, 100, 0); }},
      {"DrawPoint", true, [&] { d->DrawPoint(&marker, 0, 0, 0); }},
      {"DrawPolyline", true, [&] { d->DrawPolyline(line.get(), 0, 0, 0); }},
      {"DrawBezier", true, [&] { d->DrawBezier(bezier.get(), 0, 0, 0); }},
      {"DrawCircArc", true, [&] { d->DrawCircArc(&arc, 0, 0, 0); }},
      {"DrawBound", true, [&] { d->DrawBound(&box, 0, 0, 0); }},
      {"DrawPolygon", true, [&] { d->DrawPolygon(rings, 1, 0, 0, 0); }},
      {"DrawPixel", true, [&] { d->DrawPixel(KVGePoint(5, 5), 0x00FF00); }},
      {"DrawTextA", true,
       [&] { d->DrawTextA("Hi", KVGe3DPoint(100, 100, 0), 15.0f, 0x00FF00, 0); }},
      {"DrawFillRect", true,
       [&] {
         // The right and bottom edges are left out, which gives 10 by 10 pixels.
         IKVBound r(150, 160, 150, 160);
         d->DrawFillRect(&r, 0, 0x00FF00);
       }},
      {"DrawScreenPolyline", true, [&] { d->DrawScreenPolyline(line.get(), true); }},
      {"DrawTriangleGrid", true, [&] { d->DrawTriangleGrid(&facet, 1, 0, 0, 0); }},
      {"Draw3DPolyline", true, [&] { d->Draw3DPolyline(&poly3d, 0, 0, 0); }},
      {"Draw3DToolPath", true, [&] { d->Draw3DToolPath(path, 2, true, 0, 0, 0); }},
      {"Draw3DPoint", true, [&] { d->Draw3DPoint(&point3d, 0, 0, 0); }},
      {"Draw3DBezier", true, [&] { d->Draw3DBezier(&bezier3d, 0, -60, 0); }},
      {"Draw3DMatrix", false, [&] { d->Draw3DMatrix(matrix, 50); }},
      {"KVPushMatrix", false, [&] { d->KVPushMatrix(); }},
      {"KVPopMatrix", false, [&] { d->KVPopMatrix(); }},
      {"KVMultMatrixf", false, [&] { d->KVMultMatrixf(matrix); }},
      {"IsIntersectBound", false, [&] { EXPECT_TRUE(d->IsIntersectBound(&box)); }},
      {"GetDisplayTransform", false, [&] { EXPECT_EQ(d->GetDisplayTransform(), transform); }},
      {"GetSimpleArraySymbol", false, [&] { EXPECT_NE(d->GetSimpleArraySymbol(), nullptr); }},
      {"GetTechnicPathSymbol", false, [&] { EXPECT_NE(d->GetTechnicPathSymbol(), nullptr); }},
      {"SelectClipRgn", false,
       [&] {
         // The clip is given in window pixels and covers the whole window.
         IKVBound all(0, 200, 0, 200);
         d->SelectClipRgn(&all);
       }},
      {"GetHWnd", false, [&] { EXPECT_EQ(d->GetHWnd(), 0); }},
      {"PutHWnd", false, [&] { d->PutHWnd(0); }},
      {"GethDC", false, [&] { EXPECT_EQ(d->GethDC(), dcHandle); }},
      {"PuthDC", false, [&] { d->PuthDC(dcHandle); }},
      {"GetWndDC", false, [&] { windowDC = d->GetWndDC(); }},  // no window: a screen context
      {"ReleaseWndDC", false, [&] { d->ReleaseWndDC(windowDC); }},
      {"FinishDrawing", false, [&] { d->FinishDrawing(); }},
  };
  // A row added or dropped stops the build until this count is changed with it.
  static_assert(sizeof(steps) / sizeof(steps[0]) == 37, "every operation but Release");
  for (const Step& step : steps) {
    // Taken anew for each step, so a step is compared with the picture its predecessor left and
    // not with an empty window.
    const std::vector<uint32_t> before = Snapshot();
    step.run();
    // EXPECT instead of ASSERT lets the loop go on after a failure, so later steps still find the
    // state they build on.
    if (step.draws)
      EXPECT_NE(Snapshot(), before) << step.name;
    else
      EXPECT_EQ(Snapshot(), before) << step.name;
  }
  // Release is the 38th; the fixture calls it.
}

}  // namespace
