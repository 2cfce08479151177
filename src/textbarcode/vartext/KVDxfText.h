#pragma once
// Multi-line DXF text: split into lines, each with the font its "{\F...;"
// or "{\f...;" group names.
#include <string>
#include <vector>

namespace KV::tb {

struct KVDxfLine {
  std::u16string text;
  std::u16string face;     // upper case; empty without a font of its own
  std::u16string bigFace;  // always empty
  int kind = -1;           // 0 TrueType, 1 SHX, -1 no font of its own
};

std::vector<KVDxfLine> ParseDxfText(const std::u16string& text);

}  // namespace KV::tb
