#pragma once
// The listener of the report list: message 1135 from the host, passed on
// with its wParam and lParam.
#include "platform/KVExport.h"

class KV_API IKVListCtrlEvent {
 public:
  virtual ~IKVListCtrlEvent() = default;
  virtual void OnReportSelChange(unsigned int wParam, long lParam) = 0;
};
