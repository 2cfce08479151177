#pragma once
// The text-metric fields that follow from the requested font alone, alike
// for the narrow and the UTF-16 metrics: weight, digitised aspect, default
// and break characters, the style flags, pitch and family, character set.
#include "platform/gdi/KVGdiText.h"

namespace kvp {

template <class Metrics, class LogFont>
void SetRequestedMetrics(Metrics& metrics, const LogFont& log) {
  metrics.tmWeight = log.lfWeight > 0 ? log.lfWeight : FW_NORMAL;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  metrics.tmDefaultChar = 0x1F;
  metrics.tmBreakChar = 0x20;
  metrics.tmItalic = log.lfItalic ? 1 : 0;
  metrics.tmUnderlined = log.lfUnderline ? 1 : 0;
  metrics.tmStruckOut = log.lfStrikeOut ? 1 : 0;
  // Bit 0 marks a variable pitch (Win32's sense), bit 2 a TrueType face.
  metrics.tmPitchAndFamily =
      static_cast<BYTE>(((log.lfPitchAndFamily & 3) == FIXED_PITCH ? 0 : 1) | 4);
  metrics.tmCharSet = log.lfCharSet;
}

}  // namespace kvp
