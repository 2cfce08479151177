#pragma once
// Helpers of the 3D geometry tests: building chains and polylines from
// point tables, points as text.
#include <cmath>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "platform/text/KVNumbers.h"

namespace ge3dtest {

template <class T>
using Owned = KV::geom::Owned<T>;

template <class T>
T* Make(const std::vector<KVGe3DPoint>& points) {
  auto* g = new T();
  for (KVGe3DPoint p : points) g->Add(p);
  return g;
}

// Six significant digits; values within 1e-9 of 0 show as 0.
inline std::string Text(const KVGe3DPoint& p) {
  auto r = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  return kvp::Format("(%.6g,%.6g,%.6g)", r(p.x), r(p.y), r(p.z));
}

template <class T>
std::string PointsText(T* g) {
  std::string out;
  for (long i = 0; i < g->GetCount(); ++i) out += Text(g->GetAt(i));
  return out;
}

}  // namespace ge3dtest
