/*
 * Checks that recorded edits can be undone and redone on a document with two points. An operation
 * describes a change that has already been made: a test edits the database directly, or assumes
 * the edit, then records the operation, and only Undo and Redo on the document's stack change
 * entities through it. Results are read back as positions, drawing order, selection, whole
 * database records and the element events that a listener logs as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/store/IKVDbGroup.h"
#include "document/DocTestSupport.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/IKVBatchOperation.h"
#include "document/undo/IKVCreateOperation.h"
#include "document/undo/IKVDeleteOperation.h"
#include "document/undo/IKVMirrorOperation.h"
#include "document/undo/IKVModifyGroupOperation.h"
#include "document/undo/IKVModifyOperation.h"
#include "document/undo/IKVMoveOperation.h"
#include "document/undo/IKVRotateOperation.h"
#include "document/undo/IKVScaleOperation.h"
#include "document/undo/IKVUndoRedoStack.h"

namespace {

// Logs element events as "<type>:<id>,<id>".
class EventLog : public IKVDocumentEvent {
 public:
  std::vector<std::string> events;
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  // The extra value is written only when it is not 0, so a plain expected string also proves that
  // it was 0. An event without ids logs as just the type and colon, such as "3:".
  void ElementEvent(IKVDocument*, long* ids, long n, IKVDocument::DocEventType type,
                    long extra) override {
    std::string e = std::to_string(type) + ":";
    for (long i = 0; i < n; ++i) e += (i ? "," : "") + std::to_string(ids[i]);
    if (extra != 0) e += " extra " + std::to_string(extra);
    events.push_back(e);
  }
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}
};

using Strings = std::vector<std::string>;
using Ids = std::vector<long>;

// The points start at a = (1, 2) and b = (3, 4). The listener is attached last, so the log holds
// nothing from the set-up.
class Operations : public ::testing::Test {
 protected:
  void SetUp() override {
    layer = doctest::AddLayer(Db(), 1);
    a = doctest::AddPoint(Db(), 1, 2, layer);
    b = doctest::AddPoint(Db(), 3, 4, layer);
    document.AddEvent(&log);
  }
  IKVDatabase* Db() { return document.GetDatabase(); }
  IKVUndoRedoStack* Stack() { return document.GetUndoRedoStack(); }
  IKVSelection* Selection() { return doctest::SelectionOf(&document); }
  // Creates an operation on the heap, ties it to the document, lets the caller fill it in and
  // records it. Do hands it to the stack without carrying out the edit, so callers make the change
  // themselves. The stack then owns the operation and releases it, so the returned pointer must
  // not be deleted.
  template <class Op>
  Op* Record(const std::function<void(Op*)>& setup) {
    auto* op = new Op;
    op->InitOperation(&document);
    setup(op);
    op->Do();
    return op;
  }
  void ExpectPoint(long id, double x, double y, double tol = 1e-9) {
    const KVGePoint p = doctest::PointOf(Db(), id);
    EXPECT_NEAR(p.x, x, tol) << id;
    EXPECT_NEAR(p.y, y, tol) << id;
  }

  IKVDocument document;
  EventLog log;
  IKVLayer* layer = nullptr;
  long a = 0;
  long b = 0;
};

}  // namespace

// Thirteen bytes hold the longest names, such as "CreateObject" with 12 characters, plus the
// terminator. The buffer is filled with 'x' first, so the string comparison passes only if the
// call writes the terminator itself; the returned length leaves it out.
TEST_F(Operations, NamesAndTheirLengths) {
  const struct {
    std::function<IKVOperation*()> make;
    const char* name;
  } cases[] = {
      {[] { return new IKVBatchOperation; }, "Batch"},
      {[] { return new IKVCreateOperation; }, "CreateObject"},
      {[] { return new IKVDeleteOperation; }, "DeleteObject"},
      {[] { return new IKVMirrorOperation; }, "MirrorObject"},
      {[] { return new IKVModifyGroupOperation; }, "ModifyGroup"},
      {[] { return new IKVModifyOperation; }, "ModifyObject"},
      {[] { return new IKVMoveOperation; }, "MoveObject"},
      {[] { return new IKVRotateOperation; }, "RotateObject"},
      {[] { return new IKVScaleOperation; }, "ScaleObject"},
  };
  for (const auto& c : cases) {
    IKVOperation* op = c.make();
    char name[13];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(op->GetOperationName(name), static_cast<int>(std::strlen(c.name)));
    EXPECT_STREQ(name, c.name);
    op->Release();
  }
}

// Undo takes c out of the drawing and the selection but keeps the entity in the shape table, where
// Redo finds it again. Redo does not select it. The events mirror this: type 5 on the way out,
// type 1 on the way back.
TEST_F(Operations, UndoneCreationLeavesTheDrawingButNotTheShapeTable) {
  const long c = doctest::AddPoint(Db(), 5, 6, layer);
  Selection()->Add(c);
  const std::vector<uint8_t> after = doctest::RecordOf(Db());
  Record<IKVCreateOperation>([&](IKVCreateOperation* op) {
    long ids[] = {c};
    op->SetRefObjects(ids, 1);
  });
  Stack()->Undo();
  EXPECT_EQ(doctest::DrawingIds(Db()), (Ids{a, b}));
  EXPECT_NE(Db()->GetShapeTable()->FindObject(c), nullptr);
  EXPECT_FALSE(Selection()->IsSelected(c));
  Stack()->Redo();
  EXPECT_EQ(doctest::DrawingIds(Db()), (Ids{a, b, c}));
  EXPECT_FALSE(Selection()->IsSelected(c));
  EXPECT_EQ(doctest::RecordOf(Db()), after);
  EXPECT_EQ(log.events, (Strings{"5:" + std::to_string(c), "1:" + std::to_string(c)}));
}

// The deletion itself is the Remove from the system table. Undo appends a instead of restoring its
// old place, so the order becomes b, a rather than a, b. It also replaces the selection: b was
// selected before, and afterwards only a is. Redo empties the selection.
TEST_F(Operations, UndoneDeletionComesBackSelectedAtTheEndOfTheDrawingOrder) {
  Db()->GetSystemTable()->Remove(a);
  const std::vector<uint8_t> after = doctest::RecordOf(Db());
  Selection()->Add(b);
  Record<IKVDeleteOperation>([&](IKVDeleteOperation* op) {
    long ids[] = {a};
    op->SetRefObjects(ids, 1);
  });
  Stack()->Undo();
  EXPECT_EQ(doctest::DrawingIds(Db()), (Ids{b, a}));
  EXPECT_EQ(Selection()->GetCount(), 1);
  EXPECT_TRUE(Selection()->IsSelected(a));
  Stack()->Redo();
  EXPECT_EQ(doctest::DrawingIds(Db()), (Ids{b}));
  EXPECT_EQ(Selection()->GetCount(), 0);
  EXPECT_EQ(doctest::RecordOf(Db()), after);
  EXPECT_EQ(log.events, (Strings{"1:" + std::to_string(a), "5:" + std::to_string(a)}));
}

// Each row pairs an operation with the same edit made directly by apply. Undoing the move is
// compared with tolerance 0, because adding and subtracting small whole numbers is exact in a
// double; the other transforms round, for instance when a scale by 3 is divided out again.
TEST_F(Operations, TransformsAreTakenBackByTheirInverse) {
  const KVGePoint centre(2, -1);
  const struct {
    const char* what;
    std::function<IKVOperation*(long*)> record;
    std::function<void(IKVDbEntity*)> apply;
    int event;
    double tol;
  } cases[] = {
      {"move", [&](long* ids) {
         return Record<IKVMoveOperation>([&](IKVMoveOperation* op) {
           op->SetRefObjects(ids, 2);
           op->SetOffsetValue(7, -3);
         });
       }, [](IKVDbEntity* e) { e->Move(7, -3); }, 3, 0.0},
      {"rotate", [&](long* ids) {
         return Record<IKVRotateOperation>([&](IKVRotateOperation* op) {
           op->SetRefObjects(ids, 2);
           op->SetRotateInformation(centre, 0.7);
         });
       }, [&](IKVDbEntity* e) { e->Rotate(centre, 0.7); }, 2, 1e-9},
      {"scale", [&](long* ids) {
         return Record<IKVScaleOperation>([&](IKVScaleOperation* op) {
           op->SetRefObjects(ids, 2);
           op->SetScaleInformation(centre, 3, -0.3);
         });
       }, [&](IKVDbEntity* e) { e->Scale(centre, 3, -0.3); }, 2, 1e-9},
      {"mirror", [&](long* ids) {
         return Record<IKVMirrorOperation>([&](IKVMirrorOperation* op) {
           op->SetRefObjects(ids, 2);
           op->SetMirrorInfo(KVGePoint(0, 1), KVGePoint(2, 3));
         });
       }, [](IKVDbEntity* e) { e->Mirror(KVGePoint(0, 1), KVGePoint(2, 3)); }, 2, 1e-9},
  };
  for (const auto& c : cases) {
    log.events.clear();
    // Each case ends redone, so the next one starts from the transformed points and the start must
    // be read anew: after the move, a is at (8, -1) instead of (1, 2).
    const KVGePoint pa = doctest::PointOf(Db(), a);
    const KVGePoint pb = doctest::PointOf(Db(), b);
    c.apply(Db()->GetShapeTable()->FindObject(a));
    c.apply(Db()->GetShapeTable()->FindObject(b));
    const KVGePoint qa = doctest::PointOf(Db(), a);
    long ids[] = {a, b};
    c.record(ids);
    Stack()->Undo();
    ExpectPoint(a, pa.x, pa.y, c.tol);
    ExpectPoint(b, pb.x, pb.y, c.tol);
    Stack()->Redo();
    ExpectPoint(a, qa.x, qa.y, c.tol);
    const std::string both = std::to_string(a) + "," + std::to_string(b);
    const std::string event = std::to_string(c.event) + ":" + both;
    EXPECT_EQ(log.events, (Strings{event, event})) << c.what;
  }
}

// No edit is made before recording, so Undo moves a from (1, 2) to (0, 1). The unknown id 999 is
// left out of the event. With no entity found at all, the event still comes, with an empty list,
// and the operation still becomes redoable.
TEST_F(Operations, MissingEntitiesAreSkippedAndTheEventNamesOnlyTheFound) {
  Record<IKVMoveOperation>([&](IKVMoveOperation* op) {
    // This array is gone once the lambda returns, while Undo runs later, so the operation has to
    // keep its own copy of the ids.
    long ids[] = {a, 999};
    op->SetRefObjects(ids, 2);
    op->SetOffsetValue(1, 1);
  });
  Stack()->Undo();
  ExpectPoint(a, 0, 1);
  Record<IKVMoveOperation>([&](IKVMoveOperation* op) {
    long ids[] = {998};
    op->SetRefObjects(ids, 1);
    op->SetOffsetValue(1, 1);
  });
  Stack()->Undo();
  EXPECT_EQ(log.events, (Strings{"3:" + std::to_string(a), "3:"}));
  EXPECT_TRUE(Stack()->CanRedo());
}

// A scale factor of 0 has no inverse, and without ids, a document or a copy of the former state
// there is nothing to take back. These operations live in local variables and are never passed to
// Do, since the stack would release them.
TEST_F(Operations, IncompleteOperationsNeverAct) {
  IKVScaleOperation zero;
  zero.InitOperation(&document);
  long ids[] = {a};
  zero.SetRefObjects(ids, 1);
  zero.SetScaleInformation(KVGePoint(0, 0), 0, 1);
  EXPECT_FALSE(zero.CanUndo());
  zero.Undo();
  IKVMoveOperation noIds;
  noIds.InitOperation(&document);
  noIds.SetRefObjects(ids, 0);
  noIds.SetOffsetValue(5, 5);
  EXPECT_FALSE(noIds.CanUndo());
  noIds.Undo();
  IKVMoveOperation noDocument;
  noDocument.SetRefObjects(ids, 1);
  EXPECT_FALSE(noDocument.CanUndo());
  IKVModifyOperation noCopies;
  noCopies.InitOperation(&document);
  noCopies.SetRefObject(nullptr, Db()->GetShapeTable()->FindObject(a));
  EXPECT_FALSE(noCopies.CanUndo());
  EXPECT_TRUE(log.events.empty());
  ExpectPoint(a, 1, 2);
  // Undo when taken back, redo when applied: nothing.
  IKVMoveOperation move;
  move.InitOperation(&document);
  move.SetRefObjects(ids, 1);
  move.SetOffsetValue(1, 0);
  // InitOperation leaves the operation in the done state, so this Redo does nothing. The first
  // Undo moves x from 1 to 0 and the second is ignored, which leaves a single event.
  move.Redo();
  move.Undo();
  move.Undo();
  ExpectPoint(a, 0, 2);
  EXPECT_EQ(log.events.size(), 1u);
}

// Without a mirror line set, x changes sign: (1, 2) becomes (-1, 2). A reflection is its own
// inverse, so Undo and Redo apply the same one.
TEST_F(Operations, ADefaultMirrorTurnsAboutTheVerticalAxisAndClearsTheSelection) {
  Selection()->Add(a);
  IKVMirrorOperation mirror;
  mirror.InitOperation(&document);
  long ids[] = {a};
  mirror.SetRefObjects(ids, 1);
  mirror.Undo();
  ExpectPoint(a, -1, 2);
  EXPECT_EQ(Selection()->GetCount(), 0);
  Selection()->Add(a);
  mirror.Redo();
  ExpectPoint(a, 1, 2);
  EXPECT_EQ(Selection()->GetCount(), 0);
}

// The move takes a to (11, 2) and the quarter turn to (-2, 11). Undo must turn back first and then
// move: taking the move back first would give (-12, 11) and then (11, 12) instead of (1, 2).
TEST_F(Operations, ABatchOfMoveThenRotateReturnsTheDrawingToItsFormerState) {
  IKVDbEntity* pa = Db()->GetShapeTable()->FindObject(a);
  pa->Move(10, 0);
  pa->Rotate(KVGePoint(0, 0), 1.5707963267948966);
  auto* batch = new IKVBatchOperation;
  batch->InitOperation(&document);
  long ids[] = {a};
  // The children are not given the document here. The batch has to pass it on, since an operation
  // without one cannot be undone.
  auto* move = new IKVMoveOperation;
  move->SetRefObjects(ids, 1);
  move->SetOffsetValue(10, 0);
  auto* rotate = new IKVRotateOperation;
  rotate->SetRefObjects(ids, 1);
  rotate->SetRotateInformation(KVGePoint(0, 0), 1.5707963267948966);
  batch->Add(move);
  batch->Add(rotate);
  batch->Do();
  Stack()->Undo();
  ExpectPoint(a, 1, 2);
  Stack()->Redo();
  ExpectPoint(a, -2, 11);
}

// The clone must be taken before the edit, as it is the state Undo restores. Undo writes it into
// the existing object, so the live pointer stays valid, and the order id shows that more than the
// position comes back.
TEST_F(Operations, AModifyPutsTheCopiesBackIntoTheLiveEntity) {
  IKVDbEntity* live = Db()->GetShapeTable()->FindObject(a);
  KV::db::Owned<IKVDbEntity> before(live->Clone());
  live->Move(5, 5);
  live->SetOrderID(300);
  const std::vector<uint8_t> after = doctest::RecordOf(Db());
  Record<IKVModifyOperation>(
      [&](IKVModifyOperation* op) { op->SetRefObject(before.get(), live); });
  // Dropped before Undo to show that the operation does not depend on the caller's clone.
  before.reset();
  Stack()->Undo();
  ExpectPoint(a, 1, 2);
  EXPECT_EQ(live->GetOrderID(), 0);
  Stack()->Redo();
  EXPECT_EQ(doctest::RecordOf(Db()), after);
  const std::string event = "2:" + std::to_string(a);
  EXPECT_EQ(log.events, (Strings{event, event}));
  // An entity no longer in the shape table is left alone.
  auto* removed = Db()->GetShapeTable()->FindObject(b);
  KV::db::Owned<IKVDbEntity> copy(removed->Clone());
  Record<IKVModifyOperation>([&](IKVModifyOperation* op) { op->SetRefObject(copy.get(), removed); });
  // Remove takes the entity out of the table without destroying it, so the test still holds it and
  // releases it at the end. Undo finds no entity and sends no event, yet the stack steps back and
  // offers a redo.
  ASSERT_TRUE(Db()->GetShapeTable()->Remove(b));
  log.events.clear();
  Stack()->Undo();
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(Stack()->CanRedo());
  removed->Release();
}

TEST_F(Operations, AGroupEditIsUndoneMemberByMember) {
  auto* group = new IKVDbGroup;
  group->SetRefDatabase(Db());
  group->Add(a);
  const long g = Db()->GetShapeTable()->Add(group, true);
  group->Add(b);
  Record<IKVModifyGroupOperation>([&](IKVModifyGroupOperation* op) {
    long ids[] = {b};
    // With true, as here, Undo takes the listed ids out of the group and Redo appends them again.
    // The event names the group, not the member.
    op->SetRefObjects(group, true, ids, 1);
  });
  Stack()->Undo();
  ASSERT_EQ(group->GetCount(), 1);
  EXPECT_EQ(group->GetID(0), a);
  Stack()->Redo();
  ASSERT_EQ(group->GetCount(), 2);
  EXPECT_EQ(group->GetID(1), b);
  const std::string event = "7:" + std::to_string(g);
  EXPECT_EQ(log.events, (Strings{event, event}));
}
