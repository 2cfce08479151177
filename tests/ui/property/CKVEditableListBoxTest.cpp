/*
 * Drives a property list whose rows hold a label on the left and a value on the right, with a
 * divider between them. Rows are added by key and kind; clicks then toggle, edit in place, or open
 * a drop list, colour list or dialog. Changes made by the user arrive at the Recorder as pairs of
 * key and value, while changes made by the setters do not. Click positions depend on the divider,
 * which is 0 until the list has been drawn, so the interactive tests draw first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win/KVCursors.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVSysColors.h"
#include "ui/KVUiTestSupport.h"
#include "ui/property/CKVEditableListBox.h"

namespace {

using Change = std::pair<std::string, std::string>;

// Keeps the reported changes in order, so a test can compare the whole sequence and notice an
// extra or missing report.
class Recorder : public IKVListBoxEvent {
 public:
  void OnValueChange(int kind, std::string key, std::string value) override {
    EXPECT_EQ(kind, 0);
    changes.emplace_back(std::move(key), std::move(value));
  }
  std::vector<Change> changes;
};

// Height of a row in pixels; row n covers n * 21 up to (n + 1) * 21, so kRow + 10 is near the
// middle of the second row.
constexpr int kRow = 21;
constexpr int kWidth = 300;
// The divider starts in the middle of the list, at 150.
constexpr int kDivider = kWidth / 2;

// A 300-pixel property list at (10, 10) on a 400 by 300 host, drawn once.
struct ListFixture {
  ListFixture() : host(400, 300) {
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                            RECT{10, 10, 10 + kWidth, 230}, host.wnd(), 1001));
    list.SetEventObject(&events);
  }
  // Taking a picture makes the window paint, and painting is what places the divider.
  void Draw() { kvtest::Picture picture(host.hwnd()); }
  // The coordinates are those of the list, not of the host, so they do not include the offset of
  // 10.
  void Click(int x, int y) { kvtest::Click(list.m_hWnd, x, y); }
  HWND Child(int id) const { return kvp::GetDlgItem(list.m_hWnd, id); }
  uitest::Host host;
  CKVEditableListBox list;
  Recorder events;
};

TEST(CKVEditableListBox, RowsKeepTheirKindsAndValues) {
  ListFixture f;
  EXPECT_EQ(f.list.AddTitle("General"), 0);
  EXPECT_EQ(f.list.AddStringValue("WIDTH", "Width", "12.5"), 1);
  EXPECT_EQ(f.list.AddCheck("BOLD", "Bold", 1), 2);
  // An empty value selects the first choice, so ALIGN reads "Left" below; a list without choices
  // reads as empty.
  EXPECT_EQ(f.list.AddList("ALIGN", "Align", {"Left", "Right"}, ""), 3);
  EXPECT_EQ(f.list.AddList("EMPTY", "Empty", {}, ""), 4);
  EXPECT_EQ(f.list.AddColor("PEN", 0x0000FF, 0), 5);
  // Without colours to choose from the row gets kind 6 instead of 4, and clicks on it do nothing.
  EXPECT_EQ(f.list.AddColorList("FILL", "Fill", {}, 0x00FF00), 6);
  EXPECT_EQ(f.list.AddColorList("LINE", "Line", {0xFF, 0xFF00}, 0xFF), 7);
  EXPECT_EQ(f.list.AddButton("RUN", "Run", "Go"), 8);
  EXPECT_EQ(f.list.AddMultiString("NOTE", "Note", "a long text", 1), 9);
  EXPECT_EQ(f.list.AddStringWithButton("FILE", "File", "x.txt"), 10);
  // A key may be added twice; looking it up finds the first row, so WIDTH still reads 12.5.
  EXPECT_EQ(f.list.AddStringValue("WIDTH", "Width again", "99"), 11);
  EXPECT_EQ(f.list.GetCount(), 12);
  std::string text;
  f.list.GetText(0, text);
  EXPECT_EQ(text, "General");
  f.list.GetText(5, text);
  // A colour row is added without a label, so its text is empty.
  EXPECT_EQ(text, "");
  struct Kind {
    const char* key;
    int kind;
    const char* value;
  } kinds[] = {{"WIDTH", 0, "12.5"}, {"BOLD", 1, "1"},   {"ALIGN", 2, "Left"}, {"EMPTY", 2, ""},
               {"PEN", 3, ""},       {"FILL", 6, ""},    {"LINE", 4, ""},      {"RUN", 5, "Go"},
               {"NOTE", 7, "a long text"}, {"FILE", 8, "x.txt"}, {"NONE", 0, ""}};
  for (const Kind& k : kinds) {
    // The last entry is a key that was never added: it has no item, and its value reads as empty.
    if (std::string(k.key) != "NONE") {
      ASSERT_NE(f.list.FindItem(k.key), nullptr) << k.key;
      EXPECT_EQ(f.list.FindItem(k.key)->kind, k.kind) << k.key;
    }
    EXPECT_EQ(f.list.GetAttribValue(k.key), k.value) << k.key;
  }
  EXPECT_EQ(f.list.FindItem("NONE"), nullptr);
  EXPECT_EQ(f.list.FindItem("NOTE")->flag, 1);
  // Values from text, by kind; kinds 7 and 8 are left as they are.
  struct Set {
    const char* key;
    const char* text;
    const char* read;
  } sets[] = {{"WIDTH", "7", "7"}, {"BOLD", "0", "0"}, {"ALIGN", "Right", "Right"}, {"RUN", "Stop", "Stop"},
              {"NOTE", "changed", "a long text"}, {"FILE", "y.txt", "x.txt"}};
  for (const Set& s : sets) {
    f.list.SetAttribValue(s.key, s.text);
    EXPECT_EQ(f.list.GetAttribValue(s.key), s.read) << s.key;
  }
  // Colours are given as decimal text: 65280 is 0xFF00, green.
  f.list.SetAttribValue("LINE", "65280");
  EXPECT_EQ(f.list.FindItem("LINE")->colour, 0xFF00u);
  // For a colour row the text sets the check state and not the colour.
  f.list.SetAttribValue("PEN", "1");
  EXPECT_EQ(f.list.FindItem("PEN")->state, 1);
  // An unknown key is ignored.
  f.list.SetAttribValue("NONE", "x");
  f.list.SetActiveAttrib("ALIGN");
  EXPECT_EQ(f.list.GetCurSel(), 3);
  f.list.DeleteAttribValue("BOLD");
  EXPECT_EQ(f.list.GetCount(), 11);
  EXPECT_EQ(f.list.FindItem("BOLD"), nullptr);
  // The rows below the deleted one move up, so Align is now at 2 instead of 3.
  f.list.GetText(2, text);
  EXPECT_EQ(text, "Align");
  f.list.DeleteAllAttribValue();
  EXPECT_EQ(f.list.GetCount(), 0);
  EXPECT_EQ(f.list.FindItem("WIDTH"), nullptr);
  // None of the adding, setting and deleting above may be reported as a change.
  EXPECT_TRUE(f.events.changes.empty());
}

TEST(CKVEditableListBox, RowsAreDrawnInTwoColumns) {
  ListFixture f;
  f.Draw();
  EXPECT_EQ(f.list.GetDivider(), 0);  // nothing drawn yet
  f.list.AddTitle("General");
  f.list.AddCheck("BOLD", "Bold", 1);
  f.list.AddColor("PEN", 0x0000FF, 0);
  f.list.AddColorList("LINE", "Line", {0xFF}, 0x00FF00);
  EXPECT_EQ(f.list.GetItemHeight(0), kRow);
  f.list.SetActiveAttrib("BOLD");
  kvtest::Picture picture(f.host.hwnd());
  EXPECT_EQ(f.list.GetDivider(), kDivider);
  // The list's corner on the host; picture coordinates are those of the host, so both offsets are
  // added to each position.
  const int x0 = 10;
  const int y0 = 10;
  EXPECT_EQ(picture.At(x0 + 20, y0 + 3), kvp::GetSysColor(kvp::COLOR_HIGHLIGHT));  // the title
  // The selected check row: the blue checked picture at the middle of the value column.
  const int checkLeft = kDivider + (kWidth - kDivider) / 2;
  // The value column runs from 150 to 300, so the picture's left edge is at 225, 3 pixels below
  // the top of its row.
  EXPECT_EQ(picture.At(x0 + checkLeft, y0 + kRow + 3), 0xFF0000u);
  EXPECT_EQ(picture.At(x0 + checkLeft + 7, y0 + kRow + 3 + 7), 0x800000u);  // the navy tick
  EXPECT_EQ(picture.At(x0 + 20, y0 + kRow + 10), kvp::GetSysColor(kvp::COLOR_HIGHLIGHT));
  // The colour row's label is its colour; the colour list row's value too, before its arrow.
  EXPECT_EQ(picture.At(x0 + 20, y0 + 2 * kRow + 10), 0x0000FFu);
  EXPECT_EQ(picture.At(x0 + kDivider + 20, y0 + 3 * kRow + 10), 0x00FF00u);
  // The last pixel column inside the 300-pixel width.
  EXPECT_EQ(picture.At(x0 + kWidth - 1, y0 + 3 * kRow + 10), kvp::GetSysColor(kvp::COLOR_GRAYTEXT));  // the frame
  EXPECT_EQ(picture.At(x0 + kDivider, y0 + kRow + 10), kvp::GetSysColor(kvp::COLOR_GRAYTEXT));    // the divider
}

TEST(CKVEditableListBox, CheckBoxesToggleOnTheirPicture) {
  ListFixture f;
  f.list.AddCheck("BOLD", "Bold", 0);
  f.list.AddColor("PEN", 0x0000FF, 1);
  f.Draw();
  // Seven pixels into the check picture, at 225 + 7 = 232.
  const int checkX = kDivider + (kWidth - kDivider) / 2 + 7;
  f.Click(checkX, 10);
  f.Click(20, 10);  // the label toggles nothing
  f.Click(checkX, 10);
  f.Click(checkX, kRow + 10);
  f.Click(20, kRow + 10);  // a colour row's label asks for a colour
  // The first row goes from 0 to 1 and back. The colour row starts at 1, so its picture reports 0,
  // while its label reports -1 as a request for a colour.
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"BOLD", "1"}, {"BOLD", "0"}, {"PEN", "0"}, {"PEN", "-1"}}));
}

TEST(CKVEditableListBox, TextIsEditedInPlace) {
  ListFixture f;
  f.list.AddStringValue("NAME", "Name", "abc");
  f.list.AddStringValue("OTHER", "Other", "xyz");
  f.Draw();
  f.Click(kDivider + 40, 10);
  HWND edit = f.Child(CKVEditableListBox::kEditId);
  ASSERT_NE(edit, nullptr);
  RECT r;
  kvp::GetWindowRect(edit, &r);
  RECT list;
  kvp::GetWindowRect(f.list.m_hWnd, &list);
  // The edit box begins 3 pixels to the right of the divider, which leaves the divider line
  // visible.
  EXPECT_EQ(r.left - list.left, kDivider + 3);
  EXPECT_EQ(kvp::GetFocus(), edit);
  EXPECT_EQ(kvp::GetWindowText(edit), "abc");
  kvtest::Type("d");  // the caret was at the end
  // Enter commits and reports the text but keeps the box open with everything selected.
  kvtest::Key(VK_RETURN);
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"NAME", "abcd"}}));
  kvtest::Key(VK_RETURN);  // the same text: nothing more to tell
  EXPECT_EQ(f.events.changes.size(), 1u);
  EXPECT_EQ(f.list.GetAttribValue("NAME"), "abcd");
  ASSERT_TRUE(kvp::IsWindow(edit));  // still open, all selected
  // Start values that no selection would give, so an unanswered message fails the test; 4 is the
  // length of "abcd".
  DWORD from = 1;
  DWORD to = 0;
  kvp::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 4u);
  // The list's setter puts the text into the open edit box.
  f.list.SetAttribValue("NAME", "set");
  EXPECT_EQ(kvp::GetWindowText(edit), "set");
  // Escape closes the box without a report, so the count is still 1.
  kvtest::Key(VK_ESCAPE);
  EXPECT_FALSE(kvp::IsWindow(edit));
  EXPECT_EQ(f.events.changes.size(), 1u);
  // A click on another row commits the edit to its own row; a click on the
  // label column starts an edit with all selected.
  f.Click(20, 10);
  // Everything is selected, so the typing replaces "set" instead of adding to it.
  kvtest::Type("set!");
  // Commits the first row and starts an edit on the second; the question mark typed next therefore
  // goes into OTHER.
  f.Click(kDivider + 40, kRow + 10);
  EXPECT_EQ(f.events.changes.back(), (Change{"NAME", "set!"}));
  EXPECT_EQ(f.list.GetAttribValue("OTHER"), "xyz");
  // Scrolling ends an edit as cancelled.
  kvtest::Type("?");
  f.list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(f.Child(CKVEditableListBox::kEditId), nullptr);
  EXPECT_EQ(f.list.GetAttribValue("OTHER"), "xyz");
}

TEST(CKVEditableListBox, ChoicesInADropList) {
  // Closing the drop list once the pointer has left depends on time passing, so the clock is moved
  // by hand.
  kvtest::ManualClock clock;
  ListFixture f;
  f.list.AddList("ALIGN", "Align", {"Left", "Centre", "Right"}, "CENTRE");
  f.Draw();
  f.Click(kDivider + 30, 10);
  HWND drop = f.Child(CKVEditableListBox::kDropListId);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(kvp::SendMessage(drop, LB_GETCOUNT, 0, 0), 3);
  // "CENTRE" was matched to "Centre" without regard to case, so item 1 is selected.
  EXPECT_EQ(kvp::SendMessage(drop, LB_GETCURSEL, 0, 0), 1);
  // The state is 1 while the drop list is open and returns to 0 when it closes.
  EXPECT_EQ(f.list.FindItem("ALIGN")->state, 1);
  RECT r;
  kvp::GetClientRect(drop, &r);
  // Three choices at 21 pixels each make 63, and the width is that of the value column.
  EXPECT_EQ(r.bottom, 3 * kRow);
  EXPECT_EQ(r.right, kWidth - kDivider);
  // Picking an item tells the new value and closes the list.
  const auto itemHeight = static_cast<int>(kvp::SendMessage(drop, LB_GETITEMHEIGHT, 0, 0));
  // Two pixels past two items lands in the third, "Right".
  kvtest::Click(drop, 10, 2 * itemHeight + 2);
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"ALIGN", "Right"}}));
  EXPECT_FALSE(kvp::IsWindow(drop));
  EXPECT_EQ(f.list.FindItem("ALIGN")->state, 0);
  // Opened and closed by a second click: nothing to tell.
  f.Click(kDivider + 30, 10);
  ASSERT_NE(f.Child(CKVEditableListBox::kDropListId), nullptr);
  f.Click(kDivider + 30, 10);
  EXPECT_EQ(f.Child(CKVEditableListBox::kDropListId), nullptr);
  EXPECT_EQ(f.events.changes.size(), 1u);
  // Once the pointer has been over it, the list closes when it is found outside.
  f.Click(kDivider + 30, 10);
  drop = f.Child(CKVEditableListBox::kDropListId);
  // This move is needed first: the list closes for a pointer outside only after the pointer has
  // been over it.
  kvtest::Mouse(drop, WM_MOUSEMOVE, 5, 5);
  // The point 390, 290 is on the host but beyond the property list, which ends at 310, 230.
  kvtest::Mouse(f.host.hwnd(), WM_MOUSEMOVE, 390, 290);
  clock.Advance(100);
  EXPECT_FALSE(kvp::IsWindow(drop));
}

TEST(CKVEditableListBox, ADropListTallerThanTheParentIsCut) {
  ListFixture f;
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("option " + std::to_string(i));
  f.list.AddList("MANY", "Many", many, "");
  f.Draw();
  f.Click(kDivider + 30, 10);
  HWND drop = f.Child(CKVEditableListBox::kDropListId);
  ASSERT_NE(drop, nullptr);
  RECT r;
  kvp::GetClientRect(drop, &r);
  // Thirty rows of 21 pixels would need 630; the list is cut to half of the host's height, 150.
  EXPECT_EQ(r.bottom, 300 / 2);
}

TEST(CKVEditableListBox, ColoursFromAColourList) {
  ListFixture f;
  f.list.AddColorList("LINE", "Line", {0x0000FF, 0x00FF00}, 0x0000FF);
  f.list.AddColorList("FILL", "Fill", {}, 0x00FF00);
  f.Draw();
  f.Click(kDivider + 30, kRow + 10);  // a plain colour row ignores clicks
  EXPECT_EQ(f.Child(CKVEditableListBox::kColourListId), nullptr);
  f.Click(kDivider + 30, 10);
  HWND colours = f.Child(CKVEditableListBox::kColourListId);
  ASSERT_NE(colours, nullptr);
  RECT r;
  kvp::GetClientRect(colours, &r);
  // Two colours make three rows: there is one row more than there are colours.
  EXPECT_EQ(r.bottom, 3 * kRow);
  EXPECT_EQ(kvp::SendMessage(colours, LB_GETITEMDATA, 1, 0), 0x00FF00);
  // Row 1 covers 21 to 42, so 24 picks the second colour, reported in decimal as 65280.
  kvtest::Click(colours, 10, kRow + 3);
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"LINE", "65280"}}));
  EXPECT_FALSE(kvp::IsWindow(colours));
}

TEST(CKVEditableListBox, ButtonsTellTheirCaptionOnRelease) {
  ListFixture f;
  f.list.AddButton("RUN", "Run", "Go");
  f.Draw();
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONDOWN, kDivider + 30, 10);
  EXPECT_EQ(f.list.FindItem("RUN")->state, 1);
  EXPECT_TRUE(f.events.changes.empty());
  // The release is over the label and not over the button, and the press is still completed and
  // reported.
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONUP, 20, 10);
  EXPECT_EQ(f.list.FindItem("RUN")->state, 0);
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"RUN", "Go"}}));
}

TEST(CKVEditableListBox, TheDividerIsDragged) {
  ListFixture f;
  f.list.AddStringValue("A", "A", "1");
  f.list.AddStringValue("B", "B", "2");
  f.Draw();
  const HCURSOR arrow = kvp::LoadCursor(nullptr, kvp::IDC_ARROW);
  const HCURSOR sizing = kvp::LoadCursor(nullptr, kvp::IDC_SIZEWE);
  kvp::SetCursor(arrow);
  // Two pixels from the divider is close enough for the sizing cursor.
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, kDivider + 2, 10);
  EXPECT_EQ(kvp::GetCursor(), sizing);
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, kDivider - 1, 10);
  // The cursor to go back to must be remembered on the first near move only; remembering it again
  // on the second would store the sizing cursor.
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, kDivider + 20, 10);
  EXPECT_EQ(kvp::GetCursor(), arrow);  // two moves near the divider still come back to the arrow
  // A press near the divider leaves the current row; dragging moves the divider.
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, kDivider, kRow + 10);
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONDOWN, kDivider, kRow + 10);
  // The press is taken by the divider, so the list never gets to select the row under it.
  EXPECT_EQ(f.list.GetCurSel(), -1);
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, 100, kRow + 10);
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONUP, 100, kRow + 10);
  // The divider follows the pointer to 100 and stays there after the release.
  EXPECT_EQ(f.list.GetDivider(), 100);
  kvtest::Picture picture(f.host.hwnd());
  EXPECT_EQ(picture.At(10 + 100, 10 + 5), kvp::GetSysColor(kvp::COLOR_GRAYTEXT));
}

TEST(CKVEditableListBox, LongTextsInTheTextInputDialog) {
  // The dialog opened below translates its captions, so the language file has to be a temporary
  // one.
  uitest::LanguageFolder language;
  ListFixture f;
  f.list.AddMultiString("NOTE", "Note", "old", 0);
  f.list.AddMultiString("LOCKED", "Locked", "fixed", 1);
  f.Draw();
  // The dialog opens with its old text selected, so "new" replaces it. OK is posted as a command
  // after the typing and is therefore handled after it.
  kvp::SetModalDialogDriver([](HWND dlg) {
    kvp::PostCharInput("new");
    kvp::PostMessage(dlg, WM_COMMAND, IDOK, 0);
    kvp::SetModalDialogDriver(nullptr);
  });
  // At 295 the click is on the button at the right end of the value column.
  f.Click(kWidth - 5, 10);  // the ellipsis button
  EXPECT_EQ(f.events.changes, (std::vector<Change>{{"NOTE", "new"}}));
  EXPECT_EQ(f.Child(CKVEditableListBox::kEditId), nullptr);
  // Elsewhere in the value column an edit starts; never on a dialog-only row.
  f.Click(kDivider + 20, 10);
  EXPECT_NE(f.Child(CKVEditableListBox::kEditId), nullptr);
  // LOCKED was added with flag 1, which allows changes through the dialog only. The click also
  // closes the edit still open on NOTE.
  f.Click(kDivider + 20, kRow + 10);
  EXPECT_EQ(f.Child(CKVEditableListBox::kEditId), nullptr);
  f.Click(20, kRow + 10);
  EXPECT_EQ(f.Child(CKVEditableListBox::kEditId), nullptr);
}

}  // namespace
