/*
 * Types and clicks into edit controls and checks their text, selection, notices to the parent and
 * painted pixels. EditFixture makes a parent with one edit, clicks it to give it the focus, and
 * then clears the parent's record, so that a test counts only what it causes itself. Typed keys
 * carry no window and go to the focus, so where a test has two fixtures, the one made last
 * receives them.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUserControls.h"

namespace {

using kvtest::RecordingWindow;

struct EditFixture {
  explicit EditFixture(DWORD style, int32_t width = 120, int32_t height = 20, const char* text = "") {
    edit = kvp::CreateWindowEx(0, "EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, top.hwnd(), 55);
    kvtest::Click(edit, 2, 2);
    top.Clear();
  }
  size_t Changes() const { return top.Notices(WM_COMMAND, EN_CHANGE).size(); }
  std::string Text() const { return kvp::GetWindowText(edit); }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD from = 0;
    DWORD to = 0;
    // The edit writes both ends of the selection through the pointers. Equal ends mean a bare
    // caret.
    kvp::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {from, to};
  }
  RecordingWindow top;
  HWND edit;
};

TEST(KVEdit, TypingKeysAndSelection) {
  EditFixture f(ES_AUTOHSCROLL);
  EXPECT_EQ(kvp::GetFocus(), f.edit);
  kvtest::Type("abcd");
  EXPECT_EQ(f.Text(), "abcd");
  EXPECT_EQ(f.Changes(), 4u);
  // The caret goes from 4 back to 2, between b and c. Backspace then takes the b before it, and
  // Delete takes the c behind it.
  kvtest::Key(VK_LEFT);
  kvtest::Key(VK_LEFT);
  kvtest::Key(VK_BACK);
  EXPECT_EQ(f.Text(), "acd");
  kvtest::Key(VK_DELETE);
  EXPECT_EQ(f.Text(), "ad");
  // Shift stays down while End is pressed, so the caret's move from 1 to 2 selects the d, which
  // the typing below replaces.
  kvp::PostKeyInput(WM_KEYDOWN, VK_SHIFT);
  kvtest::Key(VK_END);
  kvp::PostKeyInput(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(f.Selection(), std::make_pair(DWORD{1}, DWORD{2}));
  kvtest::Type("XY");
  EXPECT_EQ(f.Text(), "aXY");
  // The pair 0 and -1 selects the whole text.
  kvp::SendMessage(f.edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(f.Selection(), std::make_pair(DWORD{0}, DWORD{3}));
  kvp::SendMessage(f.edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("new"));
  EXPECT_EQ(f.Text(), "new");
  EXPECT_EQ(f.Selection(), std::make_pair(DWORD{3}, DWORD{3}));
  EXPECT_EQ(kvp::SendMessage(f.edit, EM_GETMODIFY, 0, 0), 1);
}

// ES_NUMBER takes digits only; the limit stops typing; a read-only edit takes nothing.
TEST(KVEdit, NumberLimitAndReadOnly) {
  EditFixture f(ES_NUMBER | ES_AUTOHSCROLL);
  kvtest::Type("1a2-3");
  EXPECT_EQ(f.Text(), "123");
  kvp::SendMessage(f.edit, EM_LIMITTEXT, 4, 0);
  kvtest::Type("456");
  EXPECT_EQ(f.Text(), "1234");
  // The 4 still fits; the 5 and the 6 are each refused with a notice, hence two.
  EXPECT_EQ(f.top.Notices(WM_COMMAND, EN_MAXTEXT).size(), 2u);
  kvp::SendMessage(f.edit, EM_SETREADONLY, 1, 0);
  kvtest::Key(VK_BACK);
  EXPECT_EQ(f.Text(), "1234");
}

// WM_SETTEXT notifies a single-line edit's parent, not a multi-line one's.
TEST(KVEdit, SetTextNotifiesSingleLineOnly) {
  EditFixture single(0);
  kvp::SetWindowText(single.edit, "x");
  EXPECT_EQ(single.Changes(), 1u);
  EditFixture multi(ES_MULTILINE);
  kvp::SetWindowText(multi.edit, "x");
  EXPECT_EQ(multi.Changes(), 0u);
}

TEST(KVEdit, SingleLineWithoutAutoScrollRefusesTextThatDoesNotFit) {
  EditFixture narrow(0, 30);
  kvtest::Type("wwwwwwwwwwwwwwwwwwww");
  const std::string kept = narrow.Text();
  // Only bounds are checked, because the number of letters that fit depends on the font.
  EXPECT_LT(kept.size(), 20u);
  EXPECT_GT(kept.size(), 0u);
  EditFixture scrolling(ES_AUTOHSCROLL, 30);
  kvtest::Type("wwwwwwwwwwwwwwwwwwww");
  EXPECT_EQ(scrolling.Text().size(), 20u);
  // Scrolled so that the caret, at the end, shows: the last column has ink.
  kvtest::Picture picture(scrolling.top.hwnd());
  // The rectangle is the edit's place in its parent: made at 10, 10, it is 30 wide and 20 high.
  EXPECT_GT(picture.CountOther(RECT{10, 10, 40, 30}, kvp::GetSysColor(kvp::COLOR_WINDOW)), 0);
}

TEST(KVEdit, MultiLineEnterBreaksTheLine) {
  EditFixture f(ES_MULTILINE | ES_WANTRETURN, 120, 60);
  kvtest::Type("one\rtwo");
  // Enter arrives as a lone carriage return and is stored as a pair. Home and one Backspace later
  // remove both characters together.
  EXPECT_EQ(f.Text(), "one\r\ntwo");
  EXPECT_EQ(kvp::SendMessage(f.edit, EM_GETLINECOUNT, 0, 0), 2);
  kvtest::Key(VK_HOME);
  kvtest::Key(VK_BACK);
  EXPECT_EQ(f.Text(), "onetwo");
}

// The text of a centred edit lies around the middle; of a right-aligned one at the right.
TEST(KVEdit, AlignmentPlacesTheText) {
  const COLORREF window = kvp::GetSysColor(kvp::COLOR_WINDOW);
  // The edit is 120 wide and is checked in thirds: the narrow text must leave ink in the expected
  // third and none in the other two.
  struct Case {
    DWORD style;
    int32_t inkFrom;
    int32_t inkTo;
  } cases[] = {{ES_LEFT, 0, 40}, {ES_CENTER, 40, 80}, {ES_RIGHT, 80, 120}};
  for (const Case& c : cases) {
    RecordingWindow top;
    HWND edit = kvp::CreateWindowEx(0, "EDIT", "ii", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 120, 20, top.hwnd(), 1);
    kvtest::Picture picture(top.hwnd());
    EXPECT_GT(picture.CountOther(RECT{c.inkFrom, 0, c.inkTo, 20}, window), 0) << c.style;
    for (const RECT& r : {RECT{0, 0, 40, 20}, RECT{40, 0, 80, 20}, RECT{80, 0, 120, 20}}) {
      if (r.left == c.inkFrom) continue;
      EXPECT_EQ(picture.CountOther(r, window), 0) << c.style << " " << r.left;
    }
    kvp::DestroyWindow(edit);
  }
}

}  // namespace
