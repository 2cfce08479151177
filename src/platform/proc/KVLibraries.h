#pragma once
// Shared libraries loaded at run time by the host's request.
#include <string>

#include "platform/KVWinTypes.h"

namespace kvp {

// Loads the library at path (UTF-8) with its symbols resolved at once and
// kept local to it. A name without a folder is looked up by the system's
// library search alone, never in the current folder. Null when it cannot be
// loaded; LastLibraryError tells why.
HMODULE LoadLibrary(const std::string& path);
// The address of an exported symbol; null when the library has none.
void* GetProcAddress(HMODULE module, const char* name);
bool FreeLibrary(HMODULE module);
std::string LastLibraryError();

}  // namespace kvp
