/*
 * Pairs every reported press with at most one reported release, using pressed_ as the memory
 * between messages. The button's default handling runs first, and the parent is told by posted
 * messages, so its handlers run after the mouse message is done.
 */
#include "ui/small/CKVMotionButton.h"

#include "platform/win/KVInput.h"
#include "ui/small/KVControlMessages.h"

CKVMotionButton::~CKVMotionButton() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CKVMotionButton::Tell(UINT message) const {
  kvp::PostMessage(kvp::GetParent(m_hWnd), message, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

LRESULT CKVMotionButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const LRESULT result = Default();
      pressed_ = 1;
      Tell(KV::ui::kMotionPressed);
      return result;
    }
    case WM_LBUTTONUP: {
      const LRESULT result = Default();
      // Already 0 when the pointer left the button during the press; the release was reported then
      // and must not be reported twice.
      if (pressed_ != 0) {
        pressed_ = 0;
        Tell(KV::ui::kMotionReleased);
      }
      return result;
    }
    case WM_MOUSEMOVE: {
      const LRESULT result = Default();
      if (pressed_ != 0) {
        // The coordinates are signed, since a captured mouse can be left of or above the client
        // area.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&at);
        RECT window;
        GetWindowRect(&window);
        if (at.x < window.left || at.x >= window.right || at.y < window.top || at.y >= window.bottom) {
          pressed_ = 0;
          Tell(KV::ui::kMotionReleased);
        }
      }
      return result;
    }
    default:
      return kvp::CButton::WindowProc(message, wParam, lParam);
  }
}
