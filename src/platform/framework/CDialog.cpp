/*
 * Runs dialogs built from the library's own resources, modal through DoModal and modeless through
 * Create. Both load the template and pass on a procedure that ties the new window to this object.
 * WindowProc then turns initialization and the OK and Cancel clicks into the On... methods and
 * leaves the rest to CWnd.
 */
#include "platform/framework/CDialog.h"

#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/res/KVResourceModule.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVInput.h"

namespace kvp {

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_lpszTemplateName(templateName != nullptr ? templateName : ""), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  if (m_hWnd != nullptr) DestroyWindow();
}

bool CDialog::LoadTemplate(res::DialogTemplate& dialog) const {
  const auto own = res::OwnResources();
  if (!own) return false;
  const res::ResName name = m_lpszTemplateName.empty() ? res::ResName::Id(static_cast<uint16_t>(m_nIDHelp))
                                                       : res::ResName::Text(NarrowToUtf16(m_lpszTemplateName));
  // A numeric id must fit 16 bits; the cast above would otherwise turn 0x10001 into 1 and load
  // another dialog.
  if (m_lpszTemplateName.empty() && (m_nIDHelp == 0 || m_nIDHelp > 0xFFFF)) return false;
  const res::ResourceRef* ref = own->FindBest(res::ResName::Id(res::kTypeDialog), name, GetResourceLanguage());
  return ref != nullptr && res::ParseDialogTemplate(own->Data(*ref), ref->size, dialog);
}

// The dialog procedure attaches the object at the dialog's first message and
// from then on leaves every message to it.
DialogProc CDialog::Procedure() {
  // The procedure captures this object, so the object has to outlive the window.
  return [this](HWND h, UINT m, WPARAM w, LPARAM l) -> intptr_t {
    if (m_hWnd != nullptr) return 0;
    Attach(h);
    // This message arrived before the object was attached, so it is sent again to reach
    // WindowProc.
    const LRESULT answer = SendMessage(m, w, l);
    return answer != 0 ? answer : 1;
  };
}

intptr_t CDialog::DoModal() {
  res::DialogTemplate dialog;
  // One object serves one window at a time; -1 reports that or a missing template.
  if (m_hWnd != nullptr || !LoadTemplate(dialog)) return -1;
  const HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  return DialogBoxIndirectParam(dialog, parent, Procedure(), 0);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  m_lpszTemplateName.clear();
  m_pParentWnd = parent;
  res::DialogTemplate dialog;
  if (m_hWnd != nullptr || !LoadTemplate(dialog)) return FALSE;
  return CreateDialogIndirectParam(dialog, parent != nullptr ? parent->m_hWnd : nullptr, Procedure(), 0) != nullptr;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When the data exchange refuses the input, the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// The qualifier is needed because this member hides the free function of the same name.
void CDialog::EndDialog(intptr_t result) { kvp::EndDialog(m_hWnd, result); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const BOOL setFocus = OnInitDialog();
    // The focus goes to the first control that takes it, as the dialog manager does.
    if (setFocus && wParam != 0 && m_hWnd != nullptr) kvp::SetFocus(reinterpret_cast<HWND>(wParam));
    return setFocus;
  }
  if (message == WM_COMMAND && KV_HIWORD(wParam) == BN_CLICKED) {
    if (KV_LOWORD(wParam) == IDOK) {
      OnOK();
      return 0;
    }
    if (KV_LOWORD(wParam) == IDCANCEL) {
      OnCancel();
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace kvp
