#pragma once
// The closed five-point rectangle every bar and module of a 1D symbol is drawn as.
class IKVGePolyline;

namespace KV {

// (x0, y0), (x1, y0), (x1, y1), (x0, y1) and (x0, y0) again; owned by the caller.
IKVGePolyline* NewBarRectangle(double x0, double y0, double x1, double y1);

}  // namespace KV
