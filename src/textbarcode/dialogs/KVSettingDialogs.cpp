/*
 * Runs a setting dialog on the caller's entity through one shared template, which hands over the
 * pointer, waits for the modal loop and counts only IDOK as confirmation.
 */
#include "textbarcode/dialogs/KVSettingDialogs.h"

#include "textbarcode/dialogs/CKV1DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/CKV2DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/CKVTextSettingDialog.h"

namespace KV::tb {

namespace {

// Both types are deduced from the member pointer, so pairing a dialog with the wrong entity type
// does not compile.
template <class Dialog, class Entity>
bool Run(Entity* entity, Entity* Dialog::*field) {
  Dialog dialog;
  dialog.*field = entity;
  return dialog.DoModal() == IDOK;
}

}  // namespace

bool Show1DBarcodeSettingDialog(IKVDb1DBarcode* code) {
  return Run(code, &CKV1DBarcodeSettingDialog::m_pBarcode);
}

bool Show2DBarcodeSettingDialog(IKVDb2DBarcode* code) {
  return Run(code, &CKV2DBarcodeSettingDialog::m_pBarcode);
}

bool ShowTextSettingDialog(IKVDbText* text) { return Run(text, &CKVTextSettingDialog::m_pText); }

}  // namespace KV::tb
