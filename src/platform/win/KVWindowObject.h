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

// The own model of a control class (list view, edit, list box ...), kept in
// its window and made by the class's procedure on first use.
struct ControlModel {
  virtual ~ControlModel() = default;
};

// The models of the built-in controls (see KVControls.h).
struct ControlState {
  std::vector<std::string> entries;  // list and combo box entries
  int32_t currentSelection = -1;
  int32_t check = 0;  // button check state
  HGDIOBJ font = nullptr;  // WM_SETFONT; null: the default GUI font
  std::unique_ptr<ControlModel> model;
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

// The model of type Model in the window, made when it has none (or one of
// another type).
template <class Model>
Model& ModelOf(Window& w) {
  Model* model = dynamic_cast<Model*>(w.control.model.get());
  if (model == nullptr) {
    auto made = std::make_unique<Model>();
    model = made.get();
    w.control.model = std::move(made);
  }
  return *model;
}

// The visible top-level windows, the newest (topmost) first.
std::vector<HWND> TopLevelWindows();

}  // namespace kvp::win
