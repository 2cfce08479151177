#pragma once
// The tool that places a new text where the user presses the left button
// in the drawing window: after the text setting dialog when
// "CreateTextCmd"/"ShowDialog" is set, else in the rectangle the user drags;
// with "CreateTextCmd"/"Convert2Curve" set its outlines are added as curve
// entities instead.
#include "document/command/IKVTool.h"
#include "textbarcode/commands/KVCreateToolFacade.h"

class CKVCreateTextCmd;

class KV_API IKVCreateTextCmd : public IKVTool {
  KV_CREATETOOL_DECLARE(IKVCreateTextCmd, CKVCreateTextCmd)
};
