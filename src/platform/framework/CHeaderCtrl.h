#pragma once
// The framework's header control.
#include "platform/KVExport.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CWnd.h"

namespace kvp {

class KV_API CHeaderCtrl : public CWnd {
 public:
  int32_t GetItemCount() const;
  BOOL GetItem(int32_t index, HDITEM* item) const;
  BOOL SetItem(int32_t index, HDITEM* item);
  int32_t InsertItem(int32_t index, HDITEM* item);
  BOOL DeleteItem(int32_t index);
  BOOL GetItemRect(int32_t index, RECT* rect) const;
  // Returns the list it replaces (the object that was given, when it was one).
  CImageList* SetImageList(CImageList* list);
  CImageList* GetImageList() const { return images_; }

 private:
  CImageList* images_ = nullptr;
};

}  // namespace kvp
