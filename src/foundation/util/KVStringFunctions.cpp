/*
 * Changes strings in place by plain code unit comparison, independent of any locale.
 */
#include "foundation/util/KVStringFunctions.h"

namespace KV {

void MakeUpper(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
}

void MakeLower(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
}

// For text of blanks only the search returns npos, and erase then removes everything. The
// right-hand trims handle that case explicitly, erasing from 0.
void TrimLeft(std::u16string& text) { text.erase(0, text.find_first_not_of(u' ')); }

void TrimRight(std::u16string& text) {
  const size_t last = text.find_last_not_of(u" \r");
  text.erase(last == std::u16string::npos ? 0 : last + 1);
}

void TrimLeftA(std::string& text) { text.erase(0, text.find_first_not_of(' ')); }

void TrimRightA(std::string& text) {
  const size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace KV
