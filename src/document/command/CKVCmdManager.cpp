/*
 * Keeps the registered commands and hands window messages to the one tool that is current. A
 * message enters at TranslateMsg, which either sets the tool's cursor or passes it through
 * DispatchToTool as a typed call. The tool's result then goes by reference to the listeners, which
 * may change it before it returns to the caller. Commands are owned from Add until RemoveCommand
 * or the destructor calls Release on them, whereas the current tool is a borrowed pointer.
 */
#include "document/command/CKVCmdManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "document/command/IKVCmdManagerEvent.h"
#include "document/command/IKVTool.h"
#include "foundation/util/KVNameCompare.h"
#include "platform/KVWinTypes.h"
#include "platform/win/KVCursors.h"

namespace {

constexpr size_t kTextBuffer = 256;

constexpr long kLeftButton = 0;
constexpr long kRightButton = 1;

// Mouse coordinates are the signed low and high words of lParam, so a drag
// past the left or top edge of the window gives a negative x or y.
long MouseX(long lParam) { return static_cast<int16_t>(KV_LOWORD(static_cast<uintptr_t>(lParam))); }
// For lParam 0xFFF60014 the high word 0xFFF6 gives y = -10, while MouseX reads the low word 0x0014
// as x = 20. Without the 16-bit cast y would come out as 65526.
long MouseY(long lParam) { return static_cast<int16_t>(KV_HIWORD(static_cast<uintptr_t>(lParam))); }

// A command's text read into a buffer far larger than the 19 characters
// it may write, and terminated before it is compared.
struct CommandText {
  char text[kTextBuffer] = {};
  void Terminate() { text[kTextBuffer - 1] = '\0'; }
};

}  // namespace

CKVCmdManager::CKVCmdManager() = default;

CKVCmdManager::~CKVCmdManager() {
  // Each record owes its command one Release. The current tool is only forgotten, since this class
  // holds no ownership through that pointer.
  for (const Record& r : commands_) r.command->Release();
  commands_.clear();
  currentTool_ = nullptr;
}

void CKVCmdManager::Add(IKVCommand* command, long id) {
  if (command == nullptr) return;
  commands_.push_back({command, id});
}

void CKVCmdManager::RemoveCommand(IKVCommand* command) {
  const auto it = std::find_if(commands_.begin(), commands_.end(),
                               [&](const Record& r) { return r.command == command; });
  if (it == commands_.end()) return;
  // The record leaves the list before Release, which may end the object, so nothing reached from
  // Release can find the command here any more.
  commands_.erase(it);
  command->Release();
}

IKVCommand* CKVCmdManager::FindCommand(long id) const {
  // Ids are not checked for uniqueness in Add; with a repeated id the command added first is
  // returned.
  for (const Record& r : commands_) {
    if (r.id == id) return r.command;
  }
  return nullptr;
}

IKVCommand* CKVCmdManager::FindCommandByName(const char* name, const char* category) const {
  if (name == nullptr || category == nullptr) return nullptr;
  for (const Record& r : commands_) {
    // Fresh zeroed buffers for each record keep the text of one command from showing up in the
    // next comparison.
    CommandText own;
    CommandText ownCategory;
    r.command->GetName(own.text);
    r.command->GetCategory(ownCategory.text);
    own.Terminate();
    ownCategory.Terminate();
    if (KV::StartsWithNameNoCase(name, own.text) &&
        KV::StartsWithNameNoCase(category, ownCategory.text)) {
      return r.command;
    }
  }
  return nullptr;
}

short CKVCmdManager::TranslateMsg(long context, unsigned long message, unsigned long wParam,
                                  long lParam) {
  short result = 0;
  // The cursor request is answered here and not dispatched, so a disabled tool still shows its
  // cursor. Its result stays 0 unless a listener changes it.
  if (message == WM_SETCURSOR) {
    if (currentTool_ != nullptr) {
      HCURSOR cursor = reinterpret_cast<HCURSOR>(static_cast<intptr_t>(currentTool_->GetCursor()));
      if (cursor != nullptr && cursor != kvp::GetCursor()) kvp::SetCursor(cursor);
    }
  } else if (currentTool_ != nullptr && currentTool_->GetEnabled()) {
    result = DispatchToTool(message, wParam, lParam);
  }
  // Listeners are called for each message, even when no tool is set or the tool is disabled; they
  // then start from a result of 0.
  FireTranslateMsg(context, message, wParam, lParam, result);
  return result;
}

short CKVCmdManager::DispatchToTool(unsigned long message, unsigned long wParam, long lParam) {
  IKVTool* tool = currentTool_;
  const long flags = static_cast<long>(wParam);
  switch (message) {
    case WM_KEYDOWN:
      return tool->OnKeyDown(flags, lParam);
    case WM_KEYUP:
      return tool->OnKeyUp(flags, lParam);
    case WM_COMMAND:
      tool->OnCommand(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Button and flags are passed as 0 for a move, so a tool that needs the button state during
      // a drag must remember it from OnMouseDown.
      tool->OnMouseMove(0, 0, MouseX(lParam), MouseY(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      return tool->OnMouseDown(kLeftButton, flags, MouseX(lParam), MouseY(lParam));
    case WM_LBUTTONUP:
      return tool->OnMouseUp(kLeftButton, flags, MouseX(lParam), MouseY(lParam));
    case WM_RBUTTONDOWN:
      return tool->OnMouseDown(kRightButton, flags, MouseX(lParam), MouseY(lParam));
    case WM_RBUTTONUP:
      return tool->OnMouseUp(kRightButton, flags, MouseX(lParam), MouseY(lParam));
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      return tool->OnDblClick();
    default:
      return 0;
  }
}

void CKVCmdManager::FireTranslateMsg(long context, unsigned long message, unsigned long wParam,
                                     long lParam, short& result) {
  listeners_.ForEach([&](IKVCmdManagerEvent* listener) {
    listener->TranslateMsg(context, message, wParam, lParam, result);
  });
}
