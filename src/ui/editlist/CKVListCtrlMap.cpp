/*
 * Keeps a singly linked list, headed by the static m_pMap, that ties a list control to its cell
 * editors by column. Insert and Delete find an entry by comparing list pointers and then set or
 * clear one slot, and GetSubWnd reads a slot through the same search. The editors are merely
 * pointed to: this code neither creates nor destroys them.
 */
#include "ui/editlist/CKVListCtrlMap.h"

_tagListCtrlMap* CKVListCtrlMap::m_pMap = nullptr;

namespace {
bool InRange(int column) { return column >= 0 && column < _tagListCtrlMap::kColumns; }
}  // namespace

_tagListCtrlMap* CKVListCtrlMap::GetCtrlMap(kvp::CListCtrl* list) {
  if (list == nullptr) return nullptr;
  for (_tagListCtrlMap* entry = m_pMap; entry != nullptr; entry = entry->next) {
    if (entry->list == list) return entry;
  }
  return nullptr;
}

kvp::CWnd* CKVListCtrlMap::GetSubWnd(kvp::CListCtrl* list, int column) {
  if (!InRange(column)) return nullptr;
  _tagListCtrlMap* entry = GetCtrlMap(list);
  // Null stands for an unknown list as well as for an empty slot.
  return entry != nullptr ? entry->editors[column] : nullptr;
}

void CKVListCtrlMap::InsertWnd(_tagListCtrlMap* entry, kvp::CWnd* editor, int column) {
  if (entry != nullptr && InRange(column)) entry->editors[column] = editor;
}

void CKVListCtrlMap::DeleteWnd(_tagListCtrlMap* entry, int column) {
  if (entry != nullptr && InRange(column)) entry->editors[column] = nullptr;
}

void CKVListCtrlMap::Insert(kvp::CListCtrl* list, kvp::CWnd* editor, int column) {
  if (list == nullptr) return;
  _tagListCtrlMap* entry = GetCtrlMap(list);
  if (entry == nullptr) {
    // The registry lives for the process, as the framework's maps do.
    entry = new _tagListCtrlMap();
    entry->list = list;
    entry->next = m_pMap;
    m_pMap = entry;
  }
  InsertWnd(entry, editor, column);
}

void CKVListCtrlMap::Delete(kvp::CListCtrl* list, kvp::CWnd* editor, int column) {
  if (editor != nullptr) {
    DeleteWnd(GetCtrlMap(list), column);
    return;
  }
  // Walking the links instead of the entries lets one assignment unlink the head and a later entry
  // alike.
  for (_tagListCtrlMap** link = &m_pMap; *link != nullptr; link = &(*link)->next) {
    if ((*link)->list != list) continue;
    // Unlinked alone: the entries after it stay registered.
    _tagListCtrlMap* gone = *link;
    *link = gone->next;
    delete gone;
    return;
  }
}
