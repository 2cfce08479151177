#pragma once
// A command that also takes the mouse and the keyboard of the drawing window,
// through IKVCmdManager::TranslateMsg while it is the current tool.
#include "document/command/IKVCommand.h"

class KV_API IKVTool : public IKVCommand {
 public:
  // button: 0 left, 1 right; flags: the message's wParam; x, y: window pixels.
  virtual short OnMouseDown(long button, long flags, long x, long y) = 0;
  virtual short OnMouseUp(long button, long flags, long x, long y) = 0;
  virtual void OnMouseMove(long button, long flags, long x, long y) = 0;
  virtual short OnKeyDown(long wParam, long lParam) = 0;
  virtual short OnKeyUp(long wParam, long lParam) = 0;
  virtual short OnDblClick() = 0;
  virtual void OnCommand(unsigned long wParam, long lParam);
  // A cursor handle, or 0 for none.
  virtual long GetCursor() = 0;
  // Draws the tool's rubber-band feedback on a device context; the view
  // calls it last in every frame.
  virtual void Refresh(long hdc) = 0;
  virtual void Deactivate() = 0;

 protected:
  ~IKVTool() override = default;
};
