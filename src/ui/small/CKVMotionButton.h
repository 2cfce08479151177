#pragma once
// A push button for jog-style motion: it posts 1134 to its parent when the
// left button goes down on it, and 1135 when the button is released, or
// when the pointer, still pressed, moves out of it (wParam the control id).
#include "platform/KVExport.h"
#include "platform/framework/CButton.h"

class KV_API CKVMotionButton : public kvp::CButton {
 public:
  CKVMotionButton() = default;
  ~CKVMotionButton() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Tell(UINT message) const;
  int32_t pressed_ = 0;
};
