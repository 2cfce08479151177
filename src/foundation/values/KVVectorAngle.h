#pragma once
// The angle between two 3D vectors.
#include "platform/KVExport.h"

namespace KV {
// In radians, from the arc cosine of the dot product over the product of the
// lengths (the cosine held to [-1, 1]); 0 when either vector has length 0.
KV_API double CalVectorAngle(float x1, float y1, float z1, float x2, float y2, float z2);
}  // namespace KV
