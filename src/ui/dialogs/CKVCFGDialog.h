#pragma once
// The base dialog of the host's process-parameter pages; the pages override
// the three operations.
#include "platform/KVExport.h"
#include "platform/framework/CDialog.h"

class KV_API CKVCFGDialog : public kvp::CDialog {
 public:
  CKVCFGDialog();
  CKVCFGDialog(UINT templateId, kvp::CWnd* parent);
  CKVCFGDialog(const char* templateName, kvp::CWnd* parent);
  ~CKVCFGDialog() override;

  virtual void EnableButtom();
  virtual BOOL GetTechnicsCfg();
  virtual void ShowTechnics();
};
