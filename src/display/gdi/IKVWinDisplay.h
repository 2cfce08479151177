#pragma once
// The GDI display (type 1), which a host may create itself.
#include <memory>

#include "display/KVDisplayFacade.h"

class CKVWinDisplay;

class KV_API IKVWinDisplay : public IKVDisplay {
 public:
  IKVWinDisplay();
  IKVWinDisplay(const IKVWinDisplay&) = delete;
  IKVWinDisplay& operator=(const IKVWinDisplay&) = delete;

  KV_DISPLAY_DECLARE();

  ~IKVWinDisplay() override;

  CKVWinDisplay* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVWinDisplay> impl_;
};
