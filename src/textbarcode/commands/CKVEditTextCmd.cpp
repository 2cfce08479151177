/*
 * Opens the setting dialog for the single selected text and lays the text out again afterwards.
 * SelectedText decides what can be edited; OnClick starts from it, and the command facade uses it
 * for its enabled state, so the two agree. The entity is changed in place rather than replaced.
 */
#include "textbarcode/commands/CKVEditTextCmd.h"

#include "database/base/KVDbBase.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/view/IKVView.h"
#include "document/app/IKVApplication.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/IKVSelection.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/dialogs/KVSettingDialogs.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"

namespace {

IKVDocument* ActiveDocument(IKVApplication* app) {
  if (app == nullptr || app->GetDocManager() == nullptr) return nullptr;
  return app->GetDocManager()->GetActiveDocument();
}

}  // namespace

IKVDbText* CKVEditTextCmd::SelectedText() const {
  IKVDocument* document = ActiveDocument(app_);
  if (document == nullptr || document->GetView() == nullptr) return nullptr;
  IKVSelection* selection = document->GetView()->GetSelection();
  // An empty selection and one of several entities both give null.
  if (selection == nullptr || selection->GetCount() != 1) return nullptr;
  IKVDbEntity* entity =
      document->GetDatabase()->GetShapeTable()->FindObject(selection->GetSelect(0));
  if (entity == nullptr || entity->GetType() != IKVDbEntity::KVDBTEXT) return nullptr;
  return dynamic_cast<IKVDbText*>(entity);
}

void CKVEditTextCmd::OnClick() {
  IKVDbText* text = SelectedText();
  if (text == nullptr) return;
  // Taken before the dialog, because the old area has to be redrawn as well if the text shrinks.
  KV::db::Owned<IKVBound> before(text->GetArrayBound());
  if (!KV::tb::ShowTextSettingDialog(text)) return;
  // The dialog sets the text's parameters only: its outlines are laid out
  // again at its insertion point, and the change is told and redrawn.
  const KVGePoint at = text->GetImpl()->GetInsertPoint();
  text->CoverTextToGeCurve(at.x, at.y);
  IKVDocument* document = ActiveDocument(app_);
  long id = document->GetDatabase()->GetShapeTable()->FindId(text);
  document->FireElementEvent(&id, 1, IKVDocument::KVDOCELEMENTMODIFY, 0);
  KV::db::Owned<IKVBound> changed(text->GetArrayBound());
  // Joins the old and new areas: x from 0 to 10 before and 5 to 20 after refreshes 0 to 20.
  // Without a new bound the old one is used.
  if (changed && before) changed->UnionBound(before.get());
  document->GetView()->PartRefresh(changed ? changed.get() : before.get());
}
