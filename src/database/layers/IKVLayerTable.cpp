/*
 * Forwards the public table interface to the CKVLayerTable it owns. Codes arrive as long but are
 * stored as 32 bits, so the methods that take a code check its range before narrowing it.
 */
#include "database/layers/IKVLayerTable.h"

#include "database/base/KVDbBase.h"
#include "database/layers/CKVLayerTable.h"

IKVLayerTable::IKVLayerTable() : impl_(std::make_unique<CKVLayerTable>()) {}
IKVLayerTable::~IKVLayerTable() = default;

void IKVLayerTable::Add(IKVLayer* layer) { impl_->Add(layer); }
void IKVLayerTable::Remove(IKVLayer* layer) { impl_->Remove(layer); }
// A code beyond the 32-bit field names no layer.
void IKVLayerTable::RemoveByCode(long code) {
  // Without the check a 64-bit 4294967301 would narrow to 5 and remove the layer with code 5.
  if (KV::db::FitsInt32(code)) impl_->RemoveByCode(static_cast<int32_t>(code));
}
void IKVLayerTable::Clear() { impl_->Clear(); }
IKVLayer* IKVLayerTable::GetLayer(long i) { return impl_->GetLayer(i); }
long IKVLayerTable::GetCount() { return impl_->GetCount(); }
IKVLayer* IKVLayerTable::FindLayerByCode(long code) {
  return KV::db::FitsInt32(code) ? impl_->FindLayerByCode(static_cast<int32_t>(code)) : nullptr;
}
void IKVLayerTable::PutCurrentLayer(long code) {
  // An out-of-range code leaves the current layer as it was, just as an unknown one does.
  if (KV::db::FitsInt32(code)) impl_->PutCurrentLayer(static_cast<int32_t>(code));
}
IKVLayer* IKVLayerTable::GetCurrentLayer() { return impl_->GetCurrentLayer(); }
bool IKVLayerTable::ChangePosition(IKVLayer* a, IKVLayer* b) { return impl_->ChangePosition(a, b); }
bool IKVLayerTable::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVLayerTable::Read(IKVStream* stream) { return impl_->Read(stream); }
