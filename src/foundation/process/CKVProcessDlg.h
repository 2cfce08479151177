#pragma once
// The progress window: one line of message text animated with a growing
// row of stars, and a Cancel button, built from dialog template 30729.
#include <array>
#include <cstdint>
#include <string>

#include "platform/KVWinTypes.h"

class CKVProcessDlg {
 public:
  static constexpr uint16_t kTemplateId = 30729;
  static constexpr int32_t kMessageId = 1001;
  static constexpr int32_t kCancelId = 1019;

  CKVProcessDlg() = default;
  virtual ~CKVProcessDlg();
  CKVProcessDlg(const CKVProcessDlg&) = delete;
  CKVProcessDlg& operator=(const CKVProcessDlg&) = delete;

  // Creates the hidden window without owner; false when the template is missing.
  bool Create();
  HWND GetSafeHwnd() const;
  void CenterWindow();
  void ShowWindow(bool show);
  void ShowCancelUI(bool show);
  void SetMessage(const std::string& text);
  void FreshDisplay(bool advance);
  bool IsCancel() const;

 private:
  intptr_t OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  int32_t cancel_ = 0;
  int32_t frame_ = 0;
  std::array<std::string, 6> frames_;
  std::string displayed_;
};
