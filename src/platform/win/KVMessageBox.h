#pragma once
// Message boxes of the headless system: every call is recorded (owner,
// text, caption, flags, answer) and answered by the handler the host
// installed. Without a handler the most cautious button answers: OK for
// MB_OK, No for MB_YESNO, Abort for MB_ABORTRETRYIGNORE, else Cancel.
#include <functional>
#include <string>
#include <vector>

#include "platform/KVWinTypes.h"

namespace kvp {

struct MessageBoxCall {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT flags = 0;
  int32_t answer = 0;
};

using MessageBoxHandler = std::function<int32_t(const MessageBoxCall&)>;

// Returns the previous handler; an empty one restores the default answers.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
int32_t MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
std::vector<MessageBoxCall> GetMessageBoxCalls();
void ClearMessageBoxCalls();

}  // namespace kvp
