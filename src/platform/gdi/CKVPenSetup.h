#pragma once
// What the selected pen, brush and settings of a context mean for one call.
#include "platform/gdi/CKVRaster.h"
#include "platform/gdi/CKVShapes.h"

namespace kvp {

struct KVPenSetup {
  bool none = false;   // PS_NULL: no outline
  bool wide = false;   // wider than one pixel: solid, round capped and joined
  bool insideFrame = false;
  double width = 1.0;
  KVDashPattern dashes;
  bool gaps = false;   // dash gaps drawn in the background colour
  int32_t rop = R2_COPYPEN;
  uint32_t colours[4] = {0, 0, 0, 0};  // by KVCover kind, as pixels
};

inline KVPenSetup PenSetupOf(const CKVGdiDc& dc) {
  KVPenSetup setup;
  const CKVGdiPen* pen = dc.state.pen.object.get();
  const int32_t style = pen ? pen->style : PS_NULL;
  const int32_t width = pen ? pen->width : 0;
  setup.none = style == PS_NULL;
  setup.wide = width > 1;
  setup.insideFrame = style == PS_INSIDEFRAME;
  setup.width = width < 1 ? 1.0 : width;
  // Wide pens draw solid, as GDI's cosmetic CreatePen does.
  if (!setup.wide) setup.dashes = DashPatternOf(style);
  setup.gaps = !setup.dashes.Solid() && dc.state.bkMode == OPAQUE;
  setup.rop = dc.state.rop2;
  setup.colours[kCoverBrush] = ToPixel(BrushColour(dc));
  setup.colours[kCoverGap] = ToPixel(dc.state.bkColour & kPixelMask);
  setup.colours[kCoverPen] = ToPixel(PenColour(dc));
  return setup;
}

}  // namespace kvp
