#pragma once
// The editable property list: an owner-drawn list box of named attributes
// in two columns (label and value) with a divider the user drags. Each row
// has a kind and is edited in place: text in an edit box over the value
// column, choices in a drop-down list, colours in a colour list, check boxes
// by a click, long texts in the text input dialog. Every change goes to the
// listener as (0, key, value text).
//
// The host creates the window as an owner-drawn list box with strings
// (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, with LBS_NOTIFY as it likes).
#include <memory>
#include <string>
#include <vector>

#include "platform/KVExport.h"
#include "platform/framework/CListBox.h"
#include "ui/property/IKVListBoxEvent.h"
#include "ui/property/KVItemInfo.h"
#include "ui/small/CColorListBox.h"
#include "ui/small/CEditHelper.h"
#include "ui/small/CExListBox.h"

class KV_API CKVEditableListBox : public kvp::CListBox {
 public:
  static constexpr UINT kEditId = 1;
  static constexpr UINT kDropListId = 200;
  static constexpr UINT kColourListId = 201;

  CKVEditableListBox();
  ~CKVEditableListBox() override;

  // Each appends a row and its string to the list box and returns the list
  // box's answer, the new row's index. Keys are not checked for uniqueness.
  int AddTitle(const std::string& title);
  int AddStringValue(const std::string& key, const std::string& label, const std::string& value);
  int AddCheck(const std::string& key, const std::string& label, int checked);
  // An empty value takes the first option.
  int AddList(const std::string& key, const std::string& label, const std::vector<std::string>& options,
              const std::string& value);
  int AddColor(const std::string& key, DWORD colour, int checked);
  // An empty list of colours gives a plain colour row (kind 6).
  int AddColorList(const std::string& key, const std::string& label, const std::vector<DWORD>& colours,
                   DWORD colour);
  int AddButton(const std::string& key, const std::string& label, const std::string& caption);
  int AddMultiString(const std::string& key, const std::string& label, const std::string& value, short flag);
  int AddStringWithButton(const std::string& key, const std::string& label, const std::string& value);

  // The first row whose key is the key (case-sensitive), or null.
  _ItemInfo* FindItem(const std::string& key);
  // "1" or "0" for a check row, the value text for any other row, empty for
  // a key that no row has.
  std::string GetAttribValue(const std::string& key);
  void SetAttribValue(const std::string& key, const std::string& value);
  void SetActiveAttrib(const std::string& key);
  void DeleteAttribValue(const std::string& key);
  void DeleteAllAttribValue();
  void SetEventObject(IKVListBoxEvent* listener);

  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;

  // The divider's x from the row's left edge (0 until the first row is drawn).
  int32_t GetDivider() const { return divider_; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int Append(_ItemInfo row, const std::string& listString);
  int32_t IndexOf(const _ItemInfo* row) const;
  int32_t RowHeight() const;
  void Redraw(int32_t index);
  void Notify(const _ItemInfo& row, const std::string& value);

  void OnLButtonDown(WPARAM keys, POINT point);
  void OnLButtonUp();
  void OnMouseMove(WPARAM keys, POINT point);
  void OnSelectionPicked(UINT id);
  void EndEdit(bool accept);

  bool EditHitTest(int32_t index, POINT point);
  void StartEdit(int32_t index);
  void CheckHitTest(int32_t index, POINT point);
  void ToggleDropList(int32_t index, POINT point);
  void ToggleColourList(int32_t index, POINT point);
  void OpenDropList(int32_t index);
  void OpenColourList(int32_t index);

  int32_t divider_ = 0;
  HCURSOR sizeCursor_ = nullptr;
  HCURSOR savedCursor_ = nullptr;
  bool dividerHover_ = false;
  CEditHelper edit_;
  CExListBox dropList_;
  CColorListBox colourList_;
  bool labelClick_ = false;
  int32_t dropRow_ = -1;
  int32_t colourRow_ = -1;
  int32_t editedRow_ = -1;
  std::vector<std::unique_ptr<_ItemInfo>> rows_;
  IKVListBoxEvent* listener_ = nullptr;
};
