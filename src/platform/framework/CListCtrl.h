/*
 * Declares a thin object over the list-view window, which stays the owner of rows, columns and
 * colours. Overloads come in pairs: one takes the control's own record for full control, the other
 * takes plain values and builds that record. Indexes count from 0 and results are the control's
 * answers, so failure shows as -1 or FALSE.
 */
#pragma once
// The framework's list view: one call per list-view message. An owner-drawn
// list (LVS_OWNERDRAWFIXED) draws its rows in DrawItem, which the parent's
// requests reach by reflection.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CHeaderCtrl.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CWnd.h"

namespace kvp {

// Image lists passed in are borrowed and must live as long as the control uses them.
class KV_API CListCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // An item record with the fields given.
  static LVITEM MakeItem(UINT mask, int32_t index, int32_t subItem, const char* text, UINT state, UINT stateMask,
                         int32_t image, LPARAM data);

  int32_t GetItemCount() const;
  // The record's iItem gives the position and the result is the index the row really got, which
  // may differ in a sorted list.
  int32_t InsertItem(const LVITEM* item);
  int32_t InsertItem(int32_t index, const char* text);
  int32_t InsertItem(int32_t index, const char* text, int32_t image);
  // mask names the arguments that count; those without their LVIF_ bit are ignored.
  int32_t InsertItem(UINT mask, int32_t index, const char* text, UINT state, UINT stateMask, int32_t image, LPARAM data);
  BOOL DeleteItem(int32_t index);
  BOOL DeleteAllItems();
  // Set mask, iItem and iSubItem before the call, and for text the buffer and its size too.
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItem(int32_t index, int32_t subItem, UINT mask, const char* text, int32_t image, UINT state, UINT stateMask,
               LPARAM data);
  std::string GetItemText(int32_t index, int32_t subItem) const;
  // Cuts the text to size, terminator included; the string form above grows its buffer instead.
  int32_t GetItemText(int32_t index, int32_t subItem, char* text, int32_t size) const;
  BOOL SetItemText(int32_t index, int32_t subItem, const char* text);
  uintptr_t GetItemData(int32_t index) const;
  BOOL SetItemData(int32_t index, uintptr_t data);
  UINT GetItemState(int32_t index, UINT mask) const;
  BOOL SetItemState(int32_t index, UINT state, UINT mask);
  BOOL SetItemState(int32_t index, LVITEM* item);
  // Searches after index, so -1 starts at the first item and the last result continues the search;
  // -1 comes back when no item is left.
  int32_t GetNextItem(int32_t index, int32_t flags) const;
  UINT GetSelectedCount() const;
  // Meaningful when the list has check boxes, since it reads the state image.
  BOOL GetCheck(int32_t index) const;
  BOOL SetCheck(int32_t index, BOOL check = TRUE);

  int32_t InsertColumn(int32_t column, const LVCOLUMN* info);
  // width -1 and subItem -1 leave them out (see ColumnOf).
  int32_t InsertColumn(int32_t column, const char* heading, int32_t format = LVCFMT_LEFT, int32_t width = -1,
                       int32_t subItem = -1);
  BOOL DeleteColumn(int32_t column);
  BOOL GetColumn(int32_t column, LVCOLUMN* info) const;
  BOOL SetColumn(int32_t column, const LVCOLUMN* info);
  int32_t GetColumnWidth(int32_t column) const;
  BOOL SetColumnWidth(int32_t column, int32_t width);
  // Null while the control has no header. The caller must not delete the result, which is a member
  // of this object.
  CHeaderCtrl* GetHeaderCtrl();

  BOOL GetItemRect(int32_t index, RECT* rect, UINT code) const;
  BOOL GetSubItemRect(int32_t index, int32_t subItem, int32_t code, RECT& rect) const;
  int32_t HitTest(LVHITTESTINFO* info) const;
  // Client coordinates; -1 when no item is hit. flags may be null.
  int32_t HitTest(POINT point, UINT* flags = nullptr) const;
  int32_t SubItemHitTest(LVHITTESTINFO* info);
  BOOL EnsureVisible(int32_t index, BOOL partialOK);
  // The amounts are relative, not a position to scroll to.
  BOOL Scroll(SIZE size);
  int32_t GetTopIndex() const;
  int32_t GetCountPerPage() const;
  BOOL SortItems(PFNLVCOMPARE compare, uintptr_t data);
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;
  // Returns the list it replaces so that the caller can restore or delete it.
  CImageList* SetImageList(CImageList* list, int32_t type);
  CImageList* GetImageList(int32_t type) const;
  BOOL RedrawItems(int32_t first, int32_t last);
  COLORREF GetBkColor() const;
  BOOL SetBkColor(COLORREF colour);
  COLORREF GetTextColor() const;
  BOOL SetTextColor(COLORREF colour);
  COLORREF GetTextBkColor() const;
  BOOL SetTextBkColor(COLORREF colour);

  virtual void DrawItem(DRAWITEMSTRUCT* item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Borrows the header's handle; filled in by GetHeaderCtrl.
  CHeaderCtrl header_;
  // Indexed by the type given to SetImageList, 0 to 2; null where none was set.
  CImageList* images_[3] = {nullptr, nullptr, nullptr};
};

// The column a heading form of InsertColumn inserts; width -1 and subItem -1
// leave them out.
KV_API LVCOLUMN ColumnOf(const char* heading, int32_t format, int32_t width, int32_t subItem);

}  // namespace kvp
