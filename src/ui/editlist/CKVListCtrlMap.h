#pragma once
// The process-wide registry of cell editors: for every list control, one
// editor window per column (0 to 255). Entries are kept newest first and
// removed only when a list's editors are unregistered as a whole.
#include "platform/KVExport.h"
#include "platform/framework/CListCtrl.h"

struct _tagListCtrlMap {
  static constexpr int kColumns = 256;
  kvp::CListCtrl* list = nullptr;
  kvp::CWnd* editors[kColumns] = {};
  _tagListCtrlMap* next = nullptr;
};

class KV_API CKVListCtrlMap {
 public:
  // Registers editor for the column of the list (a new entry first when the
  // list has none).
  void Insert(kvp::CListCtrl* list, kvp::CWnd* editor, int column);
  // With an editor: clears only that column; without: removes the list's
  // entry (the others stay registered).
  void Delete(kvp::CListCtrl* list, kvp::CWnd* editor, int column);
  // Set or clear one column of an entry; columns outside 0 to 255 are ignored.
  void InsertWnd(_tagListCtrlMap* entry, kvp::CWnd* editor, int column);
  void DeleteWnd(_tagListCtrlMap* entry, int column);

  static _tagListCtrlMap* GetCtrlMap(kvp::CListCtrl* list);
  static kvp::CWnd* GetSubWnd(kvp::CListCtrl* list, int column);

  static _tagListCtrlMap* m_pMap;
};
