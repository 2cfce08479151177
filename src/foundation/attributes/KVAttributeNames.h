#pragma once
// Section and key names of the attribute lists: trimming, matching and
// bounded copies into callers' buffers.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace KV::found {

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

// Removes, in one pass and keeping the order of the rest, every entry whose
// section matches (and whose key matches, when a key is given).
template <class Entry>
void RemoveAttributeEntries(std::vector<Entry>& entries, const char* section,
                            const char* key = nullptr) {
  const std::string s = TrimAttributeName(section);
  const std::string k = key ? TrimAttributeName(key) : std::string();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& e) {
                                 return AttributeNameMatches(e.section, s) &&
                                        (key == nullptr || AttributeNameMatches(e.key, k));
                               }),
                entries.end());
}

}  // namespace KV::found
