#pragma once
// The GDI display (type 1), which a host may create itself.
#include <memory>

#include "display/IKVDisplay.h"

class CKVWinDisplay;

class KV_API IKVWinDisplay : public IKVDisplay {
 public:
  IKVWinDisplay();
  IKVWinDisplay(const IKVWinDisplay&) = delete;
  IKVWinDisplay& operator=(const IKVWinDisplay&) = delete;

  KVDISPLAYTYPE GetType() override;
  void* GetRawObject() override;
  void Release() override;
  void InitDrawing(unsigned long background) override;
  void UnInitDrawing() override;
  void StartDrawing(long hdc, IKVSymbol* symbol) override;
  void FinishDrawing() override;
  void Draw(IKVGeEntity* geometry, double dx, double dy, double dz) override;
  void DrawPoint(KVGePoint* point, double dx, double dy, double dz) override;
  void DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) override;
  void DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) override;
  void DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) override;
  void DrawBound(IKVBound* box, double dx, double dy, double dz) override;
  void DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy, double dz) override;
  void DrawPixel(KVGePoint pixel, unsigned long colour) override;
  void DrawTextA(const char* text, KVGe3DPoint position, float height, unsigned long colour,
                 int flags) override;
  void DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) override;
  void DrawScreenPolyline(IKVGePolyline* polyline, bool filled) override;
  void DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy,
                        double dz) override;
  void Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz) override;
  void Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx,
                      double dy, double dz) override;
  void Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) override;
  void Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) override;
  void Draw3DMatrix(double matrix[16], double length) override;
  void KVPushMatrix() override;
  void KVPopMatrix() override;
  void KVMultMatrixf(double matrix[16]) override;
  bool IsIntersectBound(IKVBound* box) override;
  IKVDisplayTransform* GetDisplayTransform() override;
  IKVSymbol* GetSimpleArraySymbol() override;
  IKVSymbol* GetTechnicPathSymbol() override;
  void SelectClipRgn(IKVBound* pixels) override;
  long GetHWnd() override;
  void PutHWnd(long hwnd) override;
  long GethDC() override;
  void PuthDC(long hdc) override;
  long GetWndDC() override;
  void ReleaseWndDC(long hdc) override;

  ~IKVWinDisplay() override;

  CKVWinDisplay* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVWinDisplay> impl_;
};
