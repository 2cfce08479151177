#pragma once
// The area two closed outlines have in common.
#include "platform/KVExport.h"

class IKVGePolyline;

namespace KV {

// The area shared by the regions of two closed outlines (each polyline read
// as a closed ring). 0.0 when either is null or has fewer than 3 vertices or
// they do not overlap; -1.0 for non-finite coordinates, an extent above 1e15
// or exhausted memory. Outlines are expected to be simple: a self-crossing
// outline gives the engine's result (a bow tie against its square gives 0).
// Neither polyline is changed.
KV_API double CalOverlapArea(IKVGePolyline* p1, IKVGePolyline* p2);

}  // namespace KV
