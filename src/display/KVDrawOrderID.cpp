/*
 * Labels an entity with its order number, but only when the number is a whole multiple of the
 * block size. The text is built here and drawn through the display's text call.
 */
#include "display/KVDrawOrderID.h"

#include <string>

#include "display/IKVDisplay.h"
#include "platform/text/KVNumbers.h"

namespace {
constexpr long kOrderBlock = 100;
constexpr float kLabelHeight = 15.0f;
constexpr int kLabelFlags = 14;
}  // namespace

namespace KV {

void DrawOrderID(IKVDisplay* display, const KVGe3DPoint* position, long orderId,
                 unsigned long colour) {
  if (!display || !position) return;
  // The first test is needed because 0 and -200 also leave no remainder. An id of 300 is drawn as
  // "3", while 250 draws nothing.
  if (orderId <= 0 || orderId % kOrderBlock != 0) return;
  // Kept in a named string so that the characters outlive the text call below.
  const std::string text = kvp::FormatInt(orderId / kOrderBlock);
  display->DrawTextA(text.c_str(), *position, kLabelHeight, colour, kLabelFlags);
}

}  // namespace KV
