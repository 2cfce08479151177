#include "foundation/process/KVProcessFunctions.h"

#include "foundation/resources/KVResourceManager.h"
#include "platform/proc/KVProcesses.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVMessageBox.h"
#include "platform/win/KVWindows.h"

namespace {

constexpr unsigned kCaptionId = 61636;  // "Message"

// IDYES, IDNO, or IDCANCEL for any other answer.
int32_t Ask(const std::string& message) {
  const std::string caption = KV::GetResourceManager().GetResourceString(kCaptionId);
  const int32_t answer = kvp::MessageBox(nullptr, message, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
  return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

// Only processes of the calling user whose executable has exactly this
// name are found; the caller and pid 1 are never ended.
kvp::ProcessSet Find(const std::string& exeName) {
  return kvp::ProcessSet::FindByExecutableName(kvp::NarrowToUtf8(exeName));
}

}  // namespace

namespace KV {

int PeekAndPump() {
  kvp::MSG msg;
  while (kvp::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (kvp::GetMessage(&msg, nullptr, 0, 0) == 0) {
      kvp::PostQuitMessage(0);
      return 0;
    }
    kvp::TranslateMessage(&msg);
    // Only the window procedures the host installed run; nothing is taken
    // from a message's parameters.
    kvp::DispatchMessage(&msg);
  }
  return 1;
}

int KillLastProc(std::string exeName, std::string message) {
  kvp::ProcessSet found = Find(exeName);
  if (found.Count() < 2) return 1;
  const int32_t answer = Ask(message);
  if (answer == IDCANCEL) return 0;
  if (answer == IDYES) found.TerminateAll();
  return 1;
}

int KillProc(std::string exeName, std::string message) {
  kvp::ProcessSet found = Find(exeName);
  if (found.Count() == 0) return 1;
  if (!message.empty()) {
    const int32_t answer = Ask(message);
    if (answer == IDCANCEL) return 0;
    if (answer == IDNO) return 1;
  }
  found.TerminateAll();
  return 1;
}

}  // namespace KV
