/*
 * Keeps a timer list for each thread and one millisecond clock for the process, either steady or
 * manual. SetTimer only notes a due time; WM_TIMER arises when TakeDueTimer is asked and finds a
 * due entry. Because the lists are thread-local, a timer can be restarted, killed, taken or
 * forgotten only on the thread that set it.
 */
#include "platform/win/KVTimers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "platform/win/KVQueueSources.h"
#include "platform/win/KVWindows.h"

namespace kvp {

namespace {

constexpr UINT kMinimumElapse = 10;
constexpr uintptr_t kFirstThreadTimerId = 0x7F00;

std::atomic<bool> g_manual{false};
std::atomic<uint64_t> g_manualNow{0};

uint64_t SteadyNow() {
  // The first call fixes the zero point, so the clock counts from its first use.
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count());
}

uint64_t Now() { return g_manual ? g_manualNow.load() : SteadyNow(); }

struct Timer {
  HWND hwnd = nullptr;
  uintptr_t id = 0;
  UINT elapse = 0;
  uint64_t due = 0;
};

struct ThreadTimers {
  std::vector<Timer> timers;  // in the order they were set
  uintptr_t nextThreadId = kFirstThreadTimerId;
};

ThreadTimers& Timers() {
  thread_local ThreadTimers timers;
  return timers;
}

bool InRange(UINT message, UINT minMessage, UINT maxMessage) {
  // Two zeros mean no message filter, as in Win32.
  return (minMessage == 0 && maxMessage == 0) || (message >= minMessage && message <= maxMessage);
}

}  // namespace

// The 32-bit result wraps after about 49.7 days; due times are kept in 64 bits and don't.
uint32_t GetTickCount() { return static_cast<uint32_t>(Now()); }

void SetManualClock(bool manual) {
  // The manual time is set before the switch, so a reader never meets an old value. When the clock
  // is already manual, its time is left alone.
  if (manual && !g_manual) g_manualNow = SteadyNow();
  g_manual = manual;
}

void AdvanceClock(uint32_t milliseconds) { g_manualNow += milliseconds; }

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse) {
  if (hwnd != nullptr && !IsWindow(hwnd)) return 0;
  ThreadTimers& t = Timers();
  // The caller's id is ignored without a window; the returned one is needed for KillTimer.
  if (hwnd == nullptr) id = t.nextThreadId++;
  elapse = std::max(elapse, kMinimumElapse);
  const uint64_t due = Now() + elapse;
  for (Timer& timer : t.timers) {
    // A known timer is restarted in place and keeps its turn in the list.
    if (timer.hwnd == hwnd && timer.id == id) {
      timer.elapse = elapse;
      timer.due = due;
      return id;
    }
  }
  t.timers.push_back(Timer{hwnd, id, elapse, due});
  return id;
}

bool KillTimer(HWND hwnd, uintptr_t id) {
  auto& timers = Timers().timers;
  const auto it = std::find_if(timers.begin(), timers.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return false;
  timers.erase(it);
  return true;
}

bool win::TakeDueTimer(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, bool remove) {
  if (!InRange(WM_TIMER, minMessage, maxMessage)) return false;
  const uint64_t now = Now();
  for (Timer& timer : Timers().timers) {
    // Among several due timers the one set first wins, not the one longest overdue.
    if (timer.due > now) continue;
    if (filter != nullptr && timer.hwnd != filter) continue;
    if (msg != nullptr) *msg = MSG{timer.hwnd, WM_TIMER, timer.id, 0};
    // Counted from now and not from the missed time: with an elapse of 100, a timer due at 1000
    // but taken at 1350 is next due at 1450.
    if (remove) timer.due = now + timer.elapse;
    return true;
  }
  return false;
}

void win::ForgetTimers(HWND hwnd) {
  auto& timers = Timers().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

}  // namespace kvp
