/*
 * The header window holds the items, and each call sends it one message with the index in wParam
 * and the record or rectangle in lParam. Only the image list leaves a trace here, because the
 * message carries the bare handle and not the object.
 */
#include "platform/framework/CHeaderCtrl.h"

namespace kvp {

int32_t CHeaderCtrl::GetItemCount() const { return static_cast<int32_t>(SendMessage(HDM_GETITEMCOUNT)); }

BOOL CHeaderCtrl::GetItem(int32_t index, HDITEM* item) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::SetItem(int32_t index, HDITEM* item) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

int32_t CHeaderCtrl::InsertItem(int32_t index, HDITEM* item) {
  return static_cast<int32_t>(SendMessage(HDM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int32_t index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index))); }

BOOL CHeaderCtrl::GetItemRect(int32_t index, RECT* rect) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// The list is borrowed, so it must outlive its use here. Its handle is read now; after recreating
// the list, set it again.
CImageList* CHeaderCtrl::SetImageList(CImageList* list) {
  CImageList* previous = images_;
  images_ = list;
  SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr));
  return previous;
}

}  // namespace kvp
