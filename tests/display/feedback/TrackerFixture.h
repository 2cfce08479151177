#pragma once
// A tracker's gesture on a headless 800 x 600 window with a GDI display and
// the default transform (pixel (100, 100) is map (50, 600); 1.5 map units a
// pixel). Messages are posted before the call, each with the pointer position
// it carries; the cursor is then put where the gesture starts.
#include <gtest/gtest.h>

#include "display/feedback/FeedbackFixture.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVUserControls.h"

namespace kvtest {

class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest() : window(800, 600) {}

  // A mouse message with the pointer at a window pixel.
  void Post(UINT message, int x, int y, WPARAM keys = 0) {
    kvp::SetCursorPos(x, y);
    kvp::PostMessage(window.hwnd, message, keys, MAKE_POINT_LPARAM(x, y));
  }
  void PostKey(UINT key) { kvp::PostMessage(window.hwnd, WM_KEYDOWN, key, 1); }
  void StartAt(int x, int y) { kvp::SetCursorPos(x, y); }

  // Takes what the gesture left in the queue (messages for other windows,
  // WM_QUIT), so no test sees another's.
  void TearDown() override {
    kvp::MSG msg;
    while (kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  WindowDisplay window;
};

}  // namespace kvtest
