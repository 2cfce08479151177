#pragma once
// The pen setup and drawing target of a context, built once and kept while
// what they are made of stays: the selected pen, brush and bitmap, the raster
// operation, the background mode and colour, the DC pen and brush colours and
// the clip. Every draw compares those first, so a change made in any way
// (SelectObject, the settings, the clip calls, RestoreDC) is seen at once.
#include <memory>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/CKVPenSetup.h"
#include "platform/gdi/CKVRaster.h"

namespace kvp {

struct KVDrawSetup {
  KVPenSetup pen;
  KVTarget target;
  // What the two were made of. The objects are held, so no object made
  // later can take their address while they are compared against.
  std::shared_ptr<CKVGdiPen> penObject;
  std::shared_ptr<CKVGdiBrush> brushObject;
  std::shared_ptr<CKVGdiBitmap> bitmapObject;
  int32_t rop2 = 0;
  int32_t bkMode = 0;
  COLORREF bkColour = 0;
  COLORREF dcPenColour = 0;
  COLORREF dcBrushColour = 0;
  bool hasClip = false;
  RECT clip;

  bool Matches(const KVDcState& s) const {
    return penObject == s.pen.object && brushObject == s.brush.object &&
           bitmapObject == s.bitmap.object && rop2 == s.rop2 && bkMode == s.bkMode &&
           bkColour == s.bkColour && dcPenColour == s.dcPenColour &&
           dcBrushColour == s.dcBrushColour && hasClip == s.hasClip &&
           (!hasClip || (clip.left == s.clip.left && clip.top == s.clip.top &&
                         clip.right == s.clip.right && clip.bottom == s.clip.bottom));
  }
};

// Rebuilds the setup of the context from its state.
const KVDrawSetup& RebuildDrawSetup(CKVGdiDc& dc);

// The setup of the context, rebuilt only when its state changed.
inline const KVDrawSetup& DrawSetupOf(CKVGdiDc& dc) {
  const KVDrawSetup* setup = dc.drawSetup.get();
  return setup && setup->Matches(dc.state) ? *setup : RebuildDrawSetup(dc);
}

}  // namespace kvp
