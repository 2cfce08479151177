/*
 * List box calls are turned into LB_ messages, with strings, item data and selection all kept by
 * the window. Indexes and error codes come back as the control's own signed answers, so a negative
 * result has to be checked by the caller. In the other direction, the parent's draw and measure
 * requests come in through CWnd's Route and OnChildNotify, and end in the two virtual item
 * methods.
 */
#include "platform/framework/CListBox.h"

#include <vector>

namespace kvp {

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("LISTBOX", "", style, rect, parent, id);
}

int32_t CListBox::AddString(const char* text) {
  return static_cast<int32_t>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int32_t CListBox::InsertString(int32_t index, const char* text) {
  return static_cast<int32_t>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                                          reinterpret_cast<LPARAM>(text)));
}

int32_t CListBox::DeleteString(UINT index) { return static_cast<int32_t>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int32_t CListBox::GetCount() const { return static_cast<int32_t>(SendMessage(LB_GETCOUNT)); }

int32_t CListBox::GetTextLen(int32_t index) const {
  return static_cast<int32_t>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}

// Asks for the length first, then copies. A bad index gives a negative length, which is returned
// with the text emptied.
int32_t CListBox::GetText(int32_t index, std::string& text) const {
  const int32_t length = GetTextLen(index);
  if (length < 0) {
    text.clear();
    return length;
  }
  // The extra pointer's width leaves room for a list that stores item data instead of strings,
  // where LB_GETTEXT writes a value of that size. With 8-byte pointers a length of 5 gives 5 + 8 +
  // 1 = 14 bytes.
  std::vector<char> buffer(static_cast<size_t>(length) + sizeof(uintptr_t) + 1, '\0');
  const auto n = static_cast<int32_t>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())));
  // An error from the copy counts as zero characters, so the text ends up empty while the negative
  // code is still returned.
  text.assign(buffer.data(), static_cast<size_t>(std::max(n, 0)));
  return n;
}

int32_t CListBox::GetCurSel() const { return static_cast<int32_t>(SendMessage(LB_GETCURSEL)); }

int32_t CListBox::SetCurSel(int32_t index) {
  return static_cast<int32_t>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}

uintptr_t CListBox::GetItemData(int32_t index) const {
  return static_cast<uintptr_t>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}

int32_t CListBox::SetItemData(int32_t index, uintptr_t data) {
  return static_cast<int32_t>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(static_cast<intptr_t>(index)), static_cast<LPARAM>(data)));
}

int32_t CListBox::GetItemRect(int32_t index, RECT* rect) const {
  return static_cast<int32_t>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(static_cast<intptr_t>(index)), reinterpret_cast<LPARAM>(rect)));
}

int32_t CListBox::GetTopIndex() const { return static_cast<int32_t>(SendMessage(LB_GETTOPINDEX)); }
int32_t CListBox::SetTopIndex(int32_t index) { return static_cast<int32_t>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }

int32_t CListBox::GetItemHeight(int32_t index) const {
  return static_cast<int32_t>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(static_cast<intptr_t>(index))));
}

int32_t CListBox::SetItemHeight(int32_t index, UINT height) {
  return static_cast<int32_t>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<intptr_t>(index)), static_cast<LPARAM>(height)));
}

int32_t CListBox::FindStringExact(int32_t after, const char* text) const {
  return static_cast<int32_t>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<intptr_t>(after)), reinterpret_cast<LPARAM>(text)));
}

UINT CListBox::ItemFromPoint(POINT point, BOOL& outside) const {
  const auto answer = static_cast<uint32_t>(SendMessage(LB_ITEMFROMPOINT, 0, MAKE_POINT_LPARAM(point.x, point.y)));
  // The low word is the item and the high word the outside flag: 0x00010003 means item 3 with the
  // point outside. An index above 65535 does not fit in this answer.
  outside = (answer >> 16) != 0 ? TRUE : FALSE;
  return answer & 0xFFFF;
}

// Does nothing by default, yet OnChildNotify still reports the request as handled, so an
// owner-drawn list without an override shows no items.
void CListBox::DrawItem(DRAWITEMSTRUCT*) {}
void CListBox::MeasureItem(MEASUREITEMSTRUCT*) {}

// Route has already taken WM_REFLECT_BASE off the message. Returning TRUE keeps the request from
// the default procedure; other messages go to the base class.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM && lParam != 0) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = 1;
    return TRUE;
  }
  if (message == WM_MEASUREITEM && lParam != 0) {
    MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    *result = 1;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

}  // namespace kvp
