/*
 * Walks own to its end and ignores whatever requested holds after that, so an empty own matches
 * every non-null requested.
 */
#include "foundation/util/KVNameCompare.h"

#include <cstdint>

#include "platform/text/KVCodePage.h"

namespace KV {
namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool StartsWithNameNoCase(const char* requested, const char* own) {
  if (requested == nullptr || own == nullptr) return false;
  size_t i = 0;
  while (own[i] != '\0') {
    if (kvp::IsLeadByte(static_cast<uint8_t>(own[i])) && own[i + 1] != '\0') {
      // If requested has ended, its zero differs from the lead byte and the next byte is not read.
      if (requested[i] != own[i] || requested[i + 1] != own[i + 1]) return false;
      i += 2;
      continue;
    }
    if (requested[i] == '\0' || FoldAscii(requested[i]) != FoldAscii(own[i])) return false;
    ++i;
  }
  return true;
}

}  // namespace KV
