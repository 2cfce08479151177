/*
 * Forwards the public interface to the CKVArrange that each object owns, so callers need only its
 * forward declaration and none of its fields. The object is handled through pointers: Clone makes
 * one and Release ends it. What is decided here is lifetime and copying; the grid, the table and
 * the walk behave as the implementation defines them.
 */
#include "database/arrange/IKVArrange.h"

#include "database/arrange/CKVArrange.h"

IKVArrange::IKVArrange() : impl_(std::make_unique<CKVArrange>()) {}
// Defined here, where CKVArrange is complete, because unique_ptr needs the full type to delete it.
IKVArrange::~IKVArrange() = default;

// Only for objects made with new, as Clone does; the pointer is dead afterwards.
void IKVArrange::Release() { delete this; }
// The caller owns the result and must release it.
IKVArrange* IKVArrange::Clone() {
  auto* copy = new IKVArrange();
  copy->Clonefrom(this);
  return copy;
}
// Copies the whole state by value, table with flags and values included, so later changes to one
// object do not reach the other. Null or the object itself changes nothing.
void IKVArrange::Clonefrom(IKVArrange* other) {
  if (other == nullptr || other == this) return;
  *impl_ = *other->impl_;
  // The copied cursor may stand in the middle of the other object's walk; this one begins at its
  // first copy.
  impl_->RestartCursor();
}
bool IKVArrange::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVArrange::Read(IKVStream* stream) { return impl_->Read(stream); }
void IKVArrange::SetIsEnabled(bool enabled) { impl_->SetIsEnabled(enabled); }
bool IKVArrange::GetIsEnabled() { return impl_->GetIsEnabled(); }
void IKVArrange::SetOrginDataBound(double xmin, double ymin, double xmax, double ymax) {
  impl_->SetOrginDataBound(xmin, ymin, xmax, ymax);
}
void IKVArrange::SetArrangeCfg(long rows, double xSpacing, long columns, double ySpacing) {
  impl_->SetArrangeCfg(rows, xSpacing, columns, ySpacing);
}
void IKVArrange::GetArrangeCfg(long& rows, double& xSpacing, long& columns, double& ySpacing) {
  impl_->GetArrangeCfg(rows, xSpacing, columns, ySpacing);
}
void IKVArrange::SetArrangeCfgEx(double oddColumnYShift, double oddRowXShift) {
  impl_->SetArrangeCfgEx(oddColumnYShift, oddRowXShift);
}
void IKVArrange::GetArrangeCfgEx(double& oddColumnYShift, double& oddRowXShift) {
  impl_->GetArrangeCfgEx(oddColumnYShift, oddRowXShift);
}
void IKVArrange::SetArrangeOrder(short traversal, short xDirection, short yDirection) {
  impl_->SetArrangeOrder(traversal, xDirection, yDirection);
}
void IKVArrange::GetArrangeOrder(short& traversal, short& xDirection, short& yDirection) {
  impl_->GetArrangeOrder(traversal, xDirection, yDirection);
}
void IKVArrange::SetArrangeType(short type) { impl_->SetArrangeType(type); }
short IKVArrange::GetArrangeType() { return impl_->GetArrangeType(); }
void IKVArrange::SetCustomType(bool custom) { impl_->SetCustomType(custom); }
bool IKVArrange::GetCustomType() { return impl_->GetCustomType(); }
void IKVArrange::AddOffsetArray(double dx, double dy) { impl_->AddOffsetArray(dx, dy); }
void IKVArrange::ClearOffsetArray() { impl_->ClearOffsetArray(); }
bool IKVArrange::GetArrangeDataBound(double& xmin, double& ymin, double& xmax, double& ymax) {
  return impl_->GetArrangeDataBound(xmin, ymin, xmax, ymax);
}
bool IKVArrange::StartRegion(double& dx, double& dy) { return impl_->StartRegion(dx, dy); }
// Call StartRegion first: it builds the table and yields copy 0, and this call goes on from copy
// 1.
bool IKVArrange::NextRegion(double& dx, double& dy) { return impl_->NextRegion(dx, dy); }
long IKVArrange::GetReginNumber() { return impl_->GetReginNumber(); }
bool IKVArrange::GetRegion(long i, double& dx, double& dy) { return impl_->GetRegion(i, dx, dy); }
bool IKVArrange::GetRegionEx(long i, short& flag, long& value) {
  return impl_->GetRegionEx(i, flag, value);
}
// In grid mode the table must have been built, for instance by GetReginNumber; an index outside it
// returns false.
bool IKVArrange::SetRegionEx(long i, short flag, long value) {
  return impl_->SetRegionEx(i, flag, value);
}
bool IKVArrange::GalReginRowCol(long index, long& row, long& column) {
  return impl_->GalReginRowCol(index, row, column);
}
long IKVArrange::GalRegionIndex(long row, long column) {
  return impl_->GalRegionIndex(row, column);
}
