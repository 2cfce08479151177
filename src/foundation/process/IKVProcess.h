#pragma once
// A small modeless progress window: one animated line of text and a Cancel
// button that a long operation polls.
#include <memory>
#include <string>

#include "platform/KVExport.h"

class CKVProcessDlg;

class KV_API IKVProcess {
 public:
  IKVProcess();
  virtual ~IKVProcess();
  IKVProcess(const IKVProcess&) = delete;
  IKVProcess& operator=(const IKVProcess&) = delete;

  void Create();
  void CenterWindow();
  void ShowWindow(bool show);
  void ShowCancelUI(bool show);
  void SetMessage(const std::string& text);
  void FreshDisplay(bool advance);
  bool IsCancel();
  // The window, or null before Create.
  CKVProcessDlg* GetImpl() { return dlg_.get(); }

 private:
  std::unique_ptr<CKVProcessDlg> dlg_;
};
