#pragma once
// Narrow text in the system code page, converted with iconv.
#include <cstdint>
#include <string>

namespace kvp {

constexpr uint32_t kCodePageDefault = 936;
constexpr uint32_t kCodePageUtf8 = 65001;

// The process code page for narrow text; 936 by default.
uint32_t GetCodePage();
void SetCodePage(uint32_t codePage);
// The iconv name of a Windows code page ("CP936", "UTF-8", ...), or empty.
std::string IconvNameOfCodePage(uint32_t codePage);

std::u16string NarrowToUtf16(const std::string& text);
std::u16string NarrowToUtf16(const std::string& text, uint32_t codePage);
std::string Utf16ToNarrow(const std::u16string& text);
std::string Utf16ToNarrow(const std::u16string& text, uint32_t codePage);
std::string NarrowToUtf8(const std::string& text);
std::string Utf8ToNarrow(const std::string& text);

// True when c starts a double-byte character in the process code page.
bool IsLeadByte(uint8_t c);

}  // namespace kvp
