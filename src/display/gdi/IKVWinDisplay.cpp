#include "display/gdi/IKVWinDisplay.h"

#include "display/gdi/CKVWinDisplay.h"

IKVWinDisplay::IKVWinDisplay() : impl_(std::make_unique<CKVWinDisplay>()) {}
IKVWinDisplay::~IKVWinDisplay() = default;

IKVDisplay::KVDISPLAYTYPE IKVWinDisplay::GetType() { return KVWINDISPLAY; }
void* IKVWinDisplay::GetRawObject() { return this; }
void IKVWinDisplay::Release() { delete this; }
void IKVWinDisplay::InitDrawing(unsigned long background) { impl_->InitDrawing(background); }
void IKVWinDisplay::UnInitDrawing() { impl_->UnInitDrawing(); }
void IKVWinDisplay::StartDrawing(long hdc, IKVSymbol* symbol) { impl_->StartDrawing(hdc, symbol); }
void IKVWinDisplay::FinishDrawing() { impl_->FinishDrawing(); }
void IKVWinDisplay::Draw(IKVGeEntity* geometry, double dx, double dy, double dz) { impl_->Draw(geometry, dx, dy, dz); }
void IKVWinDisplay::DrawPoint(KVGePoint* point, double dx, double dy, double dz) { impl_->DrawPoint(point, dx, dy, dz); }
void IKVWinDisplay::DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) { impl_->DrawPolyline(polyline, dx, dy, dz); }
void IKVWinDisplay::DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) { impl_->DrawBezier(bezier, dx, dy, dz); }
void IKVWinDisplay::DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) { impl_->DrawCircArc(arc, dx, dy, dz); }
void IKVWinDisplay::DrawBound(IKVBound* box, double dx, double dy, double dz) { impl_->DrawBound(box, dx, dy, dz); }
void IKVWinDisplay::DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy, double dz) { impl_->DrawPolygon(curves, count, dx, dy, dz); }
void IKVWinDisplay::DrawPixel(KVGePoint pixel, unsigned long colour) { impl_->DrawPixel(pixel, colour); }
void IKVWinDisplay::DrawTextA(const char* text, KVGe3DPoint position, float height, unsigned long colour, int flags) { impl_->DrawTextA(text, position, height, colour, flags); }
void IKVWinDisplay::DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) { impl_->DrawFillRect(rectangle, z, colour); }
void IKVWinDisplay::DrawScreenPolyline(IKVGePolyline* polyline, bool filled) { impl_->DrawScreenPolyline(polyline, filled); }
void IKVWinDisplay::DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx, double dy, double dz) { impl_->DrawTriangleGrid(facets, count, dx, dy, dz); }
void IKVWinDisplay::Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy, double dz) { impl_->Draw3DPolyline(polyline, dx, dy, dz); }
void IKVWinDisplay::Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection, double dx, double dy, double dz) { impl_->Draw3DToolPath(points, count, showDirection, dx, dy, dz); }
void IKVWinDisplay::Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) { impl_->Draw3DPoint(point, dx, dy, dz); }
void IKVWinDisplay::Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) { impl_->Draw3DBezier(bezier, dx, dy, dz); }
void IKVWinDisplay::Draw3DMatrix(double /*matrix*/[16], double /*length*/) {}
void IKVWinDisplay::KVPushMatrix() {}
void IKVWinDisplay::KVPopMatrix() {}
void IKVWinDisplay::KVMultMatrixf(double /*matrix*/[16]) {}
bool IKVWinDisplay::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }
IKVDisplayTransform* IKVWinDisplay::GetDisplayTransform() { return impl_->GetDisplayTransform(); }
IKVSymbol* IKVWinDisplay::GetSimpleArraySymbol() { return impl_->GetSimpleArraySymbol(); }
IKVSymbol* IKVWinDisplay::GetTechnicPathSymbol() { return impl_->GetTechnicPathSymbol(); }
void IKVWinDisplay::SelectClipRgn(IKVBound* pixels) { impl_->SelectClipRgn(pixels); }
long IKVWinDisplay::GetHWnd() { return impl_->GetHWnd(); }
void IKVWinDisplay::PutHWnd(long hwnd) { impl_->PutHWnd(hwnd); }
long IKVWinDisplay::GethDC() { return impl_->GethDC(); }
void IKVWinDisplay::PuthDC(long hdc) { impl_->PuthDC(hdc); }
long IKVWinDisplay::GetWndDC() { return impl_->GetWndDC(); }
void IKVWinDisplay::ReleaseWndDC(long hdc) { impl_->ReleaseWndDC(hdc); }
