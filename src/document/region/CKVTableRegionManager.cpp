/*
 * Keeps the table regions as boxes with lists of entity ids, one of them active, and moves the
 * whole drawing to bring another region to the active one's place. As a listener of the document
 * it drops the regions when entities are added, modified, moved or removed, except by its own
 * moves. The regions also travel in the document file: WriteEvent stores them, ReadEvent parses
 * them into a pending block, and CommitRead puts that block in force, at once or, while the
 * document is opening, in a later call.
 */
#include "document/region/CKVTableRegionManager.h"

#include <cmath>
#include <limits>

#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVSystemTable.h"
#include "document/doc/CKVDocument.h"
#include "document/doc/KVDocumentView.h"
#include "document/undo/IKVMoveOperation.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/stream/KVStreamIO.h"
#include "foundation/symbol/IKVSymbol.h"

namespace {

// Index, five doubles and the id count: the least a stored region takes.
constexpr size_t kRegionHeadBytes = 2 + 5 * 8 + 4;
// Offsets smaller than this move nothing.
constexpr double kLeastOffset = 1e-14;

// The order of the fields must match ReadRegion. Ids and their count are stored as 32-bit values,
// so the layout does not depend on the size of long. The first failed Put stops the rest.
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
  // The ids are read into a buffer first, so r.ids is replaced only when all have arrived. The
  // other fields of r may already have changed on failure, so callers must drop the region then.
  std::vector<int32_t> ids;
  if (!KV::GetBlocks(s, ids, n)) return false;
  r.ids.RemoveAll();
  for (const int32_t id : ids) r.ids.Add(id);
  return true;
}

}  // namespace

CKVTableRegionManager::CKVTableRegionManager() : currentSymbol_(std::make_unique<IKVSymbol>()) {
  currentSymbol_->PutColor(kCurrentRegionColour);
  currentSymbol_->PutPointType(static_cast<IKVSymbol::SymbolPointType>(kCurrentRegionPointType));
  currentSymbol_->PutPointSize(kCurrentRegionPointSize);
}

// The document and the view hold plain pointers to this object, so it must be taken off both
// lists. Unregister uses document_, which must therefore still exist or have been set to null
// through SetRefDocument.
CKVTableRegionManager::~CKVTableRegionManager() {
  regions_.clear();
  Unregister();
}

// A document without a view registers only the document listener; a view attached afterwards is
// not picked up here.
void CKVTableRegionManager::Register() {
  if (document_ == nullptr) return;
  if (KV::doc::DocumentView* view = document_->GetImpl()->GetViewLink()) view->AddViewEvent(this);
  document_->AddEvent(this);
}

void CKVTableRegionManager::Unregister() {
  if (document_ == nullptr) return;
  if (KV::doc::DocumentView* view = document_->GetImpl()->GetViewLink()) {
    view->RemoveViewEvent(this);
  }
  document_->RemoveEvent(this);
}

// Registered once with the document and its view; a new document takes the
// registrations from the previous one.
void CKVTableRegionManager::SetRefDocument(IKVDocument* document) {
  // Setting the same document again must not add the listener twice. For a different one,
  // Unregister runs before document_ changes, since it works on the old pointer; null just
  // detaches.
  if (document == document_) return;
  Unregister();
  document_ = document;
  Register();
}

// Stores the values only; regions already made are not divided again.
void CKVTableRegionManager::SetDivisionDir(short direction, double length) {
  direction_ = direction;
  length_ = length;
}

bool CKVTableRegionManager::GetRegionData(short n, KVRegionData& data) const {
  if (n < 0 || static_cast<size_t>(n) >= regions_.size()) return false;
  data = regions_[static_cast<size_t>(n)];
  // The position counts, not the stored index, which may differ after SetRegionData or a read.
  data.index = n;
  return true;
}

void CKVTableRegionManager::SetRegionData(short n, const KVRegionData& data) {
  if (n < 0 || static_cast<size_t>(n) >= regions_.size()) return;
  regions_[static_cast<size_t>(n)] = data;
}

void CKVTableRegionManager::Clear() {
  regions_.clear();
  active_ = 0;
}

// Returns the position of the first region that holds the id, or -1 for none.
long CKVTableRegionManager::FindRegion(long id) const {
  for (size_t r = 0; r < regions_.size(); ++r) {
    if (regions_[r].ids.Find(id) >= 0) return static_cast<long>(r);
  }
  return -1;
}

// The whole drawing moves, so the regions keep their distances. The move is
// always announced (marked as the manager's own); it is recorded for undo
// only when the document supports undo.
void CKVTableRegionManager::OffsetData(double offset) {
  if (document_ == nullptr || std::fabs(offset) < kLeastOffset) return;
  const double dx = AlongX() ? offset : 0.0;
  const double dy = AlongX() ? 0.0 : offset;
  IKVSystemTable* drawing = document_->GetDatabase()->GetSystemTable();
  // Collects exactly the entities that were moved, so the undo record and the announcement cover
  // the same set.
  std::vector<long> ids;
  for (long i = 0; i < drawing->GetCount(); ++i) {
    IKVDbEntity* entity = drawing->GetEntity(i);
    IKVLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
    if (layer == nullptr || layer->GetLayerType() != IKVLayer::KVLAYERNORMAL) continue;
    entity->Move(dx, dy);
    ids.push_back(drawing->GetID(i));
  }
  if (ids.empty()) return;
  const long n = static_cast<long>(ids.size());
  IKVUndoRedoStack* undo = document_->GetUndoRedoStack();
  if (undo != nullptr && undo->GetIsSupportUndoRedo()) {
    auto* operation = new IKVMoveOperation;  // the undo stack takes it in Do
    operation->InitOperation(document_);
    operation->SetOffsetValue(dx, dy);
    operation->SetRefObjects(ids.data(), n);
    operation->Do();
  }
  // The marker lets ElementEvent recognise this move. Without it the manager would clear its own
  // regions in the middle of DivisionRegion or MoveToRegion.
  document_->FireElementEvent(ids.data(), n, IKVDocument::KVDOCELEMENTMOVE,
                              IKVDocument::kRegionManagerMove);
}

// Only the coordinates along the division axis change, just as OffsetData moves the entities along
// that axis alone.
void CKVTableRegionManager::OffsetRegions(double offset) {
  for (KVRegionData& r : regions_) {
    if (AlongX()) {
      r.minX += offset;
      r.maxX += offset;
    } else {
      r.minY += offset;
      r.maxY += offset;
    }
  }
}

// Region n takes the place of the active region. An active number that names
// no region (as a file may hold) gives no place to move to.
bool CKVTableRegionManager::MoveToRegion(short n) {
  const auto count = static_cast<short>(regions_.size());
  if (n < 0 || n >= count) return false;
  if (n == active_) return true;
  if (active_ < 0 || active_ >= count) return false;
  // Must be worked out before active_ changes. If the active region starts at 10 and region n at
  // 1010, the offset is -1000: region n then starts at 10 and the former one at -990.
  const double offset = MinAlong(regions_[active_]) - MinAlong(regions_[n]);
  active_ = n;
  OffsetData(offset);
  OffsetRegions(offset);
  return true;
}

bool CKVTableRegionManager::MoveToNextRegion() {
  // Without regions the right side is -1, so an active number of 0 also ends here with false.
  if (active_ >= static_cast<short>(regions_.size()) - 1) return false;
  return MoveToRegion(static_cast<short>(active_ + 1));
}

bool CKVTableRegionManager::MoveToAheadRegion() {
  // Region 0 has nothing ahead of it. A negative active number passes this test, but MoveToRegion
  // then refuses the target.
  if (active_ == 0 || regions_.empty()) return false;
  return MoveToRegion(static_cast<short>(active_ - 1));
}

bool CKVTableRegionManager::WriteEvent(IKVDocument* document, IKVStream* stream, const char*) {
  // Another document's file is no concern of this manager, and false would stop that write.
  if (document != document_) return true;
  // The count takes 16 bits in the file, so at most 32767 regions are written.
  const int16_t count = static_cast<int16_t>(
      std::min<size_t>(regions_.size(), std::numeric_limits<int16_t>::max()));
  bool ok = KV::Put(stream, direction_) && KV::Put(stream, length_) && KV::Put(stream, active_) &&
            KV::Put(stream, count);
  for (int16_t i = 0; ok && i < count; ++i) ok = WriteRegion(stream, regions_[i]);
  return ok;
}

// Reads in the order WriteEvent stores. The count goes through CheckCount, with the 46 bytes a
// region takes at least, before the list is sized by it.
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
  // Parsing into a local block means a failure touches neither the regions in force nor an earlier
  // pending block.
  Block block;
  if (!ReadBlock(stream, block)) return false;
  pending_ = std::move(block);
  hasPending_ = true;
  // While the document is opening, the block waits for CommitRead or DiscardRead, so the old
  // regions stay in force until then.
  if (!document_->GetImpl()->IsOpening()) CommitRead();
  return true;
}

// Does nothing without a pending block. The active number is taken as stored, which is why
// MoveToRegion checks it. Colours are built last, for the new number of regions.
void CKVTableRegionManager::CommitRead() {
  if (!hasPending_) return;
  direction_ = pending_.direction;
  length_ = pending_.length;
  active_ = pending_.active;
  regions_ = std::move(pending_.regions);
  DiscardRead();
  BuildRegionColors(regions_.size());
}

void CKVTableRegionManager::DiscardRead() {
  pending_ = Block();
  hasPending_ = false;
}

void CKVTableRegionManager::ElementEvent(IKVDocument* /*document*/, long* /*ids*/, long /*n*/,
                                         IKVDocument::DocEventType type, long extra) {
  // The manager has already adjusted, or is about to adjust, its boxes for this move through
  // OffsetRegions.
  if (type == IKVDocument::KVDOCELEMENTMOVE && extra == IKVDocument::kRegionManagerMove) return;
  switch (type) {
    case IKVDocument::KVDOCELEMENTADD:
    case IKVDocument::KVDOCELEMENTMODIFY:
    case IKVDocument::KVDOCELEMENTMOVE:
    case IKVDocument::KVDOCELEMENTREMOVE:
      // After a change from elsewhere the stored boxes and ids may no longer fit the drawing, so
      // all regions go and a new division is needed. Other kinds, such as a group change, leave
      // them alone.
      Clear();
      break;
    default:
      break;
  }
}
