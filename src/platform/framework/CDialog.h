#pragma once
// The framework's dialog: a dialog template of the library's resources (by
// number or name, in the resource language) shown modally (DoModal) or
// modelessly (Create). OnInitDialog, OnOK and OnCancel are the steps a
// derived dialog overrides; OK and Cancel exchange the data (UpdateData)
// and end the dialog.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CWnd.h"
#include "platform/res/KVResDialog.h"
#include "platform/win/KVDialogs.h"

namespace kvp {

class KV_API CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(const char* templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // IDOK or IDCANCEL (or EndDialog's value); -1 when the template is missing.
  // The modal loop ends, as Cancel, once nothing is left in the queue (see
  // DialogBoxIndirectParam).
  virtual intptr_t DoModal();
  // A modeless dialog; FALSE when the template is missing.
  using CWnd::Create;
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(intptr_t result);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nIDHelp = 0;  // the template number
  std::string m_lpszTemplateName;
  CWnd* m_pParentWnd = nullptr;

 private:
  bool LoadTemplate(res::DialogTemplate& dialog) const;
  DialogProc Procedure();
};

}  // namespace kvp
