/*
 * Runs the hover and closing logic for a list box that passes in itself and its messages. The
 * first mouse move starts a timer, and a later tick that finds the cursor outside destroys the
 * window. Separately, ItemTool gives each item its own tooltip id, and the text request that comes
 * back with this id selects the item. Handle returns true only when the caller must not pass the
 * message on.
 */
#include "ui/small/KVPopupList.h"

#include <algorithm>
#include <cstring>

#include "platform/text/KVCodePage.h"
#include "platform/win/KVInput.h"

namespace KV::ui {

namespace {

constexpr UINT kPopupTick = 100;
// Size of szText in the tooltip structures, terminator included, so at most 79 characters are
// copied.
constexpr size_t kTipText = 80;

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void KVPopupList::EnableItemTips(kvp::CListBox& list) {
  list.EnableToolTips(TRUE);
  list.EnableTrackingToolTips(TRUE);
}

intptr_t KVPopupList::ItemTool(const kvp::CListBox& list, POINT point, TOOLINFO* ti) const {
  BOOL outside = FALSE;
  const UINT item = list.ItemFromPoint(point, outside);
  if (outside) return -1;
  if (ti != nullptr) {
    RECT rect;
    list.GetItemRect(static_cast<int32_t>(item), &rect);
    ti->hwnd = list.m_hWnd;
    // This index returns as idFrom in the text request, which the callback text below provokes;
    // Handle selects the item by it.
    ti->uId = item;
    ti->rect = rect;
    ti->lpszText = LPSTR_TEXTCALLBACK;
  }
  return static_cast<intptr_t>(item);
}

bool KVPopupList::Handle(kvp::CListBox& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      // Starts the timer once per stay. If tracking could not be started the flag remains false
      // and the next move tries again.
      if (!tracking_) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = list.m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        tracking_ = kvp::_TrackMouseEvent(&track);
        list.SetTimer(timerId_, kPopupTick);
      }
      return false;
    case WM_TIMER: {
      if (wParam != timerId_) return false;
      POINT cursor;
      kvp::GetCursorPos(&cursor);
      RECT window;
      list.GetWindowRect(&window);
      // Both are in screen coordinates, and the window rectangle includes borders and scroll bar,
      // so the pointer may rest there without closing the list.
      if (Contains(window, cursor)) return false;
      // The timer has to be stopped while the window still exists.
      list.KillTimer(timerId_);
      tracking_ = false;
      list.DestroyWindow();
      result = 0;
      // Keeps the caller from giving this message to the base procedure after the window has been
      // destroyed.
      return true;
    }
    case WM_DESTROY:
      // Covers destruction from elsewhere: a window created later with the same object starts its
      // timer again.
      tracking_ = false;
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Other notifications go on to the base class.
      if (header == nullptr || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW)) return false;
      // The item the tip is asked for becomes the current one; the tip itself stays empty.
      list.SetCurSel(static_cast<int32_t>(header->idFrom));
      const std::string text;
      if (header->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const size_t n = std::min(text.size(), kTipText - 1);
        std::memcpy(info->szText, text.data(), n);
        info->szText[n] = '\0';
      } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const std::u16string wide = kvp::NarrowToUtf16(text.substr(0, kTipText - 1));
        const size_t n = std::min(wide.size(), kTipText - 1);
        std::copy(wide.begin(), wide.begin() + static_cast<long>(n), info->szText);
        info->szText[n] = u'\0';
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace KV::ui
