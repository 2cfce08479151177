/*
 * Passes each button operation to a native "BUTTON" window as a message and keeps no copy, so the
 * check and push states live in the window alone.
 */
#include "platform/framework/CButton.h"

namespace kvp {

BOOL CButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("BUTTON", caption, style, rect, parent, id);
}

int32_t CButton::GetCheck() const { return static_cast<int32_t>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int32_t check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL pushed) { SendMessage(BM_SETSTATE, pushed ? 1 : 0); }

}  // namespace kvp
