/*
 * Declares a thin button wrapper over CWnd; the using-declaration keeps the base Create overloads
 * visible beside the button's own.
 */
#pragma once
// The framework's button.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CWnd.h"

namespace kvp {

class KV_API CButton : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int32_t GetCheck() const;
  void SetCheck(int32_t check);
  UINT GetState() const;
  void SetState(BOOL pushed);
};

}  // namespace kvp
