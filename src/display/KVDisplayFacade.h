/*
 * Two macros that turn a class with an impl_ member into a complete IKVDisplay, so the back ends
 * do not each repeat the forwarding. A call arrives at the facade through the interface and goes
 * on to impl_ unchanged. The exceptions are the type code, the raw pointer, Release and Draw,
 * which the facade answers itself. Draw passes the facade to the geometry table, which calls back
 * into one of the facade's typed operations, and that one then reaches impl_. Release first asks
 * the gesture code whether the deletion has to wait.
 */
#pragma once
// The forwarding of the display interface, written once. A display facade
// declares the operations with KV_DISPLAY_DECLARE() in its class body and
// defines them with KV_DISPLAY_DEFINE(Facade, type code) in its source, where
// its implementation object (member impl_) is a complete type. Draw goes
// through the display's table of geometry types (display/KVDrawGeometry.h)
// onto the facade's own calls; every other operation is the implementation's,
// under the same name and arguments.
#include <type_traits>

#include "display/IKVDisplay.h"
#include "display/KVDrawGeometry.h"
#include "display/KVGesture.h"

// Overrides every pure virtual operation of IKVDisplay, so a facade that expands it is no longer
// abstract. The macro sets no access level; the declarations take the one in force where it stands
// in the class. The last declaration has no semicolon, so the use supplies it. Each override makes
// the compiler compare the signature with the interface, and a change there that is not repeated
// here stops the build. Constructor, destructor and impl_ are left to the class. Each line but the
// last must end in a backslash, and a double-slash comment inside would swallow the rest of the
// macro.
#define KV_DISPLAY_DECLARE()                                                                 \
  KVDISPLAYTYPE GetType() override;                                                          \
  void* GetRawObject() override;                                                             \
  void Release() override;                                                                   \
  void InitDrawing(unsigned long background) override;                                       \
  void UnInitDrawing() override;                                                             \
  void StartDrawing(long hdc, IKVSymbol* symbol) override;                                   \
  void FinishDrawing() override;                                                             \
  void Draw(IKVGeEntity* geometry, double dx, double dy, double dz) override;                \
  void DrawPoint(KVGePoint* point, double dx, double dy, double dz) override;                \
  void DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) override;      \
  void DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) override;            \
  void DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) override;             \
  void DrawBound(IKVBound* box, double dx, double dy, double dz) override;                   \
  void DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy, double dz)         \
      override;                                                                              \
  void DrawPixel(KVGePoint pixel, unsigned long colour) override;                            \
  void DrawTextA(const char* text, KVGe3DPoint position, float height, unsigned long colour, \
                 int flags) override;                                                        \
  void DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) override;           \
  void DrawScreenPolyline(IKVGePolyline* polyline, bool filled) override;                    \
  void DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy,          \
                        double dz) override;                                                 \
  void Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz) override;  \
  void Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx,        \
                      double dy, double dz) override;                                        \
  void Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) override;            \
  void Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) override;        \
  void Draw3DMatrix(double matrix[16], double length) override;                              \
  void KVPushMatrix() override;                                                              \
  void KVPopMatrix() override;                                                               \
  void KVMultMatrixf(double matrix[16]) override;                                            \
  bool IsIntersectBound(IKVBound* box) override;                                             \
  IKVDisplayTransform* GetDisplayTransform() override;                                       \
  IKVSymbol* GetSimpleArraySymbol() override;                                                \
  IKVSymbol* GetTechnicPathSymbol() override;                                                \
  void SelectClipRgn(IKVBound* pixels) override;                                             \
  long GetHWnd() override;                                                                   \
  void PutHWnd(long hwnd) override;                                                          \
  long GethDC() override;                                                                    \
  void PuthDC(long hdc) override;                                                            \
  long GetWndDC() override;                                                                  \
  void ReleaseWndDC(long hdc) override

// Expand it once per facade, in one source file at global scope, and end it with a semicolon,
// which completes the static_assert. Release deletes the object, so a facade has to be created
// with new and not touched afterwards. If its gesture is running, the deletion is only noted, and
// the gesture's end calls Release again. GetRawObject returns the Facade pointer as void*, so it
// has to be cast back to that same class. GetType qualifies its return type because that name
// stands before the class scope is entered; TypeCode is inside the body and may be an unqualified
// enumerator.
#define KV_DISPLAY_DEFINE(Facade, TypeCode)                                                    \
  IKVDisplay::KVDISPLAYTYPE Facade::GetType() { return TypeCode; }                            \
  void* Facade::GetRawObject() { return this; }                                               \
  void Facade::Release() {                                                                    \
    if (!KV::disp::DeferReleaseDuringGesture(this)) delete this;                              \
  }                                                                                           \
  void Facade::InitDrawing(unsigned long background) { impl_->InitDrawing(background); }      \
  void Facade::UnInitDrawing() { impl_->UnInitDrawing(); }                                    \
  void Facade::StartDrawing(long hdc, IKVSymbol* symbol) { impl_->StartDrawing(hdc, symbol); } \
  void Facade::FinishDrawing() { impl_->FinishDrawing(); }                                    \
  void Facade::Draw(IKVGeEntity* geometry, double dx, double dy, double dz) {                 \
    KV::disp::DrawGeometry(this, geometry, dx, dy, dz);                                       \
  }                                                                                           \
  void Facade::DrawPoint(KVGePoint* point, double dx, double dy, double dz) {                 \
    impl_->DrawPoint(point, dx, dy, dz);                                                      \
  }                                                                                           \
  void Facade::DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) {       \
    impl_->DrawPolyline(polyline, dx, dy, dz);                                                \
  }                                                                                           \
  void Facade::DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) {             \
    impl_->DrawBezier(bezier, dx, dy, dz);                                                    \
  }                                                                                           \
  void Facade::DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) {              \
    impl_->DrawCircArc(arc, dx, dy, dz);                                                      \
  }                                                                                           \
  void Facade::DrawBound(IKVBound* box, double dx, double dy, double dz) {                    \
    impl_->DrawBound(box, dx, dy, dz);                                                        \
  }                                                                                           \
  void Facade::DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy, double dz) { \
    impl_->DrawPolygon(curves, count, dx, dy, dz);                                            \
  }                                                                                           \
  void Facade::DrawPixel(KVGePoint pixel, unsigned long colour) {                             \
    impl_->DrawPixel(pixel, colour);                                                          \
  }                                                                                           \
  void Facade::DrawTextA(const char* text, KVGe3DPoint position, float height,                \
                         unsigned long colour, int flags) {                                   \
    impl_->DrawTextA(text, position, height, colour, flags);                                  \
  }                                                                                           \
  void Facade::DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) {            \
    impl_->DrawFillRect(rectangle, z, colour);                                                \
  }                                                                                           \
  void Facade::DrawScreenPolyline(IKVGePolyline* polyline, bool filled) {                     \
    impl_->DrawScreenPolyline(polyline, filled);                                              \
  }                                                                                           \
  void Facade::DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy,   \
                                double dz) {                                                  \
    impl_->DrawTriangleGrid(facets, count, dx, dy, dz);                                       \
  }                                                                                           \
  void Facade::Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz) {   \
    impl_->Draw3DPolyline(polyline, dx, dy, dz);                                              \
  }                                                                                           \
  void Facade::Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx, \
                              double dy, double dz) {                                         \
    impl_->Draw3DToolPath(points, count, showDirection, dx, dy, dz);                          \
  }                                                                                           \
  void Facade::Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) {             \
    impl_->Draw3DPoint(point, dx, dy, dz);                                                    \
  }                                                                                           \
  void Facade::Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) {         \
    impl_->Draw3DBezier(bezier, dx, dy, dz);                                                  \
  }                                                                                           \
  void Facade::Draw3DMatrix(double matrix[16], double length) {                               \
    impl_->Draw3DMatrix(matrix, length);                                                      \
  }                                                                                           \
  void Facade::KVPushMatrix() { impl_->KVPushMatrix(); }                                      \
  void Facade::KVPopMatrix() { impl_->KVPopMatrix(); }                                        \
  void Facade::KVMultMatrixf(double matrix[16]) { impl_->KVMultMatrixf(matrix); }             \
  bool Facade::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }       \
  IKVDisplayTransform* Facade::GetDisplayTransform() { return impl_->GetDisplayTransform(); } \
  IKVSymbol* Facade::GetSimpleArraySymbol() { return impl_->GetSimpleArraySymbol(); }         \
  IKVSymbol* Facade::GetTechnicPathSymbol() { return impl_->GetTechnicPathSymbol(); }         \
  void Facade::SelectClipRgn(IKVBound* pixels) { impl_->SelectClipRgn(pixels); }              \
  long Facade::GetHWnd() { return impl_->GetHWnd(); }                                         \
  void Facade::PutHWnd(long hwnd) { impl_->PutHWnd(hwnd); }                                   \
  long Facade::GethDC() { return impl_->GethDC(); }                                           \
  void Facade::PuthDC(long hdc) { impl_->PuthDC(hdc); }                                       \
  long Facade::GetWndDC() { return impl_->GetWndDC(); }                                       \
  void Facade::ReleaseWndDC(long hdc) { impl_->ReleaseWndDC(hdc); }                           \
  static_assert(std::is_base_of_v<IKVDisplay, Facade>, #Facade " is a display")
