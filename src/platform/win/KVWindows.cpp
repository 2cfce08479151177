/*
 * Implements a window system in memory: a process-wide table maps handles to window objects, and
 * message queues are kept per thread. CreateWindowEx enters a window in the table and sends
 * WM_CREATE. PostMessage queues on the thread that made the window; PeekMessage or GetMessage
 * takes the message out there, and DispatchMessage hands it to SendMessage, which calls the window
 * procedure directly on the calling thread. DefWindowProc handles what a procedure passes on. The
 * system mutex guards the tables and a queue's mutex its contents; neither is held while a window
 * procedure runs, since handlers call back into these functions.
 */
#include "platform/win/KVWindows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/win/KVControls.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVQueueSources.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVUserControls.h"
#include "platform/win/KVWindowObject.h"

namespace kvp {

namespace win {

// Maps ASCII letters only, whatever the locale, so class names match without regard to case:
// "Edit" and "EDIT" become one key.
std::string UpperCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace win

namespace {

using win::kMaxWindowDepth;
using win::UpperCase;
using win::Window;

struct Queue {
  std::mutex mutex;
  std::deque<MSG> messages;
  std::function<void(const MSG&)> threadHandler;
};

// Find, QueueOf and ProcOfClass each lock this mutex, which is not recursive, so none of them may
// be called with it held. It guards the tables, not the fields of a Window.
struct System {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<Window>> windows;
  std::map<std::string, WindowProc> classes;
  std::map<std::thread::id, std::shared_ptr<Queue>> queues;
  // Handles step up by 0x10 and are not given out again, so a stale handle finds nothing instead
  // of a newer window.
  uintptr_t nextHandle = 0x10010;
};

System& TheSystem() {
  static System system;
  return system;
}

// Hands out shared ownership, so the object outlives its removal from the table for as long as a
// caller holds it. Null and stale handles both give null.
std::shared_ptr<Window> Find(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  System& s = TheSystem();
  const std::lock_guard<std::mutex> lock(s.mutex);
  const auto it = s.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == s.windows.end() ? nullptr : it->second;
}

// Makes the queue on first request, from whichever thread asks, so a message posted before the
// owner has read anything is kept.
std::shared_ptr<Queue> QueueOf(std::thread::id thread) {
  System& s = TheSystem();
  const std::lock_guard<std::mutex> lock(s.mutex);
  std::shared_ptr<Queue>& q = s.queues[thread];
  if (!q) q = std::make_shared<Queue>();
  return q;
}

std::shared_ptr<Queue> OwnQueue() {
  thread_local std::shared_ptr<Queue> own = QueueOf(std::this_thread::get_id());
  return own;
}

// Two zeros mean no range; otherwise both ends are included. A window filter also passes over
// messages with a null hwnd, WM_QUIT from PostQuitMessage among them.
bool Matches(const MSG& m, HWND filter, UINT minMessage, UINT maxMessage) {
  if (filter != nullptr && m.hwnd != filter) return false;
  if (minMessage == 0 && maxMessage == 0) return true;
  return m.message >= minMessage && m.message <= maxMessage;
}

// Expects a name already in upper case. Built-in classes are asked first, so they take precedence
// over registered ones.
WindowProc ProcOfClass(const std::string& upperName) {
  if (WindowProc builtIn = win::BuiltInClassProc(upperName)) return builtIn;
  System& s = TheSystem();
  const std::lock_guard<std::mutex> lock(s.mutex);
  const auto it = s.classes.find(upperName);
  return it == s.classes.end() ? WindowProc() : it->second;
}

void Unregister(HWND hwnd) {
  System& s = TheSystem();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

bool IsDescendantOrSelf(HWND hwnd, HWND root) {
  for (int guard = 0; hwnd != nullptr && guard < kMaxWindowDepth; ++guard) {
    if (hwnd == root) return true;
    hwnd = GetParent(hwnd);
  }
  return false;
}

// The client size of a window, for the surfaces GetDC draws into.
bool ClientSizeOf(HWND hwnd, int32_t* width, int32_t* height) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  *width = w->rect.right - w->rect.left;
  *height = w->rect.bottom - w->rect.top;
  return true;
}

}  // namespace

std::shared_ptr<Window> win::FindWindowObject(HWND hwnd) { return Find(hwnd); }

std::vector<HWND> win::TopLevelWindows() {
  std::vector<HWND> tops;
  {
    System& s = TheSystem();
    const std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& [handle, w] : s.windows) {
      if (w->parent == nullptr && (w->style & WS_VISIBLE) != 0) tops.push_back(reinterpret_cast<HWND>(handle));
    }
  }
  // Handles grow with every window made: the newest has the largest.
  std::sort(tops.begin(), tops.end(), [](HWND a, HWND b) {
    return reinterpret_cast<uintptr_t>(a) > reinterpret_cast<uintptr_t>(b);
  });
  return tops;
}

namespace {
std::function<void(HWND)>& CreationHook() {
  thread_local std::function<void(HWND)> hook;
  return hook;
}
}  // namespace

void SetCreationHook(std::function<void(HWND)> hook) { CreationHook() = std::move(hook); }

namespace {
// Shared by all threads, unlike the thread-local creation hook, hence atomic.
std::atomic<PreTranslateHook> g_preTranslate{nullptr};
}  // namespace

void SetPreTranslateHook(PreTranslateHook hook) { g_preTranslate = hook; }

bool PreTranslate(MSG* msg) {
  // Read once, so the null test and the call use the same pointer even if another thread replaces
  // it.
  const PreTranslateHook hook = g_preTranslate;
  return hook != nullptr && msg != nullptr && hook(msg);
}

bool RegisterWindowClass(const std::string& className, WindowProc proc) {
  const std::string name = UpperCase(className);
  // ProcOfClass takes the system mutex itself, so this check comes before the lock. Another thread
  // may register the name in between; emplace then inserts nothing and the result is false.
  if (name.empty() || !proc || ProcOfClass(name)) return false;
  System& s = TheSystem();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return s.classes.emplace(name, std::move(proc)).second;
}

bool IsWindowClassRegistered(const std::string& className) {
  return static_cast<bool>(ProcOfClass(UpperCase(className)));
}

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& text,
                    DWORD style, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent,
                    int32_t id) {
  // The static initialiser runs once, at the first creation, and registers the size query; the
  // comma expression only supplies a value to initialise with.
  static const bool sized = (SetWindowSystemSizeQuery(ClientSizeOf), true);
  (void)sized;
  const std::string name = UpperCase(className);
  WindowProc proc = ProcOfClass(name);
  if (!proc) return nullptr;
  std::shared_ptr<Window> parentWindow;
  if (parent != nullptr) {
    parentWindow = Find(parent);
    if (!parentWindow) return nullptr;
  }
  auto w = std::make_shared<Window>();
  w->className = name;
  w->text = text;
  w->style = style;
  w->exStyle = exStyle;
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w->parent = parent;
  w->id = id;
  w->proc = std::move(proc);
  w->thread = std::this_thread::get_id();
  HWND hwnd = nullptr;
  {
    System& s = TheSystem();
    const std::lock_guard<std::mutex> lock(s.mutex);
    hwnd = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 0x10;
    s.windows.emplace(reinterpret_cast<uintptr_t>(hwnd), w);
  }
  if (parentWindow) parentWindow->children.push_back(hwnd);
  // The hook is moved out and cleared before it runs, so it fires for one window only and a window
  // created inside it does not trigger it again. It runs before WM_CREATE, early enough for a
  // procedure it installs to receive that message.
  if (std::function<void(HWND)> hook = std::move(CreationHook())) {
    CreationHook() = nullptr;
    hook(hwnd);
  }
  if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

bool DestroyWindow(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  // A window is destroyed once, even when its WM_DESTROY handler destroys it again.
  if (!w || w->destroying) return false;
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Each child's destruction removes it from w->children, so the loop runs over a copy.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyWindow(child);
  if (const std::shared_ptr<Window> p = Find(w->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  }
  // The handle still resolves here, so the procedure can receive this last message. The cleanup
  // below comes after it because a handler might still set a timer or invalidate the window.
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  win::ForgetTimers(hwnd);
  win::ForgetInput(hwnd);
  ValidateRect(hwnd, nullptr);
  Unregister(hwnd);
  DestroyWindowSurface(hwnd);
  return true;
}

bool IsWindow(HWND hwnd) { return static_cast<bool>(Find(hwnd)); }

HWND GetParent(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->parent : nullptr;
}

std::vector<HWND> GetChildWindows(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->children : std::vector<HWND>();
}

// Searches direct children in creation order; with duplicate ids the first one wins.
HWND GetDlgItem(HWND parent, int32_t id) {
  const std::shared_ptr<Window> w = Find(parent);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    const std::shared_ptr<Window> c = Find(child);
    if (c && c->id == id) return child;
  }
  return nullptr;
}

int32_t GetDlgCtrlID(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->id : 0;
}

std::string GetClassName(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->className : std::string();
}

DWORD GetWindowStyle(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->style : 0;
}

bool SetWindowStyle(HWND hwnd, DWORD style) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  w->style = style;
  return true;
}

// Asks by message instead of reading the text field, so a control that keeps its own text can
// answer. The buffer has one byte more than the length for the terminator.
std::string GetWindowText(HWND hwnd) {
  if (!IsWindow(hwnd)) return std::string();
  const LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessage(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  // Clamped because a procedure may report a negative count or one beyond the length it gave
  // before.
  return std::string(buffer.data(), static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
}

bool SetWindowText(HWND hwnd, const std::string& text) {
  if (!IsWindow(hwnd)) return false;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string GetDlgItemText(HWND parent, int32_t id) { return GetWindowText(GetDlgItem(parent, id)); }

bool SetDlgItemText(HWND parent, int32_t id, const std::string& text) {
  return SetWindowText(GetDlgItem(parent, id), text);
}

// Child rectangles are relative to their parent, so each ancestor's left and top are added: a
// child at 10,20 in a top-level window at 100,50 lands at 110,70.
bool GetWindowRect(HWND hwnd, RECT* rect) {
  std::shared_ptr<Window> w = Find(hwnd);
  if (!w || rect == nullptr) return false;
  RECT r = w->rect;
  for (int guard = 0; w->parent != nullptr && guard < kMaxWindowDepth; ++guard) {
    w = Find(w->parent);
    if (!w) break;
    r.left += w->rect.left;
    r.right += w->rect.left;
    r.top += w->rect.top;
    r.bottom += w->rect.top;
  }
  *rect = r;
  return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w || rect == nullptr) return false;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return true;
}

bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool /*repaint*/) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  width = std::max(width, 0);
  height = std::max(height, 0);
  w->rect = RECT{x, y, x + width, y + height};
  // The rectangle is stored before the messages go out, so handlers that query it see the new one.
  // WORD keeps the low 16 bits: x = -5 travels as 0xFFFB, which GET_X_LPARAM reads as -5 again.
  SendMessage(hwnd, WM_MOVE, 0, KV_MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  SendMessage(hwnd, WM_SIZE, 0, KV_MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  return true;
}

bool CenterWindow(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  RECT over = GetScreenRect();
  // A child is centred in its parent's client area, which starts at 0,0 as the child's own
  // coordinates do; if the parent is gone, the screen rectangle stays. A width of 100 in 400 gives
  // x = 150, and 400 in 100 gives -150.
  if (w->parent != nullptr) GetClientRect(w->parent, &over);
  const int32_t width = w->rect.right - w->rect.left;
  const int32_t height = w->rect.bottom - w->rect.top;
  const int32_t x = over.left + (over.right - over.left - width) / 2;
  const int32_t y = over.top + (over.bottom - over.top - height) / 2;
  return MoveWindow(hwnd, x, y, width, height, true);
}

bool ShowWindow(HWND hwnd, int32_t command) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
  }
  if (show != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
  return wasVisible;
}

// Every ancestor has to be visible too. A parent that no longer exists or a chain beyond the depth
// limit counts as hidden.
bool IsWindowVisible(HWND hwnd) {
  std::shared_ptr<Window> w = Find(hwnd);
  for (int guard = 0; w && guard < kMaxWindowDepth; ++guard) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (w->parent == nullptr) return true;
    w = Find(w->parent);
  }
  return false;
}

bool EnableWindow(HWND hwnd, bool enable) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return false;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  // Equal means a change: a disabled window being enabled (true, true) or an enabled one being
  // disabled (false, false).
  if (wasDisabled == enable) SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w && (w->style & WS_DISABLED) == 0;
}

// Returns the replaced procedure so that the new one can call it for messages it does not handle.
// An empty proc is refused and leaves the window as it was.
WindowProc SetWindowProc(HWND hwnd, WindowProc proc) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w || !proc) return WindowProc();
  WindowProc previous = std::move(w->proc);
  w->proc = std::move(proc);
  return previous;
}

namespace {

// A notification, command or owner-draw request of a child goes back to the
// child as WM_REFLECT_BASE + the message, as the framework reflects them.
LRESULT ReflectToChild(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND child = nullptr;
  switch (message) {
    case WM_NOTIFY:
      if (lParam != 0) child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
      break;
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(lParam);
      break;
    case WM_DRAWITEM:
      if (lParam != 0) child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      if (lParam != 0) {
        child = GetDlgItem(hwnd, static_cast<int32_t>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
      }
      break;
    default:
      return 0;
  }
  // Only a direct child gets the message back. The reflected number matches none of the cases
  // above, so a child that passes it on to DefWindowProc ends the exchange with 0.
  if (child == nullptr || child == hwnd || GetParent(child) != hwnd) return 0;
  return SendMessage(child, WM_REFLECT_BASE + message, wParam, lParam);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return 1;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      // wParam is the buffer size with its terminator: "hello" into 4 bytes copies "hel". The zero
      // test above matters because wParam - 1 would wrap to a huge size.
      const size_t n = std::min<size_t>(w->text.size(), wParam - 1);
      char* out = reinterpret_cast<char*>(lParam);
      std::memcpy(out, w->text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETFONT:
      w->control.font = reinterpret_cast<HGDIOBJ>(wParam);
      if (KV_LOWORD(static_cast<uintptr_t>(lParam)) != 0) InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->control.font);
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    default:
      return ReflectToChild(hwnd, message, wParam, lParam);
  }
}

intptr_t GetWindowUserData(HWND hwnd) {
  const std::shared_ptr<Window> w = Find(hwnd);
  return w ? w->userData : 0;
}

void SetWindowUserData(HWND hwnd, intptr_t data) {
  if (const std::shared_ptr<Window> w = Find(hwnd)) w->userData = data;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Window> w = Find(hwnd);
  if (!w || !w->proc) return 0;
  // A copy keeps the procedure alive while it replaces or destroys itself.
  const WindowProc proc = w->proc;
  return proc(hwnd, message, wParam, lParam);
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Queue> queue;
  if (hwnd == nullptr) {
    queue = OwnQueue();
  } else {
    const std::shared_ptr<Window> w = Find(hwnd);
    if (!w) return false;
    queue = QueueOf(w->thread);
  }
  MSG posted{hwnd, message, wParam, lParam};
  GetCursorPos(&posted.pt);
  const std::lock_guard<std::mutex> lock(queue->mutex);
  queue->messages.push_back(posted);
  return true;
}

// The code passes through intptr_t to keep its sign: -1 comes back as -1 when wParam is cast to a
// 32-bit integer. The quit message waits behind messages already queued.
void PostQuitMessage(int32_t exitCode) {
  PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<intptr_t>(exitCode)), 0);
}

bool PeekMessage(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, UINT flags) {
  {
    const std::shared_ptr<Queue> queue = OwnQueue();
    const std::lock_guard<std::mutex> lock(queue->mutex);
    for (auto it = queue->messages.begin(); it != queue->messages.end(); ++it) {
      if (!Matches(*it, filter, minMessage, maxMessage)) continue;
      if (msg != nullptr) *msg = *it;
      // Without PM_REMOVE the message stays and the next peek finds it again. Erasing invalidates
      // the iterator, so the loop must not go on after it.
      if ((flags & PM_REMOVE) != 0) queue->messages.erase(it);
      return true;
    }
  }
  // Nothing posted waits: a due hover, then a due timer.
  const bool remove = (flags & PM_REMOVE) != 0;
  const bool made = win::TakeDueHover(msg, filter, minMessage, maxMessage, remove) ||
                    win::TakeDueTimer(msg, filter, minMessage, maxMessage, remove);
  if (made && msg != nullptr) GetCursorPos(&msg->pt);
  return made;
}

// Does not wait: -1 means nothing matched and leaves msg untouched, 0 means WM_QUIT and 1 any
// other message. A loop that only tests for nonzero keeps running at -1.
int32_t GetMessage(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage) {
  MSG m;
  if (!PeekMessage(&m, filter, minMessage, maxMessage, PM_REMOVE)) return -1;
  if (msg != nullptr) *msg = m;
  return m.message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return false;
  const auto key = static_cast<UINT>(msg->wParam);
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  int32_t c = -1;
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) {
    c = static_cast<int32_t>(key);
  } else if (key >= '0' && key <= '9' && !control) {
    c = static_cast<int32_t>(key);
  } else if (key >= 'A' && key <= 'Z') {
    // Control gives the codes 1 to 26, so Ctrl+C is 3; otherwise key 'C' (67) becomes 'c' (99), or
    // stays 'C' with Shift.
    c = control ? static_cast<int32_t>(key - 'A' + 1) : static_cast<int32_t>(shift ? key : key - 'A' + 'a');
  }
  if (c < 0) return false;
  return PostMessage(msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->hwnd != nullptr && IsWindow(msg->hwnd)) {
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  }
  if (msg->hwnd == nullptr) {
    // Copied under the lock and called after its release, so that the handler may post messages or
    // replace itself without deadlock.
    std::function<void(const MSG&)> handler;
    {
      const std::shared_ptr<Queue> queue = OwnQueue();
      const std::lock_guard<std::mutex> lock(queue->mutex);
      handler = queue->threadHandler;
    }
    if (handler) handler(*msg);
  }
  return 0;
}

void SetThreadMessageHandler(std::function<void(const MSG&)> handler) {
  const std::shared_ptr<Queue> queue = OwnQueue();
  const std::lock_guard<std::mutex> lock(queue->mutex);
  queue->threadHandler = std::move(handler);
}

size_t GetQueueLength() {
  const std::shared_ptr<Queue> queue = OwnQueue();
  const std::lock_guard<std::mutex> lock(queue->mutex);
  return queue->messages.size();
}

// Dispatches messages for root and its descendants and leaves the others queued in their order.
// Thread messages, WM_QUIT included, stay for the outer loop.
void PumpWindowMessages(HWND root) {
  if (!IsWindow(root)) return;
  const std::shared_ptr<Queue> queue = OwnQueue();
  // Bounded by the messages queued now; those posted while dispatching wait.
  size_t budget = GetQueueLength();
  while (budget-- > 0) {
    MSG m;
    bool found = false;
    {
      // The lock covers the search alone, and each round starts again from the front, because a
      // dispatched handler may have changed the queue.
      const std::lock_guard<std::mutex> lock(queue->mutex);
      for (auto it = queue->messages.begin(); it != queue->messages.end(); ++it) {
        if (it->hwnd != nullptr && IsDescendantOrSelf(it->hwnd, root)) {
          m = *it;
          queue->messages.erase(it);
          found = true;
          break;
        }
      }
    }
    if (!found) return;
    DispatchMessage(&m);
  }
}

}  // namespace kvp
