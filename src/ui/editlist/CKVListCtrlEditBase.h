#pragma once
// The base of in-place cell editors laid over an ordinary list control, one
// editor window per column (registered in CKVListCtrlMap): message 2026
// (wParam row, lParam column) posted to an editor opens it at that cell;
// Enter and Tab end the edit and go on to the next cell with an editor
// (Ctrl: the next row; Shift+Tab: backwards), Up and Down move a row,
// Escape cancels. The derived editor calls PreTranslateMessageEx from its
// own pre-translation.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CListCtrl.h"
#include "ui/editlist/CKVListCtrlMap.h"

class KV_API CKVListCtrlEditBase {
 public:
  static constexpr UINT kOpenAtCell = 2026;

  virtual ~CKVListCtrlEditBase();
  CKVListCtrlEditBase(const CKVListCtrlEditBase& other);
  CKVListCtrlEditBase& operator=(const CKVListCtrlEditBase& other);

  void SetListCtrl(kvp::CListCtrl* list);
  void SetListCtrl(kvp::CListCtrl* list, kvp::CWnd* editor);
  // Registers or unregisters the editor for the column (only with an editor).
  void Insert(int column);
  void Delete(int column);
  // Unregisters every editor of the list.
  void OnDestroyEx();
  // With an editor: ends the edit when the end flag is set, else hides it.
  void OnKillFocusEx();
  // Hides the editor and writes its text into the cell.
  virtual void OnEditEnd();
  virtual void ShowEdit(int row, int column);
  virtual BOOL PreTranslateMessageEx(kvp::MSG* msg);
  BOOL Key_Ctrl(int& row, int& column);
  BOOL Key_Shift(int& row, int& column);
  // Deselects every selected row of the list.
  void SetSelectPos();

  // The cell at the notification's point (NMLISTVIEW ptAction).
  static BOOL HitTestEx(kvp::CListCtrl* list, NMHDR* header, int& row, int& column);
  // Posts 2026 to the editor of the cell hit; FALSE when there is none.
  static BOOL OnOpen(kvp::CListCtrl* list, NMHDR* header);

 protected:
  CKVListCtrlEditBase();

  std::string m_strName = "Unknown";
  int m_nRow = -1;
  int m_nCol = -1;
  BOOL m_bEnd = FALSE;  // whether losing the focus stores the edit
  kvp::CListCtrl* m_pList = nullptr;
  CKVListCtrlMap m_map;
  kvp::CWnd* m_pEditor = nullptr;

 private:
  int ColumnCount() const;
  void OpenAt(int row, int column) const;
};
