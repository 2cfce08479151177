#pragma once
// One stored entity as the database and the group store it: the id, the
// class name with a 16-bit length, the entity's own record, then a presence
// byte and the layer's code.
#include <cstddef>
#include <cstdint>

#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"

class IKVDatabase;
class IKVStream;

namespace KV::db {

// A stored class name is never longer than this.
constexpr size_t kMaxClassNameLength = 255;
// Id, name length and layer byte: the least an entry takes.
constexpr size_t kMinEntryBytes = 7;
// Groups nest at most this deep in a record.
constexpr int kMaxGroupNesting = 128;

bool WriteEntityEntry(IKVStream* stream, int32_t id, IKVDbEntity* entity);

struct KVDbEntry {
  int32_t id = 0;
  Owned<IKVDbEntity> entity;
};

// Reads one entry: the entity is made by its class name through the factory
// (with database) and reads its record; unless it is a group it gets the
// layer of the stored code from the database's layer table. False when the
// name is damaged or has no class, the record is short or damaged, or groups
// nest too deep; then out holds nothing.
bool ReadEntityEntry(IKVStream* stream, IKVDatabase* database, KVDbEntry& out);

}  // namespace KV::db
