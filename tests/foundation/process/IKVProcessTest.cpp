/*
 * Drives the progress window through its public calls and reads the result back from the window
 * itself: its caption, message text, visibility and Cancel button. Clicks and host commands are
 * posted to the message queue, so they take effect only when something pumps it. FreshDisplay
 * handles the progress window's own messages and leaves those of other windows waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/process/CKVProcessDlg.h"
#include "foundation/process/IKVProcess.h"
#include "foundation/process/KVProcessFunctions.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVWindows.h"

namespace {

// Answers null before Create as well, when there may be no implementation object to ask.
HWND WindowOf(IKVProcess& p) { return p.GetImpl() ? p.GetImpl()->GetSafeHwnd() : nullptr; }

std::string Shown(IKVProcess& p) { return kvp::GetDlgItemText(WindowOf(p), CKVProcessDlg::kMessageId); }

// Posts the click and does not send it, so it waits in the queue until the next refresh.
void ClickCancel(IKVProcess& p) {
  kvp::PostMessage(kvp::GetDlgItem(WindowOf(p), CKVProcessDlg::kCancelId), BM_CLICK, 0, 0);
}

void DrainQueue() {
  kvp::MSG msg;
  // GetMessage answers 0 for a quit message, so the test for >= 0 goes on past it and stops only
  // at a negative answer.
  while (kvp::GetMessage(&msg, nullptr, 0, 0) >= 0) {
  }
}

}  // namespace

TEST(KVProgressWindow, NoWindowBeforeCreate) {
  IKVProcess p;
  EXPECT_FALSE(p.IsCancel());
  // A message set before Create is not kept: the text is still empty once the window exists.
  p.SetMessage("dropped");
  p.FreshDisplay(true);
  p.ShowWindow(true);
  EXPECT_EQ(WindowOf(p), nullptr);
  p.Create();
  ASSERT_NE(WindowOf(p), nullptr);
  p.FreshDisplay(false);
  EXPECT_EQ(Shown(p), "");
}

TEST(KVProgressWindow, WindowFromTheTemplateCreatedHidden) {
  struct Case {
    uint16_t language;
    std::u16string caption;
    std::u16string button;
  };
  const Case cases[] = {{kvp::res::kLangEnglishUS, u"Process", u"Cancel"},
                        {kvp::res::kLangChinesePRC, u"正在处理数据", u"取消"}};
  for (const Case& c : cases) {
    // The language has to be set before Create, which takes the caption and button text from the
    // template.
    kvp::SetResourceLanguage(c.language);
    IKVProcess p;
    p.Create();
    HWND w = WindowOf(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(kvp::GetWindowText(w), kvp::Utf16ToNarrow(c.caption));
    EXPECT_EQ(kvp::GetDlgItemText(w, CKVProcessDlg::kCancelId), kvp::Utf16ToNarrow(c.button));
    EXPECT_EQ(kvp::GetParent(w), nullptr);
    EXPECT_FALSE(kvp::IsWindowVisible(w));
    p.CenterWindow();
    p.ShowWindow(true);
    EXPECT_TRUE(kvp::IsWindowVisible(w));
    RECT r;
    ASSERT_TRUE(kvp::GetWindowRect(w, &r));
    const RECT screen = kvp::GetScreenRect();
    // One pixel of tolerance covers the rounding when odd sizes are halved.
    EXPECT_NEAR((r.left + r.right) / 2, screen.right / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, screen.bottom / 2, 1);
    HWND button = kvp::GetDlgItem(w, CKVProcessDlg::kCancelId);
    EXPECT_TRUE(kvp::IsWindowVisible(button));
    p.ShowCancelUI(false);
    EXPECT_FALSE(kvp::IsWindowVisible(button));
    p.ShowWindow(false);
    EXPECT_FALSE(kvp::IsWindowVisible(w));
  }
  // The setting outlives this test, so it is put back for the tests that follow.
  kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
}

TEST(KVProgressWindow, StarsGrowToSixThenStartAgain) {
  IKVProcess p;
  p.Create();
  p.SetMessage("Combine Curve");
  // Steps 6 and 7 both show six stars; step 8 starts again with one.
  const int expected[] = {1, 2, 3, 4, 5, 6, 6, 1, 2};
  for (size_t step = 0; step < sizeof(expected) / sizeof(expected[0]); ++step) {
    p.FreshDisplay(true);
    std::string text = "Combine Curve";
    for (int k = 0; k < expected[step]; ++k) text += " *";
    EXPECT_EQ(Shown(p), text) << "step " << step + 1;
  }
  // Refreshing with false shows the text but adds no star, so the two from step 9 remain.
  p.FreshDisplay(false);
  EXPECT_EQ(Shown(p), "Combine Curve * *");
  // A new message also resets the stars: the next refresh with true shows one, not three.
  p.SetMessage("Again");
  p.FreshDisplay(false);
  EXPECT_EQ(Shown(p), "Again");
  p.FreshDisplay(true);
  EXPECT_EQ(Shown(p), "Again *");
}

TEST(KVProgressWindow, CancelClickIsSeenOnRefreshAndLatches) {
  IKVProcess p;
  p.Create();
  ClickCancel(p);
  EXPECT_FALSE(p.IsCancel());
  p.FreshDisplay(false);
  EXPECT_TRUE(p.IsCancel());
  // Neither a new message nor another refresh clears the cancel state.
  p.SetMessage("x");
  p.FreshDisplay(true);
  EXPECT_TRUE(p.IsCancel());
}

TEST(KVProgressWindow, HostMessagesWaitUntilTheOperationEnds) {
  HWND host = kvp::CreateWindowEx(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  int commands = 0;
  kvp::SetWindowProc(host, [&commands](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) ++commands;
    return kvp::DefWindowProc(h, m, w, l);
  });
  {
    IKVProcess p;
    p.Create();
    p.SetMessage("work");
    // The host's command is queued ahead of the click, so the refresh has to reach the click
    // without delivering the command.
    kvp::PostMessage(host, WM_COMMAND, 32771, 0);
    ClickCancel(p);
    p.FreshDisplay(true);
    EXPECT_TRUE(p.IsCancel());
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(kvp::GetQueueLength(), 1u);
  }
  // Once the progress window is gone, the ordinary pump delivers the command that was held back.
  EXPECT_EQ(KV::PeekAndPump(), 1);
  EXPECT_EQ(commands, 1);
  kvp::DestroyWindow(host);
  DrainQueue();
}

TEST(KVProgressWindow, SecondCreateKeepsTheWindowAndDestructionClosesIt) {
  HWND first = nullptr;
  {
    IKVProcess p;
    p.Create();
    first = WindowOf(p);
    p.Create();
    EXPECT_EQ(WindowOf(p), first);
    EXPECT_TRUE(kvp::IsWindow(first));
  }
  EXPECT_FALSE(kvp::IsWindow(first));
}
