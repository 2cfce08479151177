#include "database/store/KVDbEntityFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/store/DbSample.h"

namespace {

using dbtest::Owned;

// A plug-in curve class, as a plug-in library would derive it.
class PluginCurve : public IKVDbCurve {
 public:
  // This name is written with the entity, and reading a database asks the hook for it, so it must
  // match the one AnswerPlugins knows.
  const char* GetClassNameA() override { return "MyCurve"; }
};

std::vector<std::string> g_asked;
// Makes the hook accept any name, so that a failed read cannot be blamed on an unknown class.
bool g_answerEverything = false;

// Notes the name before deciding, so refused names are recorded too. The manager is not used, and
// a returned entity belongs to the caller.
IKVDbEntity* AnswerPlugins(IKVExtendObjectDllManager*, const char* className) {
  g_asked.emplace_back(className);
  const std::string name = className;
  if (name == "MyCurve" || g_answerEverything) return new PluginCurve();
  if (name == "PointPlugin") return new IKVDbPoint();
  return nullptr;
}

// Every test leaves the process-wide factory state as it found it.
class KVDbEntityFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { g_asked.clear(); }
  void TearDown() override {
    KV::SetGlobalExtendObjectDllManager(nullptr);
    KV::db::SetExtendObjectCreateHook(nullptr);
    KV::SetGlobalExternDbCurveClassName("");
    g_answerEverything = false;
  }
  void InstallPlugins() {
    // The address only has to be non-null, as the hook above does not touch the manager; it must
    // never be dereferenced.
    KV::SetGlobalExtendObjectDllManager(reinterpret_cast<IKVExtendObjectDllManager*>(0x1000));
    KV::db::SetExtendObjectCreateHook(&AnswerPlugins);
  }
};

// The given name may be a mere beginning of a row's name, and the first fitting row wins: "IKVDb"
// and even "" give the curve, type 2, while "IKVDbI" reaches the image, type 3. "IKVDbCurveX" is
// longer than the curve's name and fits no row. "IKVDbText" gives nothing because its row has no
// creator.
TEST_F(KVDbEntityFactoryTest, NamesMatchCaseBlindOverTheStoredLengthInTableOrder) {
  IKVDatabase db;
  struct Case {
    const char* name;
    int type;  // 0: nothing
  } cases[] = {
      {"IKVDbCurve", 2},  {"ikvdbcurve", 2},     {"IKVDb", 2},       {"", 2},
      {"IKVDbPoint", 1},  {"IKVDBMULTICURVE", 6}, {"IKVDbMulti", 6}, {"IKVDbGroup", 7},
      {"IKVDbCurveX", 0}, {"IKVDbText", 0},       {"IKVDbImage", 3},  {"IKVDbI", 3},
      {"Other", 0},
  };
  for (const Case& c : cases) {
    Owned<IKVDbEntity> e(KV::CreateDbEntityByClassName(&db, c.name));
    EXPECT_EQ(e ? static_cast<int>(e->GetType()) : 0, c.type) << c.name;
  }
  EXPECT_EQ(KV::CreateDbEntityByClassName(&db, nullptr), nullptr);
  EXPECT_TRUE(g_asked.empty());
}

TEST_F(KVDbEntityFactoryTest, NewGroupsGetTheDatabase) {
  IKVDatabase db;
  const long id = db.GetShapeTable()->Add(new IKVDbPoint(), false);
  Owned<IKVDbEntity> e(KV::CreateDbEntityByClassName(&db, "IKVDbGroup"));
  IKVDbGroup* group = KV::db::AsGroup(e.get());
  ASSERT_NE(group, nullptr);
  // A group accepts only ids it can find in its database, so a count of 1 proves that the factory
  // set it.
  group->Add(id);
  EXPECT_EQ(group->GetCount(), 1);
}

TEST_F(KVDbEntityFactoryTest, UnknownNamesAndUnbuiltRowsGoToThePlugins) {
  IKVDatabase db;
  InstallPlugins();
  Owned<IKVDbEntity> a(KV::CreateDbEntityByClassName(&db, "MyCurve"));
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->GetClassNameA(), "MyCurve");
  Owned<IKVDbEntity> b(KV::CreateDbEntityByClassName(&db, "IKVDbText"));
  EXPECT_EQ(b, nullptr);
  Owned<IKVDbEntity> c(KV::CreateDbEntityByClassName(&db, "IKVDbCurveX"));
  EXPECT_EQ(c, nullptr);
  Owned<IKVDbEntity> d(KV::CreateDbEntityByClassName(&db, "ikvdbpoint"));
  // "ikvdbpoint" is missing from the list because the table built it without asking the hook.
  EXPECT_EQ(g_asked, (std::vector<std::string>{"MyCurve", "IKVDbText", "IKVDbCurveX"}));
  // A manager without the hook, or a hook without a manager, asks nobody.
  KV::SetGlobalExtendObjectDllManager(nullptr);
  EXPECT_EQ(KV::CreateDbEntityByClassName(&db, "MyCurve"), nullptr);
}

TEST_F(KVDbEntityFactoryTest, RegisteredRowsCreateTheirClass) {
  IKVDatabase db;
  // Only names that already have a row can be registered; no new row is added.
  EXPECT_FALSE(KV::db::RegisterEntityClass("IKVDbNothing", nullptr));
  ASSERT_TRUE(KV::db::RegisterEntityClass(
      "IKVDbText", [](IKVDatabase*) -> IKVDbEntity* { return new IKVDbPoint(); }));
  Owned<IKVDbEntity> e(KV::CreateDbEntityByClassName(&db, "ikvdbtext"));
  EXPECT_NE(e, nullptr);
  // Table order: "IKVDbT" is the text row's prefix and nothing before it.
  Owned<IKVDbEntity> prefix(KV::CreateDbEntityByClassName(&db, "IKVDbT"));
  EXPECT_NE(prefix, nullptr);
  // TearDown does not touch the class table, so the row has to be emptied here or later tests
  // would still create a point for this name.
  ASSERT_TRUE(KV::db::RegisterEntityClass("IKVDbText", nullptr));
  EXPECT_EQ(KV::CreateDbEntityByClassName(&db, "IKVDbText"), nullptr);
}

TEST_F(KVDbEntityFactoryTest, PluginCurveClassStandsInForThePlainCurve) {
  KV::SetGlobalExternDbCurveClassName("MyCurve");
  Owned<IKVDbCurve> plain(KV::CreateDbCurveElement());
  EXPECT_STREQ(plain->GetClassNameA(), "IKVDbCurve");  // no manager yet
  InstallPlugins();
  Owned<IKVDbCurve> plugin(KV::CreateDbCurveElement());
  EXPECT_STREQ(plugin->GetClassNameA(), "MyCurve");
  // An answer that is no curve entity is not taken.
  KV::SetGlobalExternDbCurveClassName("PointPlugin");
  Owned<IKVDbCurve> fallback(KV::CreateDbCurveElement());
  EXPECT_STREQ(fallback->GetClassNameA(), "IKVDbCurve");
  KV::SetGlobalExternDbCurveClassName("Nobody");
  Owned<IKVDbCurve> none(KV::CreateDbCurveElement());
  EXPECT_STREQ(none->GetClassNameA(), "IKVDbCurve");
  KV::SetGlobalExternDbCurveClassName(std::string(300, 'c').c_str());
  Owned<IKVDbCurve> cut(KV::CreateDbCurveElement());
  // The configured name is cut to 255 characters, so the hook sees 255 of the 300.
  EXPECT_EQ(g_asked.back(), std::string(255, 'c'));
}

TEST_F(KVDbEntityFactoryTest, DocumentsWithPluginEntitiesNeedThePlugin) {
  IKVDatabase db;
  auto* curve = new PluginCurve();
  curve->SetOrderID(5);
  db.GetShapeTable()->Add(curve, true);
  const std::vector<uint8_t> bytes = dbtest::RecordOfDatabase(db);
  IKVDatabase without;
  // Without the plug-in the whole read fails; the entity is not skipped.
  EXPECT_FALSE(dbtest::ReadDatabase(without, bytes));
  InstallPlugins();
  IKVDatabase with;
  ASSERT_TRUE(dbtest::ReadDatabase(with, bytes));
  EXPECT_STREQ(with.GetSystemTable()->GetEntity(0)->GetClassNameA(), "MyCurve");
  EXPECT_EQ(dbtest::RecordOfDatabase(with), bytes);
}

// Stored class names reach the plug-ins bounded: a name of more than 255 bytes fails the read.
TEST_F(KVDbEntityFactoryTest, StoredClassNamesAreBounded) {
  InstallPlugins();
  g_answerEverything = true;
  IKVDbCurve record;
  const std::vector<uint8_t> curveRecord = dbtest::RecordOf(&record);
  for (size_t length : {255u, 256u}) {
    IKVDatabase empty;
    std::vector<uint8_t> bytes = dbtest::RecordOfDatabase(empty);
    // The end of an empty database's record is cut off so that one entity with a hand-made class
    // name can be put in its place.
    bytes.resize(bytes.size() - 5);
    for (uint8_t b : {1, 0, 0, 0, 9, 0, 0, 0}) bytes.push_back(b);
    // The length goes in as two bytes, low byte first: 255 becomes FF 00 and 256 becomes 00 01.
    bytes.push_back(static_cast<uint8_t>(length & 0xFF));
    bytes.push_back(static_cast<uint8_t>(length >> 8));
    bytes.insert(bytes.end(), length, 'n');
    bytes.insert(bytes.end(), curveRecord.begin(), curveRecord.end());
    bytes.push_back(0);
    bytes.push_back(1);
    IKVDatabase db;
    // The hook would accept both names, so only the length decides: 255 is read and 256 is
    // refused.
    EXPECT_EQ(dbtest::ReadDatabase(db, bytes), length == 255) << length;
  }
}

}  // namespace
