/*
 * Saves documents into a temporary folder, opens them again and compares bytes, counts and view
 * state, so the file layout itself is under test. A file starts with a two-byte version, followed
 * by what listeners write in BeginWriteEvent, the visible area and depth, the database, what
 * listeners write in WriteEvent, and one last byte. A failed open must leave the document as it
 * was, and a failed save the earlier file. Several tests cut or splice the bytes of a saved file,
 * so their offsets depend on this layout.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/arrange/IKVArrange.h"
#include "database/store/KVDbEntityFactory.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "document/DocTestSupport.h"
#include "document/app/IKVApplication.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"
#include "document/plugin/IKVExtendObjectDllManager.h"
#include "document/region/IKVTableRegionManager.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/IKVMoveOperation.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/lists/KVRegionData.h"
#include "foundation/stream/IKVStream.h"
#include "foundation/stream/KVStreamIO.h"
#include "platform/files/KVPaths.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A host listener with data of its own before and after the database.
class HostData : public IKVDocumentEvent {
 public:
  // Makes BeginWriteEvent return false before it has written a byte, which has to stop the whole
  // save.
  bool vetoWrite = false;
  int32_t before = 0x11223344;
  int32_t after = 0x55667788;
  int32_t readBefore = 0;
  int32_t readAfter = 0;
  // The read events have to take exactly the bytes the write events put, in the same order,
  // because what follows in the stream is read from where they stop.
  bool BeginReadEvent(IKVDocument*, IKVStream* s, const char*) override {
    return KV::Get(s, readBefore);
  }
  bool BeginWriteEvent(IKVDocument*, IKVStream* s, const char*) override {
    return !vetoWrite && KV::Put(s, before);
  }
  bool ReadEvent(IKVDocument*, IKVStream* s, const char*) override { return KV::Get(s, readAfter); }
  bool WriteEvent(IKVDocument*, IKVStream* s, const char*) override { return KV::Put(s, after); }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument*, long*, long, IKVDocument::DocEventType, long) override {}
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}
};

using doctest::SelectionOf;
using doctest::TransformOf;

// Puts the four visible bounds and then the two depth values into one vector, so a single compare
// covers the whole view state.
std::vector<double> AreaOf(IKVDocument* document) {
  double v[6];
  TransformOf(document)->GetVisibleBounds(v[0], v[1], v[2], v[3]);
  TransformOf(document)->GetDepth(v[4], v[5]);
  return std::vector<double>(v, v + 6);
}

class Document : public ::testing::Test {
 protected:
  // A failed save is reported without ending the test, and the path is returned either way so that
  // calls can be nested in ReadFile.
  std::string Save(IKVDocument& document, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(document.SaveDocument(path.c_str())) << name;
    return path;
  }
  // Layer 7 (current) with one point at (1.5, -2).
  void MakePointDocument(IKVDocument& document) {
    IKVLayer* layer = doctest::AddLayer(document.GetDatabase(), 7);
    document.PutCurrentLayer(layer);
    doctest::AddPoint(document.GetDatabase(), 1.5, -2, layer);
  }
  kvtest::TempDir dir;
};

}  // namespace

// The first two bytes are the version, low byte first: 0x03EA is 1002. With 2 bytes of version, 48
// of area and depth, 14 of regions and 1 at the end, 23 bytes remain for the rest. The region
// block is a 2-byte number, an 8-byte double and two more 2-byte numbers, directly before the last
// byte.
TEST_F(Document, AnEmptyDocumentIsEightyEightBytes) {
  IKVDocument document;
  const Bytes bytes = doctest::ReadFile(Save(document, "empty.kvp"));
  ASSERT_EQ(bytes.size(), 88u);
  EXPECT_EQ(bytes[0], 0xEA);
  EXPECT_EQ(bytes[1], 0x03);
  EXPECT_EQ(bytes.back(), 1);
  // The region block: direction 0, length 1000.0, active 0, no region.
  EXPECT_EQ(kvtest::Hex(Bytes(bytes.end() - 15, bytes.end() - 1)),
            "00 00 00 00 00 00 00 40 8f 40 00 00 00 00");
}

TEST_F(Document, APointDocumentSavesReopensAndSavesAgainTheSameBytes) {
  IKVDocument document;
  MakePointDocument(document);
  // Sets area and depth to values unlike the defaults, so the compare after reopening can't pass
  // on values that were never read.
  TransformOf(&document)->SetVisibleBounds(-5, 20, -10, 10);
  TransformOf(&document)->SetDepth(-50, 60);
  const Bytes first = doctest::ReadFile(Save(document, "point.kvp"));
  ASSERT_EQ(first.size(), 217u);

  IKVDocument reopened;
  ASSERT_TRUE(reopened.OpenDocument(dir.File("point.kvp").c_str()));
  IKVSystemTable* drawing = reopened.GetDatabase()->GetSystemTable();
  ASSERT_EQ(drawing->GetCount(), 1);
  IKVDbEntity* point = drawing->GetEntity(0);
  ASSERT_NE(point->GetLayer(), nullptr);
  EXPECT_EQ(point->GetLayer()->GetLayerCode(), 7);
  EXPECT_EQ(reopened.GetCurrentLayer()->GetLayerCode(), 7);
  EXPECT_EQ(AreaOf(&reopened), AreaOf(&document));
  // Saving what was read has to give the same bytes, so a value lost or changed on the way in
  // would show here.
  EXPECT_EQ(doctest::ReadFile(Save(reopened, "again.kvp")), first);
}

// Fills the open document with a selection, a visible area and an undo step, then opens every
// shorter cut of a good file, from 0 bytes up to one byte short. Each attempt must fail, so even
// the missing last byte counts. Opening the full file afterwards shows that the cuts were refused
// for their length.
TEST_F(Document, EveryProperPrefixFailsAndLeavesTheOpenDocumentAsItWas) {
  IKVDocument source;
  MakePointDocument(source);
  const Bytes file = doctest::ReadFile(Save(source, "point.kvp"));

  IKVDocument open;
  IKVLayer* layer = doctest::AddLayer(open.GetDatabase(), 3);
  const long id = doctest::AddPoint(open.GetDatabase(), 9, 9, layer);
  SelectionOf(&open)->Add(id);
  TransformOf(&open)->SetVisibleBounds(0, 50, 0, 40);
  auto* move = new IKVMoveOperation;
  move->InitOperation(&open);
  long ids[] = {id};
  move->SetRefObjects(ids, 1);
  move->Do();
  // Taken after the move, so the state to be kept includes its result.
  const Bytes record = doctest::RecordOf(open.GetDatabase());
  const std::vector<double> area = AreaOf(&open);
  const std::string cut = dir.File("cut.kvp");
  for (size_t n = 0; n < file.size(); ++n) {
    doctest::WriteFile(cut, Bytes(file.begin(), file.begin() + static_cast<long>(n)));
    ASSERT_FALSE(open.OpenDocument(cut.c_str())) << n;
  }
  EXPECT_EQ(doctest::RecordOf(open.GetDatabase()), record);
  EXPECT_EQ(AreaOf(&open), area);
  EXPECT_TRUE(open.GetUndoRedoStack()->CanUndo());
  EXPECT_TRUE(SelectionOf(&open)->IsSelected(id));
  // The selection still has to lead to a living entity; a remembered id alone would not show that.
  EXPECT_NE(SelectionOf(&open)->GetEntity(0), nullptr);
  doctest::WriteFile(cut, file);
  ASSERT_TRUE(open.OpenDocument(cut.c_str()));
  // Undo steps and selection refer to the replaced content, so a successful open has to clear
  // both.
  EXPECT_FALSE(open.GetUndoRedoStack()->CanUndo());
  EXPECT_EQ(SelectionOf(&open)->GetCount(), 0);
  EXPECT_FALSE(open.OpenDocument(dir.File("missing.kvp").c_str()));
  EXPECT_FALSE(open.OpenDocument(nullptr));
}

TEST_F(Document, AVersion1000FileHasNoDepth) {
  IKVDocument source;
  MakePointDocument(source);
  Bytes file = doctest::ReadFile(Save(source, "point.kvp"));
  // Removes the depth, two doubles behind the version and the four doubles of the area: 2 + 32 =
  // 34 up to 2 + 48 = 50. These offsets hold because no listener writes data in front of the area.
  file.erase(file.begin() + 2 + 32, file.begin() + 2 + 48);
  // Changes the low byte only; with the 0x03 after it, the version reads 0x03E8.
  file[0] = 0xE8;  // 1000
  doctest::WriteFile(dir.File("old.kvp"), file);
  IKVDocument old;
  ASSERT_TRUE(old.OpenDocument(dir.File("old.kvp").c_str()));
  double nearZ = 0, farZ = 0;
  TransformOf(&old)->GetDepth(nearZ, farZ);
  // With no depth in the file, the document takes -1 to 1.
  EXPECT_EQ(nearZ, -1.0);
  EXPECT_EQ(farZ, 1.0);
  EXPECT_EQ(old.GetDatabase()->GetSystemTable()->GetCount(), 1);
}

TEST_F(Document, ListenersCarryTheirOwnDataAroundTheDatabase) {
  IKVDocument document;
  HostData host;
  document.AddEvent(&host);
  const Bytes file = doctest::ReadFile(Save(document, "host.kvp"));
  // The 88 bytes of an empty document plus two values of 4 bytes. Nothing in the file marks them
  // as extra, so it can be read back only with a listener that takes the same bytes.
  ASSERT_EQ(file.size(), 96u);
  EXPECT_EQ(kvtest::Hex(Bytes(file.begin() + 2, file.begin() + 6)), "44 33 22 11");
  // Comes right before the last byte, so behind the region block: the region manager was
  // registered first and writes its block before the host does.
  EXPECT_EQ(kvtest::Hex(Bytes(file.end() - 5, file.end() - 1)), "88 77 66 55");
  IKVDocument reopened;
  HostData reader;
  reopened.AddEvent(&reader);
  ASSERT_TRUE(reopened.OpenDocument(dir.File("host.kvp").c_str()));
  EXPECT_EQ(reader.readBefore, host.before);
  EXPECT_EQ(reader.readAfter, host.after);
  // Only the document's own listeners are asked.
  EXPECT_EQ(reopened.GetEventCount(), 2);
}

// Uses an unusual file mode, 0604, so the later check shows that a save over an existing file
// keeps its mode. The vetoed saves must neither change keep.kvp nor create new.kvp.
TEST_F(Document, AVetoedOrFailedSaveLeavesThePreviousFileUntouched) {
  IKVDocument document;
  MakePointDocument(document);
  const std::string path = Save(document, "keep.kvp");
  const Bytes before = doctest::ReadFile(path);
  ::chmod(path.c_str(), 0604);
  HostData host;
  host.vetoWrite = true;
  document.AddEvent(&host);
  EXPECT_FALSE(document.SaveDocument(path.c_str()));
  EXPECT_EQ(doctest::ReadFile(path), before);
  EXPECT_FALSE(document.SaveDocument(dir.File("new.kvp").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.kvp")));
  // One entry in the folder means that only keep.kvp is there and the refused saves left no
  // temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
  host.vetoWrite = false;
  ASSERT_TRUE(document.SaveDocument(path.c_str()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_FALSE(document.SaveDocument(dir.File("no/such/folder.kvp").c_str()));
  EXPECT_FALSE(document.SaveDocument(nullptr));
}

// A damaged file of 593 bytes declared 1852403707 x 116 copies of one curve;
// it opened, and every copy walked was saved (a file of 23 MB).
TEST_F(Document, ArraysBeyondTheCopyBoundAreNeitherReadNorSaved) {
  IKVDocument document;
  MakePointDocument(document);
  const std::string path = Save(document, "keep.kvp");
  const Bytes before = doctest::ReadFile(path);
  const Bytes record = doctest::RecordOf(document.GetDatabase());
  // The open has to fail, and the record compared next shows that the document kept its own
  // content.
  EXPECT_FALSE(document.OpenDocument(KV_DOCUMENT_SEEDS_DIR "slow-593-bytes.bin"));
  EXPECT_EQ(doctest::RecordOf(document.GetDatabase()), record);

  IKVArrange* copies = document.GetDatabase()->GetSystemTable()->GetEntity(0)->GetArrange();
  copies->SetIsEnabled(true);
  // Declares 257 x 256 = 65792 copies. The region number is still reported as 65536, so that
  // number alone does not tell that the bound was passed; the save has to refuse it.
  copies->SetArrangeCfg(257, 1, 256, 1);
  EXPECT_EQ(copies->GetReginNumber(), 65536);
  EXPECT_FALSE(document.SaveDocument(path.c_str()));
  EXPECT_EQ(doctest::ReadFile(path), before);
  // 256 x 256 = 65536 is exactly the bound and is still accepted, both for saving and for opening.
  copies->SetArrangeCfg(256, 1, 256, 1);
  ASSERT_TRUE(document.SaveDocument(path.c_str()));
  // The arrangement's record (88 bytes) and its walked copies, 22 bytes each.
  EXPECT_EQ(doctest::ReadFile(path).size(), before.size() + 88 + 22 * 65536);
  IKVDocument reopened;
  ASSERT_TRUE(reopened.OpenDocument(path.c_str()));
  EXPECT_EQ(reopened.GetDatabase()->GetSystemTable()->GetEntity(0)->GetArrange()->GetReginNumber(),
            65536);
}

// The drawing keeps b, the point on the system layer, while the points on a normal layer and on
// none leave it. They are still found by id in the shape table, so leaving the drawing does not
// delete them. Selection, undo steps and attributes are emptied, but the layers, the current layer
// and the database object itself remain.
TEST_F(Document, NewDocumentKeepsOnlyEntitiesOnSystemLayers) {
  IKVDocument document;
  IKVDatabase* db = document.GetDatabase();
  IKVLayer* normal = doctest::AddLayer(db, 1);
  IKVLayer* system = doctest::AddLayer(db, 2, IKVLayer::KVLAYERSYSTEM);
  document.PutCurrentLayer(normal);
  const long a = doctest::AddPoint(db, 1, 1, normal);
  const long b = doctest::AddPoint(db, 2, 2, system);
  const long c = doctest::AddPoint(db, 3, 3, nullptr);
  SelectionOf(&document)->Add(a);
  db->GetAttribute()->Set("S", "K", "V");
  auto* move = new IKVMoveOperation;
  move->InitOperation(&document);
  move->SetRefObjects(const_cast<long*>(&a), 1);
  move->Do();
  document.NewDocument();
  EXPECT_EQ(doctest::DrawingIds(db), (std::vector<long>{b}));
  EXPECT_NE(db->GetShapeTable()->FindObject(a), nullptr);
  EXPECT_NE(db->GetShapeTable()->FindObject(c), nullptr);
  EXPECT_EQ(SelectionOf(&document)->GetCount(), 0);
  EXPECT_FALSE(document.GetUndoRedoStack()->CanUndo());
  EXPECT_EQ(db->GetAttribute()->GetCount(), 0);
  EXPECT_EQ(document.GetCurrentLayer(), normal);
  EXPECT_EQ(db->GetLayerTable()->GetCount(), 2);
}

// The layer passed in serves only for its code: other is not in the document's table, and its code
// 5 selects the document's own layer five. Having a layer does not make it current, so the first
// query gives null. Passing null later keeps the choice.
TEST_F(Document, TheCurrentLayerIsChosenByCode) {
  IKVDocument document;
  IKVLayer* five = doctest::AddLayer(document.GetDatabase(), 5);
  EXPECT_EQ(document.GetCurrentLayer(), nullptr);
  IKVLayer other;
  other.PutLayerCode(5);
  document.PutCurrentLayer(&other);
  EXPECT_EQ(document.GetCurrentLayer(), five);
  document.PutCurrentLayer(nullptr);
  EXPECT_EQ(document.GetCurrentLayer(), five);
}

TEST_F(Document, TheRegionManagerListensFirstAndKeepsItsBlockInTheFile) {
  // Reading regions reads their colours from the settings file: a folder of the test's own.
  kvp::OverrideFolders(dir.Path(), dir.Path());
  IKVDocument document;
  ASSERT_NE(document.GetTableRegionMgr(), nullptr);
  EXPECT_EQ(document.GetEventCount(), 1);
  EXPECT_NE(document.GetView(), nullptr);
  // A file with two regions after the database.
  Bytes file = doctest::ReadFile(Save(document, "regions.kvp"));
  // Builds a region block by hand: a header of 14 bytes, then for each region its number, five
  // doubles, an id count and one id, 2 + 40 + 4 + 4 = 50 bytes. Two regions make 114 bytes. The
  // first double differs between the regions and the ids are 40 and 41, so a mix-up would show.
  Bytes block = kvtest::WriteBytes([](IKVStream* s) {
    KV::Put<int16_t>(s, 1);
    KV::Put<double>(s, 800.0);
    KV::Put<int16_t>(s, 1);
    KV::Put<int16_t>(s, 2);
    for (int16_t i = 0; i < 2; ++i) {
      KV::Put<int16_t>(s, i);
      for (double v : {1.0 + i, 2.0, 3.0, 4.0, 5.0}) KV::Put(s, v);
      KV::Put<int32_t>(s, 1);
      KV::Put<int32_t>(s, 40 + i);
    }
  });
  // Replaces the empty 14-byte block in front of the last byte. The insert position is taken from
  // end() again, because the erase invalidates earlier iterators.
  file.erase(file.end() - 15, file.end() - 1);
  file.insert(file.end() - 1, block.begin(), block.end());
  doctest::WriteFile(dir.File("regions.kvp"), file);
  ASSERT_TRUE(document.OpenDocument(dir.File("regions.kvp").c_str()));
  IKVTableRegionManager* regions = document.GetTableRegionMgr();
  ASSERT_EQ(regions->GetRegionNumbers(), 2);
  EXPECT_EQ(regions->GetActiveRegionNum(), 1);
  KVRegionData data;
  ASSERT_TRUE(regions->GetRegionData(1, data));
  // The second of the five doubles is minX, which is 2.0 in both regions.
  EXPECT_EQ(data.minX, 2.0);
  EXPECT_EQ(data.ids.GetAt(0), 41);
  EXPECT_FALSE(regions->GetRegionData(2, data));
  // Saving has to write the regions back unchanged, as the spliced file expects them.
  EXPECT_EQ(doctest::ReadFile(Save(document, "regions2.kvp")), file);
  // Its own moves keep the regions; any other change drops them.
  long id = 41;
  document.FireElementEvent(&id, 1, IKVDocument::KVDOCELEMENTMOVE, IKVDocument::kRegionManagerMove);
  EXPECT_EQ(regions->GetRegionNumbers(), 2);
  // A group change leaves the regions alone as well. The modify event after it drops them and puts
  // the active number back to 0.
  document.FireElementEvent(&id, 1, IKVDocument::KVDOCGROUPCHANGE, 0);
  EXPECT_EQ(regions->GetRegionNumbers(), 2);
  document.FireElementEvent(&id, 1, IKVDocument::KVDOCELEMENTMODIFY, 0);
  EXPECT_EQ(regions->GetRegionNumbers(), 0);
  EXPECT_EQ(regions->GetActiveRegionNum(), 0);
  // The override is not tied to this document, so it has to be cleared, or later tests would look
  // in this test's temporary folder.
  kvp::OverrideFolders("", "");
}

// Saves a plug-in's entity and reopens it while the library is loaded, then tries the same file in
// an application that has not loaded it. The second open has to fail as a whole and leave the
// drawing empty, not skip the unknown entity.
TEST_F(Document, APlugInEntitySavesAndReopensOnlyWithItsLibrary) {
  const std::string path = dir.File("plugin.kvp");
  {
    IKVApplication app;
    KV::SetGlobalExtendObjectDllManager(app.GetExtendObjectDllManager());
    // Has to come before CreateObject, which finds the class through the loaded library.
    ASSERT_TRUE(app.GetExtendObjectDllManager()->LoadPlug(kvtest_plugin_a_FILE));
    IKVDocument* document = app.GetDocManager()->NewDocument(false);
    IKVLayer* layer = doctest::AddLayer(document->GetDatabase(), 1);
    IKVDbEntity* entity = app.GetExtendObjectDllManager()->CreateObject("KVTestPluginA");
    ASSERT_NE(entity, nullptr);
    entity->PutLayer(layer);
    document->GetDatabase()->GetShapeTable()->Add(entity, true);
    ASSERT_TRUE(document->SaveDocument(path.c_str()));
    IKVDocument* reopened = app.GetDocManager()->NewDocument(false);
    ASSERT_TRUE(reopened->OpenDocument(path.c_str()));
    ASSERT_EQ(reopened->GetDatabase()->GetSystemTable()->GetCount(), 1);
    EXPECT_STREQ(reopened->GetDatabase()->GetSystemTable()->GetEntity(0)->GetClassNameA(),
                 "KVTestPluginA");
  }
  // The end of the application has to clear the global pointer to its manager, or it would point
  // to a destroyed object.
  EXPECT_EQ(KV::db::GetGlobalExtendObjectDllManager(), nullptr);
  IKVApplication without;
  KV::SetGlobalExtendObjectDllManager(without.GetExtendObjectDllManager());
  IKVDocument* document = without.GetDocManager()->NewDocument(false);
  EXPECT_FALSE(document->OpenDocument(path.c_str()));
  EXPECT_EQ(document->GetDatabase()->GetSystemTable()->GetCount(), 0);
}
