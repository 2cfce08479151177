#pragma once
// The report list: a list view in report mode that keeps, behind every
// row's item data, a record of its own (the host's item data, the cell texts
// used for sorting and moving, a text and a background colour per cell). It
// sorts by a click on a column header (hexadecimal and decimal numbers,
// percentages, dates, then text), has check boxes of four behaviours, edits
// cells in place with keyboard navigation, moves and swaps rows with all
// their data, and queries and changes rows by state masks.
//
// The parent receives 0xA710 (row, mouse message) when the user changes a
// check box in style 1 or 2, and 0xA711 (column, 1 ascending or 0
// descending) after a sort; message 1135 from the host goes to the listener.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/KVExport.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/COleDateTime.h"
#include "ui/report/IKVListCtrlEvent.h"

namespace KV::ui {
struct KVReportRow;
}

class KV_API CKVReportCtrl : public kvp::CListCtrl {
 public:
  // Row states of the state operations.
  static constexpr DWORD kAnyItem = 1;
  static constexpr DWORD kSelected = 2;
  static constexpr DWORD kUnselected = 4;
  static constexpr DWORD kChecked = 8;
  static constexpr DWORD kUnchecked = 16;
  static constexpr DWORD kFocused = 32;
  static constexpr DWORD kUnfocused = 64;
  // Check-box styles.
  static constexpr int kCheckNone = 0;
  static constexpr int kCheckNormal = 1;
  static constexpr int kCheckSingle = 2;
  static constexpr int kCheckDisabled = 3;
  // Messages to the parent.
  static constexpr UINT kCheckChanged = WM_APP + 10000;  // 0xA710
  static constexpr UINT kSorted = WM_APP + 10001;        // 0xA711
  static constexpr UINT kListenerMessage = WM_USER + 111;

  CKVReportCtrl();
  ~CKVReportCtrl() override;

  // The parent's client rectangle when rect is null.
  virtual BOOL Create(kvp::CWnd* parent, UINT id, const RECT* rect, DWORD style);

  // Rows and columns. Every operation that changes rows or columns first
  // ends an open edit, committing it, unless said otherwise.
  int InsertItem(int index, const char* text);
  int InsertItem(int index, const char* text, int image);
  int InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image, LPARAM data);
  int InsertItem(const LVITEM* item);
  // The further arguments: the texts of columns 1, 2, ... up to a null pointer
  // or the last column.
  int InsertItemEx(int index, const char* text, ...);
  // Ends an open edit (discarding it when it is on this row).
  BOOL DeleteItem(int item, BOOL selectNext = FALSE);
  // Ends an open edit, discarding it; with kAnyItem every row at once,
  // returning the former count, else the rows matching the states, returning
  // how many.
  int DeleteAllItems(DWORD states = kAnyItem);
  BOOL SetColumnHeader(const std::string& spec);
  int InsertColumn(int column, const LVCOLUMN* info);
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  BOOL DeleteAllColumns();
  int GetColumnCount() const;
  BOOL SetItemText(int item, int column, const char* text);
  BOOL SetItemText(int item, int column, char value);
  BOOL SetItemText(int item, int column, int value);
  BOOL SetItemText(int item, int column, long value);
  BOOL SetItemText(int item, int column, unsigned int value);
  BOOL SetItemText(int item, int column, unsigned long value);
  // Two decimals for precision 2; an empty text for a negative precision.
  BOOL SetItemText(int item, int column, double value, int precision);
  // Empty for a date that is not valid.
  BOOL SetItemText(int item, int column, const kvp::COleDateTime& date, DWORD flags = 0);
  std::string GetItemText(int item, int column) const;
  BOOL SetItemData(int item, DWORD data);
  DWORD GetItemData(int item) const;
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItem(int item, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask, LPARAM data);
  BOOL SetItemImage(int item, int column, int image);
  int GetItemImage(int item, int column) const;
  kvp::CImageList* SetImageList(kvp::CImageList* list);
  BOOL SetImageList(UINT bitmapId, COLORREF mask);
  kvp::CImageList* GetImageList() const;
  // The new index, or -1 for a row that is none.
  int MoveTo(int item, int position);
  int MoveUp(int item, int count = 1);
  int MoveDown(int item, int count = 1);
  int MoveToTop(int item);
  int MoveToBottom(int item);
  BOOL SwapItems(int a, int b);
  void ResizeToFitParent();
  void SetGridLines(BOOL grid = TRUE);
  // Always with LVS_EX_FULLROWSELECT and LVS_EX_SUBITEMIMAGES (0x22).
  DWORD SetExtendedStyle(DWORD style);
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) override;
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) override;

  // Sorting and the header.
  void SortItems(int column, BOOL ascending);
  void SetSortable(BOOL sortable);
  BOOL IsSortable() const;
  int GetSortedColumn() const;
  BOOL IsSortAscending() const;
  void SetSortSeparator(const char* separator);
  const char* GetSortSeparator() const;
  BOOL HasColumnHeader() const;
  std::string GetHeaderText(int column);
  BOOL SetHeaderText(int column, const char* text);
  kvp::CImageList* SetHeaderImageList(kvp::CImageList* list);
  BOOL SetHeaderImageList(UINT bitmapId, COLORREF mask);
  BOOL SetHeaderImage(int column, int image, BOOL leftSide = TRUE);
  int GetHeaderImage(int column);

  // States and check boxes.
  DWORD GetItemStates(int item) const;
  BOOL ExamItemStates(int item, DWORD mask) const;
  BOOL SetItemStates(int item, DWORD mask);
  int SetAllItemStates(DWORD match, DWORD set);
  int GetItemCount(DWORD mask = kAnyItem) const;
  int GetFirstItem(DWORD mask, int after = -1) const;
  int GetLastItem(DWORD mask, int before = -1) const;
  void InvertItems(int what);
  BOOL SetCheck(int item, BOOL check = TRUE);
  void SetCheckboxeStyle(int style = kCheckNormal);
  int GetCheckboxStyle() const;

  // Colours (-1 stands for the system's text and window colours).
  void SetItemTextColor(int item, int column, COLORREF colour, BOOL redraw = TRUE);
  void SetItemBkColor(int item, int column, COLORREF colour, BOOL redraw = TRUE);
  COLORREF GetItemTextColor(int item, int column) const;
  COLORREF GetItemBkColor(int item, int column) const;

  // Editing.
  void SetEditable(BOOL editable = TRUE);
  BOOL IsEditable() const;
  BOOL StartEdit(int item, int column);
  BOOL EndEdit(BOOL commit = TRUE);
  kvp::CEdit* GetEditControl();
  void SetDisableEditColumn(long column);
  void ClearDisableEditColumn();
  BOOL IsEditColumn(long column) const;

  void SetEventObject(IKVListCtrlEvent* listener);

  BOOL PreTranslateMessage(kvp::MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(kvp::CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  static int32_t CompareRows(LPARAM a, LPARAM b, LPARAM control);

  KV::ui::KVReportRow* RecordOf(int item) const;
  KV::ui::KVReportRow* NewRecord(DWORD data);
  void FreeRecord(KV::ui::KVReportRow* row);
  BOOL IsValidItem(int item) const;
  BOOL IsValidColumn(int column) const;
  bool EditShowing() const;
  void UnsetSort();
  BOOL SetCellText(int item, int column, const std::string& text);
  void SingleCheck(int item);
  void CheckMonitor(int item, BOOL before, BOOL after, UINT message);
  LRESULT MouseMonitor(UINT message, WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  void SetColour(int item, int column, COLORREF colour, bool text, BOOL redraw);
  bool ApplyState(int item, DWORD flag);

  IKVListCtrlEvent* listener_ = nullptr;
  kvp::CEdit edit_;
  std::unique_ptr<std::string> sortSeparator_;
  BOOL editable_ = FALSE;
  int editRow_ = -1;
  int editColumn_ = -1;
  int checkStyle_ = kCheckNormal;
  std::string startText_;
  int editAlign_ = 0;
  kvp::CImageList itemImages_;
  kvp::CImageList headerImages_;
  int sortedColumn_ = -1;
  BOOL ascending_ = TRUE;
  std::vector<long> disabledColumns_;
  std::unordered_map<const KV::ui::KVReportRow*, std::unique_ptr<KV::ui::KVReportRow>> records_;
};
