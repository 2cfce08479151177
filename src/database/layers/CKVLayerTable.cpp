/*
 * Owns the layers in table order and tracks one of them as current through a plain pointer.
 * Whatever takes layers out tells the listener first, while they still exist, then drops the
 * current pointer if it is affected, then destroys them. Read assembles a complete new list before
 * it clears the old one, so a failed read costs nothing. Codes are not checked for duplicates, and
 * lookups by code take the first match in table order.
 */
#include "database/layers/CKVLayerTable.h"

#include <utility>

#include "database/layers/CKVLayer.h"
#include "foundation/stream/KVStreamIO.h"

// Compares addresses without dereferencing the argument, so a pointer to a layer outside the table
// simply gives -1.
long CKVLayerTable::IndexOf(const IKVLayer* layer) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].get() == layer) return static_cast<long>(i);
  return -1;
}

void CKVLayerTable::Notify(const std::vector<IKVLayer*>& removed) const {
  if (onRemove_ && !removed.empty()) onRemove_(removed);
}

// A removed current layer leaves the table without a current layer.
void CKVLayerTable::EraseAt(size_t i) {
  IKVLayer* layer = layers_[i].get();
  // The listener has to leave the table alone during this call, because i is used again below.
  Notify({layer});
  if (current_ == layer) current_ = nullptr;
  layers_.erase(layers_.begin() + static_cast<long>(i));
}

void CKVLayerTable::Add(IKVLayer* layer) {
  if (layer == nullptr || IndexOf(layer) >= 0) return;
  layers_.emplace_back(layer);
}

void CKVLayerTable::Remove(IKVLayer* layer) {
  const long i = IndexOf(layer);
  if (i >= 0) EraseAt(static_cast<size_t>(i));
}

void CKVLayerTable::RemoveByCode(int32_t code) {
  // Stops at the first match: with codes 5, 7, 5, removing 5 leaves 7, 5.
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i]->GetLayerCode() == code) {
      EraseAt(i);
      return;
    }
  }
}

void CKVLayerTable::Clear() {
  std::vector<IKVLayer*> removed;
  for (const auto& layer : layers_) removed.push_back(layer.get());
  // One call reports all layers together; an empty table reports nothing.
  Notify(removed);
  current_ = nullptr;
  layers_.clear();
}

IKVLayer* CKVLayerTable::GetLayer(long i) const {
  if (i < 0 || static_cast<size_t>(i) >= layers_.size()) return nullptr;
  return layers_[static_cast<size_t>(i)].get();
}

IKVLayer* CKVLayerTable::FindLayerByCode(int32_t code) const {
  for (const auto& layer : layers_)
    if (layer->GetLayerCode() == code) return layer.get();
  return nullptr;
}

void CKVLayerTable::PutCurrentLayer(int32_t code) {
  // An unknown code keeps the present current layer.
  if (IKVLayer* layer = FindLayerByCode(code)) current_ = layer;
}

bool CKVLayerTable::ChangePosition(IKVLayer* a, IKVLayer* b) {
  if (a == nullptr || b == nullptr || a == b) return false;
  const long ia = IndexOf(a);
  const long ib = IndexOf(b);
  if (ia < 0 || ib < 0) return false;
  // Only the owning pointers trade places, so layer addresses and current_ stay valid.
  std::swap(layers_[static_cast<size_t>(ia)], layers_[static_cast<size_t>(ib)]);
  return true;
}

// Record: the current layer's code (0 without one), the count, the layers.
bool CKVLayerTable::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  const int32_t currentCode = current_ ? static_cast<int32_t>(current_->GetLayerCode()) : 0;
  bool ok = KV::Put(stream, currentCode) && KV::Put(stream, static_cast<int32_t>(layers_.size()));
  for (const auto& layer : layers_) ok = ok && layer->Write(stream);
  return ok;
}

// The layers are read aside and replace the table only when the whole record
// was read; the count is checked against the bytes that remain.
bool CKVLayerTable::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  int32_t currentCode = 0;
  int32_t n = 0;
  if (!KV::Get(stream, currentCode) || !KV::GetCount(stream, n, CKVLayer::kMinRecordBytes))
    return false;
  Layers read;
  IKVLayer* current = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    KV::db::Owned<IKVLayer> layer(new IKVLayer());
    if (!layer->Read(stream)) return false;
    // The first match wins if codes repeat. The pointer survives the move into the list, since
    // only ownership moves and not the layer itself.
    if (current == nullptr && layer->GetLayerCode() == currentCode) current = layer.get();
    read.push_back(std::move(layer));
  }
  // No layer has the stored code, so the first ordinary layer becomes current. Without one of
  // those the table has no current layer.
  if (current == nullptr) {
    for (const auto& layer : read) {
      if (layer->GetLayerType() == IKVLayer::KVLAYERNORMAL) {
        current = layer.get();
        break;
      }
    }
  }
  // Clear reports and destroys the old layers and resets current_, so the new list and current
  // layer must be set after it.
  Clear();
  layers_ = std::move(read);
  current_ = current;
  return true;
}
