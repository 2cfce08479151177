#pragma once
// The framework's list box; an owner-drawn one draws and measures its items
// in DrawItem and MeasureItem, which its parent's requests reach by
// reflection.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CWnd.h"

namespace kvp {

class KV_API CListBox : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int32_t AddString(const char* text);
  int32_t InsertString(int32_t index, const char* text);
  int32_t DeleteString(UINT index);
  void ResetContent();
  int32_t GetCount() const;
  int32_t GetText(int32_t index, std::string& text) const;
  int32_t GetTextLen(int32_t index) const;
  int32_t GetCurSel() const;
  int32_t SetCurSel(int32_t index);
  uintptr_t GetItemData(int32_t index) const;
  int32_t SetItemData(int32_t index, uintptr_t data);
  int32_t GetItemRect(int32_t index, RECT* rect) const;
  int32_t GetTopIndex() const;
  int32_t SetTopIndex(int32_t index);
  int32_t GetItemHeight(int32_t index) const;
  int32_t SetItemHeight(int32_t index, UINT height);
  int32_t FindStringExact(int32_t after, const char* text) const;
  // The nearest item; outside TRUE when the point lies outside every item.
  UINT ItemFromPoint(POINT point, BOOL& outside) const;

  virtual void DrawItem(DRAWITEMSTRUCT* item);
  virtual void MeasureItem(MEASUREITEMSTRUCT* item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

}  // namespace kvp
