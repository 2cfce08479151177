#pragma once
// The tool that places a new 1D barcode where the user presses a mouse
// button in the drawing window (any button), with the entity's defaults or,
// when "Create1DBarCodeCmd"/"ShowDialog" is set, the settings of its dialog.
#include "document/command/IKVTool.h"
#include "textbarcode/commands/KVCreateToolFacade.h"

class CKVCreate1DBarCodeCmd;

class KV_API IKVCreate1DBarCodeCmd : public IKVTool {
  KV_CREATETOOL_DECLARE(IKVCreate1DBarCodeCmd, CKVCreate1DBarCodeCmd)
};
