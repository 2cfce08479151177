/*
 * Runs a modeless progress window built from a dialog template in the library's own resources.
 * SetMessage prepares the animation texts, and FreshDisplay shows one of them and then pumps the
 * window's messages. During that pumping a click on Cancel reaches OnMessage, which sets the flag
 * IsCancel reads, so a long operation has to keep calling FreshDisplay. Without a live window the
 * display methods do nothing and IsCancel is false.
 */
#include "foundation/process/CKVProcessDlg.h"

#include "platform/res/KVResDialog.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/res/KVResourceModule.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVWindows.h"

namespace {
// Must equal the size of frames_ in the header, because FreshDisplay uses it as the index limit.
constexpr int32_t kFrames = 6;
const char kStar[] = " *";
}  // namespace

CKVProcessDlg::~CKVProcessDlg() {
  if (kvp::IsWindow(hwnd_)) kvp::DestroyWindow(hwnd_);
}

bool CKVProcessDlg::Create() {
  // A second call builds nothing and only reports whether the first window still exists.
  if (hwnd_ != nullptr) return kvp::IsWindow(hwnd_);
  const auto own = kvp::res::OwnResources();
  if (!own) return false;
  const kvp::res::ResourceRef* ref =
      own->FindBest(kvp::res::ResName::Id(kvp::res::kTypeDialog), kvp::res::ResName::Id(kTemplateId),
                    kvp::GetResourceLanguage());
  kvp::res::DialogTemplate dialog;
  if (ref == nullptr || !kvp::res::ParseDialogTemplate(own->Data(*ref), ref->size, dialog)) return false;
  // The handler captures this, so the object must outlive its window; the destructor therefore
  // destroys the window.
  hwnd_ = kvp::CreateDialogIndirectParam(
      dialog, nullptr, [this](HWND, UINT m, WPARAM w, LPARAM l) { return OnMessage(m, w, l); }, 0);
  return hwnd_ != nullptr;
}

HWND CKVProcessDlg::GetSafeHwnd() const { return kvp::IsWindow(hwnd_) ? hwnd_ : nullptr; }

intptr_t CKVProcessDlg::OnMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) return 1;
  if (message == WM_COMMAND && KV_LOWORD(wParam) == kCancelId && KV_HIWORD(wParam) == BN_CLICKED) {
    // Nothing resets this flag, so a cancel holds for the rest of the object's life.
    cancel_ = 1;
    return 1;
  }
  return 0;
}

void CKVProcessDlg::CenterWindow() {
  if (GetSafeHwnd()) kvp::CenterWindow(hwnd_);
}

void CKVProcessDlg::ShowWindow(bool show) {
  if (GetSafeHwnd()) kvp::ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
}

void CKVProcessDlg::ShowCancelUI(bool show) {
  if (GetSafeHwnd()) kvp::ShowWindow(kvp::GetDlgItem(hwnd_, kCancelId), show ? SW_SHOW : SW_HIDE);
}

void CKVProcessDlg::SetMessage(const std::string& text) {
  if (!GetSafeHwnd()) return;
  displayed_ = text;
  std::string frame = text;
  // Each frame extends the one before: "Load" gives "Load *", then "Load * *", up to six stars.
  for (std::string& f : frames_) {
    frame += kStar;
    f = frame;
  }
  frame_ = 0;
}

void CKVProcessDlg::FreshDisplay(bool advance) {
  if (!GetSafeHwnd()) return;
  if (advance) {
    // frame_ runs from 0 to 6. At 6 no frame is copied, so the six stars stay for a second call
    // before the row restarts with one.
    if (frame_ < kFrames) displayed_ = frames_[static_cast<size_t>(frame_)];
    if (++frame_ > kFrames) frame_ = 0;
  }
  kvp::SetDlgItemText(hwnd_, kMessageId, displayed_);
  // Only the window's own messages run here: host commands stay queued, so
  // none runs underneath an operation that holds raw pointers.
  kvp::PumpWindowMessages(hwnd_);
}

bool CKVProcessDlg::IsCancel() const { return GetSafeHwnd() != nullptr && cancel_ != 0; }
