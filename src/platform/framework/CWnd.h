#pragma once
// The framework's window object: a C++ object attached to a window of the
// headless window system, which sees every message of that window first
// (WindowProc) and passes what it leaves to the window's own procedure
// (Default). Classes derive from it and override WindowProc, the
// pre-translation of messages from the message loop, the handling of
// notifications reflected back from the parent (OnChildNotify), the
// creation and subclassing steps, and the tool hit test of tooltips.
//
// A window object is attached by Create/CreateEx (before the window
// receives WM_CREATE) or by SubclassWindow/SubclassDlgItem, and detached
// when its window is destroyed (WM_NCDESTROY, then PostNcDestroy); deleting
// the object destroys a window it still has.
#include <cstdint>
#include <string>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/win/KVCommonControls.h"
#include "platform/win/KVWindows.h"

namespace kvp {

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int32_t cy = 0;
  int32_t cx = 0;
  int32_t y = 0;
  int32_t x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

class CWnd;

// The data exchange between a window's controls and its members.
class KV_API CDataExchange {
 public:
  CDataExchange(CWnd* window, bool saveAndValidate) : m_pDlgWnd(window), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  bool m_bSaveAndValidate;
};

// Saving: the text of control id into value; loading: value into the control.
KV_API void DDX_Text(CDataExchange* dx, int32_t id, std::string& value);

class KV_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The window object attached to hwnd, or a temporary one kept for the
  // thread (null for a handle that is no window).
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id);
  BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
  // Attaches the object to an existing window (PreSubclassWindow first).
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual BOOL DestroyWindow();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Called by the message loop before the message is dispatched; TRUE when
  // the object took it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A notification, command or owner-draw request of this window, reflected
  // back by its parent (message without WM_REFLECT_BASE); TRUE when handled,
  // with *result the answer.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The tool under point for tooltips: its id, filling in ti; -1 for none.
  virtual intptr_t OnToolHitTest(POINT point, TOOLINFO* ti) const;
  virtual void PostNcDestroy();
  virtual void DoDataExchange(CDataExchange* dx);

  // The message being handled, to the window's own procedure.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // From msg->hwnd up to (not including) stop, every attached object's
  // PreTranslateMessage until one takes the message.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int32_t id) const;
  int32_t GetDlgCtrlID() const;
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL ShowWindow(int32_t command);
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;
  void MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  virtual BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  virtual BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  BOOL LockWindowUpdate();
  void UnlockWindowUpdate();
  HDC GetDC();
  int32_t ReleaseDC(HDC hdc);
  uintptr_t SetTimer(uintptr_t id, UINT elapse);
  BOOL KillTimer(uintptr_t id);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Tooltips for the tools OnToolHitTest names: shown after the initial
  // delay, or at once as tracking tooltips.
  BOOL EnableToolTips(BOOL enable = TRUE);
  BOOL EnableTrackingToolTips(BOOL enable = TRUE);

 protected:
  // Attaches to hwnd and routes its messages through the object.
  void Attach(HWND hwnd);

 private:
  LRESULT Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();
  void FilterToolTip(UINT message, LPARAM lParam);

  kvp::WindowProc previous_;  // the window's own procedure
  bool attached_ = false;
  bool toolTips_ = false;
  bool trackingToolTips_ = false;
  struct Current {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  } current_;
};

// One step of the framework's message loop: the next queued message (timers
// included) pre-translated through the window objects, translated and
// dispatched. FALSE when the queue is empty.
KV_API BOOL PumpMessage();
// PumpMessage until the queue is empty (at most limit messages); the count.
KV_API int32_t PumpWaitingMessages(int32_t limit = 100000);

}  // namespace kvp
