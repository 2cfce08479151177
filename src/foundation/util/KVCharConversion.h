#pragma once
// Conversions between UTF-16 and narrow text, in the system code page
// unless one is passed. The counts include the terminator.
#include <cstddef>
#include <string>

#include "platform/KVExport.h"

namespace KV {

// out receives the narrow form; the bytes with terminator, 0 (out empty) on
// failure.
KV_API short GetMultiByteChar(const char16_t* text, std::string& out);
// out receives the UTF-16 form; the units with terminator, 0 on failure.
KV_API short GetWideByteChar(const char* text, std::u16string& out);
// The same into the caller's buffer, which must hold the whole text;
// prefer the sized form.
KV_API short GetWideByteChar(const char* text, char16_t* buffer);
// Sized form: 0 and an empty buffer when the text does not fit into size units.
KV_API short GetWideByteChar(const char* text, char16_t* buffer, size_t size);
// The text through UTF-16 and back; what the code page cannot hold comes
// back as its substitute.
KV_API std::string GetWideByteChar(const char* text);
KV_API bool WcharToWString(const char16_t* text, std::u16string& out);
// The bytes (units) with terminator, 0 (out empty) when the conversion fails.
KV_API int WCharToChar(unsigned codePage, std::u16string text, std::string& out);
KV_API int CharToWChar(unsigned codePage, std::string text, std::u16string& out);

}  // namespace KV
