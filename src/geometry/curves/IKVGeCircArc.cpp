/*
 * Passes the setting and reading of a plane arc on to a CKVGeCircArc owned by the facade. The arc
 * can be given in several forms, and each goes to its own setter, so no conversion happens at this
 * level.
 */
#include "geometry/curves/IKVGeCircArc.h"

#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"

IKVGeCircArc::IKVGeCircArc() : impl_(std::make_unique<CKVGeCircArc>()) {}
// Placed after the include of CKVGeCircArc because destroying impl_ needs the complete type.
IKVGeCircArc::~IKVGeCircArc() = default;

KV_GEENTITY_DEFINE(IKVGeCircArc, KVGECIRCARC, "IKVGeCircArc");
KV_GECURVE_DEFINE(IKVGeCircArc);

void IKVGeCircArc::Set(KVGePoint centre, double r, double start, double end, bool clockwise) {
  impl_->Set(centre, r, start, end, clockwise);
}
void IKVGeCircArc::SetCR(KVGePoint centre, double r) { impl_->SetCR(centre, r); }
void IKVGeCircArc::Set3Point(KVGePoint p1, KVGePoint p2, KVGePoint p3) { impl_->Set3Point(p1, p2, p3); }
void IKVGeCircArc::Set2PointBulge(KVGePoint p1, KVGePoint p2, double bulge) {
  impl_->Set2PointBulge(p1, p2, bulge);
}
void IKVGeCircArc::SetAngles(double start, double end) { impl_->SetAngles(start, end); }
// Fills all five arguments in the order that Set takes them, so the results can be passed straight
// back to Set.
void IKVGeCircArc::Get(KVGePoint& centre, double& r, double& start, double& end, bool& clockwise) {
  impl_->Get(centre, r, start, end, clockwise);
}
KVGePoint IKVGeCircArc::GetCenter() { return impl_->GetCenter(); }
double IKVGeCircArc::GetRadius() { return impl_->GetRadius(); }
double IKVGeCircArc::GetStartAng() { return impl_->GetStartAng(); }
double IKVGeCircArc::GetEndAng() { return impl_->GetEndAng(); }
bool IKVGeCircArc::GetIsClockWise() { return impl_->GetIsClockWise(); }
void IKVGeCircArc::PutCenter(KVGePoint centre) { impl_->PutCenter(centre); }
void IKVGeCircArc::PutRadius(double r) { impl_->PutRadius(r); }
