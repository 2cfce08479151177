#pragma once
// The closed five-point rectangle every bar and module of a 1D symbol is drawn as.
class IKVGePolyline;

namespace KV {

// A module or bar from (x0, y0) to (x1, y1).
struct KVBarBox {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// (x0, y0), (x1, y0), (x1, y1), (x0, y1) and (x0, y0) again; owned by the caller.
IKVGePolyline* NewBarRectangle(double x0, double y0, double x1, double y1);
inline IKVGePolyline* NewBarRectangle(const KVBarBox& b) {
  return NewBarRectangle(b.x0, b.y0, b.x1, b.y1);
}

}  // namespace KV
