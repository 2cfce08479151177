#pragma once
// The text input dialog (template 236, "Input Text"): one multi-line text,
// exchanged with edit 1021; its caption and buttons are translated through
// the language file.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CDialog.h"

class KV_API CTextInputDlg : public kvp::CDialog {
 public:
  static constexpr UINT kTemplateId = 236;
  static constexpr int32_t kTextId = 1021;

  explicit CTextInputDlg(kvp::CWnd* parent = nullptr);
  ~CTextInputDlg() override;

  BOOL OnInitDialog() override;
  // The text shown when the dialog opens; after IDOK the edited text.
  std::string m_strText;

 protected:
  void DoDataExchange(kvp::CDataExchange* dx) override;
};
