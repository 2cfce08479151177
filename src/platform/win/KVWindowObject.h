#pragma once
// The window object behind a handle, shared by the window system and the
// control procedures (internal to the platform's window system).
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/KVWindows.h"

namespace kvp::win {

// The longest chain of parents any walk up the window tree follows.
constexpr int kMaxWindowDepth = 1000;

// The models of the built-in controls (see KVControls.h).
struct ControlState {
  std::vector<std::string> entries;  // list and combo box entries
  int32_t currentSelection = -1;
  int32_t check = 0;  // button check state
};

// Every field belongs to the window's thread (see KVWindows.h).
struct Window {
  std::string className;  // upper case
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect;  // relative to the parent
  HWND parent = nullptr;
  int32_t id = 0;
  std::vector<HWND> children;
  WindowProc proc;
  intptr_t userData = 0;
  std::thread::id thread;  // the thread that created it
  ControlState control;
  bool destroying = false;
};

// The live window of a handle; null for a handle that is no window.
std::shared_ptr<Window> FindWindowObject(HWND hwnd);

std::string UpperCase(std::string s);

}  // namespace kvp::win
