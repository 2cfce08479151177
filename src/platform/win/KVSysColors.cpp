/*
 * Answers colour queries from a fixed table indexed by the COLOR_ constants.
 */
#include "platform/win/KVSysColors.h"

namespace kvp {

namespace {

// By index, COLOR_SCROLLBAR to COLOR_INFOBK.
constexpr COLORREF kClassicColours[] = {
    KV_RGB(212, 208, 200), KV_RGB(58, 110, 165),  KV_RGB(10, 36, 106),
    KV_RGB(128, 128, 128), KV_RGB(212, 208, 200), KV_RGB(255, 255, 255),
    KV_RGB(0, 0, 0),       KV_RGB(0, 0, 0),       KV_RGB(0, 0, 0),
    KV_RGB(255, 255, 255), KV_RGB(212, 208, 200), KV_RGB(212, 208, 200),
    KV_RGB(128, 128, 128), KV_RGB(10, 36, 106),   KV_RGB(255, 255, 255),
    KV_RGB(212, 208, 200), KV_RGB(128, 128, 128), KV_RGB(128, 128, 128),
    KV_RGB(0, 0, 0),       KV_RGB(212, 208, 200), KV_RGB(255, 255, 255),
    KV_RGB(64, 64, 64),    KV_RGB(212, 208, 200), KV_RGB(0, 0, 0),
    KV_RGB(255, 255, 225),
};

}  // namespace

COLORREF GetSysColor(int32_t index) {
  // The bound follows the table's size: with 25 entries, index 24 is the last valid one and 25
  // gives 0. Since 0 is also black, the result alone doesn't tell an unknown index from a black
  // element such as COLOR_WINDOWTEXT.
  if (index < 0 || index >= static_cast<int32_t>(sizeof kClassicColours / sizeof kClassicColours[0])) {
    return 0;
  }
  return kClassicColours[index];
}

}  // namespace kvp
