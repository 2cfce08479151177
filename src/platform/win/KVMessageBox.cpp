/*
 * Answers message boxes without showing anything and keeps a log of the calls. The handler and the
 * log share one mutex, which is never held while the handler runs.
 */
#include "platform/win/KVMessageBox.h"

#include <mutex>

namespace kvp {
namespace {

constexpr UINT kTypeMask = 0x000F;

struct Sink {
  std::mutex mutex;
  MessageBoxHandler handler;
  std::vector<MessageBoxCall> calls;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

// Only the low four bits choose the answer, so MB_YESNO combined with an icon flag still gives
// IDNO.
int32_t CautiousAnswer(UINT flags) {
  switch (flags & kTypeMask) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  Sink& s = TheSink();
  const std::lock_guard<std::mutex> lock(s.mutex);
  MessageBoxHandler previous = std::move(s.handler);
  s.handler = std::move(handler);
  return previous;
}

int32_t MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  MessageBoxCall call{owner, text, caption, flags, 0};
  MessageBoxHandler handler;
  {
    Sink& s = TheSink();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Copied so that the handler runs unlocked: it may call MessageBox or SetMessageBoxHandler
    // itself, which would deadlock on this non-recursive mutex.
    handler = s.handler;
  }
  call.answer = handler ? handler(call) : CautiousAnswer(flags);
  Sink& s = TheSink();
  const std::lock_guard<std::mutex> lock(s.mutex);
  // Recorded after the answer is known, so a box opened by the handler is logged before the outer
  // one.
  s.calls.push_back(call);
  return call.answer;
}

std::vector<MessageBoxCall> GetMessageBoxCalls() {
  Sink& s = TheSink();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return s.calls;
}

void ClearMessageBoxCalls() {
  Sink& s = TheSink();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.clear();
}

}  // namespace kvp
