/*
 * Forwards to a progress window that may be absent: before a successful Create the calls do
 * nothing and IsCancel is false.
 */
#include "foundation/process/IKVProcess.h"

#include "foundation/process/CKVProcessDlg.h"

IKVProcess::IKVProcess() = default;
IKVProcess::~IKVProcess() = default;

void IKVProcess::Create() {
  if (dlg_) return;
  auto dlg = std::make_unique<CKVProcessDlg>();
  // Kept only on success, so after a failure dlg_ stays null and Create can be tried again.
  if (dlg->Create()) dlg_ = std::move(dlg);
}

void IKVProcess::CenterWindow() {
  if (dlg_) dlg_->CenterWindow();
}
void IKVProcess::ShowWindow(bool show) {
  if (dlg_) dlg_->ShowWindow(show);
}
void IKVProcess::ShowCancelUI(bool show) {
  if (dlg_) dlg_->ShowCancelUI(show);
}
void IKVProcess::SetMessage(const std::string& text) {
  if (dlg_) dlg_->SetMessage(text);
}
void IKVProcess::FreshDisplay(bool advance) {
  if (dlg_) dlg_->FreshDisplay(advance);
}
bool IKVProcess::IsCancel() { return dlg_ && dlg_->IsCancel(); }
