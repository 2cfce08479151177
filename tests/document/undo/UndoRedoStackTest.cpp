/*
 * Checks the order in which an undo stack and a batch call their operations and when they release
 * them. A logging operation writes each init, undo, redo and release to a shared list, which the
 * tests compare as a whole. The stack owns what is passed to its Do, and a batch owns its children
 * in the same way, so nothing here deletes them directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/doc/IKVDocument.h"
#include "document/undo/IKVBatchOperation.h"
#include "document/undo/IKVUndoRedoStack.h"

namespace {

// An operation that logs what is done to it, as "<name> <call>".
class LoggingOperation : public IKVOperation {
 public:
  LoggingOperation(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  // Starts out done, because an operation is set up for an edit that has already been made;
  // CanUndo depends on this.
  void InitOperation(IKVDocument* document) override {
    document_ = document;
    done_ = true;
    log_->push_back(name_ + " init");
  }
  bool CanUndo() override { return complete && done_; }
  bool CanRedo() override { return complete && !done_; }
  int GetOperationName(char*) override { return 0; }
  // Leaves no log entry of its own; it only puts the operation on the stack.
  void Do() override {
    done_ = true;
    document_->GetUndoRedoStack()->Do(this);
  }
  void Undo() override {
    if (!CanUndo()) return;
    done_ = false;
    log_->push_back(name_ + " undo");
  }
  void Redo() override {
    if (!CanRedo()) return;
    done_ = true;
    log_->push_back(name_ + " redo");
  }
  void Release() override {
    log_->push_back(name_ + " release");
    delete this;
  }
  bool complete = true;

 private:
  std::string name_;
  std::vector<std::string>* log_;
  IKVDocument* document_ = nullptr;
  bool done_ = false;
};

class UndoRedo : public ::testing::Test {
 protected:
  LoggingOperation* Record(const std::string& name) {
    auto* op = new LoggingOperation(name, &log);
    op->InitOperation(&document);
    op->Do();
    return op;
  }
  IKVUndoRedoStack* Stack() { return document.GetUndoRedoStack(); }

  // Declared before the document and so destroyed after it: operations released while the document
  // goes away still write here.
  std::vector<std::string> log;
  IKVDocument document;
};

using Log = std::vector<std::string>;

}  // namespace

// After two undos only a is still done. Recording d discards the redo tail from the top, c before
// b, and puts d above a. That is why the later undos reach d and then a.
TEST_F(UndoRedo, APushAfterUndosReleasesTheRedoTailFromTheTop) {
  EXPECT_FALSE(Stack()->CanUndo());
  EXPECT_FALSE(Stack()->CanRedo());
  Record("a");
  Record("b");
  Record("c");
  Stack()->Undo();
  Stack()->Undo();
  EXPECT_TRUE(Stack()->CanUndo());
  EXPECT_TRUE(Stack()->CanRedo());
  log.clear();
  Record("d");
  EXPECT_EQ(log, (Log{"d init", "c release", "b release"}));
  EXPECT_FALSE(Stack()->CanRedo());
  log.clear();
  Stack()->Undo();
  Stack()->Undo();
  Stack()->Undo();  // index 0: nothing
  Stack()->Redo();
  EXPECT_EQ(log, (Log{"d undo", "a undo", "a redo"}));
}

// The undone c is released as well, in list order here and not from the top.
TEST_F(UndoRedo, ResetReleasesEveryOperationInListOrderAndKeepsTheSupportFlag) {
  Record("a");
  Record("b");
  Record("c");
  Stack()->Undo();
  Stack()->SetIsSupportUndoRedo(false);
  log.clear();
  Stack()->Reset();
  EXPECT_EQ(log, (Log{"a release", "b release", "c release"}));
  EXPECT_FALSE(Stack()->CanUndo());
  EXPECT_FALSE(Stack()->CanRedo());
  EXPECT_FALSE(Stack()->GetIsSupportUndoRedo());
  // With undo support switched off, Do records nothing, so CanUndo stays false.
  Stack()->Do(nullptr);
  EXPECT_FALSE(Stack()->CanUndo());
}

TEST_F(UndoRedo, TheStackNeverRunsDoAndDropsItsOperationsWithItself) {
  {
    IKVUndoRedoStack stack;
    EXPECT_TRUE(stack.GetIsSupportUndoRedo());
    // These operations are never initialised and would refuse to undo, yet the stack reports
    // CanUndo: it goes by its own position, not by the operation's answer.
    stack.Do(new LoggingOperation("x", &log));
    stack.Do(new LoggingOperation("y", &log));
    EXPECT_TRUE(stack.CanUndo());
  }
  EXPECT_EQ(log, (Log{"x release", "y release"}));
}

TEST_F(UndoRedo, ABatchUndoesItsChildrenLastFirstAndRedoesThemInOrder) {
  auto* batch = new IKVBatchOperation;
  batch->InitOperation(&document);
  // Neither child is initialised here, but both undo, so the batch must do that for them. The null
  // child is ignored and not counted.
  batch->Add(new LoggingOperation("move", &log));
  batch->Add(new LoggingOperation("rotate", &log));
  batch->Add(nullptr);
  EXPECT_EQ(batch->GetCount(), 2);
  batch->Do();
  log.clear();
  Stack()->Undo();
  Stack()->Redo();
  EXPECT_EQ(log, (Log{"rotate undo", "move undo", "move redo", "rotate redo"}));
  char name[13];
  EXPECT_EQ(batch->GetOperationName(name), 5);
  EXPECT_STREQ(name, "Batch");
  log.clear();
  Stack()->Reset();
  EXPECT_EQ(log, (Log{"move release", "rotate release"}));
}

// An empty batch has no child that could refuse, so it reports both as possible. One unwilling
// child blocks the whole batch: done is not touched until incomplete can be undone too, which
// avoids a half-undone batch.
TEST_F(UndoRedo, ABatchActsOnlyWhenEveryChildCan) {
  IKVBatchOperation empty;
  EXPECT_TRUE(empty.CanUndo());
  EXPECT_TRUE(empty.CanRedo());
  empty.Undo();
  empty.Redo();

  IKVBatchOperation batch;
  batch.InitOperation(&document);
  auto* done = new LoggingOperation("done", &log);
  auto* incomplete = new LoggingOperation("incomplete", &log);
  incomplete->complete = false;
  batch.Add(done);
  batch.Add(incomplete);
  log.clear();
  EXPECT_FALSE(batch.CanUndo());
  batch.Undo();
  EXPECT_TRUE(log.empty());
  incomplete->complete = true;
  batch.Undo();
  EXPECT_EQ(log, (Log{"incomplete undo", "done undo"}));
  EXPECT_FALSE(batch.CanUndo());
  EXPECT_TRUE(batch.CanRedo());
}
