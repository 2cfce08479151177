#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/layers/IKVLayer.h"

class IKVStream;

class CKVLayerTable {
 public:
  // Told about layers just before they are destroyed, so that whoever holds
  // pointers to them can let go (the database clears its entities' layers).
  using RemoveListener = std::function<void(const std::vector<IKVLayer*>& removed)>;

  ~CKVLayerTable() = default;

  void Add(IKVLayer* layer);
  void Remove(IKVLayer* layer);
  void RemoveByCode(int32_t code);
  void Clear();
  IKVLayer* GetLayer(long i) const;
  long GetCount() const { return static_cast<long>(layers_.size()); }
  IKVLayer* FindLayerByCode(int32_t code) const;
  void PutCurrentLayer(int32_t code);
  IKVLayer* GetCurrentLayer() const { return current_; }
  bool ChangePosition(IKVLayer* a, IKVLayer* b);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

  void SetRemoveListener(RemoveListener listener) { onRemove_ = std::move(listener); }

 private:
  using Layers = std::vector<KV::db::Owned<IKVLayer>>;
  long IndexOf(const IKVLayer* layer) const;
  void EraseAt(size_t i);
  void Notify(const std::vector<IKVLayer*>& removed) const;

  Layers layers_;
  IKVLayer* current_ = nullptr;
  RemoveListener onRemove_;
};
