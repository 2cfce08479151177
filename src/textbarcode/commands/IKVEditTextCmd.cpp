/*
 * Forwards the edit command to CKVEditTextCmd and answers the host's other questions with fixed
 * values.
 */
#include "textbarcode/commands/IKVEditTextCmd.h"

#include <cstring>

#include "textbarcode/commands/CKVEditTextCmd.h"

namespace {

int CopyText(const char* text, char* buffer) {
  if (buffer == nullptr) return 0;
  std::memcpy(buffer, text, std::strlen(text) + 1);
  return static_cast<int>(std::strlen(text));
}

}  // namespace

IKVEditTextCmd::IKVEditTextCmd() : impl_(std::make_unique<CKVEditTextCmd>()) {}
// Defined here because unique_ptr needs the complete CKVEditTextCmd to delete it.
IKVEditTextCmd::~IKVEditTextCmd() = default;
void IKVEditTextCmd::OnCreate(IKVApplication* app) { impl_->OnCreate(app); }
void IKVEditTextCmd::OnClick() { impl_->OnClick(); }
// The object must come from new and must not be used after this call.
void IKVEditTextCmd::Release() { delete this; }
// Looked up afresh on each call, so it follows the selection.
bool IKVEditTextCmd::GetEnabled() { return impl_->SelectedText() != nullptr; }
bool IKVEditTextCmd::GetChecked() { return true; }
int IKVEditTextCmd::GetCategory(char* buffer) { return CopyText("Text", buffer); }
int IKVEditTextCmd::GetName(char* buffer) { return CopyText("EditTextCmd", buffer); }
// No tool, since OnClick does the whole job.
IKVTool* IKVEditTextCmd::GetTool() { return nullptr; }
void* IKVEditTextCmd::GetRawObject() { return this; }
