#pragma once
// The machining order-number label an entity draws at the end of its Draw.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKVDisplay;

namespace KV {
// Draws orderId / 100 at the position when orderId is a positive multiple of 100.
KV_API void DrawOrderID(IKVDisplay* display, const KVGe3DPoint* position, long orderId,
                        unsigned long colour);
}  // namespace KV
