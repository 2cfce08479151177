#pragma once
// The framework's image list; it owns its list and destroys it with itself.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/win/KVCommonControls.h"
#include "platform/win/KVUserControls.h"

namespace kvp {

class KV_API CImageList {
 public:
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int32_t cx, int32_t cy, UINT flags, int32_t initial, int32_t grow);
  // The bitmap resource cut into images cx wide, the mask colour left out.
  BOOL Create(UINT bitmapId, int32_t cx, int32_t grow, COLORREF mask);
  BOOL DeleteImageList();
  int32_t Add(HBITMAP bitmap, COLORREF mask);
  int32_t GetImageCount() const;
  BOOL Draw(HDC hdc, int32_t image, POINT at, UINT style) const;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  HIMAGELIST m_hImageList = nullptr;
};

}  // namespace kvp
