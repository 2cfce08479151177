/*
 * Hands its messages to popup_ before the base list box sees them, and adds a hit test that works
 * from the item rectangles.
 */
#include "ui/small/CExListBox.h"

CExListBox::CExListBox() : popup_(kTimerId) {}

CExListBox::~CExListBox() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CExListBox::PreSubclassWindow() {
  popup_.EnableItemTips(*this);
  kvp::CListBox::PreSubclassWindow();
}

intptr_t CExListBox::OnToolHitTest(POINT point, TOOLINFO* ti) const { return popup_.ItemTool(*this, point, ti); }

int32_t CExListBox::ItemFromPoint2(POINT point, BOOL& outside) const {
  // Items scrolled off above the top are not looked at.
  for (int32_t i = std::max(GetTopIndex(), 0); i < GetCount(); ++i) {
    RECT r;
    GetItemRect(i, &r);
    // Right and bottom edges are excluded, so a point on the border of two items belongs to the
    // lower one only.
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
      outside = FALSE;
      return i;
    }
  }
  outside = TRUE;
  return -1;
}

LRESULT CExListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (popup_.Handle(*this, message, wParam, lParam, result)) return result;
  return kvp::CListBox::WindowProc(message, wParam, lParam);
}
