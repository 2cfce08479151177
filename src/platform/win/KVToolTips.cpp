// Tooltips: tools (a rectangle of a window, or a whole window) with a text or
// a text asked for with TTN_NEEDTEXTA from the tool's window. A relayed mouse
// move over a tool shows its tip after the initial delay (a timer); a
// tracking tool is shown at once by TTM_TRACKACTIVATE. The tip window is a
// top-level window that hit tests pass through (KVInput.h).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVCommonControls.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVTimers.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

namespace {

// Both timers belong to the tip window: one waits before showing, the other ends the display.
constexpr uintptr_t kShowTimer = 1;
constexpr uintptr_t kPopTimer = 2;
constexpr UINT kInitialDelay = 500;
constexpr UINT kAutoPopDelay = 5000;
constexpr size_t kMaxText = 1024;

// A tool is identified by hwnd and id together. With TTF_IDISHWND the id is itself a window
// handle, and that whole window is the tool.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  uintptr_t id = 0;
  RECT rect;
  bool callback = false;
  std::string text;
  LPARAM lParam = 0;
};

struct ToolTipModel : ControlModel {
  std::vector<Tool> tools;
  bool active = true;
  // Set as soon as the mouse enters a tool, while shown stays false until the delay is over. It
  // survives Hide, so a dismissed tip doesn't return while the mouse stays on the same tool.
  int32_t current = -1;  // the tool shown or about to be shown
  bool shown = false;
  // The text last fetched for display. Paint draws this copy and so never has to ask the tool's
  // window.
  std::string text;
  POINT trackAt;
  UINT initialDelay = kInitialDelay;
  UINT autoPopDelay = kAutoPopDelay;
};

int32_t Find(const ToolTipModel& m, HWND hwnd, uintptr_t id) {
  for (size_t i = 0; i < m.tools.size(); ++i) {
    if (m.tools[i].hwnd == hwnd && m.tools[i].id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

Tool FromInfo(const TOOLINFOA& info) {
  Tool tool;
  tool.flags = info.uFlags;
  tool.hwnd = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  // The callback value is a marker and no readable string, so it has to be ruled out before the
  // text is read.
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACK;
  if (!tool.callback && info.lpszText != nullptr) tool.text.assign(info.lpszText, strnlen(info.lpszText, kMaxText));
  tool.lParam = info.lParam;
  return tool;
}

// Leaves lpszText alone, so the caller's pointer stays as it was; TTM_GETTEXTA is the way to the
// text.
void ToInfo(const Tool& tool, TOOLINFOA& info) {
  info.uFlags = tool.flags;
  info.hwnd = tool.hwnd;
  info.uId = tool.id;
  info.rect = tool.rect;
  info.lParam = tool.lParam;
}

// The tool's text, asked of its window when it has a callback.
std::string TextOf(HWND hwnd, const Tool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA nm;
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = tool.id;
  nm.hdr.code = TTN_NEEDTEXTA;
  // The window may fill this buffer or point lpszText at a string of its own; both cases are
  // handled after the call.
  nm.lpszText = nm.szText;
  nm.uFlags = tool.flags;
  nm.lParam = tool.lParam;
  SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
  if (nm.lpszText == nullptr || nm.lpszText == LPSTR_TEXTCALLBACK) return std::string();
  // The length is bounded by the buffer, so a text that fills it without a terminator is still
  // read correctly.
  if (nm.lpszText == nm.szText) return std::string(nm.szText, strnlen(nm.szText, sizeof nm.szText));
  return std::string(nm.lpszText, strnlen(nm.lpszText, kMaxText));
}

// Kills the timers even when nothing is shown, which cancels a tip still waiting for its delay.
// Resetting current is left to the caller.
void Hide(HWND hwnd, ToolTipModel& m) {
  KillTimer(hwnd, kShowTimer);
  KillTimer(hwnd, kPopTimer);
  if (m.shown) {
    m.shown = false;
    ShowWindow(hwnd, SW_HIDE);
  }
}

void Show(HWND hwnd, ToolTipModel& m, POINT at) {
  if (m.current < 0 || m.current >= static_cast<int32_t>(m.tools.size())) return;
  // A copy, because asking for the text runs the window's own code, which may add or delete tools
  // and so move the vector's elements.
  const Tool tool = m.tools[static_cast<size_t>(m.current)];
  const std::string text = TextOf(hwnd, tool);
  // The window asked for the text may have destroyed the tip in the meantime.
  if (!IsWindow(hwnd)) return;
  m.text = text;
  // Without text shown stays false, and the WM_TIMER case then starts no pop timer.
  if (text.empty()) return;
  HDC dc = GetDC(nullptr);
  SelectObject(dc, ControlFont(hwnd));
  // The extra 8 matches the 4 pixel left margin in Paint plus as much on the right: a text 100
  // wide makes a tip 108 wide.
  const int32_t width = TextWidth(dc, text) + 8;
  ReleaseDC(nullptr, dc);
  MoveWindow(hwnd, at.x, at.y, width, FontHeight(hwnd) + 4, false);
  m.shown = true;
  ShowWindow(hwnd, SW_SHOW);
  InvalidateRect(hwnd, nullptr, true);
}

bool Over(const Tool& tool, HWND window, POINT client) {
  // The event's window must be the tool's own window or, with TTF_IDISHWND, the window named by
  // its id.
  if (tool.hwnd != window && !((tool.flags & TTF_IDISHWND) != 0 && reinterpret_cast<HWND>(tool.id) == window)) {
    return false;
  }
  if ((tool.flags & TTF_IDISHWND) != 0) return true;
  // Right and bottom are exclusive: a rectangle from 10 to 20 contains 10 but not 20.
  return client.x >= tool.rect.left && client.x < tool.rect.right && client.y >= tool.rect.top &&
         client.y < tool.rect.bottom;
}

void Relay(HWND hwnd, ToolTipModel& m, const MSG& msg) {
  if (!m.active) return;
  if (msg.message != WM_MOUSEMOVE) {
    // The range takes in presses, releases and double clicks of the left, right and middle
    // buttons.
    if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) Hide(hwnd, m);
    return;
  }
  const POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  int32_t over = -1;
  for (size_t i = 0; i < m.tools.size(); ++i) {
    // Tracking tools don't react to hovering. Where tools overlap, the one added first wins.
    if ((m.tools[i].flags & TTF_TRACK) == 0 && Over(m.tools[i], msg.hwnd, client)) {
      over = static_cast<int32_t>(i);
      break;
    }
  }
  // Moving within the same tool neither restarts the delay nor brings back a tip that has popped.
  if (over == m.current) return;
  Hide(hwnd, m);
  m.current = over;
  // Each newly entered tool waits the full initial delay, even when another tip was showing until
  // now.
  if (over >= 0) SetTimer(hwnd, kShowTimer, m.initialDelay);
}

void Paint(HWND hwnd, const ToolTipModel& m) {
  const PaintScope paint(hwnd);
  if (paint.dc() == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  Fill(paint.dc(), client, GetSysColor(COLOR_INFOBK));
  Frame(paint.dc(), client, GetSysColor(COLOR_INFOTEXT));
  Text(paint.dc(), hwnd, m.text, RECT{client.left + 4, client.top, client.right, client.bottom},
       DT_LEFT | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_INFOTEXT));
}

}  // namespace

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Held to the end of the call, so the window object outlives a handler that destroys the tip
  // while a message is being answered.
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  ToolTipModel& m = ModelOf<ToolTipModel>(*w);
  const auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
  switch (message) {
    case TTM_ADDTOOLA: {
      if (info == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at >= 0) {
        // Adding a known tool again replaces it in place, so current keeps pointing at the right
        // entry.
        m.tools[static_cast<size_t>(at)] = FromInfo(*info);
      } else {
        m.tools.push_back(FromInfo(*info));
      }
      return 1;
    }
    case TTM_DELTOOLA: {
      if (info == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at < 0) return 0;
      if (at == m.current) {
        Hide(hwnd, m);
        m.current = -1;
      } else if (at < m.current) {
        // Erasing shifts the later tools down: with current at 3, deleting tool 1 makes it 2.
        --m.current;
      }
      m.tools.erase(m.tools.begin() + at);
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      if (info == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at >= 0) m.tools[static_cast<size_t>(at)].rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      if (info == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at >= 0) {
        // FromInfo sorts out text and callback marker; the stored flags, rectangle and lParam stay
        // as they are.
        const Tool updated = FromInfo(*info);
        m.tools[static_cast<size_t>(at)].callback = updated.callback;
        m.tools[static_cast<size_t>(at)].text = updated.text;
        if (at == m.current && m.shown) {
          m.text = TextOf(hwnd, m.tools[static_cast<size_t>(at)]);
          InvalidateRect(hwnd, nullptr, true);
        }
      }
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(m.tools.size());
    case TTM_GETTOOLINFOA: {
      if (info == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at < 0) return 0;
      ToInfo(m.tools[static_cast<size_t>(at)], *reinterpret_cast<TOOLINFOA*>(lParam));
      return 1;
    }
    case TTM_GETCURRENTTOOLA: {
      // A tool still waiting for its delay doesn't count as current here.
      if (m.current < 0 || !m.shown) return 0;
      if (info != nullptr) ToInfo(m.tools[static_cast<size_t>(m.current)], *reinterpret_cast<TOOLINFOA*>(lParam));
      return 1;
    }
    case TTM_GETTEXTA: {
      if (info == nullptr || info->lpszText == nullptr) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      // For the tool on show this is the displayed text, which includes an answer obtained by
      // callback. A callback tool not on show has no stored text and gives an empty one.
      const std::string text = at < 0 ? std::string() : (at == m.current && m.shown ? m.text : m.tools[static_cast<size_t>(at)].text);
      // The caller's buffer must hold 80 bytes: a text of 100 characters is cut to 79 plus the
      // terminator.
      const size_t n = std::min<size_t>(text.size(), 79);
      std::memcpy(info->lpszText, text.data(), n);
      info->lpszText[n] = '\0';
      return 0;
    }
    case TTM_ACTIVATE:
      m.active = wParam != 0;
      // Hiding also cancels a waiting tip. The tools stay registered, but relayed events are
      // ignored until the next activation.
      if (!m.active) Hide(hwnd, m);
      return 0;
    case TTM_SETDELAYTIME: {
      // Only the low word counts, so a delay can't exceed 65535 milliseconds.
      const auto delay = static_cast<UINT>(KV_LOWORD(static_cast<uintptr_t>(lParam)));
      if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC) m.initialDelay = delay;
      // The automatic setting derives both delays from one value: 300 gives an initial delay of
      // 300 and a display time of 3000.
      if (wParam == TTDT_AUTOPOP || wParam == TTDT_AUTOMATIC) m.autoPopDelay = wParam == TTDT_AUTOMATIC ? 10 * delay : delay;
      return 0;
    }
    case TTM_TRACKPOSITION:
      m.trackAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A visible tip moves at once and keeps its size; otherwise the position waits for
      // TTM_TRACKACTIVATE.
      if (m.shown) MoveWindow(hwnd, m.trackAt.x, m.trackAt.y, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, false);
      return 0;
    case TTM_TRACKACTIVATE: {
      if (wParam == 0) {
        Hide(hwnd, m);
        m.current = -1;
        return 0;
      }
      if (info == nullptr || !m.active) return 0;
      const int32_t at = Find(m, info->hwnd, info->uId);
      if (at < 0) return 0;
      m.current = at;
      // Shown at the last tracked position without the initial delay, and no pop timer is started
      // for it.
      Show(hwnd, m, m.trackAt);
      return 0;
    }
    case TTM_RELAYEVENT:
      if (lParam != 0) Relay(hwnd, m, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_POP:
      Hide(hwnd, m);
      return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) {
        // Timers repeat, so this one is killed at its first message to act only once.
        KillTimer(hwnd, kShowTimer);
        POINT at;
        GetCursorPos(&at);
        // Uses the cursor's position at this moment, not where it entered the tool: a cursor at
        // (100, 50) puts the tip at (100, 70).
        Show(hwnd, m, POINT{at.x, at.y + 20});
        // Show may have declined for lack of a text, or the tip may be gone after asking for one;
        // in both cases there is nothing to pop.
        if (IsWindow(hwnd) && m.shown) SetTimer(hwnd, kPopTimer, m.autoPopDelay);
      } else if (wParam == kPopTimer) {
        Hide(hwnd, m);
      }
      return 0;
    case WM_PAINT:
      Paint(hwnd, m);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win
