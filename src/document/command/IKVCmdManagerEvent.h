#pragma once
// Listener of IKVCmdManager: sees every window message after the current
// tool and may change the result that goes back to the host.
#include "platform/KVExport.h"

class KV_API IKVCmdManagerEvent {
 public:
  virtual void TranslateMsg(long context, unsigned long message, unsigned long wParam,
                            long lParam, short& result) = 0;

 protected:
  virtual ~IKVCmdManagerEvent() = default;
};
