/*
 * Builds a rectangle as a polyline that repeats its first corner to close, taking the corners as
 * given without sorting them, with room for all five points reserved first.
 */
#include "textbarcode/barcode1d/KVBarRectangle.h"

#include <initializer_list>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"

namespace KV {

IKVGePolyline* NewBarRectangle(double x0, double y0, double x1, double y1) {
  auto* rectangle = new IKVGePolyline();
  rectangle->GetImpl()->Points().reserve(5);
  for (const KVGePoint& p : {KVGePoint(x0, y0), KVGePoint(x1, y0), KVGePoint(x1, y1),
                             KVGePoint(x0, y1), KVGePoint(x0, y0)})
    rectangle->Add(p);
  return rectangle;
}

}  // namespace KV
