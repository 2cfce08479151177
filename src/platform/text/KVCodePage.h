#pragma once
// Narrow text in the system code page, converted with iconv.
#include <cstdint>
#include <string>

namespace kvp {

constexpr uint32_t kCodePageDefault = 936;
constexpr uint32_t kCodePageUtf8 = 65001;

// The process code page for narrow text; 936 by default. Code page 0 stands
// for the process code page wherever a code page is passed.
uint32_t GetCodePage();
void SetCodePage(uint32_t codePage);
// The iconv name of a Windows code page ("CP936", "UTF-8", ...), or empty.
std::string IconvNameOfCodePage(uint32_t codePage);

// Conversions never fail on bad input: a byte sequence that is not valid in
// the code page becomes U+FFFD, a unit that the code page cannot hold
// becomes '?'.
std::u16string NarrowToUtf16(const std::string& text);
std::u16string NarrowToUtf16(const std::string& text, uint32_t codePage);
std::string Utf16ToNarrow(const std::u16string& text);
std::string Utf16ToNarrow(const std::u16string& text, uint32_t codePage);
std::string NarrowToUtf8(const std::string& text);
std::string Utf8ToNarrow(const std::string& text);

// The same with a result: false (and out empty) only when the code page is
// unknown.
bool TryNarrowToUtf16(const std::string& text, uint32_t codePage, std::u16string& out);
bool TryUtf16ToNarrow(const std::u16string& text, uint32_t codePage, std::string& out);

// True when c starts a double-byte character in the process code page, or
// in the given one (932, 936, 949, 950, 1361; no other code page has lead
// bytes in this sense).
bool IsLeadByte(uint8_t c);
bool IsLeadByte(uint8_t c, uint32_t codePage);

}  // namespace kvp
