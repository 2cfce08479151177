/*
 * Keeps the pointer, keys, focus and capture of a simulated window system and turns a host's input
 * into posted messages. One record behind a mutex holds the pointer and key states for all
 * threads; focus, capture and tracking sit in a thread-local record, so a call sees only those of
 * its own thread. Mouse input first updates the shared state, then settles leave and hover
 * tracking against the window under the pointer, and last picks a target and posts to it; key
 * input likewise updates before it posts to the focus window. A hover is not posted but handed out
 * on request once its time has passed.
 */
#include "platform/win/KVInput.h"

#include <array>
#include <mutex>

#include "platform/win/KVQueueSources.h"
#include "platform/win/KVTimers.h"
#include "platform/win/KVWindowObject.h"
#include "platform/win/KVWindows.h"

namespace kvp {

namespace {

constexpr uint32_t kDefaultHoverTime = 400;

// The pointer and the keys are the system's; focus, capture and tracking are
// the thread's, as Win32 keeps them per input queue.
struct Devices {
  // Guards the three fields below. It is not recursive, so none of the functions that read or set
  // them may be called while it is held.
  std::mutex mutex;
  POINT cursor;
  std::array<uint8_t, 256> down{};
  // Flips between 0 and 1 on each fresh press; GetKeyState returns it as the low bit.
  std::array<uint8_t, 256> toggled{};
};

Devices& TheDevices() {
  static Devices devices;
  return devices;
}

// The handles can outlive their windows: GetFocus and GetCapture drop a dead one when asked, and
// ForgetInput clears a window from all four.
struct ThreadInput {
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND leaveTracked = nullptr;
  HWND hoverTracked = nullptr;
  uint32_t hoverTime = kDefaultHoverTime;
  uint32_t hoverStart = 0;
};

ThreadInput& Input() {
  thread_local ThreadInput input;
  return input;
}

bool Contains(const RECT& r, POINT p) {
  // Right and bottom edges are outside, so of two windows meeting at x = 100 only the right one
  // contains that column.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Hidden windows and tooltips are passed over.
bool TakesHits(HWND hwnd) {
  const std::shared_ptr<win::Window> w = win::FindWindowObject(hwnd);
  return w && (w->style & WS_VISIBLE) != 0 && w->className != "TOOLTIPS_CLASS32";
}

// The deepest visible descendant of hwnd (itself included) at a screen point.
HWND DeepestAt(HWND hwnd, POINT screen, int depth) {
  // Ends the descent at a fixed depth, answering with the window reached so far.
  if (depth > win::kMaxWindowDepth) return hwnd;
  const std::vector<HWND> children = GetChildWindows(hwnd);
  // Walked backwards because the sibling created last lies on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!TakesHits(*it)) continue;
    RECT r;
    // The first hit is final; siblings beneath it are not tried. Since children are tested only
    // after their parent was hit, a part of a child that sticks out of its parent is not found.
    if (GetWindowRect(*it, &r) && Contains(r, screen)) return DeepestAt(*it, screen, depth + 1);
  }
  return hwnd;
}

// A pop-up window's parent is its owner, whose state does not reach it (a
// modal dialog takes input while its owner is disabled).
bool EnabledWithAncestors(HWND hwnd) {
  for (int guard = 0; hwnd != nullptr && guard < win::kMaxWindowDepth; ++guard) {
    if (!IsWindowEnabled(hwnd)) return false;
    // Tested after the window's own enabled state, so a disabled pop-up still refuses input, but
    // its owner is not asked.
    if ((GetWindowStyle(hwnd) & WS_POPUP) != 0) return true;
    hwnd = GetParent(hwnd);
  }
  return true;
}

void SetDown(UINT vk, bool down) {
  Devices& d = TheDevices();
  const std::lock_guard<std::mutex> lock(d.mutex);
  const size_t k = vk & 0xFF;
  // Must come before down is overwritten: repeated key-down messages for a held key find it
  // already down and leave the toggle alone.
  if (down && !d.down[k]) d.toggled[k] ^= 1;
  d.down[k] = down ? 1 : 0;
}

bool IsDown(UINT vk) {
  Devices& d = TheDevices();
  const std::lock_guard<std::mutex> lock(d.mutex);
  return d.down[vk & 0xFF] != 0;
}

// Each key is read under its own lock, so the flags are not one snapshot if another thread changes
// keys meanwhile.
WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (IsDown(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (IsDown(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (IsDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

void UpdateButtons(UINT message) {
  switch (message) {
    // A double-click message takes the place of the second button-down, so it has to count as a
    // press too.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: SetDown(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetDown(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: SetDown(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetDown(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: SetDown(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetDown(VK_MBUTTON, false); break;
    default: break;
  }
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
  ThreadInput& input = Input();
  const HWND old = input.focus;
  if (old == hwnd) return old;
  // Stored before any message goes out, so a handler that calls GetFocus already sees the new
  // window.
  input.focus = hwnd;
  if (old != nullptr) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // A handler of WM_KILLFOCUS may have moved the focus on.
  if (hwnd != nullptr && Input().focus == hwnd) {
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() {
  ThreadInput& input = Input();
  if (input.focus != nullptr && !IsWindow(input.focus)) input.focus = nullptr;
  return input.focus;
}

HWND SetCapture(HWND hwnd) {
  if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
  ThreadInput& input = Input();
  const HWND old = input.capture;
  input.capture = hwnd;
  if (old != nullptr && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

bool ReleaseCapture() {
  ThreadInput& input = Input();
  const HWND old = input.capture;
  // Cleared first, so a WM_CAPTURECHANGED handler that calls GetCapture gets null.
  input.capture = nullptr;
  if (old != nullptr) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() {
  ThreadInput& input = Input();
  if (input.capture != nullptr && !IsWindow(input.capture)) input.capture = nullptr;
  return input.capture;
}

bool GetCursorPos(POINT* point) {
  if (point == nullptr) return false;
  Devices& d = TheDevices();
  const std::lock_guard<std::mutex> lock(d.mutex);
  *point = d.cursor;
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  Devices& d = TheDevices();
  const std::lock_guard<std::mutex> lock(d.mutex);
  d.cursor = POINT{x, y};
  return true;
}

SHORT GetKeyState(int32_t virtualKey) {
  Devices& d = TheDevices();
  const std::lock_guard<std::mutex> lock(d.mutex);
  const size_t k = static_cast<size_t>(virtualKey) & 0xFF;
  // From a fresh start, a key reads 0x8001 when pressed, 0x0001 when released, 0x8000 on the
  // second press and 0 after it.
  return static_cast<SHORT>((d.down[k] ? 0x8000 : 0) | (d.toggled[k] ? 1 : 0));
}

SHORT GetAsyncKeyState(int32_t virtualKey) {
  return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000);
}

bool TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (track == nullptr) return false;
  ThreadInput& input = Input();
  if ((track->dwFlags & TME_QUERY) != 0) {
    track->dwFlags = 0;
    // The query reports the calling thread's tracking and does not read hwndTrack. If leave and
    // hover follow different windows, the leave window is the one named; flags of 0 mean nothing
    // is tracked.
    track->hwndTrack = input.leaveTracked != nullptr ? input.leaveTracked : input.hoverTracked;
    if (input.leaveTracked != nullptr) track->dwFlags |= TME_LEAVE;
    if (input.hoverTracked != nullptr) {
      track->dwFlags |= TME_HOVER;
      track->dwHoverTime = input.hoverTime;
    }
    return true;
  }
  const HWND hwnd = track->hwndTrack;
  if (!IsWindow(hwnd)) return false;
  if ((track->dwFlags & TME_CANCEL) != 0) {
    // Cancelling tracking that belongs to another window changes nothing but still succeeds.
    if ((track->dwFlags & TME_LEAVE) != 0 && input.leaveTracked == hwnd) input.leaveTracked = nullptr;
    if ((track->dwFlags & TME_HOVER) != 0 && input.hoverTracked == hwnd) input.hoverTracked = nullptr;
    return true;
  }
  POINT cursor;
  GetCursorPos(&cursor);
  // WindowFromPoint gives the deepest window, so a pointer over a child of hwnd does not count as
  // over hwnd.
  const bool over = WindowFromPoint(cursor) == hwnd;
  if ((track->dwFlags & TME_LEAVE) != 0) {
    if (over) {
      input.leaveTracked = hwnd;
    } else {
      PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
    }
  }
  // A hover request for a window not under the pointer is ignored, and the call still returns
  // true.
  if ((track->dwFlags & TME_HOVER) != 0 && over) {
    input.hoverTracked = hwnd;
    input.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : track->dwHoverTime;
    input.hoverStart = GetTickCount();
  }
  return true;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
  RECT r;
  if (point == nullptr || !GetWindowRect(hwnd, &r)) return false;
  // The client area begins at the window rectangle's top-left corner, with no border added: x = 10
  // in a window whose left is 100 becomes 110.
  point->x += r.left;
  point->y += r.top;
  return true;
}

bool ScreenToClient(HWND hwnd, POINT* point) {
  RECT r;
  if (point == nullptr || !GetWindowRect(hwnd, &r)) return false;
  point->x -= r.left;
  point->y -= r.top;
  return true;
}

HWND WindowFromPoint(POINT screen) {
  // The first hit wins, so this relies on the list running from the topmost window down.
  for (HWND top : win::TopLevelWindows()) {
    RECT r;
    if (TakesHits(top) && GetWindowRect(top, &r) && Contains(r, screen)) return DeepestAt(top, screen, 0);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  RECT area;
  if (!GetClientRect(parent, &area) || !Contains(area, client)) return nullptr;
  POINT screen = client;
  ClientToScreen(parent, &screen);
  const std::vector<HWND> children = GetChildWindows(parent);
  // Looks at direct children only, topmost first, without descending as WindowFromPoint does.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    RECT r;
    if (TakesHits(*it) && GetWindowRect(*it, &r) && Contains(r, screen)) return *it;
  }
  return parent;
}

void PostMouseInput(UINT message, POINT screen, int32_t wheelDelta) {
  // Pointer and buttons change before a target is sought, so input that is then dropped still
  // counts. It also means WM_LBUTTONDOWN carries MK_LBUTTON and WM_LBUTTONUP does not.
  SetCursorPos(screen.x, screen.y);
  UpdateButtons(message);
  ThreadInput& input = Input();
  const HWND under = WindowFromPoint(screen);
  if (input.leaveTracked != nullptr && under != input.leaveTracked) {
    PostMessage(input.leaveTracked, WM_MOUSELEAVE, 0, 0);
    // Leave tracking ends with its one message; the window must ask again for the next.
    input.leaveTracked = nullptr;
  }
  if (input.hoverTracked != nullptr) {
    if (under == input.hoverTracked) {
      // Any mouse message over the window restarts the wait, even a click without movement. Moving
      // off it ends hover tracking without a message.
      input.hoverStart = GetTickCount();
    } else {
      input.hoverTracked = nullptr;
    }
  }
  if (message == WM_MOUSEWHEEL) {
    // The wheel goes to the focus window wherever the pointer is, and capture plays no part.
    HWND target = GetFocus() != nullptr ? GetFocus() : under;
    if (target == nullptr || !EnabledWithAncestors(target)) return;
    // The delta travels as a signed 16-bit value in the high word: -120 becomes 0xFF88.
    const WPARAM w = KV_MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<int16_t>(wheelDelta)));
    PostMessage(target, message, w, MAKE_POINT_LPARAM(screen.x, screen.y));
    return;
  }
  const HWND target = GetCapture() != nullptr ? GetCapture() : under;
  if (target == nullptr || !EnabledWithAncestors(target)) return;
  POINT client = screen;
  // With capture the pointer may be outside the target, so these coordinates can be negative or
  // beyond its size.
  ScreenToClient(target, &client);
  PostMessage(target, message, MouseKeys(), MAKE_POINT_LPARAM(client.x, client.y));
}

void PostKeyInput(UINT message, UINT virtualKey) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  SetDown(virtualKey, down);
  const HWND target = GetFocus();
  if (target == nullptr || !EnabledWithAncestors(target)) return;
  // The low word is a repeat count of 1; on release bits 30 and 31 are set as well, for a key that
  // was down and is now going up.
  PostMessage(target, message, virtualKey, down ? 1 : static_cast<LPARAM>(0xC0000001u));
}

void PostCharInput(const std::string& text) {
  const HWND target = GetFocus();
  if (target == nullptr || !EnabledWithAncestors(target)) return;
  // The cast keeps bytes from 0x80 up positive; a signed char would be sign-extended into a huge
  // WPARAM.
  for (char c : text) PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool win::TakeDueHover(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, bool remove) {
  // A range of 0 to 0 means no filter, as in PeekMessage.
  if (!(minMessage == 0 && maxMessage == 0) && (WM_MOUSEHOVER < minMessage || WM_MOUSEHOVER > maxMessage)) {
    return false;
  }
  ThreadInput& input = Input();
  const HWND hwnd = input.hoverTracked;
  if (hwnd == nullptr || (filter != nullptr && filter != hwnd)) return false;
  if (!IsWindow(hwnd)) {
    input.hoverTracked = nullptr;
    return false;
  }
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (GetTickCount() - input.hoverStart < input.hoverTime) return false;
  POINT client;
  GetCursorPos(&client);
  ScreenToClient(hwnd, &client);
  if (msg != nullptr) *msg = MSG{hwnd, WM_MOUSEHOVER, MouseKeys(), MAKE_POINT_LPARAM(client.x, client.y)};
  // Taking the message ends the tracking, so each request yields one hover. A mere peek leaves it
  // due, and the next call reports it again.
  if (remove) input.hoverTracked = nullptr;
  return true;
}

// Clears only the calling thread's record and sends no focus or capture messages.
void win::ForgetInput(HWND hwnd) {
  ThreadInput& input = Input();
  if (input.focus == hwnd) input.focus = nullptr;
  if (input.capture == hwnd) input.capture = nullptr;
  if (input.leaveTracked == hwnd) input.leaveTracked = nullptr;
  if (input.hoverTracked == hwnd) input.hoverTracked = nullptr;
}

}  // namespace kvp
