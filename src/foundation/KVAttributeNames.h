#pragma once
// Section and key names of the attribute lists: trimming, matching and
// bounded copies into callers' buffers.
#include <cstddef>
#include <string>

namespace KV {

// The name without leading and trailing space, tab, LF, VT, FF and CR; null is empty.
std::string TrimAttributeName(const char* name);

// Same byte length and equal without regard to case; the trail byte of a
// double-byte character is compared as it stands.
bool AttributeNameMatches(const std::string& stored, const std::string& trimmed);

// Copies text up to its first NUL, with a terminating NUL, into out.
void CopyAttributeText(const std::string& text, char* out);
// The same within size bytes: a longer text is cut before the character that
// does not fit. Nothing is written when size is 0.
void CopyAttributeText(const std::string& text, char* out, size_t size);

}  // namespace KV
