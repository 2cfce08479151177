#pragma once
// Headless window system: window objects with class, text, style, parent,
// children and control ids, checked handles (a destroyed window's handle is
// never reused and is refused), and a per-thread message queue.
// Window text is narrow text in the system code page.
//
// Threads: a window belongs to the thread that created it. Its fields (class,
// text, style, rectangle, parent and children, procedure, user data, control
// state) are read and changed only on that thread, as every call of the
// library arrives on the host's user-interface thread; they are not guarded.
// The window and class tables and each thread's message queue are guarded, so
// IsWindow, PostMessage and PostQuitMessage may be called from any thread; a
// message posted to a window joins the queue of the window's thread. Walks up
// the tree of parents stop after kMaxWindowDepth steps (KVWindowObject.h).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWinConstants.h"

namespace kvp {

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The pointer in screen coordinates when the message was posted (timers
  // and hovers, which nobody posts: when they were taken from the queue).
  POINT pt{};
};

// Window classes. The built-in classes are those of the table in
// KVControls.cpp ("STATIC", "EDIT", "BUTTON", "COMBOBOX", "LISTBOX",
// "SCROLLBAR", the dialog class "#32770", and the common controls
// "SysListView32", "SysHeader32" and "tooltips_class32"); names are
// case-insensitive.
// Registering an existing name fails.
bool RegisterWindowClass(const std::string& className, WindowProc proc);
bool IsWindowClassRegistered(const std::string& className);

// Creates a window; width and height are those of its client area. The
// window receives WM_CREATE; it is visible when style has WS_VISIBLE.
// Null when the class is unknown or the parent is not a window.
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& text,
                    DWORD style, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent,
                    int32_t id);
// The hook is called once, for the next window the thread creates, before
// that window receives WM_CREATE (the framework attaches its window object
// there, so that it sees every message of the window).
void SetCreationHook(std::function<void(HWND)> hook);
// Sends WM_DESTROY to the window, destroys its children, sends it
// WM_NCDESTROY and frees it; the window loses its timers, focus, capture and
// its waiting paint.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

HWND GetParent(HWND hwnd);
// Direct children in creation order.
std::vector<HWND> GetChildWindows(HWND hwnd);
HWND GetDlgItem(HWND parent, int32_t id);
int32_t GetDlgCtrlID(HWND hwnd);
std::string GetClassName(HWND hwnd);
DWORD GetWindowStyle(HWND hwnd);
bool SetWindowStyle(HWND hwnd, DWORD style);

// Through WM_GETTEXTLENGTH/WM_GETTEXT and WM_SETTEXT, as a subclass sees them.
std::string GetWindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, const std::string& text);
std::string GetDlgItemText(HWND parent, int32_t id);
bool SetDlgItemText(HWND parent, int32_t id, const std::string& text);

// The window's rectangle in screen coordinates; the client rectangle starts
// at (0, 0) (headless windows have no frame).
bool GetWindowRect(HWND hwnd, RECT* rect);
bool GetClientRect(HWND hwnd, RECT* rect);
// Position relative to the parent (the screen for a top-level window);
// sends WM_MOVE and WM_SIZE.
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
// The screen of the headless system: kvp::GetScreenRect of
// platform/gdi/KVGdiSurface.h.
// Centres hwnd over its parent, or over the screen without one.
bool CenterWindow(HWND hwnd);

// SW_HIDE or SW_SHOW...; returns whether the window was visible before.
bool ShowWindow(HWND hwnd, int32_t command);
// Visible when it and all its parents have WS_VISIBLE.
bool IsWindowVisible(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);
bool IsWindowEnabled(HWND hwnd);

// Replaces the window's procedure and returns the previous one (subclassing).
WindowProc SetWindowProc(HWND hwnd, WindowProc proc);
// Default handling: texts, fonts (WM_SETFONT, WM_GETFONT), WM_PAINT
// validates, WM_CLOSE destroys the window; a child's WM_NOTIFY, WM_COMMAND,
// WM_DRAWITEM and WM_MEASUREITEM go back to that child as WM_REFLECT_BASE +
// the message (KVUserControls.h) and its answer is returned.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
intptr_t GetWindowUserData(HWND hwnd);
void SetWindowUserData(HWND hwnd, intptr_t data);

// Calls the window's procedure at once; 0 for a handle that is no window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the window's thread (the calling thread for a null
// window); false for a handle that is no window.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int32_t exitCode);
// The first queued message for the filter (null window: any; min = max = 0:
// any message); PM_REMOVE takes it from the queue.
bool PeekMessage(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, UINT flags);
// When nothing posted matches, a due hover (WM_MOUSEHOVER) or a due timer
// (WM_TIMER, KVTimers.h) is handed out.
// GetMessage: 1 for a message, 0 for WM_QUIT, -1 when the queue is empty (a
// headless queue has nothing to wait for).
int32_t GetMessage(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage);
// A WM_KEYDOWN of a key that types a character (back, tab, return, escape,
// space, digits and letters, with shift and control) posts its WM_CHAR.
bool TranslateMessage(const MSG* msg);
// Hands the message to its window's procedure. Nothing is ever run from a
// message's parameters; a message without a live window goes to the thread
// handler the host installed, or is dropped.
LRESULT DispatchMessage(const MSG* msg);
void SetThreadMessageHandler(std::function<void(const MSG&)> handler);
// The pre-translation of a message loop (the framework's window objects see
// a message before it is dispatched): true when it took the message. The
// modal dialog loop asks it; hosts' loops call PreTranslate too.
using PreTranslateHook = bool (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);
bool PreTranslate(MSG* msg);
size_t GetQueueLength();
// Dispatches the queued messages of root and its descendants only, in order;
// every other message stays queued in its place.
void PumpWindowMessages(HWND root);

}  // namespace kvp
