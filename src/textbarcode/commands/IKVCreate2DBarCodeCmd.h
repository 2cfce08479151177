#pragma once
// The tool that places a new 2D barcode where the user presses a mouse
// button in the drawing window (any button), with the entity's defaults or,
// when "Create2DBarCodeCmd"/"ShowDialog" is set, the settings of its dialog.
#include "document/command/IKVTool.h"
#include "textbarcode/commands/KVCreateToolFacade.h"

class CKVCreate2DBarCodeCmd;

class KV_API IKVCreate2DBarCodeCmd : public IKVTool {
  KV_CREATETOOL_DECLARE(IKVCreate2DBarCodeCmd, CKVCreate2DBarCodeCmd)
};
