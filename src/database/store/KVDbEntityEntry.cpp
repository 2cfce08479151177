#include "database/store/KVDbEntityEntry.h"

#include <limits>
#include <string>

#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/KVDbEntityFactory.h"
#include "foundation/stream/KVStreamIO.h"

namespace KV::db {

namespace {

int g_readDepth = 0;

// Counts the nesting of entries being read (groups read their members as entries).
class NestingGuard {
 public:
  NestingGuard() { ++g_readDepth; }
  ~NestingGuard() { --g_readDepth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool TooDeep() const { return g_readDepth > kMaxGroupNesting; }
};

}  // namespace

bool WriteEntityEntry(IKVStream* stream, int32_t id, IKVDbEntity* entity) {
  if (stream == nullptr || entity == nullptr) return false;
  const char* name = entity->GetClassNameA();
  const std::string text = name ? name : "";
  if (text.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return false;
  IKVLayer* layer = entity->GetLayer();
  bool ok = KV::Put(stream, id) && KV::Put(stream, static_cast<int16_t>(text.size())) &&
            KV::PutArray(stream, text.data(), text.size());
  // The entity's own result is not looked at; the stream's error state is.
  entity->Write(stream);
  ok = ok && !stream->GetIsError() && KV::PutBool(stream, layer != nullptr);
  if (ok && layer) ok = KV::Put(stream, static_cast<int32_t>(layer->GetLayerCode()));
  return ok;
}

bool ReadEntityEntry(IKVStream* stream, IKVDatabase* database, KVDbEntry& out) {
  out = KVDbEntry();
  const NestingGuard nesting;
  if (stream == nullptr || nesting.TooDeep()) return false;
  int32_t id = 0;
  int16_t length = 0;
  if (!KV::Get(stream, id) || !KV::Get(stream, length)) return false;
  // The name reaches the factory bounded, NUL-terminated and without inner NULs.
  if (length < 0 || static_cast<size_t>(length) > kMaxClassNameLength ||
      !KV::CheckCount(stream, length, 1))
    return false;
  std::string name(static_cast<size_t>(length), '\0');
  if (length > 0 && !stream->Read(name.data(), length)) return false;
  if (name.find('\0') != std::string::npos) return false;
  Owned<IKVDbEntity> entity(KV::CreateDbEntityByClassName(database, name.c_str()));
  if (!entity) return false;
  // A record that leaves the stream out of step fails the whole read.
  if (!entity->Read(stream)) return false;
  bool hasLayer = false;
  int32_t code = 0;
  if (!KV::GetBool(stream, hasLayer)) return false;
  if (hasLayer && !KV::Get(stream, code)) return false;
  if (entity->GetType() != IKVDbEntity::KVDBGROUP) {
    IKVLayerTable* layers = database ? database->GetLayerTable() : nullptr;
    entity->PutLayer(hasLayer && layers ? layers->FindLayerByCode(code) : nullptr);
  }
  out.id = id;
  out.entity = std::move(entity);
  return true;
}

}  // namespace KV::db
