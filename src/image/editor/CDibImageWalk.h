#pragma once
// The working-area walk shared by the editing operations of CDibImage.
#include "image/editor/CDibImage.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace walk {

constexpr uint8_t ClampChannel(int64_t v) {
  return static_cast<uint8_t>(v > 255 ? 255 : (v <= 0 ? 0 : v));
}
constexpr DWORD Red(DWORD c) { return c & 0xFF; }
constexpr DWORD Green(DWORD c) { return (c >> 8) & 0xFF; }
constexpr DWORD Blue(DWORD c) { return (c >> 16) & 0xFF; }
constexpr DWORD Pack(DWORD r, DWORD g, DWORD b) { return r | (g << 8) | (b << 16); }

}  // namespace walk

// 1 when every selected pixel was visited, 0 when visit(x, y, bits) ended
// the walk, -1 when no walk started (no working area, or a block that
// disagrees with its header); the block is locked meanwhile.
template <class Visit>
int CDibImage::WalkSelection(Visit&& visit) {
  if (!m_pWorkingArea) return -1;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  kvp::KVGlobalLock lock(m_hDIB);
  BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
  if (!bits) return -1;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
      if (!visit(x, y, bits)) return 0;
    }
  }
  return 1;
}

template <class Recolour>
int CDibImage::Recolourise(Recolour&& recolour) {
  const int done = WalkSelection([&](int x, int y, BYTE* bits) {
    DWORD colour = 0;
    return GetPixel(x, y, colour, bits) && SetPixel(x, y, recolour(colour), bits);
  });
  if (done < 0) return 0;
  if (done == 0) {
    Undo();
    return 0;
  }
  return 1;
}

}  // namespace KV
