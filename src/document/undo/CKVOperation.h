#pragma once
// What every operation implementation shares: its facade, its document, the
// done flag, the name and the push onto the document's undo stack.
class IKVDocument;
class IKVOperation;

class CKVOperation {
 public:
  CKVOperation(IKVOperation* facade, const char* name) : facade_(facade), name_(name) {}
  virtual ~CKVOperation() = default;
  CKVOperation(const CKVOperation&) = delete;
  CKVOperation& operator=(const CKVOperation&) = delete;

  virtual void InitOperation(IKVDocument* document);
  virtual bool CanUndo() { return IsComplete() && done_; }
  virtual bool CanRedo() { return IsComplete() && !done_; }
  int GetOperationName(char* name) const;
  // Marks the operation done and pushes its facade onto the document's stack.
  virtual void Do();
  virtual void Undo();
  virtual void Redo();

 protected:
  virtual bool IsComplete() const = 0;
  virtual void TakeBack() = 0;
  virtual void ApplyAgain() = 0;

  IKVOperation* Facade() const { return facade_; }
  IKVDocument* Document() const { return document_; }

 private:
  IKVOperation* facade_;
  const char* name_;
  IKVDocument* document_ = nullptr;
  bool done_ = false;
};
