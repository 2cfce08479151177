/*
 * Wraps one image-list handle that the object owns. Both Create forms destroy the held list before
 * making the next, so a failed Create leaves the object empty rather than with its former images.
 */
#include "platform/framework/CImageList.h"

#include "platform/win/KVImageList.h"

namespace kvp {

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int32_t cx, int32_t cy, UINT flags, int32_t initial, int32_t grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int32_t cx, int32_t grow, COLORREF mask) {
  DeleteImageList();
  m_hImageList = ImageList_LoadBitmap(nullptr, bitmapId, cx, grow, mask);
  return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
  // With the reset below, this lets the destructor follow an explicit delete: the second call
  // finds null and returns FALSE.
  if (m_hImageList == nullptr) return FALSE;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return TRUE;
}

int32_t CImageList::Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }
int32_t CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

BOOL CImageList::Draw(HDC hdc, int32_t image, POINT at, UINT style) const {
  return ImageList_Draw(m_hImageList, image, hdc, at.x, at.y, style) ? TRUE : FALSE;
}

}  // namespace kvp
