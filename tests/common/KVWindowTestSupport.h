#pragma once
// Helpers for tests that drive windows as a host would: a top-level window
// that records what reaches it, input at client points of a window, pumping
// the queue, and what a window shows (PrintWindow into a memory bitmap).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVTimers.h"
#include "platform/win/KVWindows.h"

namespace kvtest {

struct SeenMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT code = 0;  // the notification code of WM_NOTIFY and WM_COMMAND
};

// A visible top-level window at (left, top) that records every message and
// then gives it to its class's procedure (whose default handling reflects
// notifications to the child they came from).
class RecordingWindow {
 public:
  RecordingWindow(int32_t left = 0, int32_t top = 0, int32_t width = 400, int32_t height = 300,
                  const char* className = "STATIC") {
    hwnd_ = kvp::CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE, left, top, width, height, nullptr, 0);
    auto classProc = std::make_shared<kvp::WindowProc>();
    *classProc = kvp::SetWindowProc(hwnd_, [this, classProc](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      SeenMessage seen{h, m, w, l, 0};
      if (m == WM_NOTIFY && l != 0) seen.code = reinterpret_cast<const NMHDR*>(l)->code;
      if (m == WM_COMMAND) seen.code = KV_HIWORD(w);
      seen_.push_back(seen);
      return (*classProc)(h, m, w, l);
    });
  }
  ~RecordingWindow() { kvp::DestroyWindow(hwnd_); }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  const std::vector<SeenMessage>& seen() const { return seen_; }
  void Clear() { seen_.clear(); }
  // The messages of one kind (and, when code is given, one notification code).
  std::vector<SeenMessage> Of(UINT message) const {
    std::vector<SeenMessage> out;
    for (const SeenMessage& s : seen_) {
      if (s.message == message) out.push_back(s);
    }
    return out;
  }
  std::vector<SeenMessage> Notices(UINT message, UINT code) const {
    std::vector<SeenMessage> out;
    for (const SeenMessage& s : seen_) {
      if (s.message == message && s.code == code) out.push_back(s);
    }
    return out;
  }

 private:
  HWND hwnd_ = nullptr;
  std::vector<SeenMessage> seen_;
};

// Pre-translates, translates and dispatches what waits in the queue (timers
// included), at most limit messages, as a host's message loop does.
inline int Pump(int limit = 10000) {
  int n = 0;
  kvp::MSG msg;
  while (n < limit && kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!kvp::PreTranslate(&msg)) {
      kvp::TranslateMessage(&msg);
      kvp::DispatchMessage(&msg);
    }
    ++n;
  }
  return n;
}

inline POINT ScreenPoint(HWND hwnd, int32_t x, int32_t y) {
  POINT p{x, y};
  kvp::ClientToScreen(hwnd, &p);
  return p;
}

// Mouse input at a client point of hwnd, delivered as the system would, then pumped.
inline void Mouse(HWND hwnd, UINT message, int32_t x, int32_t y) {
  kvp::PostMouseInput(message, ScreenPoint(hwnd, x, y));
  Pump();
}

inline void Click(HWND hwnd, int32_t x, int32_t y) {
  Mouse(hwnd, WM_LBUTTONDOWN, x, y);
  Mouse(hwnd, WM_LBUTTONUP, x, y);
}

inline void Key(UINT virtualKey) {
  kvp::PostKeyInput(WM_KEYDOWN, virtualKey);
  kvp::PostKeyInput(WM_KEYUP, virtualKey);
  Pump();
}

inline void Type(const std::string& text) {
  kvp::PostCharInput(text);
  Pump();
}

// What a window shows with its visible descendants, pixel by pixel.
class Picture {
 public:
  explicit Picture(HWND hwnd) {
    RECT client;
    kvp::GetClientRect(hwnd, &client);
    width_ = client.right;
    height_ = client.bottom;
    HDC dc = kvp::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = kvp::CreateCompatibleBitmap(dc, width_, height_);
    HGDIOBJ old = kvp::SelectObject(dc, bitmap);
    kvp::PrintWindow(hwnd, dc, 0);
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = kvp::GetPixel(dc, x, y);
    }
    kvp::SelectObject(dc, old);
    kvp::DeleteObject(bitmap);
    kvp::DeleteDC(dc);
  }
  COLORREF At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }
  // How many pixels of the rectangle have the colour.
  int Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  // How many pixels of the rectangle differ from the colour.
  int CountOther(const RECT& r, COLORREF colour) const {
    return (r.right - r.left) * (r.bottom - r.top) - Count(r, colour);
  }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<COLORREF> pixels_;
};

// Runs the window system's timers on a clock the test moves.
class ManualClock {
 public:
  ManualClock() { kvp::SetManualClock(true); }
  ~ManualClock() { kvp::SetManualClock(false); }
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  void Advance(uint32_t milliseconds) {
    kvp::AdvanceClock(milliseconds);
    Pump();
  }
};

}  // namespace kvtest
