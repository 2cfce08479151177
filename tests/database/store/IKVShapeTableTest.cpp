/*
 * Checks how the two tables of a database work together: the shape table numbers and holds the
 * entities, and the system table lists ids in a given order. An id enters that list when Add gets
 * true as its second argument, and it leaves again when the shape is deleted, removed or cleared.
 * The later tests reorder, sort and ungroup the list or take bounds from it, and mostly compare
 * the resulting ids in sequence.
 */
#include "database/store/IKVShapeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/CKVShapeTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVSystemTable.h"

namespace {

using dbtest::Owned;
using dbtest::ProbePoint;

// Hands out a point that the caller owns until it is put into a table, which then releases it.
IKVDbPoint* PointAt(double x, double y, long orderId = 0) {
  auto* p = new IKVDbPoint();
  KVGePoint at(x, y);
  p->SetGePoint(at);
  p->SetOrderID(orderId);
  return p;
}

// Reads the list by position, so both the order and repeated ids show up in a comparison.
std::vector<long> SystemIds(IKVDatabase& db) {
  std::vector<long> ids;
  IKVSystemTable* system = db.GetSystemTable();
  for (long i = 0; i < system->GetCount(); ++i) ids.push_back(system->GetID(i));
  return ids;
}

TEST(IKVShapeTableTest, IdsRunFromOneAndNullUsesNone) {
  IKVDatabase db;
  IKVShapeTable* shapes = db.GetShapeTable();
  // A null entity yields 0 and leaves the counter alone, so the first real point still gets id 1.
  EXPECT_EQ(shapes->Add(nullptr, true), 0);
  EXPECT_EQ(shapes->Add(PointAt(0, 0), true), 1);
  EXPECT_EQ(shapes->Add(PointAt(0, 0), false), 2);
  EXPECT_EQ(shapes->GetCount(), 2);
  // Id 2 was added with false, so it counts as a shape but is not listed here.
  EXPECT_EQ(SystemIds(db), (std::vector<long>{1}));
  shapes->Clear();
  EXPECT_EQ(shapes->GetCount(), 0);
  EXPECT_EQ(db.GetSystemTable()->GetCount(), 0);
  EXPECT_EQ(shapes->Add(PointAt(0, 0), true), 3);  // the counter keeps its value
}

TEST(IKVShapeTableTest, DeleteReleasesRemoveHandsBack) {
  int released = 0;  // outlives the database, which releases b
  IKVDatabase db;
  IKVShapeTable* shapes = db.GetShapeTable();
  auto* a = new ProbePoint(&released);
  auto* b = new ProbePoint(&released);
  const long ia = shapes->Add(a, true);
  const long ib = shapes->Add(b, true);
  EXPECT_TRUE(shapes->Delete(ia));
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(shapes->Delete(ia));
  EXPECT_EQ(shapes->FindObject(ia), nullptr);
  // Remove takes the entity out without releasing it, so the counter stays at 1 and b belongs to
  // the test again.
  EXPECT_TRUE(shapes->Remove(ib));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(shapes->GetCount(), 0);
  EXPECT_EQ(db.GetSystemTable()->GetCount(), 0);
  // An entity that comes back is treated as new: ids 1 and 2 are used up, so b now gets 3.
  const long again = shapes->Add(b, true);
  EXPECT_EQ(again, 3);
  EXPECT_EQ(shapes->FindObject(again), b);
  EXPECT_EQ(shapes->FindId(b), again);
  EXPECT_EQ(shapes->FindId(a), 0);
  EXPECT_EQ(shapes->GetID(0), again);
  // Positions outside the table give 0, which is no entity's id because numbering starts at 1.
  EXPECT_EQ(shapes->GetID(1), 0);
  EXPECT_EQ(shapes->GetID(-1), 0);
}

TEST(IKVShapeTableTest, FindObjectFindsIdsRegisteredOutOfOrder) {
  IKVDatabase db;
  CKVShapeTable* shapes = db.GetShapeTable()->GetImpl();
  // The ids are deliberately unsorted. Lookup must still find each one, and position 0 must then
  // hold the smallest id, 1.
  const std::vector<int32_t> ids = {7, 3, 9, 1};
  std::vector<IKVDbEntity*> made;
  for (int32_t id : ids) {
    made.push_back(PointAt(id, 0));
    shapes->Register(id, made.back());
  }
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(db.GetShapeTable()->FindObject(ids[i]), made[i]);
  EXPECT_EQ(db.GetShapeTable()->FindObject(4), nullptr);
  EXPECT_EQ(db.GetShapeTable()->GetID(0), 1);
  // Registering an id moves the counter past it: the highest one was 9, so the next Add gives 10.
  EXPECT_EQ(db.GetShapeTable()->Add(PointAt(0, 0), false), 10);
}

TEST(IKVShapeTableTest, DeletingManyKeepsTheOthersInOrder) {
  IKVDatabase db;
  IKVShapeTable* shapes = db.GetShapeTable();
  for (int i = 0; i < 100; ++i) shapes->Add(PointAt(i, 0), true);
  // Deleting the even ids leaves 1, 3, 5 up to 99, so position i must hold 2 * i + 1 in both
  // tables.
  for (long id = 2; id <= 100; id += 2) ASSERT_TRUE(shapes->Delete(id));
  EXPECT_EQ(shapes->GetCount(), 50);
  std::vector<long> expected;
  for (long id = 1; id <= 100; id += 2) expected.push_back(id);
  EXPECT_EQ(SystemIds(db), expected);
  for (long i = 0; i < 50; ++i) EXPECT_EQ(shapes->GetID(i), expected[static_cast<size_t>(i)]);
  EXPECT_NE(shapes->FindObject(99), nullptr);
}

TEST(IKVSystemTableTest, AddRefusesUnknownIdsAndKeepsDuplicates) {
  IKVDatabase db;
  const long id = db.GetShapeTable()->Add(PointAt(0, 0), false);
  IKVSystemTable* system = db.GetSystemTable();
  // An id is accepted only if the shape table knows it, and 42 was never given out.
  EXPECT_FALSE(system->Add(42));
  EXPECT_TRUE(system->Add(id));
  EXPECT_TRUE(system->Add(id));
  EXPECT_EQ(SystemIds(db), (std::vector<long>{id, id}));
  // One call drops one occurrence, so an id listed twice is still listed once.
  system->Remove(id);
  EXPECT_EQ(SystemIds(db), (std::vector<long>{id}));
  system->Remove(77);
  EXPECT_EQ(system->GetEntity(0), db.GetShapeTable()->FindObject(id));
  EXPECT_EQ(system->GetEntity(1), nullptr);
  EXPECT_EQ(system->GetID(5), 0);
  // A system table without a database has nowhere to look an id up, so it refuses even an id that
  // is valid elsewhere.
  IKVSystemTable alone;
  EXPECT_FALSE(alone.Add(id));
}

TEST(IKVSystemTableTest, RemoveToClampsThePosition) {
  // The position counts in the list after the id has been taken out: moving 1 to position 1 in 1,
  // 2, 3 first leaves 2, 3 and then gives 2, 1, 3. Position 99 means the end, -5 means the front,
  // and the unknown id 8 changes nothing.
  struct Case {
    long id, pos;
    std::vector<long> order;
  } cases[] = {
      {1, 99, {2, 3, 1}}, {3, -5, {3, 1, 2}}, {1, 1, {2, 1, 3}},
      {3, 1, {1, 3, 2}},  {2, 1, {1, 2, 3}},  {8, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    IKVDatabase db;
    for (int i = 0; i < 3; ++i) db.GetShapeTable()->Add(PointAt(i, 0), true);
    db.GetSystemTable()->RemoveTo(c.id, c.pos);
    EXPECT_EQ(SystemIds(db), c.order) << c.id << " to " << c.pos;
  }
}

TEST(IKVSystemTableTest, SortByOrderID) {
  IKVDatabase db;
  // Ids 1, 2 and 3 get the order values 3, 1 and 2, so ascending order values list them as 2, 3,
  // 1.
  for (long order : {3, 1, 2}) db.GetShapeTable()->Add(PointAt(0, 0, order), true);
  db.SortByOrderID();
  EXPECT_EQ(SystemIds(db), (std::vector<long>{2, 3, 1}));
}

TEST(IKVSystemTableTest, UnGroupAllExpandsNestedGroupsDepthFirst) {
  IKVDatabase db;
  IKVShapeTable* shapes = db.GetShapeTable();
  IKVSystemTable* system = db.GetSystemTable();
  const long a = shapes->Add(PointAt(1, 0), true);
  const long b = shapes->Add(PointAt(2, 0), false);
  const long c = shapes->Add(PointAt(3, 0), false);
  const long d = shapes->Add(PointAt(4, 0), false);
  auto* h = new IKVDbGroup();
  // The group needs its database before Add, since it checks there whether an id exists.
  h->SetRefDatabase(&db);
  h->Add(c);
  h->Add(d);
  const long hid = shapes->Add(h, false);
  auto* g = new IKVDbGroup();
  g->SetRefDatabase(&db);
  g->Add(b);
  g->Add(hid);
  g->Add(77);  // unknown: not added
  const long gid = shapes->Add(g, true);
  const long e = shapes->Add(PointAt(5, 0), true);
  system->UnGroupAll();
  // The list was a, g, e. The group's place is dropped and its members go to the end, with the
  // nested group opened where it stood, after b. The group objects themselves stay in the shape
  // table.
  EXPECT_EQ(SystemIds(db), (std::vector<long>{a, e, b, c, d}));
  EXPECT_EQ(shapes->FindObject(gid), g);
  EXPECT_EQ(shapes->FindObject(hid), h);
  // A group that holds itself is expanded once.
  g->Add(gid);
  system->Add(gid);
  system->UnGroupAll();
  // The second pass appends b, c, d again because duplicates are kept, while the group's own id
  // inside it adds nothing.
  EXPECT_EQ(SystemIds(db), (std::vector<long>{a, e, b, c, d, b, c, d}));
}

TEST(IKVSystemTableTest, BoundSkipsSystemLayersButNotEntitiesWithoutLayer) {
  IKVDatabase db;
  EXPECT_EQ(db.GetBound(), nullptr);
  auto* system = new IKVLayer();
  system->PutLayerType(IKVLayer::KVLAYERSYSTEM);
  auto* ordinary = new IKVLayer();
  db.GetLayerTable()->Add(system);
  db.GetLayerTable()->Add(ordinary);
  IKVDbPoint* far = PointAt(100, 100);
  far->PutLayer(system);
  IKVDbPoint* near = PointAt(1, 2);
  near->PutLayer(ordinary);
  db.GetShapeTable()->Add(far, true);
  db.GetShapeTable()->Add(near, true);
  db.GetShapeTable()->Add(PointAt(-3, 5), true);
  // The caller owns the returned bound. The points (1, 2) and (-3, 5) span x from -3 to 1 and y
  // from 2 to 5, while (100, 100) is left out through its system layer.
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(db.GetBound()).get()),
            (std::vector<double>{-3, 1, 2, 5}));
  IKVDatabase onlySystem;
  IKVDbPoint* p = PointAt(0, 0);
  p->PutLayer(system);
  onlySystem.GetShapeTable()->Add(p, true);
  EXPECT_EQ(onlySystem.GetBound(), nullptr);
  onlySystem.GetShapeTable()->Clear();
}

TEST(IKVSystemTableTest, ImagesMoveToTheFrontInTheirOrder) {
  IKVDatabase db;
  IKVShapeTable* shapes = db.GetShapeTable();
  // A probe that reports the image type is enough here; no picture has to be loaded.
  const long a = shapes->Add(new ProbePoint(nullptr, IKVDbEntity::KVDBIMAGE), true);
  const long b = shapes->Add(PointAt(0, 0), true);
  const long c = shapes->Add(new ProbePoint(nullptr, IKVDbEntity::KVDBIMAGE), true);
  const long d = shapes->Add(PointAt(0, 0), true);
  db.AdjustAllImageToBack();
  EXPECT_EQ(SystemIds(db), (std::vector<long>{a, c, b, d}));
  db.GetShapeTable()->Delete(a);
  db.GetShapeTable()->Add(new ProbePoint(nullptr, IKVDbEntity::KVDBIMAGE), true);
  db.AdjustAllImageToBack();
  // Before this call the list was c, b, d, 5. The new image moves up behind c, and b and d keep
  // their order.
  EXPECT_EQ(SystemIds(db), (std::vector<long>{c, 5, b, d}));
}

}  // namespace
