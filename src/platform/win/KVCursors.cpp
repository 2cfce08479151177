/*
 * Turns standard cursor ids into handles and back, and remembers the current cursor per thread.
 * Handles are addresses within a static array whose index matches kStandardIds, so they stay the
 * same for the whole run and need no freeing.
 */
#include "platform/win/KVCursors.h"

#include <iterator>

namespace kvp {
namespace {

constexpr uintptr_t kStandardIds[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,   IDC_CROSS,
                                      IDC_UPARROW,  IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
                                      IDC_SIZENS,   IDC_SIZEALL,  IDC_NO,     IDC_HAND};
constexpr size_t kStandardCount = std::size(kStandardIds);

// One byte per standard cursor; a cursor's handle is the address of its byte.
char g_cursorTokens[kStandardCount];

// Starts as null in each thread, so the first SetCursor there returns null.
thread_local HCURSOR t_current = nullptr;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, uintptr_t id) {
  if (instance != nullptr) return nullptr;
  for (size_t i = 0; i < kStandardCount; ++i) {
    if (kStandardIds[i] == id) return reinterpret_cast<HCURSOR>(&g_cursorTokens[i]);
  }
  return nullptr;
}

uintptr_t GetCursorId(HCURSOR cursor) {
  for (size_t i = 0; i < kStandardCount; ++i) {
    // Compares addresses without reading through the handle, so an unknown handle just yields 0.
    if (reinterpret_cast<HCURSOR>(&g_cursorTokens[i]) == cursor) return kStandardIds[i];
  }
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = t_current;
  t_current = cursor;
  return previous;
}

HCURSOR GetCursor() { return t_current; }

}  // namespace kvp
