#pragma once
// Parser of the resource text source (UTF-8): LANGUAGE, STRINGTABLE,
// DIALOG / DIALOGEX, MENU / MENUEX and BITMAP blocks, compiled into resource
// entries in the Win32 layouts.
#include <string>
#include <vector>

#include "platform/res/KVResSection.h"

namespace kvrc {

// False with a message "line N: ..." on the first error.
bool ParseSource(const std::string& text, std::vector<kvp::res::ResourceEntry>& entries,
                 std::string& error);

}  // namespace kvrc
