/*
 * Groups operations it owns into one undo step. Undo and redo need every child to be ready, so an
 * empty batch passes both tests.
 */
#pragma once
#include <vector>

#include "document/undo/CKVOperation.h"
#include "document/undo/KVOperationList.h"

class CKVBatchOperation : public CKVOperation {
 public:
  static constexpr char kName[] = "Batch";

  explicit CKVBatchOperation(IKVOperation* facade) : CKVOperation(facade, kName) {}
  ~CKVBatchOperation() override { KV::doc::ReleaseInOrder(children_); }

  void Add(IKVOperation* op);
  long GetCount() const { return static_cast<long>(children_.size()); }

  bool CanUndo() override;
  bool CanRedo() override;
  void Undo() override;
  void Redo() override;

 protected:
  /* The children decide in place of the base's done flag, so these hooks go unused. */
  bool IsComplete() const override { return true; }
  void TakeBack() override {}
  void ApplyAgain() override {}

 private:
  std::vector<KV::doc::OperationPtr> children_;
};
