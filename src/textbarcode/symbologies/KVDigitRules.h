#pragma once
// The digit rules of the numeric symbologies: every character a digit, the
// fixed lengths of EAN and UPC, and the modulo-10 check digit with the weights
// 1 and 3.
#include <cstddef>
#include <string>
#include <string_view>

namespace KV::digits {

// Characters below '0' become '0', above '9' become '9' (compared as signed bytes).
std::string Clamp(std::string text);
// Cut to length, or "0" put in front up to it, before the clamping.
std::string FixedLength(const char* text, size_t length);
// Positions 0, 2, 4 ... weigh 1, positions 1, 3, 5 ... weigh 3; the digit that
// brings the sum to a multiple of 10.
int WeightedCheckDigit(const std::string& digits);

// The table entries of the digits, one after the other.
std::string Patterns(const std::string& digits, const std::string_view (&table)[10]);

}  // namespace KV::digits
