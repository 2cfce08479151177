#pragma once
// Helpers of the curve-path tests: curve entities from points, sets that
// release what they hold, points as short text.
#include <string>
#include <vector>

#include "database/entities/IKVDbCurve.h"
#include "foundation/lists/IKVSet.h"
#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/text/KVNumbers.h"

namespace pathtest {

template <class T>
using Owned = KV::geom::Owned<T>;

inline Owned<IKVDbCurve> CurveOf(IKVGeCurve* geometry) {
  Owned<IKVDbCurve> c(new IKVDbCurve());
  c->SetGeCurve(geometry);
  return c;
}

inline Owned<IKVDbCurve> LineCurve(const std::vector<KVGePoint>& points) {
  return CurveOf(getest::MakeLine(points));
}

// "(x,y) (x,y)" with three decimals, -0 printed as 0.
inline std::string Text(const std::vector<KVGePoint>& points) {
  std::string out;
  auto num = [](double v) {
    std::string s = kvp::FormatFixed(v, 3);
    return s == "-0.000" ? std::string("0.000") : s;
  };
  for (const KVGePoint& p : points) {
    if (!out.empty()) out += ' ';
    out += '(' + num(p.x) + ',' + num(p.y) + ')';
  }
  return out;
}

inline std::string Text(IKVGePolyline* line) { return Text(getest::PointsOf(line)); }

// The entities an operation put into a set, released with the set.
class OutputSet {
 public:
  OutputSet() = default;
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  ~OutputSet() {
    for (long i = 0; i < set.GetCount(); ++i)
      if (auto* e = dynamic_cast<IKVDbEntity*>(set.GetAt(i))) e->Release();
  }
  IKVDbEntity* At(long i) { return dynamic_cast<IKVDbEntity*>(set.GetAt(i)); }
  IKVSet set;
};

}  // namespace pathtest
