/*
 * Builds dialog windows from resource templates and runs modal ones in a message loop of their
 * own. Creation makes the hidden frame, layers the dialog procedure over the class procedure, adds
 * the controls, sends WM_INITDIALOG and then shows the window. A modal run is tracked in a
 * per-thread map: EndDialog just marks the entry and hides the window, and the loop notices the
 * mark, collects the result and destroys the dialog.
 */
#include "platform/win/KVDialogs.h"

#include <map>
#include <memory>

#include "platform/text/KVCodePage.h"
#include "platform/win/KVWindows.h"

namespace kvp {
namespace {

// Four horizontal dialog units make 6 pixels and eight vertical ones make 13.
constexpr int32_t kBaseUnitX = 6;
constexpr int32_t kBaseUnitY = 13;

// The presence of an entry is what marks a dialog as modal, both for EndDialog and for the
// handling of WM_COMMAND.
struct ModalState {
  bool ended = false;
  intptr_t result = 0;
};

std::map<HWND, ModalState>& ModalStates() {
  thread_local std::map<HWND, ModalState> states;
  return states;
}

std::function<void(HWND)>& Driver() {
  thread_local std::function<void(HWND)> driver;
  return driver;
}

std::string Narrow(const std::u16string& text) { return Utf16ToNarrow(text); }

}  // namespace

// Divides after multiplying and drops the remainder: a height of 14 units is 182 / 8 = 22 pixels.
// Callers pass edges and not sizes, so items that touch in the template still touch in pixels.
RECT MapDialogRect(const RECT& u) {
  return RECT{u.left * kBaseUnitX / 4, u.top * kBaseUnitY / 8, u.right * kBaseUnitX / 4,
              u.bottom * kBaseUnitY / 8};
}

std::string ClassNameOfItem(const res::DialogItem& item) {
  if (!item.className.isId) return Narrow(item.className.text);
  switch (item.className.id) {
    case kAtomButton: return "BUTTON";
    case kAtomEdit: return "EDIT";
    case kAtomStatic: return "STATIC";
    case kAtomListBox: return "LISTBOX";
    case kAtomScrollBar: return "SCROLLBAR";
    case kAtomComboBox: return "COMBOBOX";
    default: return std::string();
  }
}

HWND CreateDialogIndirectParam(const res::DialogTemplate& dialog, HWND parent, DialogProc proc,
                               LPARAM initParam) {
  if (parent != nullptr && !IsWindow(parent)) return nullptr;
  const RECT frame = MapDialogRect(RECT{dialog.x, dialog.y, dialog.x + dialog.cx, dialog.y + dialog.cy});
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
  // WM_INITDIALOG has run.
  HWND hwnd = CreateWindowEx(dialog.exStyle, "#32770", Narrow(dialog.title), dialog.style & ~WS_VISIBLE,
                             frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                             parent, 0);
  if (hwnd == nullptr) return nullptr;
  // Replaces the procedure for a moment to get hold of the class procedure, which the lambda below
  // falls back on.
  const WindowProc base = SetWindowProc(hwnd, DefWindowProc);
  // Shared, so copies of the lambda use one dialog procedure and whatever state it holds.
  auto dialogProc = std::make_shared<DialogProc>(std::move(proc));
  SetWindowProc(hwnd, [base, dialogProc](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (*dialogProc) {
      const intptr_t handled = (*dialogProc)(h, m, w, l);
      // A non-zero answer ends the handling and becomes the message result; 0 lets the defaults
      // below run.
      if (handled != 0) return handled;
    }
    if (m == WM_CLOSE) {
      // A dialog closes through its Cancel command, as the framework's dialogs do.
      SendMessage(h, WM_COMMAND, KV_MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED), 0);
      return 0;
    }
    // Modal dialogs end on OK or Cancel when their procedure left the command unhandled, and other
    // commands stop here. For a modeless dialog the command goes on to the class procedure.
    if (m == WM_COMMAND && ModalStates().count(h) != 0) {
      const WORD id = KV_LOWORD(w);
      if (id == IDOK || id == IDCANCEL) EndDialog(h, id);
      return 0;
    }
    return base(h, m, w, l);
  });
  HWND focus = nullptr;
  for (const res::DialogItem& item : dialog.items) {
    const RECT r = MapDialogRect(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
    const std::string text = item.title.isId ? std::string() : Narrow(item.title.text);
    // Plain templates have 16-bit ids, so 0xFFFF becomes 65535 there, while an extended template
    // keeps its full id and can yield -1.
    const int32_t id = dialog.extended ? static_cast<int32_t>(item.id) : static_cast<int32_t>(item.id & 0xFFFF);
    HWND control = CreateWindowEx(item.exStyle, ClassNameOfItem(item), text, item.style | WS_CHILD, r.left,
                                  r.top, r.right - r.left, r.bottom - r.top, hwnd, id);
    if (focus == nullptr && control != nullptr && (item.style & WS_TABSTOP) != 0) focus = control;
  }
  SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam);
  // The handler of WM_INITDIALOG may have destroyed the window, hence the checks here and on
  // return.
  if (IsWindow(hwnd) && (dialog.style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

intptr_t DialogBoxIndirectParam(const res::DialogTemplate& dialog, HWND parent, DialogProc proc,
                                LPARAM initParam) {
  res::DialogTemplate visible = dialog;
  visible.style |= WS_VISIBLE;
  // Registered at WM_INITDIALOG, so that the dialog may already end itself there.
  auto& states = ModalStates();
  // The handle is not known to the caller until creation returns, so the wrapper registers it from
  // inside, before the real procedure sees WM_INITDIALOG.
  auto initWrapper = [&states, proc](HWND h, UINT m, WPARAM w, LPARAM l) -> intptr_t {
    if (m == WM_INITDIALOG) states.emplace(h, ModalState());
    return proc ? proc(h, m, w, l) : 0;
  };
  HWND hwnd = CreateDialogIndirectParam(visible, parent, initWrapper, initParam);
  if (hwnd == nullptr) return -1;
  if (parent != nullptr) EnableWindow(parent, false);
  for (;;) {
    // Looked up afresh in each round, since a handler run by the last one may have ended or
    // destroyed the dialog.
    const auto it = states.find(hwnd);
    if (it == states.end() || it->second.ended || !IsWindow(hwnd)) break;
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Posted again so that the enclosing message loop also sees the quit request.
        PostQuitMessage(static_cast<int32_t>(msg.wParam));
        EndDialog(hwnd, IDCANCEL);
        break;
      }
      if (!PreTranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    // Copied before the call, so the driver may replace itself while it runs.
    const std::function<void(HWND)> driver = Driver();
    if (driver) driver(hwnd);
    const auto after = states.find(hwnd);
    // The loop does not wait for input. If the driver neither ends the dialog nor leaves a message
    // queued, the dialog is cancelled; without a driver that happens as soon as the queue runs
    // empty.
    if (after != states.end() && !after->second.ended && GetQueueLength() == 0) EndDialog(hwnd, IDCANCEL);
  }
  intptr_t result = IDCANCEL;
  const auto it = states.find(hwnd);
  if (it != states.end()) {
    result = it->second.result;
    states.erase(it);
  }
  // Enabled before the dialog goes away, so that activation can return to the parent and not to
  // some other window.
  if (parent != nullptr) EnableWindow(parent, true);
  DestroyWindow(hwnd);
  return result;
}

bool EndDialog(HWND dialog, intptr_t result) {
  auto& states = ModalStates();
  const auto it = states.find(dialog);
  if (it != states.end()) {
    // The entry stays in the map, because the modal loop still has to read the result and erases
    // it afterwards.
    it->second.ended = true;
    it->second.result = result;
    ShowWindow(dialog, SW_HIDE);
    return true;
  }
  // A modeless dialog is hidden; its owner destroys it.
  if (!IsWindow(dialog)) return false;
  ShowWindow(dialog, SW_HIDE);
  return true;
}

void SetModalDialogDriver(std::function<void(HWND)> driver) { Driver() = std::move(driver); }

}  // namespace kvp
