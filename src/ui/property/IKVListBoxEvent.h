#pragma once
// The listener of the editable property list: every change the user makes,
// as the row's attribute key and its new value text (the first argument is
// always 0).
#include <string>

#include "platform/KVExport.h"

class KV_API IKVListBoxEvent {
 public:
  virtual ~IKVListBoxEvent() = default;
  virtual void OnValueChange(int kind, std::string key, std::string value) = 0;
};
