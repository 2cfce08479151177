#pragma once
// The framework's edit control.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CWnd.h"

namespace kvp {

class KV_API CEdit : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // end -1: to the end of the text; start -1: no selection.
  void SetSel(int32_t start, int32_t end, BOOL noScroll = FALSE);
  void GetSel(int32_t& start, int32_t& end) const;
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  void LimitText(UINT chars = 0);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int32_t GetLineCount() const;
};

}  // namespace kvp
