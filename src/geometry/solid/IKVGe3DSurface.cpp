#include "geometry/solid/IKVGe3DSurface.h"

#include "geometry/solid/CKVGe3DSurface.h"

IKVGe3DSurface::IKVGe3DSurface() : impl_(std::make_unique<CKVGe3DSurface>()) {}
IKVGe3DSurface::~IKVGe3DSurface() = default;

const char* IKVGe3DSurface::GetClassNameA() { return "IKVGe3DSurface"; }
void* IKVGe3DSurface::GetRawObject() { return this; }
void IKVGe3DSurface::Release() {
  impl_->Clear();
  delete this;
}
IKVGeEntity::KVGEOTYPE IKVGe3DSurface::GetType() { return KVGE3DSURFACE; }

IKVGeEntity* IKVGe3DSurface::Clone() {
  auto* copy = new IKVGe3DSurface();
  *copy->impl_ = *impl_;
  return copy;
}

void IKVGe3DSurface::Clonefrom(IKVGeEntity* other) {
  if (other == nullptr || other->GetType() != KVGE3DSURFACE) return;
  void* raw = other->GetRawObject();
  if (raw == nullptr || raw == this) return;
  *impl_ = *static_cast<IKVGe3DSurface*>(raw)->impl_;
}

bool IKVGe3DSurface::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGe3DSurface::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGe3DSurface::GetBound() { return impl_->GetBound(); }
bool IKVGe3DSurface::IsOn(const KVGePoint&, double) { return false; }
bool IKVGe3DSurface::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }
void IKVGe3DSurface::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGe3DSurface::Rotate(const KVGePoint&, double) {}
void IKVGe3DSurface::Scale(const KVGePoint&, double, double) {}
void IKVGe3DSurface::Mirror(const KVGePoint&, const KVGePoint&) {}
IKV3DBound* IKVGe3DSurface::Get3DBound() { return impl_->Get3DBound(); }

bool IKVGe3DSurface::LoadFile(const std::string& path, double dx, double dy, double dz) {
  return impl_->LoadFile(path, dx, dy, dz);
}
void IKVGe3DSurface::Add(KVGeTriangleGrid f) { impl_->Add(f); }
void IKVGe3DSurface::InsertAt(long i, KVGeTriangleGrid f) { impl_->InsertAt(i, f); }
void IKVGe3DSurface::SetAt(long i, KVGeTriangleGrid f) { impl_->SetAt(i, f); }
KVGeTriangleGrid* IKVGe3DSurface::GetAt(long i) { return impl_->GetAt(i); }
long IKVGe3DSurface::GetCount() { return impl_->GetCount(); }
void IKVGe3DSurface::RemoveAt(long i) { impl_->RemoveAt(i); }
void IKVGe3DSurface::Clear() { impl_->Clear(); }
