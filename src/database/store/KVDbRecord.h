#pragma once
// An (id, entity) record of the shape and system tables.
#include <cstdint>

#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"

namespace KV::db {

struct KVDbRecord {
  int32_t id = 0;
  IKVDbEntity* entity = nullptr;  // null marks a removed record not yet compacted
};

// Whether an entity counts for the drawing's bounds: it is on an ordinary
// drawing layer or on none.
inline bool OnDrawingLayer(IKVDbEntity* entity) {
  IKVLayer* layer = entity->GetLayer();
  return layer == nullptr || layer->GetLayerType() == IKVLayer::KVLAYERNORMAL;
}

}  // namespace KV::db
