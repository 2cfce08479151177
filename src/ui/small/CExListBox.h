#pragma once
// A pop-up list box: the item under the pointer becomes the current item,
// and the list closes (destroys its window) once the pointer has left it.
#include "platform/KVExport.h"
#include "platform/framework/CListBox.h"
#include "ui/small/KVPopupList.h"

class KV_API CExListBox : public kvp::CListBox {
 public:
  static constexpr uintptr_t kTimerId = 100;

  CExListBox();
  ~CExListBox() override;

  // The first item from the top whose rectangle holds the point (outside
  // FALSE), else -1 (outside TRUE).
  int32_t ItemFromPoint2(POINT point, BOOL& outside) const;
  intptr_t OnToolHitTest(POINT point, TOOLINFO* ti) const override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  KV::ui::KVPopupList popup_;
};
