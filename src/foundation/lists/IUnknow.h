#pragma once
// Root of the exported objects that an IKVSet can hold.
#include "platform/KVExport.h"

class KV_API IUnknow {
 public:
  virtual ~IUnknow() = default;
};
