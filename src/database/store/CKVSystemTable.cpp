/*
 * Keeps the ordered list of top-level entities; the shape table owns them, so removing or clearing
 * here frees nothing. Removal blanks a record and compaction follows later, which means a position
 * counts live entries only after Compact. An index from id to positions speeds up removal; it is
 * built on first need, extended by Append, and dropped when records move. The same id may be
 * listed more than once.
 */
#include "database/store/CKVSystemTable.h"

#include <algorithm>

#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/store/CKVShapeTable.h"
#include "database/store/IKVDbGroup.h"
#include "geometry/curves/IKVBound.h"

using KV::db::KVDbRecord;

bool CKVSystemTable::Add(int32_t id) {
  IKVDbEntity* entity = shapes_ ? shapes_->FindObject(id) : nullptr;
  if (entity == nullptr) return false;
  Append(id, entity);
  return true;
}

// There is no check for duplicates: each call adds an entry, which is why positions_ holds a list
// per id.
void CKVSystemTable::Append(int32_t id, IKVDbEntity* entity) {
  records_.push_back({id, entity});
  if (indexed_) positions_[id].push_back(records_.size() - 1);
}

void CKVSystemTable::BuildIndex() {
  positions_.clear();
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].entity) positions_[records_[i].id].push_back(i);
  indexed_ = true;
}

void CKVSystemTable::Compact() {
  if (removed_ == 0) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const KVDbRecord& r) { return r.entity == nullptr; }),
                 records_.end());
  removed_ = 0;
  DropIndex();
}

const std::vector<KVDbRecord>& CKVSystemTable::Records() {
  Compact();
  return records_;
}

// Blanks the first entry with the id; a second one stays and is next in line. An id that is not
// listed is ignored.
void CKVSystemTable::Remove(int32_t id) {
  if (!indexed_) BuildIndex();
  auto it = positions_.find(id);
  if (it == positions_.end() || it->second.empty()) return;
  records_[it->second.front()].entity = nullptr;
  it->second.erase(it->second.begin());
  if (it->second.empty()) positions_.erase(it);
  ++removed_;
  if (removed_ > records_.size() / 2) Compact();
}

void CKVSystemTable::RemoveTo(int32_t id, long pos) {
  // Needed so that pos counts live entries only.
  Compact();
  if (records_.empty()) return;
  auto it = std::find_if(records_.begin(), records_.end(),
                         [id](const KVDbRecord& r) { return r.id == id; });
  if (it == records_.end()) return;
  const long last = static_cast<long>(records_.size()) - 1;
  const long to = std::clamp(pos, 0L, last);
  const long from = static_cast<long>(it - records_.begin());
  if (from == to) return;
  // In A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C: the entries between
  // shift by one.
  if (from < to) {
    std::rotate(records_.begin() + from, records_.begin() + from + 1, records_.begin() + to + 1);
  } else {
    std::rotate(records_.begin() + to, records_.begin() + from, records_.begin() + from + 1);
  }
  DropIndex();
}

void CKVSystemTable::Clear() {
  records_.clear();
  removed_ = 0;
  DropIndex();
}

void CKVSystemTable::SortByOrderID() {
  // The comparison dereferences each entity, so blanked records must go first.
  Compact();
  std::stable_sort(records_.begin(), records_.end(), [](const KVDbRecord& a, const KVDbRecord& b) {
    return a.entity->GetOrderID() < b.entity->GetOrderID();
  });
  DropIndex();
}

// Members are looked up in the shape table by id; a group already being
// expanded (a group that holds itself) is not expanded again.
void CKVSystemTable::CollectMembers(IKVDbGroup* group, std::vector<KVDbRecord>& out,
                                    std::vector<const IKVDbGroup*>& open) const {
  if (std::find(open.begin(), open.end(), group) != open.end()) return;
  // open holds the path from the outer group down, not every group seen: a group reached by two
  // separate paths is expanded twice.
  open.push_back(group);
  const long n = group->GetCount();
  for (long i = 0; i < n; ++i) {
    const int32_t id = static_cast<int32_t>(group->GetID(i));
    IKVDbEntity* member = shapes_ ? shapes_->FindObject(id) : nullptr;
    // A member whose id the shape table does not know is left out of the result.
    if (member == nullptr) continue;
    if (IKVDbGroup* nested = KV::db::AsGroup(member)) {
      CollectMembers(nested, out, open);
    } else {
      out.push_back({id, member});
    }
  }
  open.pop_back();
}

void CKVSystemTable::UnGroupAll() {
  Compact();
  std::vector<KVDbRecord> kept;
  std::vector<KVDbRecord> members;
  std::vector<const IKVDbGroup*> open;
  kept.reserve(records_.size());
  // A, a group of B and C, then D becomes A, D, B, C: members go to the end. The groups leave the
  // list but stay in the shape table.
  for (const KVDbRecord& r : records_) {
    if (IKVDbGroup* group = KV::db::AsGroup(r.entity)) {
      CollectMembers(group, members, open);
    } else {
      kept.push_back(r);
    }
  }
  kept.insert(kept.end(), members.begin(), members.end());
  records_ = std::move(kept);
  DropIndex();
}

void CKVSystemTable::MoveImagesToFront() {
  Compact();
  // A stable partition keeps the images and the other entities each in their old order.
  std::stable_partition(records_.begin(), records_.end(), [](const KVDbRecord& r) {
    return r.entity->GetType() == IKVDbEntity::KVDBIMAGE;
  });
  DropIndex();
}

int32_t CKVSystemTable::GetID(long i) {
  Compact();
  if (i < 0 || static_cast<size_t>(i) >= records_.size()) return 0;
  return records_[static_cast<size_t>(i)].id;
}

IKVDbEntity* CKVSystemTable::GetEntity(long i) {
  Compact();
  if (i < 0 || static_cast<size_t>(i) >= records_.size()) return nullptr;
  return records_[static_cast<size_t>(i)].entity;
}

// Entities on system layers do not count.
IKVBound* CKVSystemTable::GetBound() {
  // Walks the list without compacting, so blanked records are met here and give null. The boxes
  // joined are array bounds, so each entity's own arrangement counts.
  return KV::db::UnionOfBoxes<IKVBound>(records_, [](const KVDbRecord& r) -> IKVBound* {
    return r.entity != nullptr && KV::db::OnDrawingLayer(r.entity) ? r.entity->GetArrayBound()
                                                                     : nullptr;
  });
}
