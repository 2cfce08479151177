#pragma once
// Dialogs as window models built from dialog templates: the dialog window
// (class "#32770") with one child control per template item.
#include <functional>

#include "platform/KVWinTypes.h"
#include "platform/res/KVResDialog.h"

namespace kvp {

// Returns non-zero when it handled the message (for WM_INITDIALOG: the
// dialog's own answer).
using DialogProc = std::function<intptr_t(HWND, UINT, WPARAM, LPARAM)>;

// Dialog units to pixels, for the template font MS Sans Serif 8.
RECT MapDialogRect(const RECT& units);

// A modeless dialog: the window and its controls are created, the dialog
// procedure receives WM_INITDIALOG (lParam = initParam). Visible only when
// the template's style has WS_VISIBLE. Null when the parent is not a window.
HWND CreateDialogIndirectParam(const res::DialogTemplate& dialog, HWND parent, DialogProc proc,
                               LPARAM initParam);

// A modal dialog: runs the dialog's messages (pre-translated, translated,
// dispatched) until EndDialog. When the queue
// is empty the host's driver is called (it may click, type, post); when it
// is missing or leaves the queue empty without ending the dialog, the dialog
// ends with IDCANCEL. -1 when the dialog cannot be created.
intptr_t DialogBoxIndirectParam(const res::DialogTemplate& dialog, HWND parent, DialogProc proc,
                                LPARAM initParam);
bool EndDialog(HWND dialog, intptr_t result);
void SetModalDialogDriver(std::function<void(HWND)> driver);

// The window class of a template item: the standard atoms give "BUTTON",
// "EDIT", "STATIC", "LISTBOX", "SCROLLBAR" and "COMBOBOX".
std::string ClassNameOfItem(const res::DialogItem& item);

}  // namespace kvp
