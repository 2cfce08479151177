/*
 * Turns each operation into a list-view message and keeps the rows and columns in the window. The
 * forms that take separate values build an LVITEM or LVCOLUMN on the stack and pass it to the form
 * that takes a record, so the sending is done in one place. The object itself remembers only what
 * the messages cannot give back as objects: the image lists and a wrapper for the header.
 * Owner-draw requests travel the other way, from the parent through Route and OnChildNotify to
 * DrawItem.
 */
#include "platform/framework/CListCtrl.h"

#include <vector>

namespace kvp {

namespace {
// Sign-extends the index, so that -1, which several messages read as no item or all items, is
// still -1 in a 64-bit WPARAM.
WPARAM Index(int32_t i) { return static_cast<WPARAM>(static_cast<intptr_t>(i)); }
LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }
}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, "", style, rect, parent, id);
}

int32_t CListCtrl::GetItemCount() const { return static_cast<int32_t>(SendMessage(LVM_GETITEMCOUNT)); }
int32_t CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int32_t>(SendMessage(LVM_INSERTITEMA, 0, Ptr(item))); }

int32_t CListCtrl::InsertItem(int32_t index, const char* text) {
  // Only the text bit is set, so the zeros passed for state, image and data are not taken as
  // values.
  return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}

int32_t CListCtrl::InsertItem(int32_t index, const char* text, int32_t image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

LVITEM CListCtrl::MakeItem(UINT mask, int32_t index, int32_t subItem, const char* text, UINT state, UINT stateMask,
                           int32_t image, LPARAM data) {
  LVITEM item;
  item.mask = mask;
  item.iItem = index;
  item.iSubItem = subItem;
  // The record's text pointer is not const because the same type also receives text. Nothing is
  // copied here, so the string must stay alive until the message has been sent.
  item.pszText = const_cast<char*>(text);
  item.state = state;
  item.stateMask = stateMask;
  item.iImage = image;
  item.lParam = data;
  return item;
}

int32_t CListCtrl::InsertItem(UINT mask, int32_t index, const char* text, UINT state, UINT stateMask, int32_t image,
                              LPARAM data) {
  // The sub-item is fixed at 0 because an insertion makes a whole row; the other columns are
  // filled afterwards with SetItemText or SetItem.
  const LVITEM item = MakeItem(mask, index, 0, text, state, stateMask, image, data);
  return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int32_t index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, Index(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, Ptr(item))); }
BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, Ptr(item))); }

BOOL CListCtrl::SetItem(int32_t index, int32_t subItem, UINT mask, const char* text, int32_t image, UINT state,
                        UINT stateMask, LPARAM data) {
  const LVITEM item = MakeItem(mask, index, subItem, text, state, stateMask, image, data);
  return SetItem(&item);
}

// Returns the text of any length by retrying with a buffer four times as large: 256, 1024, 4096
// and so on.
std::string CListCtrl::GetItemText(int32_t index, int32_t subItem) const {
  // Grown until the text fits, as the framework does.
  for (int32_t size = 256;; size *= 4) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    const int32_t n = GetItemText(index, subItem, buffer.data(), size);
    // A count of size - 1 may mean that the text was cut, so only a smaller count is accepted: 255
    // characters in the 256 buffer cause another try with 1024. The second test ends the growth at
    // 2^26, the first size above 2^24, before size could overflow; whatever fitted is returned
    // then.
    if (n < size - 1 || size > (1 << 24)) return std::string(buffer.data(), static_cast<size_t>(std::max(n, 0)));
  }
}

// The row travels in wParam, so the record needs only the column, the buffer and its size. The
// result is the number of characters copied, without the terminator.
int32_t CListCtrl::GetItemText(int32_t index, int32_t subItem, char* text, int32_t size) const {
  LVITEM item;
  item.iSubItem = subItem;
  item.pszText = text;
  item.cchTextMax = size;
  return static_cast<int32_t>(SendMessage(LVM_GETITEMTEXTA, Index(index), Ptr(&item)));
}

BOOL CListCtrl::SetItemText(int32_t index, int32_t subItem, const char* text) {
  LVITEM item;
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, Index(index), Ptr(&item)));
}

uintptr_t CListCtrl::GetItemData(int32_t index) const {
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A failed lookup also gives 0, so it cannot be told from an item whose data is 0.
  return GetItem(&item) ? static_cast<uintptr_t>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int32_t index, uintptr_t data) {
  // With LVIF_PARAM alone in the mask, the null text and the zero image and state leave the item's
  // other fields as they are.
  return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

UINT CListCtrl::GetItemState(int32_t index, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, Index(index), static_cast<LPARAM>(mask)));
}

// Only the bits in mask change. To clear a bit, name it in mask and leave it out of state.
BOOL CListCtrl::SetItemState(int32_t index, UINT state, UINT mask) {
  LVITEM item;
  item.state = state;
  item.stateMask = mask;
  return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int32_t index, LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, Index(index), Ptr(item)));
}

int32_t CListCtrl::GetNextItem(int32_t index, int32_t flags) const {
  return static_cast<int32_t>(SendMessage(LVM_GETNEXTITEM, Index(index), flags));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
// Bits 12 to 15 hold the state image number, 1 for an empty box and 2 for a ticked one. 0x2000
// gives 2 - 1 = 1, checked; 0x1000 gives 0. An item without a state image gives 0 - 1, which wraps
// to a large unsigned value and so also counts as unchecked.
BOOL CListCtrl::GetCheck(int32_t index) const { return ((GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }

BOOL CListCtrl::SetCheck(int32_t index, BOOL check) {
  // Stores image 2 or 1 in the bits GetCheck reads, 0x2000 or 0x1000; the mask leaves selection
  // and focus alone.
  return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int32_t CListCtrl::InsertColumn(int32_t column, const LVCOLUMN* info) {
  return static_cast<int32_t>(SendMessage(LVM_INSERTCOLUMNA, Index(column), Ptr(info)));
}

int32_t CListCtrl::InsertColumn(int32_t column, const char* heading, int32_t format, int32_t width, int32_t subItem) {
  const LVCOLUMN info = ColumnOf(heading, format, width, subItem);
  return InsertColumn(column, &info);
}

// Sets a mask bit only for the fields that were really given, so the control picks its own default
// for the rest. The heading is borrowed, not copied, and must outlive the record's use.
LVCOLUMN ColumnOf(const char* heading, int32_t format, int32_t width, int32_t subItem) {
  LVCOLUMN info;
  info.mask = LVCF_TEXT | LVCF_FMT;
  info.pszText = const_cast<char*>(heading);
  info.fmt = format;
  // Only -1 means not given; a width of 0 is passed on and makes a hidden column.
  if (width != -1) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem != -1) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return info;
}

BOOL CListCtrl::DeleteColumn(int32_t column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, Index(column))); }
BOOL CListCtrl::GetColumn(int32_t column, LVCOLUMN* info) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, Index(column), Ptr(info)));
}
BOOL CListCtrl::SetColumn(int32_t column, const LVCOLUMN* info) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNA, Index(column), Ptr(info)));
}
int32_t CListCtrl::GetColumnWidth(int32_t column) const {
  return static_cast<int32_t>(SendMessage(LVM_GETCOLUMNWIDTH, Index(column)));
}
BOOL CListCtrl::SetColumnWidth(int32_t column, int32_t width) {
  // The width is cut to 16 bits for the low word, so -1 becomes 0xFFFF and can still be read as
  // the negative autosize request. Ordinary widths must therefore stay within 32767.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, Index(column), KV_MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(width)), 0)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  const auto hwnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (hwnd == nullptr) return nullptr;
  // The handle is set without Attach: the header's messages are not routed through this object,
  // and its destructor will not destroy a window that belongs to the list. It is refreshed on
  // every call, and the pointer returned lives as long as the list object.
  header_.m_hWnd = hwnd;
  return &header_;
}

BOOL CListCtrl::GetItemRect(int32_t index, RECT* rect, UINT code) const {
  if (rect == nullptr) return FALSE;
  // The rectangle is input as well as output: the message reads from left which part of the item
  // is wanted, then overwrites it.
  rect->left = static_cast<int32_t>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, Index(index), Ptr(rect)));
}

BOOL CListCtrl::GetSubItemRect(int32_t index, int32_t subItem, int32_t code, RECT& rect) const {
  // As in GetItemRect, the request is carried in the result: top holds the column and left the
  // part, so values the caller had in rect are lost.
  rect.top = subItem;
  rect.left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, Index(index), Ptr(&rect)));
}

int32_t CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int32_t>(SendMessage(LVM_HITTEST, 0, Ptr(info))); }

int32_t CListCtrl::HitTest(POINT point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int32_t index = HitTest(&info);
  // The flags are filled in on a miss too, when the index is -1, and can tell where the point
  // fell.
  if (flags != nullptr) *flags = info.flags;
  return index;
}

int32_t CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
  return static_cast<int32_t>(SendMessage(LVM_SUBITEMHITTEST, 0, Ptr(info)));
}

BOOL CListCtrl::EnsureVisible(int32_t index, BOOL partialOK) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, Index(index), partialOK));
}

BOOL CListCtrl::Scroll(SIZE size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, Index(size.cx), size.cy)); }
int32_t CListCtrl::GetTopIndex() const { return static_cast<int32_t>(SendMessage(LVM_GETTOPINDEX)); }
int32_t CListCtrl::GetCountPerPage() const { return static_cast<int32_t>(SendMessage(LVM_GETCOUNTPERPAGE)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, uintptr_t data) {
  // The comparison function receives the items' data values, not their indexes, so set the item
  // data before sorting.
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)));
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

CImageList* CListCtrl::SetImageList(CImageList* list, int32_t type) {
  // The type indexes the three-entry array below. Outside 0 to 2 nothing is sent, and the null
  // returned looks the same as having had no list.
  if (type < 0 || type > 2) return nullptr;
  CImageList* previous = images_[type];
  images_[type] = list;
  // The control gets the handle while the object pointer stays here for GetImageList. The list is
  // not owned, and must be set again if its handle is recreated.
  SendMessage(LVM_SETIMAGELIST, Index(type), reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr));
  return previous;
}

CImageList* CListCtrl::GetImageList(int32_t type) const { return type >= 0 && type <= 2 ? images_[type] : nullptr; }

BOOL CListCtrl::RedrawItems(int32_t first, int32_t last) {
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, Index(first), last));
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, colour)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, colour)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, colour)); }

// Empty by default; since OnChildNotify answers the request anyway, an owner-drawn list must
// override this for its rows to appear.
void CListCtrl::DrawItem(DRAWITEMSTRUCT*) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Only drawing is intercepted here. A measuring request, unlike in CListBox, falls through to
  // the base class.
  if (message == WM_DRAWITEM && lParam != 0) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = 1;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

}  // namespace kvp
