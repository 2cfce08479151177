/*
 * Checks when a small edit control tells its parent that editing is over: wParam 1 accepts the
 * text, 0 cancels. The host collects these messages, and each test clears it after setting the
 * focus, so just the effect of the key or click is counted.
 */
#include <gtest/gtest.h>

#include "ui/KVUiTestSupport.h"
#include "ui/small/CEditHelper.h"

namespace {

constexpr UINT kEditEnded = 0x8841;

std::vector<WPARAM> Ends(const uitest::Host& host) {
  std::vector<WPARAM> ends;
  for (const auto& s : host.Of(kEditEnded)) ends.push_back(s.wParam);
  return ends;
}

// Enter released ends a single-line edit (accept); Escape ends both kinds (cancel).
TEST(CEditHelper, EnterAndEscapeEndTheEdit) {
  struct Case {
    DWORD style;
    UINT key;
    // Enter in a multi-line edit belongs to the text, so no message is expected there.
    std::vector<WPARAM> ends;
  } cases[] = {{0, VK_RETURN, {1}}, {ES_MULTILINE, VK_RETURN, {}}, {0, VK_ESCAPE, {0}}, {ES_MULTILINE, VK_ESCAPE, {0}}};
  for (const Case& c : cases) {
    uitest::Host host;
    CEditHelper edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, RECT{0, 0, 100, 20}, host.wnd(), 1));
    edit.SetFocus();
    host.Clear();
    kvtest::Key(c.key);
    EXPECT_EQ(Ends(host), c.ends) << c.style << " " << c.key;
  }
}

// Losing the focus accepts, and the window taking the focus keeps it.
TEST(CEditHelper, FocusLossAccepts) {
  uitest::Host host;
  CEditHelper edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, host.wnd(), 1));
  // Placed at y 30, below the edit's 20 pixels, so the click lands on this window alone.
  HWND other = kvp::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 100, 20, host.hwnd(), 2);
  edit.SetFocus();
  host.Clear();
  kvtest::Click(other, 5, 5);
  // One message: the focus change must not report the end twice.
  EXPECT_EQ(Ends(host), (std::vector<WPARAM>{1}));
  EXPECT_EQ(kvp::GetFocus(), other);
}

}  // namespace
