// The view with the OpenGL display: the document made for OpenGL draws
// through it, its picture agrees with the GDI one where both draw the same
// thing, and a 3D machine view gets the axes and the axis indicator.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/KVGLTestWindow.h"
#include "database/entities/IKVDbCurve.h"
#include "display/IKVDisplay.h"
#include "display/view/IKVMemoryBMP.h"
#include "display/view/IKVShow2DMachine.h"
#include "display/view/IKVView.h"
#include "document/DocTestSupport.h"
#include "document/app/IKVApplication.h"
#include "document/doc/IKVDocManager.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using kvtest::GLTestWindow;

constexpr int kWidth = 300;
constexpr int kHeight = 200;

class Flat3DMachine : public IKVShow2DMachine {
 public:
  KVSHOWMACHINETYPE GetType() override { return KV3DSHOWMACHINE; }
};

void AddCurve(IKVDatabase* database, IKVLayer* layer, IKVGeCurve* curve) {
  auto* entity = new IKVDbCurve;
  entity->SetGeCurve(curve);
  entity->PutLayer(layer);
  database->GetShapeTable()->Add(entity, true);
}

// A black zigzag, a red circle and a black Bezier chain and a point.
void FillDrawing(IKVDatabase* database) {
  IKVLayer* black = doctest::AddLayer(database, 1);
  IKVLayer* red = doctest::AddLayer(database, 2);
  red->GetSymbol()->PutColor(0x0000FF);
  auto* zigzag = new IKVGePolyline;
  for (const KVGePoint& p : {KVGePoint(20, 20), KVGePoint(80, 170), KVGePoint(140, 30),
                             KVGePoint(200, 160)})
    zigzag->Add(p);
  AddCurve(database, black, zigzag);
  auto* circle = new IKVGeCircArc;
  circle->SetCR(KVGePoint(230, 100), 45);
  AddCurve(database, red, circle);
  auto* bezier = new IKVGeBezier;
  for (const KVGePoint& p : {KVGePoint(30, 180), KVGePoint(90, 120), KVGePoint(160, 240),
                             KVGePoint(280, 180)})
    bezier->Add(p);
  AddCurve(database, black, bezier);
  doctest::AddPoint(database, 150, 100, black);
}

// The picture of a document made for OpenGL or GDI, drawn by its view over a
// table of the window's size (one map unit a pixel) without labels.
std::vector<uint32_t> Render(bool openGL, IKVShow2DMachine* machine,
                             const std::function<void(IKVDocument*)>& fill, double origin = 0) {
  GLTestWindow window(kWidth, kHeight);
  IKVApplication app;
  IKVDocument* document = app.GetDocManager()->NewDocument(openGL);
  IKVView* view = document->GetView();
  machine->PutIsDrawText(false);
  machine->SetMachineBound(0, kWidth, 0, kHeight, -100, 100);
  view->SetShowMachine(machine);
  fill(document);
  IKVDisplay* display = view->GetDisplay();
  EXPECT_EQ(display->GetType(), openGL ? IKVDisplay::KVOPENGLDISPLAY : IKVDisplay::KVWINDISPLAY);
  display->PutHWnd(window.Handle());
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  transform->SetFrame(0, kWidth, 0, kHeight);
  transform->SetVisibleBounds(-origin, kWidth - origin, -origin, kHeight - origin);
  transform->SetOpenGLViewHeight(kHeight);
  view->Refresh();
  return window.Snapshot();
}

bool IsInk(uint32_t p) {
  return kvtest::RedOf(p) < 215 || kvtest::GreenOf(p) < 215 || kvtest::BlueOf(p) < 215;
}
bool IsReddish(uint32_t p) { return kvtest::RedOf(p) > 150 && kvtest::GreenOf(p) < 100; }

// Ink pixels of a with no ink of the same kind (red or not) within one pixel in b.
int Unmatched(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int* inked) {
  int unmatched = 0;
  *inked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = a[static_cast<size_t>(y * kWidth + x)];
      if (!IsInk(p)) continue;
      ++*inked;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= kWidth || v >= kHeight) continue;
          const uint32_t q = b[static_cast<size_t>(v * kWidth + u)];
          found = IsInk(q) && IsReddish(q) == IsReddish(p);
        }
      unmatched += found ? 0 : 1;
    }
  return unmatched;
}

TEST(ViewOpenGL, TheOpenGLPictureAgreesWithTheGdiOne) {
  auto fill = [](IKVDocument* document) { FillDrawing(document->GetDatabase()); };
  const std::vector<uint32_t> gdi = Render(false, new IKVShow2DMachine, fill);
  const std::vector<uint32_t> gl = Render(true, new IKVShow2DMachine, fill);
  int gdiInk = 0, glInk = 0;
  const int missingInGl = Unmatched(gdi, gl, &gdiInk);
  const int missingInGdi = Unmatched(gl, gdi, &glInk);
  EXPECT_GT(gdiInk, 1500);
  EXPECT_LE(missingInGl, gdiInk / 50) << "of " << gdiInk;
  EXPECT_LE(missingInGdi, glInk / 50) << "of " << glInk;
}

TEST(ViewOpenGL, TheWorkedTrackShowsOverTheTable) {
  auto* machine = new IKVShow2DMachine;
  const std::vector<uint32_t> picture = Render(true, machine, [machine](IKVDocument*) {
    // A table of 1000 x 1000 units has a bitmap pixel a unit, as the window does.
    machine->SetMachineBound(0, 1000, 0, 1000, -100, 100);
    machine->GetMemoryBMP()->SetValid(true);
    double a[2] = {60, 75}, b[2] = {240, 75};
    machine->DrawHasWorkedTrackTo(a, nullptr, 0x00FF00, false);
    machine->DrawHasWorkedTrackTo(b, nullptr, 0x00FF00, false);
  });
  int green = 0;
  for (int x = 70; x < 230; ++x) {
    const uint32_t p = picture[static_cast<size_t>(125 * kWidth + x)];
    green += kvtest::GreenOf(p) > 150 && kvtest::RedOf(p) < 100 ? 1 : 0;
  }
  EXPECT_GT(green, 150);
  // A grid line (x = 100) under the transparent rest of the bitmap still shows.
  auto ink = [&](int x, int y) { return IsInk(picture[static_cast<size_t>(y * kWidth + x)]); };
  EXPECT_TRUE(ink(99, 40) || ink(100, 40));
  EXPECT_FALSE(ink(110, 40));
}

TEST(ViewOpenGL, AThreeDMachineViewGetsTheAxesAndTheIndicator) {
  // The map origin at window pixel (20, 180).
  const std::vector<uint32_t> picture =
      Render(true, new Flat3DMachine, [](IKVDocument*) {}, 20);
  auto redNear = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t p = picture[static_cast<size_t>((y + dy) * kWidth + x + dx)];
        if (kvtest::RedOf(p) > 200 && kvtest::GreenOf(p) < 60 && kvtest::BlueOf(p) < 60) return true;
      }
    return false;
  };
  // The indicator's x axis from (100, 100) to (150, 100); the coordinate
  // axes' x axis from the map origin, 50 pixels long.
  EXPECT_TRUE(redNear(125, 100));
  EXPECT_TRUE(redNear(45, 180));
  const std::vector<uint32_t> flat =
      Render(true, new IKVShow2DMachine, [](IKVDocument*) {}, 20);
  EXPECT_FALSE(IsReddish(flat[static_cast<size_t>(100 * kWidth + 125)]));
  EXPECT_FALSE(IsReddish(flat[static_cast<size_t>(180 * kWidth + 45)]));
}

}  // namespace
