#pragma once
// An edit box that tells its parent when an in-place edit ends: message
// 0x8841 with wParam 1 when Enter is released in a single-line edit or the
// focus is lost, 0 when Escape is released.
#include "platform/KVExport.h"
#include "platform/framework/CEdit.h"

class KV_API CEditHelper : public kvp::CEdit {
 public:
  CEditHelper() = default;
  ~CEditHelper() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
