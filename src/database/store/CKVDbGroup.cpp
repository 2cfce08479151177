/*
 * Treats a list of entities as one entity: drawing, transforms and hit tests are passed on to the
 * members, and the bounds are built from theirs. The group borrows its members; the shape table of
 * its database owns them, so taking one off the list does not delete it. Each member is held as a
 * pointer with its id. Copying leaves the ids unassigned, as does adding without a database, so a
 * database must be set and AdjustID run before the ids are used or written.
 */
#include "database/store/CKVDbGroup.h"

#include <algorithm>
#include <limits>

#include "database/store/CKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/KVDbEntityEntry.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"

using KV::db::Owned;

namespace {

CKVShapeTable* ShapesOf(IKVDatabase* database) {
  return database ? database->GetShapeTable()->GetImpl() : nullptr;
}

// The z range starts empty: a group whose members give no 3D box lies at z 0.
constexpr double kNoZMin = 1e8;
constexpr double kNoZMax = -1e7;

}  // namespace

// The copy's members are fresh clones registered in the shape table with new
// ids; their ids in the list stay -1 until AdjustID.
void CKVDbGroup::CopyFrom(const CKVDbGroup& other) {
  // Clearing members_ below would empty the source of a self-copy.
  if (&other == this) return;
  // A group with a database of its own registers the clones there, not in the source's; with no
  // database on either side nothing is copied.
  if (database_ == nullptr) database_ = other.database_;
  if (database_ == nullptr) return;
  attribute_.reset(other.attribute_ ? other.attribute_->Clone() : nullptr);
  arrange_.reset(other.arrange_ ? other.arrange_->Clone() : nullptr);
  // Only the list is emptied: the former members stay registered and owned by the shape table.
  members_.clear();
  CKVShapeTable* shapes = ShapesOf(database_);
  for (const Member& m : other.members_) {
    // The clones go into the shape table but not the system table, so they are reached through
    // this group and are not top-level entities themselves.
    IKVDbEntity* clone = m.entity->Clone();
    if (clone == nullptr) continue;
    // A clone the table cannot register (its ids are spent) has no owner: it goes.
    if (shapes->Add(clone, false) == 0) {
      clone->Release();
      continue;
    }
    members_.push_back({clone, kUnassignedId});
  }
  orderId_ = other.orderId_;
  specialShow_ = other.specialShow_;
}

// Record: head, attachments, the member entries, end byte.
bool CKVDbGroup::Write(IKVStream* stream) const {
  if (stream == nullptr || !WriteHead(stream) || !WriteAttachments(stream)) return false;
  if (members_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!KV::Put(stream, static_cast<int32_t>(members_.size()))) return false;
  // Ids are written as held; without AdjustID a copied group would store -1 for its members.
  for (const Member& m : members_)
    if (!KV::db::WriteEntityEntry(stream, m.id, m.entity)) return false;
  return WriteEnd(stream);
}

// Members read before a failure stay registered in the shape table.
bool CKVDbGroup::Read(IKVStream* stream) {
  if (stream == nullptr || database_ == nullptr) return false;
  members_.clear();
  int32_t n = 0;
  if (!ReadHead(stream) || !ReadAttachments(stream) ||
      !KV::GetCount(stream, n, KV::db::kMinEntryBytes))
    return false;
  CKVShapeTable* shapes = ShapesOf(database_);
  for (int32_t i = 0; i < n; ++i) {
    KV::db::KVDbEntry entry;
    if (!KV::db::ReadEntityEntry(stream, database_, entry)) return false;
    IKVDbEntity* member = entry.entity.release();
    // Register keeps the stored id and takes ownership; as with a copy's clones, the member does
    // not enter the system table.
    shapes->Register(entry.id, member);
    members_.push_back({member, entry.id});
  }
  return ReadEnd(stream);
}

void CKVDbGroup::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode) {
  if (display == nullptr) return;
  // This is the bound without the group's own arrangement, because the copies are worked out from
  // it below. Without a box nothing is drawn, not even the label.
  Owned<IKVBound> box(GetBound());
  if (!box) return;
  IKVLayer* layer = GetLayer();
  IKVSymbol* drawWith = ResolveSymbol(layer, specialShow_, symbol, mode);
  for (const Member& m : members_) m.entity->Draw(display, drawWith, dx, dy, mode);
  DrawOrderLabel(display, layer, orderId_, box->GetCenter(), dx, dy, drawWith);
  // Copies reuse the same members at shifted offsets, with the display's array symbol and mode 0
  // in place of the caller's.
  WalkArrayCopies(box.get(), dx, dy, [&](double x, double y) {
    for (const Member& m : members_) m.entity->Draw(display, display->GetSimpleArraySymbol(), x, y, 0);
  });
}

// The group keeps no geometry, so a transform changes the members themselves, in place.
void CKVDbGroup::Move(double dx, double dy) {
  for (const Member& m : members_) m.entity->Move(dx, dy);
}

void CKVDbGroup::Rotate(const KVGePoint& base, double angle) {
  for (const Member& m : members_) m.entity->Rotate(base, angle);
}

void CKVDbGroup::Scale(const KVGePoint& base, double sx, double sy) {
  for (const Member& m : members_) m.entity->Scale(base, sx, sy);
}

void CKVDbGroup::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (const Member& m : members_) m.entity->Mirror(p1, p2);
}

IKVBound* CKVDbGroup::GetBound() const {
  // Takes each member's array bound, so the members' own arrangements count; the group's is added
  // in GetArrayBound.
  return KV::db::UnionOfBoxes<IKVBound>(members_,
                                        [](const Member& m) { return m.entity->GetArrayBound(); });
}

IKVBound* CKVDbGroup::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKVBound* CKVDbGroup::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDbGroup::Get3DBound() const {
  Owned<IKVBound> box(GetArrayBound());
  if (!box) return nullptr;
  double zmin = kNoZMin, zmax = kNoZMax;
  for (const Member& m : members_) {
    Owned<IKV3DBound> part(m.entity->Get3DBound());
    if (!part) continue;
    // Members at z 0 to 5 and 3 to 9 give 0 to 9; x and y come from the array bound.
    zmin = std::min(zmin, part->GetZMin());
    zmax = std::max(zmax, part->GetZMax());
  }
  // A minimum still above the maximum, 1e8 against -1e7, means no member gave a 3D box.
  if (zmin > zmax) zmin = zmax = 0.0;
  return new IKV3DBound(box->GetXMin(), box->GetXMax(), box->GetYMin(), box->GetYMax(), zmin,
                        zmax);
}

bool CKVDbGroup::IsOn(const KVGePoint& pt, double tol) const {
  return AnyMember([&](IKVDbEntity* e) { return e->IsOn(pt, tol); });
}

bool CKVDbGroup::IsIntersectBound(IKVBound* box) const {
  return AnyMember([&](IKVDbEntity* e) { return e->IsIntersectBound(box); });
}

bool CKVDbGroup::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                        double tol) const {
  return AnyMember([&](IKVDbEntity* e) { return e->IsOn3D(matrix, zmin, zmax, pt, tol); });
}

bool CKVDbGroup::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                    IKVBound* box) const {
  return AnyMember([&](IKVDbEntity* e) { return e->IsIntersectBound3D(matrix, zmin, zmax, box); });
}

IKVLayer* CKVDbGroup::GetLayer() const {
  return members_.empty() ? nullptr : members_.front().entity->GetLayer();
}

void CKVDbGroup::PutLayer(IKVLayer* layer) {
  for (const Member& m : members_) m.entity->PutLayer(layer);
}

void CKVDbGroup::Add(int32_t id) {
  CKVShapeTable* shapes = ShapesOf(database_);
  if (shapes == nullptr) return;
  // Compares ids, so members still at -1 are not recognised until AdjustID has run.
  if (std::any_of(members_.begin(), members_.end(), [id](const Member& m) { return m.id == id; }))
    return;
  if (IKVDbEntity* entity = shapes->FindObject(id)) members_.push_back({entity, id});
}

void CKVDbGroup::Add(IKVDbEntity* entity) {
  if (entity == nullptr) return;
  if (std::any_of(members_.begin(), members_.end(),
                  [entity](const Member& m) { return m.entity == entity; }))
    return;
  CKVShapeTable* shapes = ShapesOf(database_);
  if (shapes == nullptr) {
    // Without a database there is no id yet; AdjustID looks it up by pointer once one is set.
    members_.push_back({entity, kUnassignedId});
    return;
  }
  const int32_t id = shapes->FindId(entity);
  // An entity the table does not know is left out, since the table does not own it.
  if (id != 0) members_.push_back({entity, id});
}

bool CKVDbGroup::RemoveAt(long index) {
  if (!InList(index)) return false;
  members_.erase(members_.begin() + index);
  return true;
}

bool CKVDbGroup::RemoveID(int32_t id) {
  auto it = std::find_if(members_.begin(), members_.end(), [id](const Member& m) { return m.id == id; });
  if (it == members_.end()) return false;
  members_.erase(it);
  return true;
}

bool CKVDbGroup::RemoveObject(IKVDbEntity* entity) {
  auto it = std::find_if(members_.begin(), members_.end(),
                         [entity](const Member& m) { return m.entity == entity; });
  if (it == members_.end()) return false;
  members_.erase(it);
  return true;
}

// 0 stands for a bad index or a member AdjustID did not find, and -1 for one not yet looked up.
int32_t CKVDbGroup::GetID(long index) const {
  return InList(index) ? members_[static_cast<size_t>(index)].id : 0;
}

IKVDbEntity* CKVDbGroup::GetElement(long index) const {
  return InList(index) ? members_[static_cast<size_t>(index)].entity : nullptr;
}

void CKVDbGroup::AdjustID() {
  CKVShapeTable* shapes = ShapesOf(database_);
  if (shapes == nullptr) return;
  for (Member& m : members_) {
    // Nested groups get this database first, because their AdjustID returns at once without one.
    if (IKVDbGroup* nested = KV::db::AsGroup(m.entity)) {
      nested->SetRefDatabase(database_);
      nested->AdjustID();
    }
    m.id = shapes->FindId(m.entity);
  }
}
