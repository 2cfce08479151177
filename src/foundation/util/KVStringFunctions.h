#pragma once
// Case change and trimming of strings, in place.
#include <string>

#include "platform/KVExport.h"

namespace KV {

// Only "a" to "z" and "A" to "Z" change.
KV_API void MakeUpper(std::u16string& text);
KV_API void MakeLower(std::u16string& text);
// Leading blanks (code 32).
KV_API void TrimLeft(std::u16string& text);
// Trailing blanks and carriage returns, in any mix.
KV_API void TrimRight(std::u16string& text);
// Leading blanks of narrow text.
KV_API void TrimLeftA(std::string& text);
// Trailing blanks of narrow text; carriage returns stay.
KV_API void TrimRightA(std::string& text);

}  // namespace KV
