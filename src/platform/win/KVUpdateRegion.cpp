/*
 * Keeps one pending paint rectangle and an erase flag per window in a process-wide table guarded
 * by its own mutex. InvalidateRect grows an entry, GetUpdateRect copies it out without clearing
 * it, and ValidateRect drops it, so a paint handler has to read before it validates. A window with
 * no entry has nothing to paint, and DestroyWindow drops a window's entry through ValidateRect.
 */
#include "platform/win/KVUpdateRegion.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/win/KVWindows.h"

namespace kvp {
namespace {

struct Pending {
  RECT rect;
  bool erase = false;
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<HWND, Pending> pending;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  if (!IsWindow(hwnd)) return false;
  RECT add;
  if (rect != nullptr) {
    add = *rect;
  } else {
    GetClientRect(hwnd, &add);
  }
  // Kept out of the union, where a rectangle such as 0,0,0,0 would stretch the update area to the
  // origin.
  if (IsEmpty(add)) return true;
  Registry& r = TheRegistry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.pending.find(hwnd);
  if (found == r.pending.end()) {
    r.pending[hwnd] = Pending{add, erase};
    return true;
  }
  RECT& u = found->second.rect;
  // 10,10,20,20 joined with 30,5,40,15 gives 10,5,40,20, the gap included.
  u.left = std::min(u.left, add.left);
  u.top = std::min(u.top, add.top);
  u.right = std::max(u.right, add.right);
  u.bottom = std::max(u.bottom, add.bottom);
  // Once asked for, erasing stays asked for until the entry is dropped.
  found->second.erase = found->second.erase || erase;
  return true;
}

bool GetUpdateRect(HWND hwnd, RECT* rect, bool* erase) {
  RECT none;
  if (rect != nullptr) *rect = none;
  if (erase != nullptr) *erase = false;
  if (!IsWindow(hwnd)) return false;
  Registry& r = TheRegistry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  const auto found = r.pending.find(hwnd);
  if (found == r.pending.end()) return false;
  if (rect != nullptr) *rect = found->second.rect;
  if (erase != nullptr) *erase = found->second.erase;
  return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect) {
  Registry& r = TheRegistry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  const auto found = r.pending.find(hwnd);
  if (found == r.pending.end()) return IsWindow(hwnd);
  const RECT& u = found->second.rect;
  if (rect == nullptr || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right &&
                          rect->bottom >= u.bottom)) {
    r.pending.erase(found);
  }
  return true;
}

}  // namespace kvp
