/*
 * Tests the window system itself: window properties and lifetime, the message queue, dialogs,
 * menus and message boxes. The queue, the dialog driver, the thread message handler and the
 * message box record are shared by the whole process, so tests drain or reset what they use.
 * Windows are driven in two ways: sent messages run the window procedure at once, while posted
 * ones wait in the queue until something takes and dispatches them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/KVResourceBuilders.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVMenus.h"
#include "platform/win/KVMessageBox.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVWindows.h"

namespace {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
};

// A top-level window whose procedure records what it receives.
class Recorder {
 public:
  // The procedure is installed after the window exists, so messages sent during creation are not
  // recorded. It captures this, so a Recorder must stay at one address while its window lives.
  Recorder() {
    hwnd_ = kvp::CreateWindowEx(0, "STATIC", "top", WS_POPUP, 10, 20, 300, 200, nullptr, 0);
    kvp::SetWindowProc(hwnd_, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      seen.push_back(Seen{h, m, w});
      return kvp::DefWindowProc(h, m, w, l);
    });
  }
  // Runs before the members are destroyed, so messages sent during the destruction can still be
  // recorded.
  ~Recorder() { kvp::DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  size_t Count(UINT message) const {
    size_t n = 0;
    for (const Seen& s : seen) n += s.message == message ? 1 : 0;
    return n;
  }
  std::vector<Seen> seen;

 private:
  HWND hwnd_;
};

}  // namespace

TEST(KVWindowSystem, WindowsKeepClassTextStyleParentAndIds) {
  HWND top = kvp::CreateWindowEx(0, "static", "Top", WS_POPUP, 0, 0, 640, 480, nullptr, 0);
  ASSERT_TRUE(kvp::IsWindow(top));
  HWND a = kvp::CreateWindowEx(0, "Edit", "alpha", WS_CHILD | WS_VISIBLE, 5, 6, 50, 20, top, 1002);
  HWND b = kvp::CreateWindowEx(0, "BUTTON", "OK", WS_CHILD, 5, 30, 50, 20, top, 1);
  // Class names are matched without regard to case and reported in upper case.
  EXPECT_EQ(kvp::GetClassName(a), "EDIT");
  EXPECT_EQ(kvp::GetWindowText(a), "alpha");
  EXPECT_EQ(kvp::GetParent(a), top);
  EXPECT_EQ(kvp::GetDlgItem(top, 1002), a);
  EXPECT_EQ(kvp::GetDlgItem(top, 1), b);
  EXPECT_EQ(kvp::GetDlgItem(top, 7), nullptr);
  EXPECT_EQ(kvp::GetDlgCtrlID(b), 1);
  // Children are listed in the order of their creation.
  EXPECT_EQ(kvp::GetChildWindows(top), (std::vector<HWND>{a, b}));
  RECT client;
  ASSERT_TRUE(kvp::GetClientRect(top, &client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  // Visible only with the parent visible.
  EXPECT_FALSE(kvp::IsWindowVisible(a));
  kvp::ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(kvp::IsWindowVisible(a));
  // Showing the parent does not show a child that was created without the visible style.
  EXPECT_FALSE(kvp::IsWindowVisible(b));
  EXPECT_EQ(kvp::CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, 0), nullptr);
  EXPECT_TRUE(kvp::DestroyWindow(top));
}

TEST(KVWindowSystem, DestroyedHandlesAreRefusedAndNeverReused) {
  HWND top = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  HWND child = kvp::CreateWindowEx(0, "STATIC", "c", WS_CHILD, 0, 0, 5, 5, top, 3);
  // Destroying the parent takes the child with it, so both handles are dead for the calls that
  // follow.
  ASSERT_TRUE(kvp::DestroyWindow(top));
  EXPECT_FALSE(kvp::IsWindow(top));
  EXPECT_FALSE(kvp::IsWindow(child));
  EXPECT_FALSE(kvp::SetWindowText(child, "x"));
  EXPECT_EQ(kvp::GetWindowText(child), "");
  EXPECT_EQ(kvp::SendMessage(child, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(kvp::PostMessage(top, WM_USER, 0, 0));
  EXPECT_FALSE(kvp::DestroyWindow(top));
  EXPECT_EQ(kvp::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, top, 1), nullptr);
  HWND again = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  // A new window gets a fresh handle, so an old handle kept somewhere cannot reach it by accident.
  EXPECT_NE(again, top);
  EXPECT_NE(again, child);
  kvp::DestroyWindow(again);
}

TEST(KVWindowSystem, DestroyFromItsOwnDestroyHandlerEndsOnce) {
  HWND top = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  HWND child = kvp::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, top, 3);
  int destroys = 0;
  for (HWND w : {top, child}) {
    kvp::SetWindowProc(w, [&destroys, top](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_DESTROY) {
        ++destroys;
        // Both calls arrive while a destruction is already under way. Destroying the child sends
        // its message (1), whose handler destroys the parent (2); the repeated calls add no
        // further messages, so the total stays at 2.
        kvp::DestroyWindow(h);
        kvp::DestroyWindow(top);
      }
      return kvp::DefWindowProc(h, m, wp, lp);
    });
  }
  EXPECT_TRUE(kvp::DestroyWindow(child));
  EXPECT_EQ(destroys, 2);
  EXPECT_FALSE(kvp::IsWindow(top));
  EXPECT_FALSE(kvp::IsWindow(child));
}

TEST(KVWindowSystem, SubclassSeesTextMessages) {
  HWND w = kvp::CreateWindowEx(0, "EDIT", "a", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  // Setting a procedure returns the one before it. A first exchange is needed to get hold of the
  // base, because the subclass installed next calls it.
  const kvp::WindowProc base = kvp::SetWindowProc(w, kvp::DefWindowProc);
  std::vector<UINT> seen;
  kvp::SetWindowProc(w, [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    seen.push_back(m);
    if (m == WM_SETTEXT) return base(h, m, wp, reinterpret_cast<LPARAM>("upper"));
    return base(h, m, wp, lp);
  });
  kvp::SetWindowText(w, "lower");
  EXPECT_EQ(kvp::GetWindowText(w), "upper");
  // Reading the text back sends two messages, the length first and then the text, so the subclass
  // sees three in all.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT}));
  kvp::DestroyWindow(w);
}

TEST(KVWindowSystem, QueuePostPeekGetDispatchAndQuit) {
  Recorder r;
  // The queue is shared, so messages left over from elsewhere would upset the counts below.
  ASSERT_EQ(kvp::GetQueueLength(), 0u);
  kvp::MSG msg;
  EXPECT_FALSE(kvp::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  // An empty queue gives -1 instead of waiting for a message.
  EXPECT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), -1);
  ASSERT_TRUE(kvp::PostMessage(r.hwnd(), WM_USER + 1, 11, 0));
  ASSERT_TRUE(kvp::PostMessage(r.hwnd(), WM_USER + 2, 22, 0));
  kvp::PostQuitMessage(5);
  // Peek by range, without removing.
  ASSERT_TRUE(kvp::PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 22u);
  // The peek removed nothing, and the quit request counts as a message too: two posts and one
  // quit.
  EXPECT_EQ(kvp::GetQueueLength(), 3u);
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER + 1);
  kvp::DispatchMessage(&msg);
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 1);
  kvp::DispatchMessage(&msg);
  // The quit message comes after the two posted before it, ends a message loop by its result of 0,
  // and carries the exit code in wParam.
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(r.Count(WM_USER + 1), 1u);
  EXPECT_EQ(r.Count(WM_USER + 2), 1u);
}

TEST(KVWindowSystem, DispatchRunsOnlyInstalledHandlers) {
  // A message for a window destroyed after posting, and a thread message
  // without a handler, are dropped; nothing is called from their parameters.
  HWND gone = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0);
  kvp::PostMessage(gone, WM_TIMER, 1, 0x1234);
  kvp::DestroyWindow(gone);
  kvp::PostMessage(nullptr, WM_TIMER, 1, 0x5678);
  kvp::MSG msg;
  while (kvp::GetMessage(&msg, nullptr, 0, 0) > 0) EXPECT_EQ(kvp::DispatchMessage(&msg), 0);
  std::vector<UINT> threadMessages;
  kvp::SetThreadMessageHandler([&](const kvp::MSG& m) { threadMessages.push_back(m.message); });
  kvp::PostMessage(nullptr, WM_USER + 9, 0, 0);
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 1);
  kvp::DispatchMessage(&msg);
  // The handler refers to a local vector, so it has to be removed before the test returns.
  kvp::SetThreadMessageHandler(nullptr);
  EXPECT_EQ(threadMessages, (std::vector<UINT>{WM_USER + 9}));
}

TEST(KVWindowSystem, PumpWindowMessagesLeavesOtherWindowsQueued) {
  Recorder host;
  Recorder own;
  HWND button = kvp::CreateWindowEx(0, "BUTTON", "Cancel", WS_CHILD, 0, 0, 10, 10, own.hwnd(), 1019);
  kvp::PostMessage(host.hwnd(), WM_COMMAND, 500, 0);
  kvp::PostMessage(button, BM_CLICK, 0, 0);
  kvp::PostQuitMessage(0);
  kvp::PostMessage(own.hwnd(), WM_USER, 0, 0);
  // Takes the messages of this window and its child button, although others were queued before
  // them. The host's command and the quit request stay in the queue and are read afterwards in
  // their order.
  kvp::PumpWindowMessages(own.hwnd());
  EXPECT_EQ(own.Count(WM_COMMAND), 1u);  // the button's click notification
  EXPECT_EQ(own.Count(WM_USER), 1u);
  EXPECT_EQ(host.Count(WM_COMMAND), 0u);
  kvp::MSG msg;
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, host.hwnd());
  EXPECT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(kvp::GetQueueLength(), 0u);
}

TEST(KVWindowSystem, DialogFromTemplateHasItsControls) {
  const kvp::res::DialogTemplate t = kvtest::MakeDialog(false, u"设置", u"Cancel");
  int initDialogs = 0;
  bool controlsAtInit = false;
  LPARAM initParam = 0;
  HWND dlg = kvp::CreateDialogIndirectParam(t, nullptr, [&](HWND h, UINT m, WPARAM, LPARAM l) -> intptr_t {
    if (m != WM_INITDIALOG) return 0;
    ++initDialogs;
    // The controls must already exist when the initial message arrives, since dialog procedures
    // set them up there.
    controlsAtInit = kvp::GetDlgItem(h, 1019) != nullptr;
    initParam = l;
    return 1;
  }, 77);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(kvp::GetClassName(dlg), "#32770");
  // The template holds UTF-16 and windows keep narrow text, so the expected title goes through the
  // same conversion.
  EXPECT_EQ(kvp::GetWindowText(dlg), kvp::Utf16ToNarrow(u"设置"));
  EXPECT_FALSE(kvp::IsWindowVisible(dlg));
  EXPECT_EQ(initDialogs, 1);
  EXPECT_TRUE(controlsAtInit);
  EXPECT_EQ(initParam, 77);
  struct Item {
    int32_t id;
    const char* className;
    const char* text;
  };
  const Item items[] = {{1001, "STATIC", ""}, {1002, "EDIT", "Name"}, {1005, "COMBOBOX", ""},
                        {65535, "STATIC", "Label"}, {1019, "BUTTON", "Cancel"}};
  for (const Item& i : items) {
    HWND c = kvp::GetDlgItem(dlg, i.id);
    ASSERT_NE(c, nullptr) << i.id;
    EXPECT_EQ(kvp::GetClassName(c), i.className);
    EXPECT_EQ(kvp::GetWindowText(c), i.text);
  }
  RECT r;
  ASSERT_TRUE(kvp::GetClientRect(dlg, &r));
  // Dialog units are turned into pixels: a width unit is a quarter of the base width of 6, so 248
  // units give 372 pixels.
  EXPECT_EQ(r.right, 248 * 6 / 4);
  kvp::DestroyWindow(dlg);
}

TEST(KVWindowSystem, ModalDialogEndsThroughItsDriver) {
  const kvp::res::DialogTemplate t = kvtest::MakeDialog(true, u"Modal", u"Cancel");
  // The driver posts a command that is waiting when the modal loop starts, and the loop ends with
  // its id. Without a driver the queue is empty and the dialog ends as cancelled.
  kvp::SetModalDialogDriver([](HWND dlg) { kvp::PostMessage(dlg, WM_COMMAND, IDOK, 0); });
  EXPECT_EQ(kvp::DialogBoxIndirectParam(t, nullptr, nullptr, 0), IDOK);
  kvp::SetModalDialogDriver(nullptr);
  EXPECT_EQ(kvp::DialogBoxIndirectParam(t, nullptr, nullptr, 0), IDCANCEL);
}

TEST(KVWindowSystem, MenusFromTemplatesByPosition) {
  // Both template formats must produce the same menu, so all checks run once for each.
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "classic");
    HMENU menu = kvp::LoadMenuIndirect(kvtest::MakeMenu(extended));
    ASSERT_EQ(kvp::GetMenuItemCount(menu), 2);
    // An entry that opens a submenu has no command id and answers with all bits set.
    EXPECT_EQ(kvp::GetMenuItemID(menu, 0), 0xFFFFFFFFu);
    EXPECT_EQ(kvp::GetMenuItemID(menu, 1), 200u);
    HMENU file = kvp::GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(kvp::GetMenuItemCount(file), 3);
    EXPECT_EQ(kvp::GetMenuString(file, 0, MF_BYPOSITION), "&Open\tCtrl+O");
    EXPECT_EQ(kvp::GetMenuItemID(file, 1), 0u);
    EXPECT_NE(kvp::GetMenuState(file, 2, MF_BYPOSITION) & MF_POPUP, 0u);
    // A search by command goes down into submenus: the entry is found from the top menu although
    // it is not one of its two items.
    EXPECT_EQ(kvp::GetMenuString(menu, 120, MF_BYCOMMAND), "X");
    HMENU recent = kvp::GetSubMenu(file, 2);
    // The submenu's own handle is passed in again, so the entry gets a new text and keeps its
    // submenu.
    ASSERT_TRUE(kvp::ModifyMenu(file, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<uintptr_t>(recent), "Zuletzt"));
    EXPECT_EQ(kvp::GetSubMenu(file, 2), recent);
    EXPECT_EQ(kvp::GetMenuString(file, 2, MF_BYPOSITION), "Zuletzt");
    ASSERT_TRUE(kvp::ModifyMenu(menu, 1, MF_BYPOSITION | MF_STRING, 200, "Quit"));
    EXPECT_EQ(kvp::GetMenuString(menu, 200, MF_BYCOMMAND), "Quit");
    EXPECT_FALSE(kvp::ModifyMenu(menu, 9, MF_BYPOSITION | MF_STRING, 1, "x"));
    ASSERT_TRUE(kvp::DestroyMenu(menu));
    EXPECT_FALSE(kvp::IsMenu(menu));
    // Destroying a menu destroys the submenus below it, including the one that was attached again.
    EXPECT_FALSE(kvp::IsMenu(recent));
    EXPECT_EQ(kvp::GetMenuItemCount(menu), -1);
  }
}

TEST(KVWindowSystem, MessageBoxRecordsAndAnswers) {
  // The record of calls is shared, so it is emptied before counting.
  kvp::ClearMessageBoxCalls();
  struct Case {
    UINT flags;
    int32_t answer;
  };
  // With no handler set, the box answers with the most reserved button it offers: cancel where
  // there is one, otherwise no or abort, and OK only where it is the sole choice.
  const Case cautious[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO},
                           {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT}};
  for (const Case& c : cautious) EXPECT_EQ(kvp::MessageBox(nullptr, "t", "c", c.flags), c.answer);
  kvp::SetMessageBoxHandler([](const kvp::MessageBoxCall& call) { return call.caption == "Q" ? IDYES : IDNO; });
  EXPECT_EQ(kvp::MessageBox(nullptr, "Really?", "Q", MB_YESNOCANCEL), IDYES);
  kvp::SetMessageBoxHandler(nullptr);
  const std::vector<kvp::MessageBoxCall> calls = kvp::GetMessageBoxCalls();
  // The five boxes without a handler and the one with it are all recorded.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.back().text, "Really?");
  EXPECT_EQ(calls.back().flags, MB_YESNOCANCEL);
  EXPECT_EQ(calls.back().answer, IDYES);
}
