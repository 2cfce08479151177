/*
 * Passes one string between m_strText and the edit control, and translates the dialog's caption
 * and its two buttons when it opens.
 */
#include "ui/dialogs/CTextInputDlg.h"

#include "foundation/resources/KVResourceManager.h"

CTextInputDlg::CTextInputDlg(kvp::CWnd* parent) : kvp::CDialog(kTemplateId, parent) {}

CTextInputDlg::~CTextInputDlg() = default;

void CTextInputDlg::DoDataExchange(kvp::CDataExchange* dx) {
  kvp::CDialog::DoDataExchange(dx);
  kvp::DDX_Text(dx, kTextId, m_strText);
}

BOOL CTextInputDlg::OnInitDialog() {
  kvp::CDialog::OnInitDialog();
  KVResourceManager& resources = KV::GetResourceManager();
  resources.SetDialogLanguage(m_hWnd, kTemplateId);
  resources.SetDialogItemLanguage(m_hWnd, kTemplateId, IDOK);
  resources.SetDialogItemLanguage(m_hWnd, kTemplateId, IDCANCEL);
  const HWND edit = kvp::GetDlgItem(m_hWnd, kTextId);
  // Selecting from 0 to -1 marks the whole text, so typing replaces it.
  kvp::SendMessage(edit, EM_SETSEL, 0, -1);
  kvp::SendMessage(edit, EM_SCROLLCARET, 0, 0);
  return TRUE;
}
