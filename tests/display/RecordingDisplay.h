/*
 * Gives tests a display that needs no window. Drawing calls other than DrawTextA do nothing, and
 * queries give fixed answers, mostly null, zero or false. It therefore suits code that just places
 * text; code that needs a transform or a symbol gets a null pointer here.
 */
#pragma once
// A display that draws nothing and records the texts it is asked to draw.
#include <string>
#include <vector>

#include "display/IKVDisplay.h"

namespace kvtest {

class RecordingDisplay : public IKVDisplay {
 public:
  // Keeps the arguments of one DrawTextA call as they came, with no rounding or mapping to pixels,
  // so tests can compare them exactly.
  struct Text {
    std::string text;
    KVGe3DPoint position;
    float height;
    unsigned long colour;
    int flags;
  };
  // Filled in call order and never cleared here, so a test that wants a fresh list makes a new
  // display.
  std::vector<Text> texts;

  ~RecordingDisplay() override = default;
  KVDISPLAYTYPE GetType() override { return KVWINDISPLAY; }
  void* GetRawObject() override { return this; }
  // Frees nothing, so the display can live on the stack of a test.
  void Release() override {}
  void InitDrawing(unsigned long) override {}
  void UnInitDrawing() override {}
  void StartDrawing(long, IKVSymbol*) override {}
  void FinishDrawing() override {}
  void Draw(IKVGeEntity*, double, double, double) override {}
  void DrawPoint(KVGePoint*, double, double, double) override {}
  void DrawPolyline(IKVGePolyline*, double, double, double) override {}
  void DrawBezier(IKVGeBezier*, double, double, double) override {}
  void DrawCircArc(IKVGeCircArc*, double, double, double) override {}
  void DrawBound(IKVBound*, double, double, double) override {}
  void DrawPolygon(IKVGeCurve**, long, double, double, double) override {}
  void DrawPixel(KVGePoint, unsigned long) override {}
  void DrawTextA(const char* text, KVGe3DPoint position, float height, unsigned long colour,
                 int flags) override {
    // Copies the characters, so the caller's buffer may go away after the call; the text must not
    // be null.
    texts.push_back({text, position, height, colour, flags});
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
  // Every bound counts as outside the view, so code that asks this before drawing will skip its
  // shapes.
  bool IsIntersectBound(IKVBound*) override { return false; }
  IKVDisplayTransform* GetDisplayTransform() override { return nullptr; }
  IKVSymbol* GetSimpleArraySymbol() override { return nullptr; }
  IKVSymbol* GetTechnicPathSymbol() override { return nullptr; }
  void SelectClipRgn(IKVBound*) override {}
  long GetHWnd() override { return 0; }
  void PutHWnd(long) override {}
  long GethDC() override { return 0; }
  void PuthDC(long) override {}
  long GetWndDC() override { return 0; }
  void ReleaseWndDC(long) override {}
};

}  // namespace kvtest
