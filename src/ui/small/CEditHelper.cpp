/*
 * Lets the edit control process a key release or focus loss first, then reports the end of the
 * edit to the parent. The report is sent, not posted, so the parent has dealt with it before the
 * handler returns.
 */
#include "ui/small/CEditHelper.h"

#include "platform/win/KVInput.h"
#include "ui/small/KVControlMessages.h"

CEditHelper::~CEditHelper() {
  if (m_hWnd != nullptr) DestroyWindow();
}

LRESULT CEditHelper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYUP: {
      const LRESULT result = Default();
      const HWND parent = kvp::GetParent(m_hWnd);
      // In a multi-line edit Enter belongs to the text and does not end the edit.
      if (wParam == VK_RETURN && (GetStyle() & ES_MULTILINE) == 0) {
        kvp::SendMessage(parent, KV::ui::kEditEnded, 1, 0);
      } else if (wParam == VK_ESCAPE) {
        kvp::SendMessage(parent, KV::ui::kEditEnded, 0, 0);
      }
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = Default();
      const auto next = reinterpret_cast<HWND>(wParam);
      kvp::SendMessage(kvp::GetParent(m_hWnd), KV::ui::kEditEnded, 1, 0);
      // The window that was getting the focus keeps it.
      if (kvp::IsWindow(next)) kvp::SetFocus(next);
      return result;
    }
    default:
      return kvp::CEdit::WindowProc(message, wParam, lParam);
  }
}
