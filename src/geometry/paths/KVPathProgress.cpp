/*
 * Shows a process window carrying one message, looked up once in the constructor, and turns the
 * caller's periodic refreshes into redraws and cancel answers.
 */
#include "geometry/paths/KVPathProgress.h"

#include "foundation/process/IKVProcess.h"
#include "foundation/resources/KVResourceManager.h"

namespace KV::paths {

PathProgress::PathProgress(bool show, unsigned messageId, bool cancel) {
  if (!show) return;
  message_ = KV::GetResourceManager().GetResourceString(messageId);
  window_ = std::make_unique<IKVProcess>();
  window_->Create();
  window_->CenterWindow();
  if (!cancel) window_->ShowCancelUI(false);
  window_->ShowWindow(true);
  ShowMessage();
}

// Defined here because unique_ptr needs the complete IKVProcess to delete it, and the header only
// declares that class.
PathProgress::~PathProgress() = default;

void PathProgress::ShowMessage() {
  if (!window_) return;
  window_->SetMessage(message_);
  window_->FreshDisplay(true);
}

void PathProgress::Refresh() {
  if (window_) window_->FreshDisplay(true);
}

bool PathProgress::Cancelled() const { return window_ && window_->IsCancel(); }

bool PathProgress::RefreshAndCancelled() {
  if (!window_) return false;
  window_->FreshDisplay(true);
  return window_->IsCancel();
}

}  // namespace KV::paths
