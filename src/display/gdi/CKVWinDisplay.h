#pragma once
// The GDI display: draws straight into the device context it holds, in
// integer window pixels truncated toward zero; only x and y of geometry count.
#include <memory>
#include <vector>

#include "display/gdi/KVPixelClip.h"
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVWinTypes.h"

class IKVSymbol;
class IKVGeEntity;
class IKVGeCurve;
class IKVGePolyline;
class IKVGeBezier;
class IKVGeCircArc;
class IKVGe3DPolyline;
class IKVGe3DBezier;
class IKVBound;
class IKVDisplayTransform;

class CKVWinDisplay {
 public:
  // Owned symbol colours.
  static constexpr uint32_t kArrayCopyColour = 0x808000;
  static constexpr uint32_t kTechnicPathColour = 0x008000;
  // Window pixels beyond the frame that are still drawn; farther points are
  // clipped away before they become 32-bit pixels.
  static constexpr double kGuardMargin = 65536.0;

  CKVWinDisplay();
  virtual ~CKVWinDisplay();
  CKVWinDisplay(const CKVWinDisplay&) = delete;
  CKVWinDisplay& operator=(const CKVWinDisplay&) = delete;

  virtual void InitDrawing(unsigned long background);
  virtual void UnInitDrawing();
  virtual void StartDrawing(long hdc, IKVSymbol* symbol);
  virtual void FinishDrawing();
  virtual void DrawPoint(KVGePoint* point, double dx, double dy, double dz);
  virtual void DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz);
  virtual void DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz);
  virtual void DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz);
  virtual void DrawBound(IKVBound* box, double dx, double dy, double dz);
  virtual void DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy, double dz);
  virtual void DrawPixel(KVGePoint pixel, unsigned long colour);
  virtual void DrawTextA(const char* text, KVGe3DPoint position, float height,
                         unsigned long colour, int flags);
  virtual void DrawFillRect(IKVBound* rectangle, double z, unsigned long colour);
  virtual void DrawScreenPolyline(IKVGePolyline* polyline, bool filled);
  virtual void DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy,
                                double dz);
  virtual void Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz);
  virtual void Draw3DPointArray(KVGe3DPoint* points, long count, double dx, double dy,
                                double dz);
  virtual void Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx,
                              double dy, double dz);
  virtual void Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz);
  virtual void Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz);
  // GDI has no matrix stack and draws no axes.
  void Draw3DMatrix(double /*matrix*/[16], double /*length*/) {}
  virtual void KVPushMatrix();
  virtual void KVPopMatrix();
  virtual void KVMultMatrixf(double matrix[16]);
  virtual bool IsIntersectBound(IKVBound* box);
  virtual IKVDisplayTransform* GetDisplayTransform();
  virtual IKVSymbol* GetSimpleArraySymbol();
  virtual IKVSymbol* GetTechnicPathSymbol();

  void SelectClipRgn(IKVBound* pixels);
  long GetHWnd() const;
  void PutHWnd(long hwnd);
  long GethDC() const;
  void PuthDC(long hdc);
  long GetWndDC();
  void ReleaseWndDC(long hdc);

 private:
  KV::disp::KVPixelBox GuardBox() const;
  // Map points with the offset to window pixels, as doubles.
  void ToPixels(const KVGePoint* points, size_t count, double dx, double dy, double dz,
                std::vector<KVGePoint>& pixels);
  // Polyline of window pixels, cut to the guard box where it leaves it.
  void PolylinePixels(const std::vector<KVGePoint>& pixels);
  // Rings of window pixels in one PolyPolygon (one ring: Polygon) call.
  void PolygonPixels(std::vector<std::vector<KVGePoint>>& rings, bool single);
  // Bezier chain of 3k+1 window pixels; PolyBezier, with far-off parts cut away.
  void BezierPixels(const std::vector<KVGePoint>& pixels);
  void DeletePenAndBrush();

  std::unique_ptr<IKVDisplayTransform> transform_;
  HWND hwnd_ = nullptr;
  HDC hdc_ = nullptr;
  std::unique_ptr<IKVSymbol> arraySymbol_;
  std::unique_ptr<IKVSymbol> technicSymbol_;
  IKVSymbol* current_ = nullptr;
  HRGN clipRegion_ = nullptr;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HGDIOBJ savedPen_ = nullptr;
  HGDIOBJ savedBrush_ = nullptr;
  int32_t savedRop_ = 0;
  HDC penDC_ = nullptr;  // where pen_ and brush_ are selected

  // Scratch arrays, reused by every call.
  std::vector<KVGePoint> pixels_;
  std::vector<POINT> points_;
  std::vector<int32_t> counts_;
};
