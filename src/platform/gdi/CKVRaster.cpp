/*
 * Resolves a context's selected objects into what drawing needs: the bitmap area within the clip
 * box, and the pen and brush colours, with fixed defaults when nothing is selected.
 */
#include "platform/gdi/CKVRaster.h"

#include <algorithm>

namespace kvp {

KVTarget TargetOf(const CKVGdiDc& dc) {
  KVTarget target;
  CKVGdiBitmap* bitmap = dc.state.bitmap.object.get();
  if (!bitmap) return target;
  target.bitmap = bitmap;
  target.right = bitmap->width;
  target.bottom = bitmap->height;
  if (dc.state.hasClip) {
    target.left = std::max(target.left, dc.state.clip.left);
    target.top = std::max(target.top, dc.state.clip.top);
    target.right = std::min(target.right, dc.state.clip.right);
    target.bottom = std::min(target.bottom, dc.state.clip.bottom);
  }
  // A clip box beside the bitmap leaves the edges crossed: columns 120 to 150 on a 100 wide bitmap
  // give left 120 and right 100. Right then becomes 120, an empty range.
  if (target.right < target.left) target.right = target.left;
  if (target.bottom < target.top) target.bottom = target.top;
  return target;
}

COLORREF PenColour(const CKVGdiDc& dc) {
  const CKVGdiPen* pen = dc.state.pen.object.get();
  if (!pen) return 0;
  return (pen->dcPen ? dc.state.dcPenColour : pen->colour) & kPixelMask;
}

COLORREF BrushColour(const CKVGdiDc& dc) {
  const CKVGdiBrush* brush = dc.state.brush.object.get();
  if (!brush) return 0xFFFFFF;
  return (brush->dcBrush ? dc.state.dcBrushColour : brush->colour) & kPixelMask;
}

bool HasBrush(const CKVGdiDc& dc) {
  const CKVGdiBrush* brush = dc.state.brush.object.get();
  return brush && !brush->hollow;
}

}  // namespace kvp
