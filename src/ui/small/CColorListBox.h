#pragma once
// A pop-up list of colour swatches (owner-drawn; each item's data is its
// COLORREF), with the hover and closing behaviour of CExListBox.
#include "platform/KVExport.h"
#include "platform/framework/CListBox.h"
#include "ui/small/KVPopupList.h"

class KV_API CColorListBox : public kvp::CListBox {
 public:
  static constexpr uintptr_t kTimerId = 200;

  CColorListBox();
  ~CColorListBox() override;

  intptr_t OnToolHitTest(POINT point, TOOLINFO* ti) const override;
  // Every item is as high as the drop-arrow picture (227) is wide, plus 4.
  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  // The item filled with its colour; no selection or focus mark.
  void DrawItem(DRAWITEMSTRUCT* item) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  KV::ui::KVPopupList popup_;
};
