/*
 * Maps upper-case class names to window procedures and implements the combo box. The combo box
 * model is the entries and currentSelection in its window's ControlState; messages read and change
 * those two, and messages it does not handle fall through to DefWindowProc. Nothing in its
 * procedure draws.
 */
#include "platform/win/KVControls.h"

#include <cstring>
#include <iterator>

#include "platform/win/KVControlProcs.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

namespace {

// The shared pointer keeps the window object alive for the length of the call. A handle without an
// object answers 0.
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  ControlState& state = w->control;
  std::vector<std::string>& entries = state.entries;
  const LRESULT count = static_cast<LRESULT>(entries.size());
  // Read as signed so that a wParam of -1 arrives as -1 and not as a huge index; the range checks
  // below depend on it.
  const LRESULT index = static_cast<LRESULT>(static_cast<intptr_t>(wParam));
  switch (message) {
    case CB_ADDSTRING:
      entries.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return count;
    case CB_INSERTSTRING: {
      // An index of -1 or one past the end appends, which also keeps the iterator within the
      // vector.
      const LRESULT at = (index < 0 || index > count) ? count : index;
      entries.insert(entries.begin() + at, lParam ? reinterpret_cast<const char*>(lParam) : "");
      return at;
    }
    case CB_DELETESTRING:
      if (index < 0 || index >= count) return CB_ERR;
      entries.erase(entries.begin() + index);
      if (state.currentSelection >= count - 1) state.currentSelection = -1;
      return count - 1;
    case CB_GETCOUNT:
      return count;
    case CB_RESETCONTENT:
      entries.clear();
      state.currentSelection = -1;
      return 0;
    case CB_GETLBTEXTLEN:
      if (index < 0 || index >= count) return CB_ERR;
      return static_cast<LRESULT>(entries[static_cast<size_t>(index)].size());
    case CB_GETLBTEXT: {
      if (index < 0 || index >= count || lParam == 0) return CB_ERR;
      const std::string& e = entries[static_cast<size_t>(index)];
      // Copies the terminator too. The message carries no capacity, so the caller's buffer must
      // hold the CB_GETLBTEXTLEN result plus one.
      std::memcpy(reinterpret_cast<char*>(lParam), e.c_str(), e.size() + 1);
      return static_cast<LRESULT>(e.size());
    }
    case CB_GETCURSEL:
      return state.currentSelection;
    case CB_SETCURSEL:
      // Passing -1 is the way to clear the selection, and it too returns CB_ERR.
      if (index < 0 || index >= count) {
        state.currentSelection = -1;
        return CB_ERR;
      }
      state.currentSelection = static_cast<int32_t>(index);
      return index;
    case CB_FINDSTRING: {
      // The first entry after wParam (-1: from the top, wrapping round)
      // that starts with the text, case ignored.
      if (lParam == 0 || count == 0) return CB_ERR;
      const std::string prefix = UpperCase(reinterpret_cast<const char*>(lParam));
      // With 5 entries and wParam 3 the search runs 4, 0, 1, 2, 3, so the starting entry is tried
      // last. With wParam 4, first is 5 and the modulo brings it back to 0.
      const LRESULT first = (index < 0 || index >= count) ? 0 : index + 1;
      for (LRESULT n = 0; n < count; ++n) {
        const LRESULT i = (first + n) % count;
        // An entry shorter than the prefix cannot match, while an empty prefix matches the first
        // entry tried.
        if (UpperCase(entries[static_cast<size_t>(i)]).compare(0, prefix.size(), prefix) == 0) return i;
      }
      return CB_ERR;
    }
    case CB_FINDSTRINGEXACT: {
      if (lParam == 0) return CB_ERR;
      const std::string wanted = UpperCase(reinterpret_cast<const char*>(lParam));
      for (LRESULT i = 0; i < count; ++i) {
        if (UpperCase(entries[static_cast<size_t>(i)]) == wanted) return i;
      }
      return CB_ERR;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

struct ClassRow {
  const char* name;  // upper case
  LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM);
};

// The controls without a model of their own take the default procedure.
const ClassRow kClasses[] = {
    {"STATIC", StaticProc},      {"EDIT", EditProc},           {"BUTTON", ButtonProc},
    {"COMBOBOX", ComboBoxProc},  {"LISTBOX", ListBoxProc},     {"SCROLLBAR", DefWindowProc},
    {"#32770", DialogClassProc}, {"SYSLISTVIEW32", ListViewProc}, {"SYSHEADER32", HeaderProc},
    {"TOOLTIPS_CLASS32", ToolTipProc},
};

}  // namespace

WindowProc BuiltInClassProc(const std::string& upperName) {
  // The comparison is exact, so "Edit" finds nothing where "EDIT" does; callers upper-case the
  // name beforehand.
  for (const ClassRow& row : kClasses)
    if (upperName == row.name) return row.proc;
  return WindowProc();
}

}  // namespace kvp::win
