#pragma once
// The path of a device context and the text route into it.
#include <cstdint>
#include <vector>

#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

struct CKVGdiDc;

struct KVGdiPath {
  bool open = false;    // between BeginPath and EndPath
  bool closed = false;  // EndPath done: the path can be read
  std::vector<POINT> points;
  std::vector<BYTE> types;
};

// Adds the outlines of the characters to the open path of the context, at
// (x, y) placed by the text alignment. units[i] is the number of entries of
// dx (bytes of narrow text, UTF-16 units of wide text) the character i
// takes; with ETO_PDY, dx holds an x and a y advance per entry.
BOOL AddTextToPath(CKVGdiDc& dc, int32_t x, int32_t y, UINT options,
                   const std::vector<char32_t>& chars, const std::vector<uint32_t>& units,
                   const INT* dx);

}  // namespace kvp
