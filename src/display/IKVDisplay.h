/*
 * Abstract drawing surface between the geometry and the back ends, which report their kind through
 * a type code. A caller can hand over a whole entity with Draw, which picks the matching typed
 * call from the entity's type code, or use a typed call directly. The same object also gives out
 * the display's transform, its symbols and its window and device context handles. Geometry, text
 * and matrices are passed as plain pointers, so what they point to has to live at least as long as
 * the call.
 */
#pragma once
// The drawing surface every entity draws itself on. The operations stand in
// their fixed slot order; every draw call with (dx, dy, dz) draws its geometry
// displaced by that vector without changing it.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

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

// The virtual functions have to keep their order, since callers compiled against this class reach
// them by slot. A new operation also needs its entry in both macros of display/KVDisplayFacade.h,
// otherwise the facades stay abstract or fail to link.
class KV_API IKVDisplay {
 public:
  // The fixed int32_t base keeps the size of the code the same for every user of the interface.
  enum KVDISPLAYTYPE : int32_t {
    KVWINDISPLAY = 1,
    KVOPENGLDISPLAY = 2,
  };

  // StartDrawing handle: GDI drawing into the current device context.
  static constexpr long kGdiOverlayDC = -10000;

  virtual KVDISPLAYTYPE GetType() = 0;
  virtual void* GetRawObject() = 0;
  // Ends the caller's use of the pointer. A facade deletes itself here, or at the end of the
  // gesture if one is running on it.
  virtual void Release() = 0;
  virtual void InitDrawing(unsigned long background) = 0;
  virtual void UnInitDrawing() = 0;
  virtual void StartDrawing(long hdc, IKVSymbol* symbol) = 0;
  virtual void FinishDrawing() = 0;
  // In the facades, a null geometry or a type code without a row in the draw table draws nothing.
  // A composite curve comes back through this call once for each child.
  virtual void Draw(IKVGeEntity* geometry, double dx, double dy, double dz) = 0;
  // The table-driven Draw passes the address of a local copy, so an implementation must not keep
  // the pointer after returning. The same holds for Draw3DPoint.
  virtual void DrawPoint(KVGePoint* point, double dx, double dy, double dz) = 0;
  virtual void DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) = 0;
  virtual void DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) = 0;
  virtual void DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) = 0;
  virtual void DrawBound(IKVBound* box, double dx, double dy, double dz) = 0;
  virtual void DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy,
                           double dz) = 0;
  // Takes no displacement, as do DrawTextA, DrawFillRect and DrawScreenPolyline; the position
  // given is the one used.
  virtual void DrawPixel(KVGePoint pixel, unsigned long colour) = 0;
  // The text may be a temporary buffer, as in DrawOrderID, and is only sure to exist during the
  // call.
  virtual void DrawTextA(const char* text, KVGe3DPoint position, float height,
                         unsigned long colour, int flags) = 0;
  virtual void DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) = 0;
  virtual void DrawScreenPolyline(IKVGePolyline* polyline, bool filled) = 0;
  virtual void DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy,
                                double dz) = 0;
  virtual void Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz) = 0;
  virtual void Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx,
                              double dy, double dz) = 0;
  virtual void Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) = 0;
  virtual void Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) = 0;
  // As a parameter, matrix[16] is just a pointer, so the compiler does not check that the caller
  // really supplies sixteen doubles. KVMultMatrixf has the same condition.
  virtual void Draw3DMatrix(double matrix[16], double length) = 0;
  virtual void KVPushMatrix() = 0;
  virtual void KVPopMatrix() = 0;
  virtual void KVMultMatrixf(double matrix[16]) = 0;
  virtual bool IsIntersectBound(IKVBound* box) = 0;
  virtual IKVDisplayTransform* GetDisplayTransform() = 0;
  virtual IKVSymbol* GetSimpleArraySymbol() = 0;
  virtual IKVSymbol* GetTechnicPathSymbol() = 0;
  virtual void SelectClipRgn(IKVBound* pixels) = 0;
  virtual long GetHWnd() = 0;
  virtual void PutHWnd(long hwnd) = 0;
  virtual long GethDC() = 0;
  virtual void PuthDC(long hdc) = 0;
  virtual long GetWndDC() = 0;
  virtual void ReleaseWndDC(long hdc) = 0;

 protected:
  // Displays are ended with Release(), never deleted through the interface.
  virtual ~IKVDisplay() = default;
};
