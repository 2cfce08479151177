#pragma once
// The parameter logic the point-list curves share (polyline, Bezier chain and
// their space forms): where a parameter stands on the range, the range of a
// part, a part made by splitting twice, and a copy as a new facade.
#include <cmath>

#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/core/KVGeTolerances.h"

namespace KV::geom {

enum class KVParamPlace { kStart, kEnd, kInside, kOutside };

// At the start or the end within tol (and so taken as it), inside the range
// [0, total], or outside it (also a parameter that is not a number).
inline KVParamPlace PlaceOfParam(double t, double total, double tol) {
  if (std::fabs(t) <= tol) return KVParamPlace::kStart;
  if (std::fabs(t - total) <= tol) return KVParamPlace::kEnd;
  if (!(t >= 0.0 && t <= total)) return KVParamPlace::kOutside;
  return KVParamPlace::kInside;
}

// GetPartCurve's range: 0 <= p1 < p2 <= total, at least kPartParam apart.
inline bool IsPartRange(double p1, double p2, double total) {
  return p1 >= 0.0 && p2 <= total && !(std::fabs(p1 - p2) < tol::kPartParam) && !(p2 < p1);
}

// The part from p1 to p2 of a curve whose parameters lie in different pieces:
// the head of the curve's own split at p2, split again at p1.
template <class SplitAt>
IKVGeCurve* PartBySplittingTwice(SplitAt splitAt, double p1, double p2) {
  IKVGeCurve* head = nullptr;
  IKVGeCurve* tail = nullptr;
  splitAt(p2, &head, &tail);
  const Owned<IKVGeCurve> ownedHead(head), ownedTail(tail);
  if (!head) return nullptr;
  IKVGeCurve* before = nullptr;
  IKVGeCurve* part = nullptr;
  head->SplitCurveByParamOfPoint(p1, &before, &part);
  const Owned<IKVGeCurve> ownedBefore(before);
  return part;
}

// A new facade holding a copy of source.
template <class Facade, class Impl>
Facade* NewCopyOf(const Impl& source) {
  auto* copy = new Facade();
  copy->GetImpl()->CopyFrom(source);
  return copy;
}

}  // namespace KV::geom
