#pragma once
// The model of the list view (report view) shared by its message handling,
// layout and painting. Columns live in the list view's header control; the
// text and image of sub-item i belong to column i. Internal to the window
// system.
#include <string>
#include <vector>

#include "platform/win/KVCommonControls.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

struct ListViewItem {
  std::vector<std::string> texts;  // by column
  std::vector<int32_t> images;     // by column; -1: none
  UINT state = 0;
  LPARAM lParam = 0;
  int32_t indent = 0;
};

struct ListViewModel : ControlModel {
  ~ListViewModel() override;
  HWND header = nullptr;
  std::vector<ListViewItem> items;
  HIMAGELIST normalImages = nullptr;
  HIMAGELIST smallImages = nullptr;
  HIMAGELIST stateImages = nullptr;
  bool ownStateImages = false;  // the check-box pictures the list made
  DWORD exStyle = 0;
  int32_t top = 0;      // first row shown
  int32_t scrollX = 0;  // pixels scrolled to the left
  int32_t mark = -1;    // where a range selection starts
  int32_t rowHeight = 0;  // 0 until measured
  COLORREF background;
  COLORREF textColour;
  COLORREF textBackground = CLR_NONE;
  bool focused = false;
};

// Layout (KVListViewLayout.cpp).
int32_t ColumnCount(const ListViewModel& m);
int32_t ColumnWidth(const ListViewModel& m, int32_t column);
int32_t ColumnFormat(const ListViewModel& m, int32_t column);
// The left edge of a column in client coordinates (scrolling included).
int32_t ColumnLeft(const ListViewModel& m, int32_t column);
int32_t TotalWidth(const ListViewModel& m);
int32_t HeaderBottom(HWND hwnd, const ListViewModel& m);
int32_t RowHeight(HWND hwnd, Window& w, ListViewModel& m);
int32_t RowTop(HWND hwnd, Window& w, ListViewModel& m, int32_t row);
int32_t CountPerPage(HWND hwnd, Window& w, ListViewModel& m);
int32_t StateWidth(const ListViewModel& m);
int32_t IconWidth(const ListViewModel& m);
bool HasSubItemImage(const ListViewModel& m, const ListViewItem& item, int32_t column);
// LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS of an item or a
// sub-item (subItem 0 with LVIR_BOUNDS: the whole row).
bool ItemRect(HWND hwnd, Window& w, ListViewModel& m, int32_t row, int32_t subItem, UINT code, RECT* rect);
// Fills in iItem, iSubItem and flags; subItems: as LVM_SUBITEMHITTEST.
int32_t HitTest(HWND hwnd, Window& w, ListViewModel& m, LVHITTESTINFO& info, bool subItems);
void SetTop(HWND hwnd, Window& w, ListViewModel& m, int32_t top);
void SetScrollX(HWND hwnd, ListViewModel& m, int32_t x);
void EnsureVisible(HWND hwnd, Window& w, ListViewModel& m, int32_t row);
// Places the header over the columns (and hides it outside report view).
void LayOutHeader(HWND hwnd, Window& w, ListViewModel& m);

// Painting (KVListViewPaint.cpp).
void PaintListView(HWND hwnd, Window& w, ListViewModel& m);

}  // namespace kvp::win
