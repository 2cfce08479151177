#pragma once
// What the two pop-up list boxes share: the item under the pointer becomes
// the current item (through tracking tooltips, whose text requests name the
// item), and the list closes itself once the pointer, after having been over
// it, is found outside it at a tick of its 100-millisecond timer.
#include <cstdint>

#include "platform/framework/CListBox.h"

namespace KV::ui {

class KVPopupList {
 public:
  explicit KVPopupList(uintptr_t timerId) : timerId_(timerId) {}

  bool Tracking() const { return tracking_; }
  // Tooltips for the items; from PreSubclassWindow.
  void EnableItemTips(kvp::CListBox& list);
  // The item under point as the tool; -1 for none.
  intptr_t ItemTool(const kvp::CListBox& list, POINT point, TOOLINFO* ti) const;
  // The framework's procedure step of the list: hover tracking, the timer,
  // the tooltip text requests; true when the message was taken (result set).
  bool Handle(kvp::CListBox& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  uintptr_t timerId_;
  bool tracking_ = false;
};

}  // namespace KV::ui
