#include "document/region/CKVTableRegionManager.h"

#include <limits>

#include "document/doc/CKVDocument.h"
#include "document/doc/KVDocumentView.h"
#include "foundation/stream/KVStreamIO.h"

namespace {

// Index, five doubles and the id count: the least a stored region takes.
constexpr size_t kRegionHeadBytes = 2 + 5 * 8 + 4;

bool WriteRegion(IKVStream* s, const KVRegionData& r) {
  bool ok = KV::Put(s, r.index) && KV::Put(s, r.minX) && KV::Put(s, r.maxX) &&
            KV::Put(s, r.minY) && KV::Put(s, r.maxY) && KV::Put(s, r.length);
  const long n = r.ids.GetCount();
  ok = ok && KV::Put(s, static_cast<int32_t>(n));
  for (long i = 0; ok && i < n; ++i) ok = KV::Put(s, static_cast<int32_t>(r.ids.GetAt(i)));
  return ok;
}

bool ReadRegion(IKVStream* s, KVRegionData& r) {
  int32_t n = 0;
  if (!KV::Get(s, r.index) || !KV::Get(s, r.minX) || !KV::Get(s, r.maxX) || !KV::Get(s, r.minY) ||
      !KV::Get(s, r.maxY) || !KV::Get(s, r.length) || !KV::GetCount(s, n, sizeof(int32_t))) {
    return false;
  }
  std::vector<int32_t> ids;
  if (!KV::GetBlocks(s, ids, n)) return false;
  r.ids.RemoveAll();
  for (const int32_t id : ids) r.ids.Add(id);
  return true;
}

}  // namespace

CKVTableRegionManager::~CKVTableRegionManager() {
  regions_.clear();
  if (document_ == nullptr) return;
  CKVDocument* document = document_->GetImpl();
  if (KV::doc::DocumentView* view = document->GetViewLink()) view->RemoveViewEvent(this);
  document_->RemoveEvent(this);
}

void CKVTableRegionManager::SetRefDocument(IKVDocument* document) {
  document_ = document;
  if (document == nullptr) return;
  if (KV::doc::DocumentView* view = document->GetImpl()->GetViewLink()) view->AddViewEvent(this);
  document->AddEvent(this);
}

bool CKVTableRegionManager::GetRegionData(short n, KVRegionData& data) const {
  if (n < 0 || static_cast<size_t>(n) >= regions_.size()) return false;
  data = regions_[static_cast<size_t>(n)];
  data.index = n;
  return true;
}

void CKVTableRegionManager::Clear() {
  regions_.clear();
  active_ = 0;
}

bool CKVTableRegionManager::WriteEvent(IKVDocument* document, IKVStream* stream, const char*) {
  if (document != document_) return true;
  const int16_t count = static_cast<int16_t>(
      std::min<size_t>(regions_.size(), std::numeric_limits<int16_t>::max()));
  bool ok = KV::Put(stream, direction_) && KV::Put(stream, length_) && KV::Put(stream, active_) &&
            KV::Put(stream, count);
  for (int16_t i = 0; ok && i < count; ++i) ok = WriteRegion(stream, regions_[i]);
  return ok;
}

bool CKVTableRegionManager::ReadBlock(IKVStream* stream, Block& block) {
  int16_t count = 0;
  if (!KV::Get(stream, block.direction) || !KV::Get(stream, block.length) ||
      !KV::Get(stream, block.active) || !KV::Get(stream, count) ||
      !KV::CheckCount(stream, count, kRegionHeadBytes)) {
    return false;
  }
  block.regions.resize(static_cast<size_t>(count));
  for (KVRegionData& r : block.regions) {
    if (!ReadRegion(stream, r)) return false;
  }
  return true;
}

// A short or damaged block fails the read and leaves the regions as they were.
bool CKVTableRegionManager::ReadEvent(IKVDocument* document, IKVStream* stream, const char*) {
  if (document != document_) return true;
  Block block;
  if (!ReadBlock(stream, block)) return false;
  pending_ = std::move(block);
  hasPending_ = true;
  if (!document_->GetImpl()->IsOpening()) CommitRead();
  return true;
}

void CKVTableRegionManager::CommitRead() {
  if (!hasPending_) return;
  direction_ = pending_.direction;
  length_ = pending_.length;
  active_ = pending_.active;
  regions_ = std::move(pending_.regions);
  DiscardRead();
}

void CKVTableRegionManager::DiscardRead() {
  pending_ = Block();
  hasPending_ = false;
}

void CKVTableRegionManager::ElementEvent(IKVDocument* /*document*/, long* /*ids*/, long /*n*/,
                                         IKVDocument::DocEventType type, long extra) {
  if (type == IKVDocument::KVDOCELEMENTMOVE && extra == IKVDocument::kRegionManagerMove) return;
  switch (type) {
    case IKVDocument::KVDOCELEMENTADD:
    case IKVDocument::KVDOCELEMENTMODIFY:
    case IKVDocument::KVDOCELEMENTMOVE:
    case IKVDocument::KVDOCELEMENTREMOVE:
      Clear();
      break;
    default:
      break;
  }
}
