#include "textbarcode/vartext/KVSerialNumber.h"

namespace KV::tb {
namespace {

// Floor division and its remainder, so a negative carry borrows.
void DivMod(long long value, long long base, long long& quotient, long long& remainder) {
  quotient = value / base;
  remainder = value % base;
  if (remainder < 0) {
    remainder += base;
    quotient -= 1;
  }
}

// One letter of the range first..first+25 moved by the carry.
char16_t AddToLetter(char16_t letter, char16_t first, long long& carry) {
  long long quotient = 0, remainder = 0;
  DivMod(carry, 26, quotient, remainder);
  long long moved = letter + remainder;
  carry = quotient;
  if (moved > first + 25) {
    moved -= 26;
    carry += 1;
  }
  return static_cast<char16_t>(moved);
}

}  // namespace

// Works on the UTF-16 units, so the trail byte of a double-byte character
// can never be taken for a letter and a character the code page cannot hold
// is kept.
std::u16string IncreaseSerialNumber(const std::u16string& number, long long step) {
  std::u16string out = number;
  long long carry = step;
  for (size_t i = out.size(); i-- > 0;) {
    const char16_t c = out[i];
    if (c >= u'0' && c <= u'9') {
      long long quotient = 0, remainder = 0;
      DivMod(carry + (c - u'0'), 10, quotient, remainder);
      out[i] = static_cast<char16_t>(u'0' + remainder);
      carry = quotient;
    } else if (c >= u'a' && c <= u'z') {
      out[i] = AddToLetter(c, u'a', carry);
    } else if (c >= u'A' && c <= u'Z') {
      out[i] = AddToLetter(c, u'A', carry);
    } else {
      break;
    }
  }
  return out;
}

}  // namespace KV::tb
