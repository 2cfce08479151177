#pragma once
// The name match of commands, plug-ins and stored class names: a requested
// name matches an own name when it begins with it, letters compared without
// regard to case; double-byte characters of the system code page compare
// byte for byte, so their trail bytes are never case-folded.
#include <cstddef>

namespace KV {

// True when requested begins with own ("SelectAll" matches "Select", "Sel"
// does not). Both are zero-terminated; null matches nothing.
bool StartsWithNameNoCase(const char* requested, const char* own);

}  // namespace KV
