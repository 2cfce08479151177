/*
 * Forwards each call of the exported transform to the CKVDisplayTransform it owns, so that the
 * state and the arithmetic stay out of the exported class. Nothing is checked, converted or cached
 * on the way; arguments and results pass through in the same order. The fitting and OpenGL
 * projection calls of the implementation are not forwarded and are reached through GetImpl.
 */
#include "display/IKVDisplayTransform.h"

#include "display/CKVDisplayTransform.h"

// Creates the implementation together with the facade, so the forwarding calls below can use impl_
// without a null test.
IKVDisplayTransform::IKVDisplayTransform() : impl_(std::make_unique<CKVDisplayTransform>()) {}
// Defined here rather than in the header because destroying the unique_ptr needs the complete
// CKVDisplayTransform.
IKVDisplayTransform::~IKVDisplayTransform() = default;
void IKVDisplayTransform::FromMapPoint(double x, double y, double z, double& sx, double& sy) { impl_->FromMapPoint(x, y, z, sx, sy); }
void IKVDisplayTransform::ToMapPoint(long sx, long sy, double& x, double& y, double& z) { impl_->ToMapPoint(sx, sy, x, y, z); }
// The implementation's method is not const, unlike GetVisibleBounds, so a fitted query may not be
// treated as a pure read.
void IKVDisplayTransform::GetFittedBounds(double& xmin, double& xmax, double& ymin, double& ymax) { impl_->GetFittedBounds(xmin, xmax, ymin, ymax); }
// Both x values come before both y values, here and in the other bounds calls. Passing corners as
// x1, y1, x2, y2 would compile and mix up the axes.
void IKVDisplayTransform::SetVisibleBounds(double x1, double x2, double y1, double y2) { impl_->SetVisibleBounds(x1, x2, y1, y2); }
void IKVDisplayTransform::GetVisibleBounds(double& xmin, double& xmax, double& ymin, double& ymax) { impl_->GetVisibleBounds(xmin, xmax, ymin, ymax); }
void IKVDisplayTransform::SetDepth(double nearZ, double farZ) { impl_->SetDepth(nearZ, farZ); }
void IKVDisplayTransform::GetDepth(double& nearZ, double& farZ) { impl_->GetDepth(nearZ, farZ); }
void IKVDisplayTransform::SetOpenGLViewHeight(long height) { impl_->SetOpenGLViewHeight(height); }
long IKVDisplayTransform::GetOpenGLViewHeight() { return impl_->GetOpenGLViewHeight(); }
// The order is left, right, top, bottom, which differs from the left, top, right, bottom of a
// Windows RECT.
void IKVDisplayTransform::SetFrame(long left, long right, long top, long bottom) { impl_->SetFrame(left, right, top, bottom); }
void IKVDisplayTransform::GetFrame(long& left, long& right, long& top, long& bottom) { impl_->GetFrame(left, right, top, bottom); }
void IKVDisplayTransform::PutZoomResolution(double factor) { impl_->PutZoomResolution(factor); }
double IKVDisplayTransform::GetResolution() { return impl_->GetResolution(); }
double IKVDisplayTransform::ToPoints(double length) { return impl_->ToPoints(length); }
void IKVDisplayTransform::GetTransformMatrix(double (&m)[16]) { impl_->GetTransformMatrix(m); }
// The parameter is a reference to exactly sixteen doubles, so an array of another size or a bare
// pointer does not compile.
void IKVDisplayTransform::SetTransformMatrix(double (&m)[16]) { impl_->SetTransformMatrix(m); }
void IKVDisplayTransform::GetTransformMatrix2(double (&m)[16]) { impl_->GetTransformMatrix2(m); }
void IKVDisplayTransform::SetTransformMatrix2(double (&m)[16]) { impl_->SetTransformMatrix2(m); }
void IKVDisplayTransform::Transform3DPoint(KVGe3DPoint* points, long count) { impl_->Transform3DPoint(points, count); }
