#pragma once
// Helpers of the setting-dialog tests: the modal loop driven by steps a
// user takes once the dialog waits, and the control calls of those steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/KVDialogs.h"
#include "platform/win/KVWinConstants.h"
#include "platform/win/KVWindows.h"
#include "ui/KVUiTestSupport.h"

namespace dlgtest {

// Runs step once when the dialog first waits; afterwards the loop ends.
class Driver {
 public:
  explicit Driver(std::function<void(HWND)> step) {
    kvp::SetModalDialogDriver([this, step](HWND dialog) {
      if (done_) return;
      done_ = true;
      step(dialog);
    });
  }
  ~Driver() { kvp::SetModalDialogDriver(nullptr); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

 private:
  bool done_ = false;
};

inline HWND Item(HWND dialog, int id) { return kvp::GetDlgItem(dialog, id); }

// A button pressed: its click notification reaches the dialog.
inline void Click(HWND dialog, int id) { kvp::SendMessage(Item(dialog, id), BM_CLICK, 0, 0); }

// An auto check box clicked into the state on.
inline void Check(HWND dialog, int id, bool on = true) {
  if ((kvp::SendMessage(Item(dialog, id), BM_GETCHECK, 0, 0) != 0) != on) Click(dialog, id);
}

// A radio button of the group clicked: the others of its group go off.
inline void Choose(HWND dialog, std::initializer_list<int> group, int id) {
  for (int other : group) kvp::SendMessage(Item(dialog, other), BM_SETCHECK, 0, 0);
  Click(dialog, id);
}

inline void Type(HWND dialog, int id, const std::string& text) {
  kvp::SetDlgItemText(dialog, id, text);
}

// A list item chosen by the user: the selection, then its notification.
inline void Select(HWND dialog, int id, int index) {
  kvp::SendMessage(Item(dialog, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  kvp::SendMessage(dialog, WM_COMMAND, KV_MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Item(dialog, id)));
}

inline int Current(HWND dialog, int id) {
  return static_cast<int>(kvp::SendMessage(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

inline int Count(HWND dialog, int id) {
  return static_cast<int>(kvp::SendMessage(Item(dialog, id), CB_GETCOUNT, 0, 0));
}

inline std::string ItemText(HWND dialog, int id, int index) {
  char buffer[256] = {};
  if (kvp::SendMessage(Item(dialog, id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(buffer)) == CB_ERR) {
    return "(none)";
  }
  return buffer;
}

inline bool Enabled(HWND dialog, int id) { return kvp::IsWindowEnabled(Item(dialog, id)); }

}  // namespace dlgtest
