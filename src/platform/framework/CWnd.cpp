/*
 * Ties window objects to window handles and passes messages between them. Attach records the
 * object in a per-thread map and puts Route in place of the window procedure; Route then sends a
 * message to WindowProc, or a reflected one to OnChildNotify, and what they leave goes through
 * DefWindowProc to the procedure that was there before. WM_NCDESTROY undoes the tie. Handles
 * without an object get a temporary wrapper from FromHandle, which neither receives messages nor
 * destroys its window. The message pump offers messages to the attached objects before dispatch,
 * and one tooltip control per thread serves them all.
 */
#include "platform/framework/CWnd.h"

#include <memory>
#include <unordered_map>

#include "platform/gdi/KVGdi.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVTimers.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"

namespace kvp {

namespace {

// The window objects attached to windows of this thread, and the temporary
// ones FromHandle made for windows without one.
std::unordered_map<HWND, CWnd*>& Permanent() {
  // One map per thread: an object attached on one thread is not found from another. The map does
  // not own the objects.
  thread_local std::unordered_map<HWND, CWnd*> map;
  return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  // These wrappers are owned by the map and go when FromHandle clears out dead windows or the
  // thread ends.
  thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

// A null stop lets the walk go up to the topmost window.
bool PreTranslateThroughObjects(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg) != 0; }

// The thread's tooltip control and the tool it shows for the window objects.
struct ToolTipState {
  HWND tip = nullptr;
  HWND owner = nullptr;
  // The value OnToolHitTest gave for the tool now registered; -1 means there is none.
  intptr_t hit = -1;
  // A copy of what was added, since removal has to name the same window and id.
  TOOLINFOA tool;
  bool tracking = false;
};

ToolTipState& ToolTips() {
  thread_local ToolTipState state;
  return state;
}

HWND ToolTipWindow() {
  ToolTipState& t = ToolTips();
  // Made on first use, and again if the tooltip window has since been destroyed.
  if (!IsWindow(t.tip)) t.tip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, nullptr, 0);
  return t.tip;
}

void DropTool(ToolTipState& t) {
  if (t.hit != -1 && IsWindow(t.tip)) {
    // A tracked tip is switched off before its tool is deleted, because the message refers to that
    // tool.
    if (t.tracking) SendMessage(t.tip, TTM_TRACKACTIVATE, 0, reinterpret_cast<LPARAM>(&t.tool));
    SendMessage(t.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&t.tool));
  }
  t.hit = -1;
  t.owner = nullptr;
}

bool IsMouseMessage(UINT message) {
  // Covers moves and the left, right and middle button messages; the wheel lies outside the range.
  return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int32_t id, std::string& value) {
  // Without a dialog the call does nothing, and value keeps its contents in either direction.
  if (dx == nullptr || dx->m_pDlgWnd == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = GetDlgItemText(dx->m_pDlgWnd->m_hWnd, id);
  } else {
    SetDlgItemText(dx->m_pDlgWnd->m_hWnd, id, value);
  }
}

CWnd::CWnd() {
  // A function static, so the hook is installed once, by the first window object constructed.
  static const bool hooked = (SetPreTranslateHook(&PreTranslateThroughObjects), true);
  (void)hooked;
}

CWnd::~CWnd() {
  // Wrappers that only hold a handle have attached_ false, so deleting one leaves its window
  // alone.
  if (attached_ && IsWindow(m_hWnd)) {
    // Destroyed now, the window's messages reach only this base part.
    kvp::DestroyWindow(m_hWnd);
  }
  // Normally WM_NCDESTROY has detached the object by now; this covers a window that was already
  // gone, whose map entry would otherwise point to a dead object.
  if (attached_) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  const auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

// Returns the attached object, or else a wrapper reused for as long as the window lives. Do not
// keep or delete the wrapper: a later call frees it once its window is destroyed.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (hwnd == nullptr || !IsWindow(hwnd)) return nullptr;
  if (CWnd* attached = FromHandlePermanent(hwnd)) return attached;
  auto& temporary = Temporary();
  // Dead entries are dropped before the lookup, so a handle value used again is less likely to
  // find an old wrapper. erase returns the next position, which keeps the loop valid.
  for (auto it = temporary.begin(); it != temporary.end();) {
    it = IsWindow(it->first) ? std::next(it) : temporary.erase(it);
  }
  std::unique_ptr<CWnd>& slot = temporary[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
  }
  return slot.get();
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
  // One object serves one window at a time; a second Create fails until the first is destroyed or
  // detached.
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCT cs;
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = style;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(id));
  // The override may change any field of cs, and the values below are read back from it; returning
  // FALSE cancels the creation.
  if (!PreCreateWindow(cs) || cs.lpszClass == nullptr) return FALSE;
  // Attaches from inside CreateWindowEx, so that messages sent after the hook runs already reach
  // the derived class rather than waiting for the call to return.
  SetCreationHook([this](HWND hwnd) {
    Attach(hwnd);
    PreSubclassWindow();
  });
  const HWND hwnd = CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName != nullptr ? cs.lpszName : "", cs.style,
                                   cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                                   static_cast<int32_t>(reinterpret_cast<uintptr_t>(cs.hMenu)));
  // The hook captures this object, so it must not stay behind for the next window created.
  SetCreationHook(nullptr);
  // The handles differ if the window was destroyed while being created, as Detach has then cleared
  // m_hWnd.
  return hwnd != nullptr && m_hWnd == hwnd;
}

void CWnd::Attach(HWND hwnd) {
  m_hWnd = hwnd;
  attached_ = true;
  Permanent()[hwnd] = this;
  // The replaced procedure is kept as the default handler; a control's built-in behaviour is
  // reached through it.
  previous_ = kvp::SetWindowProc(hwnd, [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Route(h, m, w, l); });
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // An object or window that is already tied is refused: a second entry would overwrite the first
  // object's place in the map.
  if (m_hWnd != nullptr || !IsWindow(hwnd) || FromHandlePermanent(hwnd) != nullptr) return FALSE;
  // Set ahead of Attach so that PreSubclassWindow can use the handle. Messages sent during that
  // call still go to the old procedure, unlike in CreateEx, which attaches first.
  m_hWnd = hwnd;
  PreSubclassWindow();
  Attach(hwnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  return SubclassWindow(kvp::GetDlgItem(parent->m_hWnd, static_cast<int32_t>(id)));
}

HWND CWnd::UnsubclassWindow() {
  if (!attached_) return nullptr;
  const HWND hwnd = m_hWnd;
  // Must come before Detach, which clears previous_. The window lives on with its old procedure.
  if (previous_) kvp::SetWindowProc(hwnd, previous_);
  Detach();
  return hwnd;
}

void CWnd::Detach() {
  ToolTipState& t = ToolTips();
  // Done while m_hWnd is still known, or the shared tooltip would keep a tool for a window no
  // longer tied to this object.
  if (t.owner == m_hWnd && m_hWnd != nullptr) DropTool(t);
  Permanent().erase(m_hWnd);
  m_hWnd = nullptr;
  attached_ = false;
  previous_ = nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr && kvp::DestroyWindow(m_hWnd) ? TRUE : FALSE; }

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

intptr_t CWnd::OnToolHitTest(POINT, TOOLINFO*) const { return -1; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return DefWindowProc(message, wParam, lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (previous_) return previous_(m_hWnd, message, wParam, lParam);
  return kvp::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, whatever the handler did to its own copies of the
// parameters.
LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

LRESULT CWnd::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handling one message may send another to the same window. Each level restores its own values,
  // so Default after a nested send still sees the outer message.
  const Current saved = current_;
  current_ = Current{message, wParam, lParam};
  if (toolTips_ && IsMouseMessage(message)) FilterToolTip(message, lParam);
  LRESULT result = 0;
  if (message >= WM_REFLECT_BASE && message < WM_REFLECT_BASE + 0x1000) {
    // Reflected messages carry the base added to the original number; it is removed for
    // OnChildNotify, but an unhandled one goes on with the number it came with.
    if (!OnChildNotify(message - WM_REFLECT_BASE, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  } else {
    result = WindowProc(message, wParam, lParam);
  }
  // The map is checked because a handler may already have detached the object, in which case
  // PostNcDestroy is not called.
  if (message == WM_NCDESTROY && FromHandlePermanent(hwnd) == this) {
    Detach();
    PostNcDestroy();  // may delete the object
    // Returns without restoring current_, since the object may no longer exist.
    return result;
  }
  current_ = saved;
  return result;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  if (msg == nullptr) return FALSE;
  HWND hwnd = msg->hwnd;
  // Climbs from the message's window to its parents and ends at the first object that takes the
  // message. The stop window itself is not asked, and the guard bounds the climb.
  for (int guard = 0; hwnd != nullptr && hwnd != stop && guard < win::kMaxWindowDepth; ++guard) {
    if (CWnd* w = FromHandlePermanent(hwnd)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    }
    hwnd = kvp::GetParent(hwnd);
  }
  return FALSE;
}

void CWnd::FilterToolTip(UINT message, LPARAM lParam) {
  ToolTipState& t = ToolTips();
  const HWND tip = ToolTipWindow();
  if (tip == nullptr) return;
  if (message != WM_MOUSEMOVE) {
    MSG relayed{m_hWnd, message, 0, lParam};
    // Button messages let the control hide its tip. A tracked tip is placed and shown by hand, so
    // nothing is relayed for it.
    if (!t.tracking) kvp::SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    return;
  }
  TOOLINFOA ti;
  const intptr_t hit = OnToolHitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &ti);
  if (ti.hwnd == nullptr) ti.hwnd = m_hWnd;
  // Staying on the same tool, or on none, changes nothing. The id is compared as well, because two
  // tools may give the same hit value.
  const bool same = t.owner == m_hWnd && t.hit == hit && (hit == -1 || (t.tool.hwnd == ti.hwnd && t.tool.uId == ti.uId));
  if (!same) {
    DropTool(t);
    if (hit != -1) {
      if (trackingToolTips_) ti.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
      kvp::SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
      t.owner = m_hWnd;
      t.hit = hit;
      t.tool = ti;
      t.tracking = trackingToolTips_;
      if (t.tracking) {
        POINT cursor;
        GetCursorPos(&cursor);
        // The offset of 12 across and 20 down keeps the tip from lying under the cursor: a cursor
        // at 100, 100 puts it at 112, 120.
        kvp::SendMessage(tip, TTM_TRACKPOSITION, 0, MAKE_POINT_LPARAM(cursor.x + 12, cursor.y + 20));
        kvp::SendMessage(tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&ti));
        return;
      }
    }
  }
  if (!t.tracking) {
    MSG relayed{m_hWnd, message, 0, lParam};
    // An ordinary tip needs the moves for its timing, including the move that has just added the
    // tool.
    kvp::SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
}

BOOL CWnd::EnableToolTips(BOOL enable) {
  // Tracking tips depend on the same filter, so FALSE has no effect while they are enabled.
  toolTips_ = enable != 0 || trackingToolTips_;
  return TRUE;
}

BOOL CWnd::EnableTrackingToolTips(BOOL enable) {
  trackingToolTips_ = enable != 0;
  // Switching tracking off later leaves ordinary tooltips on.
  if (trackingToolTips_) toolTips_ = true;
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return kvp::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return kvp::PostMessage(m_hWnd, message, wParam, lParam) ? TRUE : FALSE;
}

CWnd* CWnd::GetParent() const { return FromHandle(kvp::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int32_t id) const { return FromHandle(kvp::GetDlgItem(m_hWnd, id)); }
int32_t CWnd::GetDlgCtrlID() const { return kvp::GetDlgCtrlID(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return kvp::IsWindowVisible(m_hWnd) ? TRUE : FALSE; }
BOOL CWnd::IsWindowEnabled() const { return kvp::IsWindowEnabled(m_hWnd) ? TRUE : FALSE; }
BOOL CWnd::EnableWindow(BOOL enable) { return kvp::EnableWindow(m_hWnd, enable != 0) ? TRUE : FALSE; }
BOOL CWnd::ShowWindow(int32_t command) { return kvp::ShowWindow(m_hWnd, command) ? TRUE : FALSE; }

void CWnd::GetClientRect(RECT* rect) const { kvp::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { kvp::GetWindowRect(m_hWnd, rect); }
void CWnd::ClientToScreen(POINT* point) const { kvp::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { kvp::ScreenToClient(m_hWnd, point); }

void CWnd::ClientToScreen(RECT* rect) const {
  if (rect == nullptr) return;
  // Both corners are converted on their own, which keeps the size as long as the mapping is a
  // plain shift.
  POINT a{rect->left, rect->top};
  POINT b{rect->right, rect->bottom};
  ClientToScreen(&a);
  ClientToScreen(&b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(RECT* rect) const {
  if (rect == nullptr) return;
  POINT a{rect->left, rect->top};
  POINT b{rect->right, rect->bottom};
  ScreenToClient(&a);
  ScreenToClient(&b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL repaint) {
  kvp::MoveWindow(m_hWnd, x, y, width, height, repaint != 0);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::SetWindowText(const std::string& text) { kvp::SetWindowText(m_hWnd, text); }
std::string CWnd::GetWindowText() const { return kvp::GetWindowText(m_hWnd); }
void CWnd::GetWindowText(std::string& text) const { text = GetWindowText(); }
DWORD CWnd::GetStyle() const { return GetWindowStyle(m_hWnd); }

DWORD CWnd::GetExStyle() const {
  const std::shared_ptr<win::Window> w = win::FindWindowObject(m_hWnd);
  // Read from the window object itself; a handle without one gives 0.
  return w ? w->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!IsWindow(m_hWnd)) return FALSE;
  const DWORD style = GetStyle();
  // Bits are removed before others are added, so a bit named in both ends up set: 0x5 with remove
  // 0x4 and add 0x2 gives 0x3.
  const DWORD next = (style & ~remove) | add;
  // FALSE means that nothing changed, and it also spares a repaint.
  if (next == style) return FALSE;
  SetWindowStyle(m_hWnd, next);
  Invalidate();
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const std::shared_ptr<win::Window> w = win::FindWindowObject(m_hWnd);
  if (!w) return FALSE;
  const DWORD next = (w->exStyle & ~remove) | add;
  if (next == w->exStyle) return FALSE;
  w->exStyle = next;
  Invalidate();
  return TRUE;
}

void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
// Gives the window that had the focus before, or null; it may be a temporary wrapper, so do not
// store it.
CWnd* CWnd::SetFocus() { return FromHandle(kvp::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(kvp::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(kvp::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(kvp::GetCapture()); }
void CWnd::Invalidate(BOOL erase) { kvp::InvalidateRect(m_hWnd, nullptr, erase != 0); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { kvp::InvalidateRect(m_hWnd, rect, erase != 0); }
void CWnd::UpdateWindow() { kvp::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags) {
  return kvp::RedrawWindow(m_hWnd, rect, region, flags) ? TRUE : FALSE;
}

BOOL CWnd::LockWindowUpdate() { return kvp::LockWindowUpdate(m_hWnd) ? TRUE : FALSE; }
void CWnd::UnlockWindowUpdate() { kvp::LockWindowUpdate(nullptr); }
HDC CWnd::GetDC() { return kvp::GetDC(m_hWnd); }
int32_t CWnd::ReleaseDC(HDC hdc) { return kvp::ReleaseDC(m_hWnd, hdc); }
uintptr_t CWnd::SetTimer(uintptr_t id, UINT elapse) { return kvp::SetTimer(m_hWnd, id, elapse); }
BOOL CWnd::KillTimer(uintptr_t id) { return kvp::KillTimer(m_hWnd, id) ? TRUE : FALSE; }

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // TRUE moves the controls' contents into the members, FALSE the members into the controls.
  CDataExchange dx(this, saveAndValidate != 0);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL PumpMessage() {
  MSG msg;
  // Does not wait: an empty queue returns FALSE at once.
  if (!kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return FALSE;
  // A message taken by an object is neither translated nor dispatched, but still counts as pumped.
  if (!PreTranslate(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return TRUE;
}

// The limit ends the loop even when handlers keep posting new messages. A result below it means
// that the queue ran empty.
int32_t PumpWaitingMessages(int32_t limit) {
  int32_t n = 0;
  while (n < limit && PumpMessage()) ++n;
  return n;
}

}  // namespace kvp
