#pragma once
// The layers of a database in table order, and the current layer.
#include <memory>

#include "platform/KVExport.h"

class CKVLayerTable;
class IKVLayer;
class IKVStream;

class KV_API IKVLayerTable {
 public:
  IKVLayerTable();
  virtual ~IKVLayerTable();
  IKVLayerTable(const IKVLayerTable&) = delete;
  IKVLayerTable& operator=(const IKVLayerTable&) = delete;

  // The table owns the layer; null or a layer already in the table is ignored.
  void Add(IKVLayer* layer);
  void Remove(IKVLayer* layer);
  void RemoveByCode(long code);
  void Clear();
  IKVLayer* GetLayer(long i);
  long GetCount();
  IKVLayer* FindLayerByCode(long code);
  void PutCurrentLayer(long code);
  // Null when there is none, also after the current layer was removed.
  IKVLayer* GetCurrentLayer();
  bool ChangePosition(IKVLayer* a, IKVLayer* b);
  bool Write(IKVStream* stream);
  // False for a short or damaged record; the table is then unchanged.
  bool Read(IKVStream* stream);

  CKVLayerTable* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVLayerTable> impl_;
};
