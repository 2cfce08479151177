/*
 * Edit calls become one or two messages sent through CWnd, so text, selection and limit live in
 * the control and this class keeps no state of its own.
 */
#include "platform/framework/CEdit.h"

namespace kvp {

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("EDIT", "", style, rect, parent, id);
}

void CEdit::SetSel(int32_t start, int32_t end, BOOL noScroll) {
  // Widening through intptr_t keeps a start of -1 negative at WPARAM's full width.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<intptr_t>(start)), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int32_t& start, int32_t& end) const {
  DWORD from = 0;
  DWORD to = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int32_t>(from);
  end = static_cast<int32_t>(to);
}

void CEdit::ReplaceSel(const char* text, BOOL canUndo) {
  // Null text is sent as an empty string, so the selection is replaced by nothing.
  SendMessage(EM_REPLACESEL, canUndo ? 1 : 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

void CEdit::LimitText(UINT chars) { SendMessage(EM_LIMITTEXT, chars); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly ? 1 : 0)); }
int32_t CEdit::GetLineCount() const { return static_cast<int32_t>(SendMessage(EM_GETLINECOUNT)); }

}  // namespace kvp
