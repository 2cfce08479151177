/*
 * Does the work the create tools share: reading settings, turning pixels into map points and
 * putting new entities into a document. A derived tool gets its document from ActiveDocument, lays
 * out its entity at the point from ToMap and ends with Place. OnCreate must have set the
 * application before Place runs, because Place uses it without a null check.
 */
#include "textbarcode/commands/CKVCreateTool.h"

#include <cstring>

#include "database/entity/IKVDbEntity.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/view/IKVView.h"
#include "document/app/IKVApplication.h"
#include "document/command/IKVCmdManager.h"
#include "document/command/IKVCommand.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/IKVCreateOperation.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/settings/KVSettingsFile.h"
#include "foundation/util/KVNumberFunctions.h"
#include "geometry/curves/IKVBound.h"
#include "platform/win/KVCursors.h"

namespace KV::tb {

namespace {

// No buffer size is passed, so the caller must provide room for the terminator too: "1DBARCODE"
// writes 10 bytes and returns 9. A null buffer gives 0.
int CopyText(const std::string& text, char* buffer) {
  if (buffer == nullptr) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

}  // namespace

// The resource text holds no cursors: the tools show the cross.
CKVCreateTool::CKVCreateTool(const char* category, const char* name)
    : category_(category),
      name_(name),
      cursor_(static_cast<long>(
          reinterpret_cast<intptr_t>(kvp::LoadCursor(nullptr, kvp::IDC_CROSS)))) {}

int CKVCreateTool::GetCategory(char* buffer) const { return CopyText(category_, buffer); }

int CKVCreateTool::GetName(char* buffer) const { return CopyText(name_, buffer); }

long CKVCreateTool::GetCursor() const { return cursor_; }

bool CKVCreateTool::IsSet(const char* key, const char* defaultValue) const {
  // The value is read as a number, so "2" counts as set just like "1".
  return KV::_atoi(KV::GetMachineCompositeCFG(name_.c_str(), key, defaultValue).c_str()) != 0;
}

IKVDocument* CKVCreateTool::ActiveDocument() const {
  if (app_ == nullptr || app_->GetDocManager() == nullptr) return nullptr;
  return app_->GetDocManager()->GetActiveDocument();
}

// The document needs a view with a display; the z value is dropped.
void CKVCreateTool::ToMap(IKVDocument* document, long x, long y, double& mx, double& my) {
  double mz = 0.0;
  document->GetView()->GetDisplay()->GetDisplayTransform()->ToMapPoint(x, y, mx, my, mz);
}

void CKVCreateTool::Place(IKVDocument* document, const std::vector<IKVDbEntity*>& entities,
                          IKVBound* bound) const {
  IKVView* view = document->GetView();
  IKVSelection* selection = view->GetSelection();
  // Cleared first, so that only the new entities end up selected.
  selection->Clear();
  std::vector<long> ids;
  for (IKVDbEntity* entity : entities) {
    entity->PutLayer(document->GetCurrentLayer());
    // The returned id is what the selection, the undo operation and the event refer to, so adding
    // comes before all three.
    const long id = document->GetDatabase()->GetShapeTable()->Add(entity, true);
    selection->Add(id);
    ids.push_back(id);
  }
  // With no entities the selection has been cleared, but no operation, event, redraw or tool
  // change follows.
  if (ids.empty()) return;
  IKVUndoRedoStack* stack = document->GetUndoRedoStack();
  // One operation covers all the ids, so a text placed as several curves is one undo step.
  if (stack != nullptr && stack->GetIsSupportUndoRedo()) {
    auto* operation = new IKVCreateOperation();
    operation->InitOperation(document);
    operation->SetRefObjects(ids.data(), static_cast<long>(ids.size()));
    operation->Do();
  }
  document->FireElementEvent(ids.data(), static_cast<long>(ids.size()),
                             IKVDocument::KVDOCELEMENTADD, 0);
  view->PartRefresh(bound);
  IKVCmdManager* commands = app_->GetCmdManager();
  // If the manager, the command or its tool is missing, the current tool stays active.
  IKVCommand* select = commands ? commands->FindCommandByName("Select", "Edit") : nullptr;
  if (select != nullptr && select->GetTool() != nullptr) commands->PutCurrentTool(select->GetTool());
}

}  // namespace KV::tb
