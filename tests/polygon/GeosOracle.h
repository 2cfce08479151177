/*
 * Wraps the GEOS calls that the overlap tests compare against. The constructor makes one context
 * handle, which every call uses and the destructor finishes. Polygon builds a geometry that its
 * caller must destroy while the oracle still exists.
 */
#pragma once
// Debian's GEOS (its C API) as an independent oracle for overlap areas.
#include <geos_c.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace polytest {

class GeosOracle {
 public:
  GeosOracle() : ctx_(GEOS_init_r()) {}
  ~GeosOracle() { GEOS_finish_r(ctx_); }
  // A copy would finish the same context twice.
  GeosOracle(const GeosOracle&) = delete;
  GeosOracle& operator=(const GeosOracle&) = delete;

  // Area of the intersection of two simple outlines (vertices without the closing repeat).
  double IntersectionArea(const std::vector<KVGePoint>& a, const std::vector<KVGePoint>& b) const {
    GEOSGeometry* ga = Polygon(a);
    GEOSGeometry* gb = Polygon(b);
    GEOSGeometry* gi = GEOSIntersection_r(ctx_, ga, gb);
    // Stays -1 when GEOS returns no intersection, a value no real area can have.
    double area = -1;
    if (gi != nullptr) GEOSArea_r(ctx_, gi, &area);
    GEOSGeom_destroy_r(ctx_, ga);
    GEOSGeom_destroy_r(ctx_, gb);
    if (gi != nullptr) GEOSGeom_destroy_r(ctx_, gi);
    return area;
  }

  bool IsSimplePolygon(const std::vector<KVGePoint>& a) const {
    GEOSGeometry* g = Polygon(a);
    const bool ok = GEOSisValid_r(ctx_, g) == 1;
    GEOSGeom_destroy_r(ctx_, g);
    return ok;
  }

  GEOSGeometry* Polygon(const std::vector<KVGePoint>& pts) const {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx_, static_cast<unsigned>(pts.size() + 1), 2);
    // Runs one past the end so the modulo repeats the first point: with 4 points, index 4 reads
    // pts[0].
    for (size_t i = 0; i <= pts.size(); ++i) {
      const KVGePoint& p = pts[i % pts.size()];
      GEOSCoordSeq_setXY_r(ctx_, seq, static_cast<unsigned>(i), p.x, p.y);
    }
    // The ring takes over seq, and the polygon the ring, so neither is destroyed here.
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(ctx_, seq);
    return GEOSGeom_createPolygon_r(ctx_, ring, nullptr, 0);
  }

  GEOSContextHandle_t Context() const { return ctx_; }

 private:
  GEOSContextHandle_t ctx_;
};

}  // namespace polytest
