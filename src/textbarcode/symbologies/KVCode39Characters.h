#pragma once
// The Code 39 character rules that Code 39, its full-ASCII form and Code 93
// share: the text normalisation, the character lookup, the modulo-43 check
// character and the full-ASCII expansion.
#include <cstdint>
#include <string>
#include <string_view>

namespace KV::code39 {

inline constexpr std::string_view kStart = "1001011011010";  // "*" and its gap
inline constexpr std::string_view kStop = "100101101101";    // "*" alone

// Letters upper-cased; what Code 39 cannot draw becomes 'Z', '9' or '%'.
std::string Normalise(const char* text);
// Index into the pattern table, 0 to 43 ("*" 43); 0 for any other character.
int32_t CharIndex(char c);
// The character's 12 modules and the one-module gap.
std::string CharPattern(char c);
// The character whose value is the sum of the values modulo 43.
std::string CheckChar(const std::string& text);

// Bytes from 0x80 up become '0'; the others stay.
std::string KeepAscii(const char* text);
// The concatenated map entries of the characters (bytes from 0x80 up read as '0').
std::string ExpandFullAscii(std::string text, const std::string_view (&map)[128]);

}  // namespace KV::code39
