#pragma once
// Decoding of the native TrueType outline records of GetGlyphOutlineW into
// closed cubic Bezier chains of whole pixel coordinates.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KV::tb {

struct KVPixelPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Control points of each contour: start, then three per piece. Straight
// pieces P -> Q are written Q, P, Q; quadratic pieces are raised to cubics
// in integers; cubic pieces are kept as they are. A contour that does not
// end at its start gets a closing straight piece.
std::vector<std::vector<KVPixelPoint>> DecodeNativeOutline(const uint8_t* data, size_t size);

}  // namespace KV::tb
