/*
 * Drives the built-in control classes with messages and checks the return values and the notices
 * sent to the parent. The combo box tests build up a list step by step, so each expected index
 * depends on the calls before it. Every test destroys the windows that it made.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/win/KVWindows.h"

TEST(KVControls, ButtonClickNotifiesParentUnlessDisabled) {
  HWND parent = kvp::CreateWindowEx(0, "STATIC", "top", WS_POPUP, 0, 0, 100, 100, nullptr, 0);
  std::vector<WPARAM> commands;
  // The procedure holds commands by reference, so the window must be destroyed before the vector
  // goes out of scope.
  kvp::SetWindowProc(parent, [&commands](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) commands.push_back(w);
    return kvp::DefWindowProc(h, m, w, l);
  });
  HWND button = kvp::CreateWindowEx(0, "BUTTON", "Go", WS_CHILD, 0, 0, 10, 10, parent, 1019);
  kvp::SendMessage(button, BM_CLICK, 0, 0);
  ASSERT_EQ(commands.size(), 1u);
  // The low word names the control by the id given at creation, the high word says what happened
  // to it.
  EXPECT_EQ(KV_LOWORD(commands.back()), 1019);
  EXPECT_EQ(KV_HIWORD(commands.back()), BN_CLICKED);
  kvp::EnableWindow(button, false);
  kvp::SendMessage(button, BM_CLICK, 0, 0);
  // The count is still the one from the first click, so the disabled button sent nothing.
  EXPECT_EQ(commands.size(), 1u);
  kvp::DestroyWindow(parent);
}

TEST(KVControls, ComboBoxEntries) {
  HWND combo = kvp::CreateWindowEx(0, "COMBOBOX", "", WS_POPUP, 0, 0, 10, 10, nullptr, 1005);
  auto add = [combo](const char* t) { return kvp::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t)); };
  EXPECT_EQ(add("one"), 0);
  EXPECT_EQ(add("three"), 1);
  // Inserting at 1 moves "three" to index 2, which the length of 5 below confirms. Lengths leave
  // out the closing zero.
  EXPECT_EQ(kvp::SendMessage(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("two")), 1);
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 5);
  char buffer[16] = {};
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_STREQ(buffer, "two");
  // With three entries, index 3 is the first one past the end.
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
  EXPECT_EQ(kvp::SendMessage(combo, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>("THREE")), 2);
  EXPECT_EQ(kvp::SendMessage(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  // Deleting returns the number of entries that remain, not an index.
  EXPECT_EQ(kvp::SendMessage(combo, CB_DELETESTRING, 0, 0), 2);
  kvp::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(kvp::SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  kvp::DestroyWindow(combo);
}

// CB_FINDSTRING: the first entry after the start that begins with the text,
// case ignored, wrapping round.
TEST(KVControls, ComboBoxFindsAPrefixAfterTheStart) {
  HWND combo = kvp::CreateWindowEx(0, "COMBOBOX", "", WS_POPUP, 0, 0, 10, 10, nullptr, 1016);
  for (const char* face : {"DejaVu Sans", "Arial Black", "arial", "Liberation Sans"}) {
    kvp::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  }
  struct Case {
    WPARAM start;
    const char* text;
    LRESULT found;
  };
  // The search begins one past the start, so -1 begins at entry 0. From 2, "arial" tries entries 3
  // and 0 and then finds "Arial Black" at 1. An empty text matches the first entry tried, and a
  // text longer than an entry cannot match it.
  const Case cases[] = {
      {static_cast<WPARAM>(-1), "ARIAL", 1}, {1, "Arial", 2},     {2, "arial", 1},
      {static_cast<WPARAM>(-1), "", 0},      {3, "dejavu", 0},    {static_cast<WPARAM>(-1), "Arimo", CB_ERR},
      {static_cast<WPARAM>(-1), "Arial Black Bold", CB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kvp::SendMessage(combo, CB_FINDSTRING, c.start, reinterpret_cast<LPARAM>(c.text)), c.found)
        << c.text << " after " << static_cast<intptr_t>(c.start);
  }
  // A null text is answered with an error.
  EXPECT_EQ(kvp::SendMessage(combo, CB_FINDSTRING, 0, 0), CB_ERR);
  kvp::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(kvp::SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("A")), CB_ERR);
  kvp::DestroyWindow(combo);
}

// The built-in classes exist in any case of their names and cannot be registered again.
TEST(KVControls, BuiltInClassesAreKnownAndReserved) {
  for (const char* name : {"static", "Edit", "BUTTON", "combobox", "ListBox", "scrollbar", "#32770"}) {
    EXPECT_TRUE(kvp::IsWindowClassRegistered(name)) << name;
    EXPECT_FALSE(kvp::RegisterWindowClass(name, kvp::DefWindowProc)) << name;
    HWND w = kvp::CreateWindowEx(0, name, "", WS_POPUP, 0, 0, 1, 1, nullptr, 0);
    ASSERT_TRUE(kvp::IsWindow(w)) << name;
    std::string upper = name;
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The class name comes back in capitals however the caller wrote it; "#32770" has no letters
    // to change.
    EXPECT_EQ(kvp::GetClassName(w), upper);
    kvp::DestroyWindow(w);
  }
  EXPECT_FALSE(kvp::IsWindowClassRegistered("NOSUCHCLASS"));
}
