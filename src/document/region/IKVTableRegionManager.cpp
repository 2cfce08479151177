#include "document/region/IKVTableRegionManager.h"

#include "document/region/CKVTableRegionManager.h"

IKVTableRegionManager::IKVTableRegionManager()
    : impl_(std::make_unique<CKVTableRegionManager>()) {}
IKVTableRegionManager::~IKVTableRegionManager() = default;

void IKVTableRegionManager::SetRefDocument(IKVDocument* document) {
  impl_->SetRefDocument(document);
}
short IKVTableRegionManager::GetRegionNumbers() { return impl_->GetRegionNumbers(); }
short IKVTableRegionManager::GetActiveRegionNum() { return impl_->GetActiveRegionNum(); }
bool IKVTableRegionManager::GetRegionData(short n, KVRegionData& data) {
  return impl_->GetRegionData(n, data);
}
void IKVTableRegionManager::Clear() { impl_->Clear(); }
void IKVTableRegionManager::Release() { delete this; }
