/*
 * Refills a context's cached pen setup and target in place, then records the state they came from.
 */
#include "platform/gdi/CKVDrawSetup.h"

namespace kvp {

const KVDrawSetup& RebuildDrawSetup(CKVGdiDc& dc) {
  if (!dc.drawSetup) dc.drawSetup = std::make_unique<KVDrawSetup>();
  KVDrawSetup& setup = *dc.drawSetup;
  const KVDcState& s = dc.state;
  setup.pen = PenSetupOf(dc);
  setup.target = TargetOf(dc);
  // Whatever Matches compares must be copied here, or the cache would look stale on every draw.
  setup.penObject = s.pen.object;
  setup.brushObject = s.brush.object;
  setup.bitmapObject = s.bitmap.object;
  setup.rop2 = s.rop2;
  setup.bkMode = s.bkMode;
  setup.bkColour = s.bkColour;
  setup.dcPenColour = s.dcPenColour;
  setup.dcBrushColour = s.dcBrushColour;
  setup.hasClip = s.hasClip;
  setup.clip = s.clip;
  return setup;
}

}  // namespace kvp
