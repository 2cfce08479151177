/*
 * Checks groups, which refer to members living in a database's shape table instead of owning them.
 * A group resolves ids through the database set on it, so that call comes before adding by id,
 * cloning or reading. Bounds, hit tests, moves, layers and drawing are passed on to the members,
 * and the group's arrangement is applied on top. Most tests start from the Fixture, whose small
 * coordinates make the expected numbers easy to derive.
 */
#include "database/store/IKVDbGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/entities/IKVDbCurve.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "geometry/curves/IKV3DBound.h"

namespace {

using dbtest::Line;
using dbtest::LogDisplay;
using dbtest::Owned;

IKVDbPoint* PointAt(double x, double y) {
  auto* p = new IKVDbPoint();
  KVGePoint at(x, y);
  p->SetGePoint(at);
  return p;
}

// Gives the points (0, 0) and (4, 2) the ids 1 and 2 and the group id 3, so the group's box is 4
// wide and 2 high. Only the group is listed in the system table. The order matters: a is the first
// member, the one that decides the group's layer.
struct Fixture {
  IKVDatabase db;
  IKVDbGroup* group = new IKVDbGroup();
  long a = 0, b = 0, gid = 0;
  Fixture() {
    group->SetRefDatabase(&db);
    a = db.GetShapeTable()->Add(PointAt(0, 0), false);
    b = db.GetShapeTable()->Add(PointAt(4, 2), false);
    group->Add(a);
    group->Add(b);
    gid = db.GetShapeTable()->Add(group, true);
  }
};

// Without members there is nothing to derive a box or layer from, so the getters return null, and
// drawing logs nothing at all.
TEST(IKVDbGroupTest, EmptyGroupHasNoBoxLayerOrDrawing) {
  Owned<IKVDbGroup> g(new IKVDbGroup());
  EXPECT_STREQ(g->GetClassNameA(), "IKVDbGroup");
  EXPECT_EQ(g->GetType(), IKVDbEntity::KVDBGROUP);
  EXPECT_EQ(Owned<IKVBound>(g->GetBound()), nullptr);
  EXPECT_EQ(g->Get3DBound(), nullptr);
  EXPECT_EQ(g->GetLayer(), nullptr);
  EXPECT_FALSE(g->IsOn(KVGePoint(0, 0), 1));
  IKVSymbol s;
  LogDisplay display;
  g->Draw(&display, &s, 0, 0, 0);
  EXPECT_TRUE(display.log.empty());
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(g.get())), "00 00 00 00 00 00 00 00 00 00 00 01");
}

TEST(IKVDbGroupTest, AddingMembers) {
  Fixture f;
  // Adding a member again, by id or by pointer, changes nothing, and neither does an id the
  // database does not know.
  f.group->Add(f.a);
  f.group->Add(f.db.GetShapeTable()->FindObject(f.b));
  f.group->Add(99);
  EXPECT_EQ(f.group->GetCount(), 2);
  IKVDbPoint* outside = PointAt(9, 9);
  f.group->Add(outside);  // not registered: not added
  EXPECT_EQ(f.group->GetCount(), 2);
  const long c = f.db.GetShapeTable()->Add(outside, false);
  f.group->Add(outside);
  EXPECT_EQ(f.group->GetID(2), c);
  EXPECT_EQ(f.group->GetElement(2), outside);
  // An index out of range yields id 0 or a null element, so callers can tell it from a member
  // without an id, which reports -1.
  EXPECT_EQ(f.group->GetID(3), 0);
  EXPECT_EQ(f.group->GetElement(-1), nullptr);
  EXPECT_TRUE(f.group->RemoveID(c));
  EXPECT_FALSE(f.group->RemoveID(c));
  EXPECT_TRUE(f.group->RemoveObject(f.db.GetShapeTable()->FindObject(f.a)));
  EXPECT_FALSE(f.group->RemoveAt(5));
  EXPECT_TRUE(f.group->RemoveAt(0));
  EXPECT_EQ(f.group->GetCount(), 0);
  EXPECT_NE(f.db.GetShapeTable()->FindObject(f.a), nullptr);  // members are not released
  Owned<IKVDbGroup> loose(new IKVDbGroup());
  IKVDbPoint p;
  // Without a database a group still accepts an entity by pointer, once, but has no id for it; a
  // bare id cannot be resolved and is ignored.
  loose->Add(&p);
  loose->Add(&p);
  loose->Add(3);
  EXPECT_EQ(loose->GetCount(), 1);
  EXPECT_EQ(loose->GetID(0), -1);
}

TEST(IKVDbGroupTest, LayerIsTheFirstMembersAndPutLayerSetsEveryMember) {
  Fixture f;
  IKVLayer layer, other;
  f.db.GetShapeTable()->FindObject(f.b)->PutLayer(&other);
  // The second member has a layer, but the first has none, and only the first is asked.
  EXPECT_EQ(f.group->GetLayer(), nullptr);
  f.group->PutLayer(&layer);
  EXPECT_EQ(f.group->GetLayer(), &layer);
  EXPECT_EQ(f.db.GetShapeTable()->FindObject(f.b)->GetLayer(), &layer);
}

TEST(IKVDbGroupTest, ClonesRegisterFreshMembersWhoseIdsComeWithAdjustID) {
  Fixture f;
  f.group->SetOrderID(300);
  Owned<IKVDbEntity> clone(f.group->Clone());
  auto* g = static_cast<IKVDbGroup*>(clone.get());
  ASSERT_EQ(g->GetCount(), 2);
  // The copies are already in the shape table, but the clone does not know their ids until
  // AdjustID fetches them.
  EXPECT_EQ(g->GetID(0), -1);
  EXPECT_EQ(g->GetID(1), -1);
  EXPECT_NE(g->GetElement(0), f.group->GetElement(0));
  EXPECT_EQ(g->GetOrderID(), 300);
  // Two points, the group and the two copied points make 5. The clone itself is not registered,
  // and the system table still lists only the original group.
  EXPECT_EQ(f.db.GetShapeTable()->GetCount(), 5);
  EXPECT_EQ(f.db.GetSystemTable()->GetCount(), 1);
  g->AdjustID();
  EXPECT_EQ(g->GetID(0), 4);
  EXPECT_EQ(g->GetID(1), 5);
  // Nested groups are adjusted first.
  auto* outer = new IKVDbGroup();
  outer->SetRefDatabase(&f.db);
  outer->Add(f.gid);
  f.db.GetShapeTable()->Add(outer, false);
  Owned<IKVDbEntity> outerClone(outer->Clone());
  auto* oc = static_cast<IKVDbGroup*>(outerClone.get());
  // One call on the outer clone must also reach the cloned inner group, whose member ids would
  // otherwise stay at -1.
  oc->AdjustID();
  auto* inner = KV::db::AsGroup(oc->GetElement(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_GT(oc->GetID(0), 0);
  EXPECT_GT(inner->GetID(0), 0);
  EXPECT_GT(inner->GetID(1), 0);
  // Without a database on either side nothing is copied.
  Owned<IKVDbGroup> a(new IKVDbGroup()), b(new IKVDbGroup());
  IKVDbPoint p;
  b->Add(&p);
  a->Clonefrom(b.get());
  EXPECT_EQ(a->GetCount(), 0);
}

TEST(IKVDbGroupTest, BoundsCoverTheMembersArrayCopies) {
  Fixture f;
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(f.group->GetBound()).get()),
            (std::vector<double>{0, 4, 0, 2}));
  IKVDbEntity* member = f.db.GetShapeTable()->FindObject(f.b);
  member->GetArrange()->SetIsEnabled(true);
  // One row of two columns with a gap of 6: the point has no width, so its copy lies at x = 4 + 6
  // = 10 and the group's plain bound already includes it.
  member->GetArrange()->SetArrangeCfg(1, 6, 2, 0);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(f.group->GetBound()).get()),
            (std::vector<double>{0, 10, 0, 2}));
  f.group->GetArrange()->SetIsEnabled(true);
  // Two rows with a gap of 1: the box is 2 high, so the second row starts at y = 3 and ends at 5.
  // Unlike the database's 3D box, the group's includes these copies.
  f.group->GetArrange()->SetArrangeCfg(2, 0, 1, 1);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(f.group->GetArrayBound()).get()),
            (std::vector<double>{0, 10, 0, 5}));
  Owned<IKV3DBound> box(f.group->Get3DBound());
  EXPECT_EQ(box->GetZMin(), 0);
  EXPECT_EQ(box->GetZMax(), 0);
  EXPECT_EQ(box->GetYMax(), 5);
}

TEST(IKVDbGroupTest, HitTestsAndTransformsReachEveryMember) {
  Fixture f;
  EXPECT_TRUE(f.group->IsOn(KVGePoint(4, 2), 0.1));
  // The point (2, 1) is the centre of the group's box but lies on no member, so the test shows
  // that members are hit and not the box.
  EXPECT_FALSE(f.group->IsOn(KVGePoint(2, 1), 0.1));
  IKVBound box(3, 5, 1, 3);
  EXPECT_TRUE(f.group->IsIntersectBound(&box));
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_TRUE(f.group->IsOn3D(identity, -1, 1, KVGePoint(4, 2), 0.1));
  EXPECT_TRUE(f.group->IsIntersectBound3D(identity, -1, 1, &box));
  // The order of the two steps matters. Moving first gives (1, 1) and (5, 3); scaling x by 2 about
  // the origin then gives (2, 1) and (10, 3).
  f.group->Move(1, 1);
  f.group->Scale(KVGePoint(0, 0), 2, 1);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(f.group->GetBound()).get()),
            (std::vector<double>{2, 10, 1, 3}));
}

// The label is drawn once, at the box centre (2, 1), after the members and before the copies, and
// is not repeated for the copy. The copy is shifted by the box width plus the gap, 4 + 1 = 5, and
// uses another colour. Special display is set on the group alone, yet the members follow it: the
// layer's colour 0x0000FF does not occur in the log.
TEST(IKVDbGroupTest, DrawsMembersInTheGroupsLookThenLabelAndCopies) {
  Fixture f;
  IKVLayer layer;
  layer.SetIsShowOrderID(true);
  layer.GetSymbol()->PutColor(0x0000FF);
  f.group->PutLayer(&layer);
  f.group->SetOrderID(100);
  f.group->SetIsSpecialShow(true);
  f.group->GetArrange()->SetIsEnabled(true);
  f.group->GetArrange()->SetArrangeCfg(1, 1, 2, 0);
  LogDisplay display;
  f.group->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_EQ(display.Joined(),
            "start 99a8ac | draw point 0,0 @0,0,0 | finish | start 99a8ac | draw point 4,2 @0,0,0 | "
            "finish | text '1' 2,1 h15 c99a8ac f14 | "
            "start 808000 | draw point 0,0 @5,0,0 | finish | start 808000 | draw point 4,2 @5,0,0 | finish");
}

TEST(IKVDbGroupTest, ReadNeedsADatabaseAndRegistersTheMembersUnderTheirIds) {
  Fixture f;
  IKVLayer* layer = new IKVLayer();
  layer->PutLayerCode(6);
  f.db.GetLayerTable()->Add(layer);
  f.group->PutLayer(layer);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(f.group);
  Owned<IKVDbGroup> lone(new IKVDbGroup());
  EXPECT_FALSE(dbtest::ReadInto(lone.get(), bytes));
  IKVDatabase other;
  auto* otherLayer = new IKVLayer();
  otherLayer->PutLayerCode(6);
  // The layer has to be in the table before the read, because the members find it there by its
  // code 6; the result is this database's layer object, not the one written.
  other.GetLayerTable()->Add(otherLayer);
  Owned<IKVDbGroup> read(new IKVDbGroup());
  read->SetRefDatabase(&other);
  ASSERT_TRUE(dbtest::ReadInto(read.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(read.get()), bytes);
  EXPECT_EQ(read->GetID(0), f.a);
  EXPECT_EQ(other.GetShapeTable()->FindObject(f.b), read->GetElement(1));
  EXPECT_EQ(other.GetSystemTable()->GetCount(), 0);
  EXPECT_EQ(read->GetLayer(), otherLayer);
  // The members kept the ids 1 and 2, so the next free id is 3. Reading the group directly
  // registers its members but not the group itself.
  EXPECT_EQ(other.GetShapeTable()->Add(PointAt(0, 0), false), f.b + 1);
}

}  // namespace

namespace {

// Groups nested deeper than a record may hold fail the read instead of
// exhausting the stack.
TEST(IKVDbGroupTest, NestingIsBoundedWhenReading) {
  // A depth of 100 must still read and 200 must fail; the exact limit between them is not fixed
  // here. Writing has to succeed at both depths.
  for (int depth : {100, 200}) {
    IKVDatabase db;
    long inner = db.GetShapeTable()->Add(PointAt(1, 1), false);
    for (int i = 0; i < depth; ++i) {
      auto* g = new IKVDbGroup();
      g->SetRefDatabase(&db);
      g->Add(inner);
      // Only the outermost group is listed in the system table, so the others are reached by
      // nested reading and the depth really builds up.
      inner = db.GetShapeTable()->Add(g, i + 1 == depth);
    }
    const std::vector<uint8_t> bytes =
        kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(db.Write(s)); });
    IKVDatabase back;
    EXPECT_EQ(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }), depth == 100)
        << depth;
  }
}

}  // namespace
