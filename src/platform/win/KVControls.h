#pragma once
// The built-in window classes: a table from class name to window procedure.
// A control's state lives in its window (ControlState in KVWindowObject.h);
// its procedure answers the control's messages and leaves the rest to
// DefWindowProc. A new built-in control adds its procedure and one row.
#include <string>

#include "platform/win/KVWindows.h"

namespace kvp::win {

// The procedure of a built-in class (upper-case name); empty for other names.
WindowProc BuiltInClassProc(const std::string& upperName);

}  // namespace kvp::win
