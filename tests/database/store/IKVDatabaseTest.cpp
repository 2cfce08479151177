/*
 * Checks the database as a whole: its byte record, how reading treats damaged or foreign input,
 * and what layers, arrangements and the plugin manager do to it. Most record tests fill a
 * database, write it with RecordOfDatabase, read it into a second one and compare the two. Others
 * patch single bytes or assemble a record by hand with OneEntry, which depends on where the id
 * counter, the entity count and the end byte sit. A change to the record layout therefore has to
 * be carried into those patches too.
 */
#include "database/store/IKVDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/store/CKVDatabase.h"
#include "database/store/DbSample.h"
#include "geometry/curves/IKV3DBound.h"

namespace {

using dbtest::Owned;
using dbtest::ReadDatabase;
using dbtest::RecordOfDatabase;

// The record opens with the id counter, 1 in a new database, and closes with the entity count of 0
// and the end byte. With nothing to measure, the three bounds are null rather than empty boxes.
TEST(IKVDatabaseTest, EmptyDatabaseRecord) {
  IKVDatabase db;
  EXPECT_EQ(kvtest::Hex(RecordOfDatabase(db)),
            "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01");
  EXPECT_EQ(db.GetBound(), nullptr);
  EXPECT_EQ(db.GetArrayBound(), nullptr);
  EXPECT_EQ(db.Get3DBound(), nullptr);
  IKVDatabase back;
  ASSERT_TRUE(ReadDatabase(back, RecordOfDatabase(db)));
}

TEST(IKVDatabaseTest, EveryKindOfEntityRoundTripsByteForByte) {
  IKVDatabase db;
  dbtest::FillSample(db);
  const std::vector<uint8_t> bytes = RecordOfDatabase(db);
  IKVDatabase back;
  ASSERT_TRUE(ReadDatabase(back, bytes));
  EXPECT_EQ(RecordOfDatabase(back), bytes);
  EXPECT_EQ(back.GetSystemTable()->GetCount(), db.GetSystemTable()->GetCount());
  EXPECT_EQ(back.GetShapeTable()->GetCount(), db.GetShapeTable()->GetCount());
  // Equal bytes alone would not show that pointers were rebuilt, so the entities are also compared
  // one by one through their ids.
  for (long i = 0; i < db.GetShapeTable()->GetCount(); ++i) {
    const long id = db.GetShapeTable()->GetID(i);
    ASSERT_EQ(back.GetShapeTable()->GetID(i), id);
    IKVDbEntity* before = db.GetShapeTable()->FindObject(id);
    IKVDbEntity* after = back.GetShapeTable()->FindObject(id);
    ASSERT_NE(after, nullptr) << id;
    EXPECT_STREQ(after->GetClassNameA(), before->GetClassNameA());
    IKVLayer* layer = after->GetLayer();
    EXPECT_EQ(layer ? layer->GetLayerCode() : -1,
              before->GetLayer() ? before->GetLayer()->GetLayerCode() : -1)
        << id;
    // The layer must be the object in the new database's own table, not merely one with the same
    // code.
    if (layer) {
      EXPECT_EQ(back.GetLayerTable()->FindLayerByCode(layer->GetLayerCode()), layer);
    }
  }
  EXPECT_EQ(back.GetLayerTable()->GetCurrentLayer()->GetLayerCode(), 7);
  // Adding one more point to both sides must give the same id, which shows that the id counter was
  // restored as well.
  EXPECT_EQ(back.GetShapeTable()->Add(new IKVDbPoint(), false), db.GetShapeTable()->Add(new IKVDbPoint(), false));
}

TEST(IKVDatabaseTest, EveryProperPrefixFailsToRead) {
  IKVDatabase db;
  dbtest::FillSample(db);
  const std::vector<uint8_t> bytes = RecordOfDatabase(db);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                             [](IKVStream* s) {
                                               // A fresh database for each cut keeps what one
                                               // failed read left behind from affecting the next.
                                               IKVDatabase fresh;
                                               return fresh.Read(s);
                                             }),
            0u);
}

// Builds a database record with a single entity by extending the record of an empty one. After the
// count and the id come the name's length, the name without a terminator, the entity's own record,
// the layer byte and the end byte. The caller chooses name and record separately, so a wrong name
// can be paired with a valid record.
std::vector<uint8_t> OneEntry(const std::string& name, const std::vector<uint8_t>& record) {
  IKVDatabase db;
  std::vector<uint8_t> bytes = RecordOfDatabase(db);
  bytes.pop_back();  // end byte
  // Drops the four-byte entity count of 0 that stood just before the end byte, to be replaced by a
  // count of 1.
  bytes.resize(bytes.size() - 4);
  for (uint8_t b : {1, 0, 0, 0, 9, 0, 0, 0}) bytes.push_back(b);  // n = 1, id 9
  // The length takes two bytes, low byte first, so IKVDbPoint gives 10, 0. The high byte is fixed
  // at 0, which limits names to 255 characters.
  bytes.push_back(static_cast<uint8_t>(name.size()));
  bytes.push_back(0);
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.push_back(0);  // no layer
  bytes.push_back(1);
  return bytes;
}

// The point record is the same in each case, so only the name can decide the result. Case is
// ignored, but a longer name that merely starts with a known one is refused. The name with an
// inner NUL is built with its length of 9, since otherwise the string would end at the NUL.
TEST(IKVDatabaseTest, ClassNamesAreMatchedOrFailTheRead) {
  IKVDbPoint point;
  const std::vector<uint8_t> pointRecord = dbtest::RecordOf(&point);
  struct Case {
    std::string name;
    bool reads;
  } cases[] = {
      {"IKVDbPoint", true},          {"ikvdbpoint", true},
      {"IKVDbPointX", false},        {"IKVDbSomething", false},
      {std::string("IKVDb\0int", 9), false},  // no inner NULs
  };
  for (const Case& c : cases) {
    IKVDatabase db;
    EXPECT_EQ(ReadDatabase(db, OneEntry(c.name, pointRecord)), c.reads) << c.name;
  }
}

// Offset 5 skips the prefix IKVDb, so the stored name becomes IKVDbXurve at unchanged length and
// the rest of the record stays aligned. The read fails there, yet the point before it, with id 1,
// remains in the database: a failed read does not roll back.
TEST(IKVDatabaseTest, UnknownClassStopsTheReadAfterTheEntitiesBefore) {
  IKVDatabase db;
  IKVDbPoint* p = new IKVDbPoint();
  db.GetShapeTable()->Add(p, true);
  auto* c = dbtest::CurveOf(dbtest::Line({{0, 0}, {1, 0}}));
  db.GetShapeTable()->Add(c, true);
  std::vector<uint8_t> bytes = RecordOfDatabase(db);
  const std::string tag = "IKVDbCurve";
  auto it = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  ASSERT_NE(it, bytes.end());
  *(it + 5) = 'X';
  IKVDatabase back;
  EXPECT_FALSE(ReadDatabase(back, bytes));
  EXPECT_EQ(back.GetSystemTable()->GetCount(), 1);
  EXPECT_NE(back.GetShapeTable()->FindObject(1), nullptr);
}

// The id counter after reading lies beyond every id read.
TEST(IKVDatabaseTest, CounterPassesEveryIdRead) {
  IKVDbPoint point;
  std::vector<uint8_t> bytes = OneEntry("IKVDbPoint", dbtest::RecordOf(&point));
  IKVDatabase db;
  ASSERT_TRUE(ReadDatabase(db, bytes));  // counter 1, entity id 9
  EXPECT_EQ(db.GetShapeTable()->FindObject(9)->GetType(), IKVDbEntity::KVDBPOINT);
  // The stored counter of 1 is overruled by the entity's id: 9 was read, so the next id is 10.
  EXPECT_EQ(db.GetShapeTable()->Add(new IKVDbPoint(), true), 10);
  bytes[0] = 0;  // a counter of 0 on a file without entities
  IKVDatabase empty;
  std::vector<uint8_t> none = RecordOfDatabase(empty);
  // A stored counter of 0 must not lead to an id of 0; the first entity still gets 1.
  none[0] = 0;
  ASSERT_TRUE(ReadDatabase(empty, none));
  EXPECT_EQ(empty.GetShapeTable()->Add(new IKVDbPoint(), true), 1);
}

TEST(IKVDatabaseTest, ReadingReplacesTheContent) {
  IKVDatabase db;
  dbtest::FillSample(db);
  IKVDatabase plain;
  plain.GetShapeTable()->Add(new IKVDbPoint(), true);
  const std::vector<uint8_t> bytes = RecordOfDatabase(plain);
  ASSERT_TRUE(ReadDatabase(db, bytes));
  EXPECT_EQ(db.GetShapeTable()->GetCount(), 1);
  EXPECT_EQ(db.GetLayerTable()->GetCount(), 0);
  // This has to come before the GetAttribute call below, which creates the object whose absence is
  // checked here.
  EXPECT_EQ(db.GetImpl()->FindAttribute(), nullptr);  // released
  EXPECT_EQ(db.GetAttribute()->GetCount(), 0);         // made anew
  EXPECT_FALSE(db.GetArrange()->GetIsEnabled());
  // The record grows only because the two getters above created an attribute set and an
  // arrangement, which are now written as well: 92 more bytes than the plain database, which had
  // neither.
  EXPECT_EQ(RecordOfDatabase(db).size(), bytes.size() + 4 + 88);  // with the two made anew
}

// Entities on a removed layer lose it instead of pointing at a freed layer.
TEST(IKVDatabaseTest, RemovedLayersLeaveNoEntityPointingAtThem) {
  IKVDatabase db;
  dbtest::FillSample(db);
  IKVLayer* ordinary = db.GetLayerTable()->FindLayerByCode(7);
  const long pointId = db.GetSystemTable()->GetID(0);
  ASSERT_EQ(db.GetShapeTable()->FindObject(pointId)->GetLayer(), ordinary);
  db.GetLayerTable()->Remove(ordinary);
  for (long i = 0; i < db.GetShapeTable()->GetCount(); ++i) {
    IKVDbEntity* e = db.GetShapeTable()->FindObject(db.GetShapeTable()->GetID(i));
    // A group has no layer of its own and answers with its first member's. The members are in the
    // shape table too, so the loop still checks them.
    if (e->GetType() == IKVDbEntity::KVDBGROUP) continue;
    EXPECT_NE(e->GetLayer(), ordinary);
  }
  EXPECT_EQ(db.GetLayerTable()->GetCurrentLayer(), nullptr);
  // Index 5 is the multi-curve on the system layer, which keeps its layer until the whole table is
  // cleared below.
  EXPECT_NE(db.GetShapeTable()->FindObject(db.GetSystemTable()->GetID(5))->GetLayer(), nullptr);
  db.GetLayerTable()->Clear();
  EXPECT_EQ(db.GetShapeTable()->FindObject(db.GetSystemTable()->GetID(5))->GetLayer(), nullptr);
}

TEST(IKVDatabaseTest, BoundsSkipSystemLayersAndGrowByTheArrangement) {
  IKVDatabase db;
  IKVDbPoint* a = new IKVDbPoint();
  KVGePoint pa(1, 1), pb(3, 2);
  a->SetGePoint(pa);
  IKVDbPoint* b = new IKVDbPoint();
  b->SetGePoint(pb);
  db.GetShapeTable()->Add(a, true);
  db.GetShapeTable()->Add(b, true);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(db.GetArrayBound()).get()),
            (std::vector<double>{1, 3, 1, 2}));
  db.GetArrange()->SetIsEnabled(true);
  // The arguments act as rows, gap between columns, columns and gap between rows. The points span
  // x from 1 to 3, so the step is 2 + 1 = 3 and the third column ends at 3 + 2 * 3 = 9. GetBound
  // leaves the copies out and still ends at 3.
  db.GetArrange()->SetArrangeCfg(1, 1, 3, 0);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(db.GetArrayBound()).get()),
            (std::vector<double>{1, 9, 1, 2}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(db.GetBound()).get()),
            (std::vector<double>{1, 3, 1, 2}));
  IKVLayer* system = new IKVLayer();
  system->PutLayerType(IKVLayer::KVLAYERSYSTEM);
  db.GetLayerTable()->Add(system);
  b->PutLayer(system);
  // Point b now lies on a system layer and drops out, which leaves only a at (1, 1) with z 0. The
  // arrangement is still enabled but does not widen this box.
  Owned<IKV3DBound> box(db.Get3DBound());
  double x1, x2, y1, y2, z1, z2;
  box->Get(x1, x2, y1, y2, z1, z2);
  EXPECT_EQ(std::vector<double>({x1, x2, y1, y2, z1, z2}),
            std::vector<double>({1, 1, 1, 1, 0, 0}));
}

TEST(IKVDatabaseTest, PluginManagerIsTheStoredOneOrTheDocumentsLookup) {
  IKVDatabase db;
  EXPECT_EQ(db.GetRefExtendObjectManager(), nullptr);
  // These pointers are made-up addresses that the test only compares, so they must not be
  // dereferenced.
  auto* fromDocument = reinterpret_cast<IKVExtendObjectDllManager*>(0x1000);
  auto* stored = reinterpret_cast<IKVExtendObjectDllManager*>(0x2000);
  db.GetImpl()->SetExtendObjectManagerLookup([fromDocument] { return fromDocument; });
  EXPECT_EQ(db.GetRefExtendObjectManager(), fromDocument);
  // The lookup's answer is handed out but not kept; only an explicitly set manager is stored, and
  // it then takes precedence over the lookup.
  EXPECT_EQ(db.GetImpl()->GetStoredExtendObjectManager(), nullptr);
  db.SetRefExtendObjectManager(stored);
  EXPECT_EQ(db.GetRefExtendObjectManager(), stored);
  EXPECT_EQ(db.GetImpl()->GetStoredExtendObjectManager(), stored);
  EXPECT_EQ(db.GetInnerObject(), db.GetImpl());
  auto* document = reinterpret_cast<IKVDocument*>(0x3000);
  db.SetRefDocument(document);
  EXPECT_EQ(db.GetRefDocument(), document);
}

}  // namespace
