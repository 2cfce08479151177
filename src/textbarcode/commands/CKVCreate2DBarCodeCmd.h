#pragma once
#include "textbarcode/commands/CKVCreateTool.h"

class CKVCreate2DBarCodeCmd : public KV::tb::CKVCreateTool {
 public:
  CKVCreate2DBarCodeCmd();
  // Places a barcode at the pressed point; 1 when one was placed.
  short OnMouseDown(long button, long flags, long x, long y) override;
};
