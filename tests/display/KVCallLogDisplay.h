/*
 * Lets tests check drawing code by what it asks of a display. Many overrides append one short line
 * to a shared list, so a test can compare whole sequences or pick out lines by their beginning.
 * Drawn texts go to a list of their own, which means their order relative to the other calls is
 * not kept. Overrides with an empty body leave no trace, and the handles are plain numbers that a
 * test can set beforehand.
 */
#pragma once
// A display that draws nothing and records its calls as text, with a real
// map-to-pixel transform.
#include <cstdio>
#include <string>
#include <vector>

#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

namespace kvtest {

// The %g format keeps six significant digits and drops trailing zeros: 3.0 becomes "3" and 1234567
// becomes "1.23457e+06". Values that differ only beyond that look equal in the log.
inline std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

class CallLogDisplay : public IKVDisplay {
 public:
  struct Text {
    std::string text;
    double x, y;
    float height;
    unsigned long colour;
    int flags;
  };

  // Tests may change this to make the code under test see another kind of display.
  KVDISPLAYTYPE type = KVWINDISPLAY;
  long hwnd = 0;
  std::vector<std::string> calls;
  std::vector<Text> texts;
  IKVDisplayTransform transform;

  // Returns copies in call order; an empty prefix matches every line.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }

  KVDISPLAYTYPE GetType() override { return type; }
  void* GetRawObject() override { return this; }
  // Only logs the call and frees nothing, so a display on the stack stays usable afterwards.
  void Release() override { calls.push_back("release"); }
  void InitDrawing(unsigned long background) override {
    calls.push_back("init " + std::to_string(background));
  }
  void UnInitDrawing() override { calls.push_back("uninit"); }
  void StartDrawing(long hdc, IKVSymbol* s) override {
    // Handle 5 with colour 255 and raster mode 13 reads "start 5 255 rop13"; without a symbol it
    // reads "start 5 null".
    calls.push_back("start " + std::to_string(hdc) + " " +
                    (s ? std::to_string(s->GetColor()) + " rop" + std::to_string(s->GetRasterMode())
                       : std::string("null")));
  }
  void FinishDrawing() override { calls.push_back("finish"); }
  void Draw(IKVGeEntity*, double dx, double dy, double) override {
    calls.push_back("draw " + Num(dx) + " " + Num(dy));
  }
  // Logs the point as given and ignores the offsets, unlike DrawBound.
  void DrawPoint(KVGePoint* p, double, double, double) override {
    calls.push_back("point " + Num(p->x) + " " + Num(p->y));
  }
  void DrawPolyline(IKVGePolyline* line, double, double, double) override {
    std::string c = "polyline";
    // The points (0, 0) and (2.5, 1) give "polyline 0,0 2.5,1", and an empty line gives just
    // "polyline".
    for (long i = 0; i < line->GetCount(); ++i) {
      const KVGePoint p = line->GetAt(i);
      c += " " + Num(p.x) + "," + Num(p.y);
    }
    calls.push_back(c);
  }
  void DrawBezier(IKVGeBezier*, double, double, double) override {}
  void DrawCircArc(IKVGeCircArc*, double, double, double) override {}
  void DrawBound(IKVBound* b, double dx, double dy, double) override {
    // The offset is already added: a box of 0 to 10 by 0 to 5 moved by (1, 2) reads "bound 1 11 2
    // 7".
    calls.push_back("bound " + Num(b->GetXMin() + dx) + " " + Num(b->GetXMax() + dx) + " " +
                    Num(b->GetYMin() + dy) + " " + Num(b->GetYMax() + dy));
  }
  void DrawPolygon(IKVGeCurve**, long, double, double, double) override {}
  void DrawPixel(KVGePoint p, unsigned long colour) override {
    calls.push_back("pixel " + Num(p.x) + " " + Num(p.y) + " " + std::to_string(colour));
  }
  void DrawTextA(const char* text, KVGe3DPoint at, float height, unsigned long colour,
                 int flags) override {
    // The text is copied, so it must not be null but may be freed after the call. The z value is
    // dropped.
    texts.push_back({text, at.x, at.y, height, colour, flags});
  }
  void DrawFillRect(IKVBound*, double, unsigned long) override {}
  void DrawScreenPolyline(IKVGePolyline*, bool) override {}
  void DrawTriangleGrid(KVGeTriangleGrid*, long, double, double, double) override {}
  void Draw3DPolyline(IKVGe3DPolyline*, double, double, double) override {}
  void Draw3DToolPath(KVGe6DPoint*, long, bool, double, double, double) override {}
  void Draw3DPoint(KVGe3DPoint*, double, double, double) override {}
  void Draw3DBezier(IKVGe3DBezier*, double, double, double) override {}
  void Draw3DMatrix(double[16], double) override {}
  void KVPushMatrix() override {}
  void KVPopMatrix() override {}
  void KVMultMatrixf(double[16]) override {}
  // Answers true so that code which skips hidden shapes still draws everything.
  bool IsIntersectBound(IKVBound*) override { return true; }
  // The pointer refers to a member, so it is valid only as long as the display.
  IKVDisplayTransform* GetDisplayTransform() override { return &transform; }
  IKVSymbol* GetSimpleArraySymbol() override { return nullptr; }
  IKVSymbol* GetTechnicPathSymbol() override { return nullptr; }
  void SelectClipRgn(IKVBound* b) override { calls.push_back(b ? "clip" : "clip none"); }
  long GetHWnd() override { return hwnd; }
  void PutHWnd(long h) override { hwnd = h; }
  long GethDC() override { return hdc; }
  void PuthDC(long h) override {
    hdc = h;
    calls.push_back("puthdc " + std::to_string(h));
  }
  long GetWndDC() override {
    calls.push_back("getwnddc");
    // A fixed handle that differs from the default hdc of 0, so giving it back shows up as
    // "releasewnddc 77".
    return 77;
  }
  void ReleaseWndDC(long h) override { calls.push_back("releasewnddc " + std::to_string(h)); }

  long hdc = 0;
};

}  // namespace kvtest
