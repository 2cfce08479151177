#pragma once
// The editable list control: an owner-drawn report list view whose every
// cell has a kind (colour swatch, text, check box, drop-down choice, blank,
// number edit). It draws the cells itself, edits them in place and tells its
// parent of every change: 1224 (row, column) for a choice picked, 1225 (new
// state, column) for a check box toggled, 1227 (row, number) for a number.
//
// The host creates it as LVS_REPORT | LVS_OWNERDRAWFIXED.
#include <memory>
#include <string>
#include <vector>

#include "platform/KVExport.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "ui/editlist/KVItemInfo2.h"

class KV_API CKVEditListCtrl : public kvp::CListCtrl {
 public:
  static constexpr UINT kDropListId = 200;
  static constexpr UINT kNumberEditId = 201;
  static constexpr UINT kChoicePicked = WM_USER + 200;   // 1224
  static constexpr UINT kCheckToggled = WM_USER + 201;   // 1225
  static constexpr UINT kNumberChanged = WM_USER + 203;  // 1227

  CKVEditListCtrl();
  ~CKVEditListCtrl() override;

  // Appends the columns a column text names (as the report list does); TRUE if any was made.
  BOOL SetColumnHeader(const std::string& columns);
  int InsertItem(int index, const char* text);
  // Every setter gives 0 for a row or column that is none, else 1.
  int SetItemText(int row, int column, const char* text, COLORREF textColour);
  int SetItemEdit(int row, int column, const char* text);
  int SetItemBkColor(int row, int column, COLORREF colour);
  int SetItemBkColor(int row, COLORREF colour);
  int SetItemCheckBox(int row, int column, int checked);
  int SetItemListBox(int row, int column, const std::vector<std::string>& options, const std::string& text);
  int SetItemAlign(int row, int column, int align);
  void SetDblClickItem(const std::vector<int>& columns);
  std::string GetItemText(int row, int column) const;
  // Null for a row that is none.
  _ItemInfo2* GetItemInfo(int row);
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();

  void DrawItem(DRAWITEMSTRUCT* item) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsCell(int row, int column) const;
  RECT CellRect(int row, int column);
  void DrawCell(HDC dc, const _ItemInfo2& info, int column, const RECT& cell, bool selected);
  void RedrawCell(int row, int column);
  void OnLButtonDown(WPARAM wParam, LPARAM lParam);
  void OnDoubleClick(WPARAM wParam, LPARAM lParam);
  void OpenDropList(int row, int column);
  void OpenNumberEdit(int row, int column);
  void CommitNumber();
  void OnChoicePicked();
  void OnNumberChanged();
  void Tell(UINT message, WPARAM wParam, LPARAM lParam) const;

  std::vector<std::unique_ptr<_ItemInfo2>> rows_;
  std::vector<int> doubleClickColumns_;
  kvp::CListBox dropList_;
  kvp::CEdit numberEdit_;
  int activeRow_ = -1;
  int activeColumn_ = -1;
};
