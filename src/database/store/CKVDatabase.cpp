/*
 * Holds a drawing's contents together: the shape table owns the entities, the system table lists
 * the top-level ones in order, and the layer table holds the layers they point to. The constructor
 * links the two entity tables and listens for layer removals, so entities drop pointers to layers
 * that go. Write and Read share one field order, and a change to one needs the same change in the
 * other. The arrangement and attribute list exist only once asked for or read, and a flag in the
 * record tells whether each is present.
 */
#include "database/store/CKVDatabase.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "database/entity/IKVDbEntity.h"
#include "database/layers/CKVLayerTable.h"
#include "database/layers/IKVLayer.h"
#include "database/store/CKVShapeTable.h"
#include "database/store/CKVSystemTable.h"
#include "database/store/KVDbEntityEntry.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"

namespace {
constexpr uint8_t kEndByte = 1;
}  // namespace

CKVDatabase::CKVDatabase(IKVDatabase* facade) : facade_(facade), binAttribute_(new IKVBinAttribute()) {
  shapes_.GetImpl()->SetSystemTable(system_.GetImpl());
  system_.GetImpl()->SetShapeTable(shapes_.GetImpl());
  layers_.GetImpl()->SetRemoveListener(
      [this](const std::vector<IKVLayer*>& removed) { ForgetLayers(removed); });
}

CKVDatabase::~CKVDatabase() {
  arrange_.reset();
  attribute_.reset();
  binAttribute_.reset();
  shapes_.Clear();
  system_.Clear();
  // Unset first, so clearing the layers does not call back into an object being destroyed. The
  // entities went earlier, while their layers still existed.
  layers_.GetImpl()->SetRemoveListener(nullptr);
  layers_.Clear();
}

// Entities on a removed layer lose it rather than keep a pointer to a freed
// layer. Groups have no layer of their own: their members are registered too.
void CKVDatabase::ForgetLayers(const std::vector<IKVLayer*>& removed) {
  const std::unordered_set<IKVLayer*> gone(removed.begin(), removed.end());
  shapes_.GetImpl()->ForEach([&gone](int32_t, IKVDbEntity* entity) {
    if (entity->GetType() == IKVDbEntity::KVDBGROUP) return;
    if (gone.count(entity->GetLayer()) != 0) entity->PutLayer(nullptr);
  });
}

IKVArrange* CKVDatabase::GetArrange() {
  // Making the arrangement also changes what Write stores, since it writes one whenever the
  // pointer is set; FindArrange has no such effect.
  if (!arrange_) arrange_.reset(new IKVArrange());
  return arrange_.get();
}

IKVAttribute* CKVDatabase::GetAttribute() {
  if (!attribute_) attribute_.reset(new IKVAttribute());
  return attribute_.get();
}

// Record: id counter, attribute list and binary attributes, arrangement, layer
// table, the top-level entries, end byte.
bool CKVDatabase::Write(IKVStream* stream) {
  if (stream == nullptr) return false;
  bool ok = KV::Put(stream, shapes_.GetImpl()->GetNextId()) &&
            KV::PutBool(stream, attribute_ != nullptr);
  if (ok && attribute_) ok = attribute_->Write(stream);
  ok = ok && binAttribute_->Write(stream) && KV::PutBool(stream, arrange_ != nullptr);
  if (ok && arrange_) ok = arrange_->Write(stream);
  ok = ok && layers_.Write(stream);
  const auto& records = system_.GetImpl()->Records();
  if (!ok || records.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  ok = KV::Put(stream, static_cast<int32_t>(records.size()));
  for (const KV::db::KVDbRecord& r : records)
    ok = ok && KV::db::WriteEntityEntry(stream, r.id, r.entity);
  return ok && KV::Put(stream, kEndByte) && !stream->GetIsError();
}

// The layers are read before the entities are cleared, so the entities read
// find their layers; any entry that leaves the stream out of step fails the read.
bool CKVDatabase::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  int32_t nextId = 0;
  bool present = false;
  if (!KV::Get(stream, nextId) || !KV::GetBool(stream, present)) return false;
  if (!present) {
    attribute_.reset();
  } else if (!GetAttribute()->Read(stream)) {
    return false;
  }
  if (!binAttribute_->Read(stream) || !KV::GetBool(stream, present)) return false;
  if (!present) {
    arrange_.reset();
  } else if (!GetArrange()->Read(stream)) {
    return false;
  }
  if (!layers_.Read(stream)) return false;
  CKVShapeTable* shapes = shapes_.GetImpl();
  CKVSystemTable* system = system_.GetImpl();
  system->Clear();
  shapes->Clear();
  // Ids start at 1; the counter then passes every id read.
  shapes->SetNextId(std::max<int32_t>(nextId, 1));
  int32_t n = 0;
  if (!KV::GetCount(stream, n, KV::db::kMinEntryBytes)) return false;
  for (int32_t i = 0; i < n; ++i) {
    KV::db::KVDbEntry entry;
    if (!KV::db::ReadEntityEntry(stream, facade_, entry)) return false;
    // Ownership passes to the shape table through Register; the system table only borrows the
    // pointer. Both take the stored id, not a new one.
    IKVDbEntity* entity = entry.entity.release();
    system->Append(entry.id, entity);
    shapes->Register(entry.id, entity);
  }
  // Entries come in the order of the system table, which can differ from id order: 7, 3, 5 becomes
  // 3, 5, 7.
  shapes->SortById();
  uint8_t end = 0;
  return KV::Get(stream, end);
}

IKVBound* CKVDatabase::GetBound() { return system_.GetImpl()->GetBound(); }

// The caller owns the returned box, which may be null. An enabled arrangement replaces its limits
// with those of the whole array.
IKVBound* CKVDatabase::GetArrayBound() {
  IKVBound* box = GetBound();
  if (box == nullptr || !arrange_ || !arrange_->GetIsEnabled()) return box;
  // The arrangement takes both minimums first, while Set below takes the x pair and then the y
  // pair; keep the two orders apart.
  arrange_->SetOrginDataBound(box->GetXMin(), box->GetYMin(), box->GetXMax(), box->GetYMax());
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  if (arrange_->GetArrangeDataBound(xmin, ymin, xmax, ymax)) box->Set(xmin, xmax, ymin, ymax);
  return box;
}

// Entities on system layers do not count.
IKV3DBound* CKVDatabase::Get3DBound() {
  // Records() compacts, so r.entity is not null here; CKVSystemTable::GetBound walks the raw list
  // and has to test for it.
  return KV::db::UnionOfBoxes<IKV3DBound>(
      system_.GetImpl()->Records(), [](const KV::db::KVDbRecord& r) -> IKV3DBound* {
        return KV::db::OnDrawingLayer(r.entity) ? r.entity->Get3DBound() : nullptr;
      });
}

IKVExtendObjectDllManager* CKVDatabase::GetRefExtendObjectManager() const {
  // A stored manager wins; otherwise the lookup runs on each call and its result is not kept.
  if (manager_ != nullptr) return manager_;
  return lookup_ ? lookup_() : nullptr;
}

// Images go to the start of the record list; the other entities follow in their old order.
void CKVDatabase::AdjustAllImageToBack() { system_.GetImpl()->MoveImagesToFront(); }

void CKVDatabase::SortByOrderID() { system_.GetImpl()->SortByOrderID(); }
