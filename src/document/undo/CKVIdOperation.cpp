/*
 * Keeps the ids of an operation and reaches the tables and the selection through its document.
 */
#include "document/undo/CKVIdOperation.h"

#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/doc/CKVDocument.h"

void CKVIdOperation::SetRefObjects(const long* ids, long n) {
  if (ids == nullptr || n < 1) return;
  // A second call extends the list, and a repeated id stays in it twice.
  ids_.insert(ids_.end(), ids, ids + n);
}

// Document() is used untested: undo and redo get here only after IsComplete has found one.
IKVShapeTable* CKVIdOperation::Shapes() const {
  IKVDatabase* database = Document()->GetDatabase();
  return database != nullptr ? database->GetShapeTable() : nullptr;
}

IKVSystemTable* CKVIdOperation::Drawing() const {
  IKVDatabase* database = Document()->GetDatabase();
  return database != nullptr ? database->GetSystemTable() : nullptr;
}

IKVSelection* CKVIdOperation::Selection() const {
  return Document()->GetImpl()->GetSelection();
}

void CKVIdOperation::FireAll(IKVDocument::DocEventType event) {
  Document()->FireElementEvent(ids_.data(), static_cast<long>(ids_.size()), event, 0);
}

IKVDbEntity* FindEntity(IKVShapeTable* shapes, long id) {
  return shapes != nullptr ? shapes->FindObject(id) : nullptr;
}
