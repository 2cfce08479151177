/*
 * Checks a manager's document list, active document and clipboard, the order of change
 * notifications, and the change level a document keeps. ChangeLog writes the arguments of a
 * notification as one line, so comparing the whole log shows who was told, in which order and with
 * what. Documents made by NewDocument are listed in the manager that made them, whereas one built
 * on the stack stands outside any manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"

namespace {

// A listener that logs the change notifications it receives.
class ChangeLog : public IKVDocumentEvent {
 public:
  ChangeLog(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument* d, IKVLayer**, long n, IKVDocument::DocEventType t) override {
    Log(d, "layer", n, t, 0);
  }
  // Logs the last id, which checks the array and its count together: ids 3 and 9 with n 2 give 9.
  // An empty list gives -1.
  void ElementEvent(IKVDocument* d, long* ids, long n, IKVDocument::DocEventType t,
                    long extra) override {
    Log(d, "element", n > 0 ? ids[n - 1] : -1, t, extra);
  }
  void MapChanged(IKVDocument* d, IKVDocument::DocEventType t, long extra) override {
    Log(d, "map", 0, t, extra);
  }
  // Has to be set before an event is fired, since a notification for a different document adds
  // "wrong document" to the line and the compare fails.
  IKVDocument* expected = nullptr;

 private:
  // The line is name, kind, value, type and extra. The type is logged as its number, so the
  // expected texts depend on the values in DocEventType.
  void Log(IKVDocument* d, const char* what, long a, long t, long extra) {
    log_->push_back(name_ + " " + what + " " + std::to_string(a) + " " + std::to_string(t) + " " +
                    std::to_string(extra) + (d == expected ? "" : " wrong document"));
  }
  std::string name_;
  std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(DocManager, TheFirstDocumentIsActiveAndOnlyListedOnesCanBecomeActive) {
  IKVDocManager manager;
  EXPECT_EQ(manager.GetDocumentCount(), 0);
  EXPECT_EQ(manager.GetActiveDocument(), nullptr);
  IKVDocument* first = manager.NewDocument(false);
  IKVDocument* second = manager.NewDocument(false);
  // Adding a second document does not change the active one; that takes a call of ActiveDocument.
  EXPECT_EQ(manager.GetActiveDocument(), first);
  EXPECT_EQ(manager.FindDocument(second), 1);
  EXPECT_EQ(manager.FindDocument(nullptr), -1);
  EXPECT_EQ(manager.GetDocument(2), nullptr);
  EXPECT_EQ(manager.GetDocument(-1), nullptr);
  EXPECT_TRUE(manager.ActiveDocument(second));
  EXPECT_EQ(manager.GetActiveDocument(), second);
  IKVDocManager other;
  // Listed in another manager, so this one has to refuse both to activate and to remove it, and
  // the other manager's list stays whole.
  IKVDocument* foreign = other.NewDocument(false);
  EXPECT_FALSE(manager.ActiveDocument(foreign));
  EXPECT_FALSE(manager.ActiveDocument(nullptr));
  EXPECT_EQ(manager.GetActiveDocument(), second);
  EXPECT_FALSE(manager.RemoveDocument(foreign));
  EXPECT_EQ(other.GetDocumentCount(), 1);
}

TEST(DocManager, RemovingADocumentLeavesNoPointerToIt) {
  IKVDocManager manager;
  IKVDocument* first = manager.NewDocument(false);
  IKVDocument* second = manager.NewDocument(false);
  manager.SetClipBoardDocument(second);
  manager.AddClipBoardID(4);
  EXPECT_TRUE(manager.RemoveDocument(first));
  // Removing the active document leaves none active. The one that remains is not chosen in its
  // place, so callers have to expect null here.
  EXPECT_EQ(manager.GetActiveDocument(), nullptr);
  EXPECT_EQ(manager.GetClipBoardDocument(), second);
  EXPECT_TRUE(manager.RemoveDocument(second));
  EXPECT_EQ(manager.GetClipBoardDocument(), nullptr);
  // The id list goes with the clipboard document: the 4 must not stay behind once second is
  // removed.
  EXPECT_EQ(manager.GetClipBoardIDCount(), 0);
  EXPECT_EQ(manager.GetDocumentCount(), 0);
}

TEST(DocManager, ClipboardIdsKeepDuplicates) {
  IKVDocManager manager;
  manager.AddClipBoardID(5);
  manager.AddClipBoardID(5);
  manager.AddClipBoardID(8);
  EXPECT_EQ(manager.GetClipBoardIDCount(), 3);
  // One call takes out one entry: 5, 5, 8 becomes 5, 8.
  EXPECT_TRUE(manager.RemoveClipBoardID(5));
  EXPECT_EQ(manager.GetClipBoardIDCount(), 2);
  EXPECT_EQ(manager.GetClipBoardID(0), 5);
  // An index out of range gives 0 instead of failing, so the count is what tells whether an entry
  // exists.
  EXPECT_EQ(manager.GetClipBoardID(-1), 0);
  EXPECT_EQ(manager.GetClipBoardID(2), 0);
  EXPECT_FALSE(manager.RemoveClipBoardID(7));
  EXPECT_FALSE(manager.RemoveClipBoardIDAt(2));
  EXPECT_TRUE(manager.RemoveClipBoardIDAt(1));
  EXPECT_EQ(manager.GetClipBoardID(0), 5);
  IKVDocument document;
  manager.SetClipBoardDocument(&document);
  // Drops both the ids and the pointer. The document is a local declared after the manager and
  // ends before it, so the pointer should not be left set.
  manager.ClearClipBoard();
  EXPECT_EQ(manager.GetClipBoardIDCount(), 0);
  EXPECT_EQ(manager.GetClipBoardDocument(), nullptr);
}

TEST(DocManager, NotificationsReachTheDocumentsListenersThenTheManagersOnce) {
  std::vector<std::string> log;
  IKVDocManager manager;
  IKVDocument* document = manager.NewDocument(false);
  ChangeLog own("doc", &log);
  ChangeLog mgr("mgr", &log);
  own.expected = mgr.expected = document;
  document->AddEvent(&own);
  // Neither a repeated listener nor null is added. The count of 2 below is therefore the table
  // region manager and own, and one event gives one line for each log. The manager's listeners
  // follow the same rule.
  document->AddEvent(&own);
  document->AddEvent(nullptr);
  manager.AddEvent(&mgr);
  manager.AddEvent(&mgr);
  // The table region manager listens first.
  EXPECT_EQ(document->GetEventCount(), 2);
  EXPECT_EQ(document->GetEventAt(1), &own);
  EXPECT_EQ(manager.GetEventCount(), 1);
  long ids[] = {3, 9};
  document->FireElementEvent(ids, 2, IKVDocument::KVDOCELEMENTREMOVE, 0);
  document->FireMapChanged(IKVDocument::KVDOCELEMENTMODIFY, 6);
  // An empty layer list is still announced, with the count 0 in the log line.
  document->FireLayerEvent(nullptr, 0, IKVDocument::KVDOCELEMENTADD);
  // The second number is the kind: 5 for remove, 2 for modify, 1 for add. In "doc element 9 5 0"
  // the 9 is the last id and the 0 is extra. The document's own listener comes before the
  // manager's for each event.
  EXPECT_EQ(log, (Log{"doc element 9 5 0", "mgr element 9 5 0", "doc map 0 2 6", "mgr map 0 2 6",
                      "doc layer 0 1 0", "mgr layer 0 1 0"}));
  EXPECT_TRUE(manager.RemoveEvent(&mgr));
  EXPECT_FALSE(manager.RemoveEventAt(0));
  EXPECT_EQ(manager.GetEventAt(0), nullptr);
  // A document outside a manager reaches its own listeners only.
  log.clear();
  IKVDocument alone;
  ChangeLog aloneLog("alone", &log);
  aloneLog.expected = &alone;
  alone.AddEvent(&aloneLog);
  alone.FireMapChanged(IKVDocument::KVDOCELEMENTMOVE, 0);
  EXPECT_EQ(log, (Log{"alone map 0 3 0"}));
}

// A fired kind replaces the level only when it is lower, the two NOLEVEL kinds leave it alone, and
// a reset clears it. After a modify (2), a remove (5) keeps the level at modify, but the same
// remove right after a reset becomes the level itself.
TEST(DocManager, TheMapChangeLevelKeepsTheLowestKindUntilReset) {
  IKVDocument document;
  EXPECT_EQ(document.GetMapChangeType(), IKVDocument::KVDOCRESET);
  const struct {
    IKVDocument::DocEventType fired;
    IKVDocument::DocEventType level;
  } steps[] = {
      {IKVDocument::KVDOCGROUPCHANGE, IKVDocument::KVDOCGROUPCHANGE},
      {IKVDocument::KVDOCELEMENTMODIFY, IKVDocument::KVDOCELEMENTMODIFY},
      {IKVDocument::KVDOCNOLEVEL1, IKVDocument::KVDOCELEMENTMODIFY},
      {IKVDocument::KVDOCNOLEVEL2, IKVDocument::KVDOCELEMENTMODIFY},
      {IKVDocument::KVDOCELEMENTREMOVE, IKVDocument::KVDOCELEMENTMODIFY},
      {IKVDocument::KVDOCRESET, IKVDocument::KVDOCRESET},
      {IKVDocument::KVDOCELEMENTREMOVE, IKVDocument::KVDOCELEMENTREMOVE},
  };
  // The steps run on one document, so each expected level depends on the rows before it and their
  // order matters.
  for (const auto& s : steps) {
    document.FireMapChanged(s.fired, 0);
    EXPECT_EQ(document.GetMapChangeType(), s.level) << s.fired;
  }
  document.PutMapChangeType(IKVDocument::KVDOCELEMENTADD);
  EXPECT_EQ(document.GetMapChangeType(), IKVDocument::KVDOCELEMENTADD);
  document.PutMapChangeType(IKVDocument::KVDOCRESET);
  EXPECT_EQ(document.GetMapChangeType(), IKVDocument::KVDOCRESET);
  EXPECT_TRUE(document.GetNeedBuildNC());
  document.PutNeedBuildNC(false);
  EXPECT_FALSE(document.GetNeedBuildNC());
  int host = 0;
  document.SetExtraObject(&host);
  EXPECT_EQ(document.GetExtraObject(), &host);
}
