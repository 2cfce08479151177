/*
 * Wraps the code page conversions with null checks and counts that include the terminator. Because
 * even an empty text counts 1, a result of 0 is free to mean failure. The buffer forms and the
 * round trip all run through the string overloads, while the last two functions take a code page
 * and count in int.
 */
#include "foundation/util/KVCharConversion.h"

#include <limits>

#include "platform/text/KVCodePage.h"

namespace KV {
namespace {

// A count that a 16-bit result cannot carry is clamped.
short ShortCount(size_t n) {
  const size_t limit = static_cast<size_t>(std::numeric_limits<short>::max());
  // 40000 characters give 40001 with the terminator and are reported as 32767; the string itself
  // stays complete.
  return static_cast<short>(n > limit ? limit : n);
}

int IntCount(size_t n) {
  const size_t limit = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(n > limit ? limit : n);
}

}  // namespace

short GetMultiByteChar(const char16_t* text, std::string& out) {
  out.clear();
  if (text == nullptr || !kvp::TryUtf16ToNarrow(text, 0, out)) return 0;
  return ShortCount(out.size() + 1);
}

short GetWideByteChar(const char* text, std::u16string& out) {
  out.clear();
  if (text == nullptr || !kvp::TryNarrowToUtf16(text, 0, out)) return 0;
  return ShortCount(out.size() + 1);
}

short GetWideByteChar(const char* text, char16_t* buffer) {
  // With the largest possible size the fit test below cannot reject a text, so the caller answers
  // for the room.
  return GetWideByteChar(text, buffer, std::numeric_limits<size_t>::max());
}

short GetWideByteChar(const char* text, char16_t* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  std::u16string wide;
  const short count = GetWideByteChar(text, wide);
  // The fit is tested on the real length, since count may be clamped. "abcd" needs size 5.
  if (count == 0 || wide.size() + 1 > size) return 0;
  wide.copy(buffer, wide.size());
  buffer[wide.size()] = 0;
  return count;
}

std::string GetWideByteChar(const char* text) {
  std::u16string wide;
  if (GetWideByteChar(text, wide) == 0) return std::string();
  std::string out;
  if (GetMultiByteChar(wide.c_str(), out) == 0) return std::string();
  return out;
}

bool WcharToWString(const char16_t* text, std::u16string& out) {
  // The copy is complete before out changes, so text may point into out.
  out = text != nullptr ? std::u16string(text) : std::u16string();
  return true;
}

int WCharToChar(unsigned codePage, std::u16string text, std::string& out) {
  if (!kvp::TryUtf16ToNarrow(text, codePage, out)) return 0;
  return IntCount(out.size() + 1);
}

int CharToWChar(unsigned codePage, std::string text, std::u16string& out) {
  if (!kvp::TryNarrowToUtf16(text, codePage, out)) return 0;
  return IntCount(out.size() + 1);
}

}  // namespace KV
