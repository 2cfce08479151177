#pragma once
// The OpenGL display: draws into the window's rendering context,
// double-buffered, with depth testing and one light, the model matrix of
// the transform turning the orthographic view. Between StartDrawing(-10000)
// and FinishDrawing (the overlay mode of rubber bands) points, polylines and
// Bezier chains are drawn with GDI into the device context instead, exactly
// as the GDI display draws them: through an inner GDI display that also owns
// the transform, the two symbols and the window and device-context handles.
#include <cstdint>
#include <vector>

#include "display/gdi/CKVWinDisplay.h"
#include "foundation/values/KVGeValueTypes.h"
#include "platform/gl/KVWgl.h"

class CKVOpenGLDisplay {
 public:
  // "Init OpenGL Failed!" with the caption "Message".
  static constexpr unsigned kInitFailedText = 61637;
  static constexpr unsigned kMessageCaption = 61636;
  static constexpr float kColourScale = 0.003921569f;  // 1 / 255

  CKVOpenGLDisplay();
  virtual ~CKVOpenGLDisplay();
  CKVOpenGLDisplay(const CKVOpenGLDisplay&) = delete;
  CKVOpenGLDisplay& operator=(const CKVOpenGLDisplay&) = delete;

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
  virtual void Draw3DMatrix(double matrix[16], double length);
  virtual void KVPushMatrix();
  virtual void KVPopMatrix();
  virtual void KVMultMatrixf(double matrix[16]);
  virtual void SelectClipRgn(IKVBound* pixels);
  virtual long GetHWnd();
  virtual void PutHWnd(long hwnd);
  virtual long GethDC();
  virtual void PuthDC(long hdc);
  virtual long GetWndDC();
  virtual void ReleaseWndDC(long hdc);
  virtual IKVDisplayTransform* GetDisplayTransform();
  virtual IKVSymbol* GetSimpleArraySymbol();
  virtual IKVSymbol* GetTechnicPathSymbol();
  virtual bool IsIntersectBound(IKVBound* box);

  // What the view draws besides the display's operations.
  void DrawCoordinateAxes(float resolution);
  void DrawAxisIndicator(float length);
  void DrawLabelText(const char16_t* text, long count, float x, float y, float z, float red,
                     float green, float blue);
  void BeginScreenDrawing();
  void EndScreenDrawing();

  HGLRC GetRenderingContext() const { return context_; }
  bool IsOverlayMode() const { return overlay_; }

 private:
  // A straight line strip through map points with the offset (OpenGL only).
  void LineStrip(const KVGePoint* points, size_t count, double dx, double dy, double dz);
  // One segment of a Bezier chain, four control points of three coordinates.
  void BezierSegment(const KVGe3DPoint (&c)[4], double dx, double dy, double dz, bool withDepth);
  void OverlayBezier(const std::vector<KVGe3DPoint>& points, double dx, double dy, double dz);
  void BezierChain(const std::vector<KVGe3DPoint>& points, double dx, double dy, double dz,
                   bool withDepth);
  // Window pixels drawn through an orthographic projection of the viewport.
  void ScreenPolyline(const std::vector<KVGePoint>& pixels, bool filled);
  HDC CurrentDC() const;

  CKVWinDisplay gdi_;
  IKVSymbol* current_ = nullptr;
  HGLRC context_ = nullptr;
  bool overlay_ = false;
  std::vector<KVGe3DPoint> scratch_;
};
