/*
 * Draws a list of plain colour fields and leaves the pop-up behaviour to popup_. Each message is
 * offered to popup_ first and reaches the base list box only when popup_ did not take it.
 */
#include "ui/small/CColorListBox.h"

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "ui/KVPictures.h"

CColorListBox::CColorListBox() : popup_(kTimerId) {}

CColorListBox::~CColorListBox() {
  // Done here because popup_ still exists; by the time the base destructor runs it is gone, yet
  // WindowProc passes WM_DESTROY to it.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CColorListBox::PreSubclassWindow() {
  popup_.EnableItemTips(*this);
  kvp::CListBox::PreSubclassWindow();
}

intptr_t CColorListBox::OnToolHitTest(POINT point, TOOLINFO* ti) const { return popup_.ItemTool(*this, point, ti); }

void CColorListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  item->itemHeight = static_cast<UINT>(KV::ui::PictureSize(KV::ui::kDropArrow).cx + 4);
}

void CColorListBox::DrawItem(DRAWITEMSTRUCT* item) {
  const COLORREF text = kvp::GetTextColor(item->hDC);
  const COLORREF background = kvp::GetBkColor(item->hDC);
  HBRUSH brush = kvp::CreateSolidBrush(static_cast<COLORREF>(item->itemData));
  kvp::FillRect(item->hDC, &item->rcItem, brush);
  // A brush is made for every item drawn, so each must be deleted or painting would use up GDI
  // handles.
  kvp::DeleteObject(brush);
  kvp::SetTextColor(item->hDC, text);
  kvp::SetBkColor(item->hDC, background);
}

LRESULT CColorListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (popup_.Handle(*this, message, wParam, lParam, result)) return result;
  return kvp::CListBox::WindowProc(message, wParam, lParam);
}
