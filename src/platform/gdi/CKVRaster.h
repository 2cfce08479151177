#pragma once
// Pixel arithmetic of the rasteriser: colour conversion, the binary and
// ternary raster operations, and the drawing target of one call.
#include <cstdint>
#include <type_traits>

#include "platform/KVWinTypes.h"
#include "platform/gdi/CKVGdiObjects.h"

namespace kvp {

// COLORREF 0x00BBGGRR <-> pixel 0x00RRGGBB.
constexpr uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

constexpr uint32_t kPixelMask = 0x00FFFFFF;

// The sixteen binary raster operations; rop outside 1..16 acts as R2_COPYPEN.
inline uint32_t ApplyRop2(int32_t rop, uint32_t d, uint32_t p) {
  switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(d | p) & kPixelMask;
    case R2_MASKNOTPEN: return d & ~p & kPixelMask;
    case R2_NOTCOPYPEN: return ~p & kPixelMask;
    case R2_MASKPENNOT: return p & ~d & kPixelMask;
    case R2_NOT: return ~d & kPixelMask;
    case R2_XORPEN: return (d ^ p) & kPixelMask;
    case R2_NOTMASKPEN: return ~(d & p) & kPixelMask;
    case R2_MASKPEN: return d & p;
    case R2_NOTXORPEN: return ~(d ^ p) & kPixelMask;
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return (d | ~p) & kPixelMask;
    case R2_MERGEPENNOT: return (p | ~d) & kPixelMask;
    case R2_MERGEPEN: return (d | p) & kPixelMask;
    case R2_WHITE: return kPixelMask;
    default: return p;
  }
}

// Calls f with std::integral_constant<int32_t, rop> so that hot loops get
// one copy per raster operation; rop outside 1..16 acts as R2_COPYPEN.
template <class F>
void DispatchRop2(int32_t rop, F&& f) {
  switch (rop) {
#define KV_ROP_CASE(n) \
  case n: f(std::integral_constant<int32_t, n>()); return;
    KV_ROP_CASE(1) KV_ROP_CASE(2) KV_ROP_CASE(3) KV_ROP_CASE(4) KV_ROP_CASE(5) KV_ROP_CASE(6)
    KV_ROP_CASE(7) KV_ROP_CASE(8) KV_ROP_CASE(9) KV_ROP_CASE(10) KV_ROP_CASE(11)
    KV_ROP_CASE(12) KV_ROP_CASE(14) KV_ROP_CASE(15) KV_ROP_CASE(16)
#undef KV_ROP_CASE
    default: f(std::integral_constant<int32_t, R2_COPYPEN>()); return;
  }
}

// A ternary raster operation by its code byte (bits 16-23 of the ROP value):
// bit (4p + 2s + d) of the code is the result for pattern p, source s, dest d.
inline uint32_t ApplyRop3(uint32_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return kPixelMask;
    case 0xEE: return d | s;
    case 0x88: return d & s;
    case 0x66: return d ^ s;
    case 0x55: return ~d & kPixelMask;
    case 0x33: return ~s & kPixelMask;
    case 0x5A: return d ^ p;
    default: break;
  }
  uint32_t result = 0;
  for (uint32_t m = 0; m < 8; ++m) {
    if (!(code & (1u << m))) continue;
    result |= ((m & 4) ? p : ~p) & ((m & 2) ? s : ~s) & ((m & 1) ? d : ~d);
  }
  return result & kPixelMask;
}

inline bool Rop3UsesSource(uint32_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// The pixels a call may touch: the selected bitmap within the clip box.
struct KVTarget {
  CKVGdiBitmap* bitmap = nullptr;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom outside
  bool Empty() const { return !bitmap || right <= left || bottom <= top; }
};

KVTarget TargetOf(const CKVGdiDc& dc);

// The colour of the selected pen and brush, DC_PEN/DC_BRUSH resolved.
COLORREF PenColour(const CKVGdiDc& dc);
COLORREF BrushColour(const CKVGdiDc& dc);
bool HasBrush(const CKVGdiDc& dc);

}  // namespace kvp
