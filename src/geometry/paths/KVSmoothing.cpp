/*
 * Smooths plane polylines by B-spline sampling and lengthens or trims their ends, editing the
 * caller's polyline in place. Smooth copies the points, cuts them into runs at long segments and
 * sharp corners, samples each run by itself and writes the joined result back. ExtendLineByLength
 * treats the start first, then the end.
 */
#include "geometry/paths/KVSmoothing.h"

#include <cmath>
#include <vector>

#include "database/entities/IKVDbCurve.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"
#include "geometry/paths/KVPathJoints.h"
#include "geometry/tools/CKVBSplineSampler.h"

namespace KV::paths {
namespace {

constexpr double kCornerEdge = 0.5;
constexpr double kSampleStep = 0.35;
constexpr double kNoLength = 1e-6;
constexpr double kPi = 3.141592653589793;

using Points = std::vector<KVGe3DPoint>;

double Distance(const KVGe3DPoint& a, const KVGe3DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void SampleRun(const Points& run, Points& out) {
  std::vector<KVSplineSamplePoint> in;
  in.reserve(run.size());
  for (const KVGe3DPoint& p : run) in.emplace_back(p.x, p.y);
  std::vector<KVSplineSamplePoint> sampled;
  CKVBSplineSampler().Sample(in, sampled, kSampleStep);
  for (const KVSplineSamplePoint& p : sampled) out.emplace_back(p.x, p.y, 0.0);
}

// Keeps the part of the polyline after t; false (unchanged) when there is none.
bool KeepAfter(IKVGePolyline* polyline, double t) {
  if (t < 0) return false;
  IKVGeCurve* a = nullptr;
  IKVGeCurve* b = nullptr;
  if (!polyline->SplitCurveByParamOfPoint(t, &a, &b)) return false;
  // Both halves are owned here and freed on return; the wanted one is copied into the polyline, so
  // the caller keeps the same object.
  KV::geom::Owned<IKVGeCurve> before(a);
  KV::geom::Owned<IKVGeCurve> after(b);
  if (!after) return false;
  polyline->Clonefrom(after.get());
  return true;
}

}  // namespace

void Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol, double mergeTol) {
  IKVGeCurve* g = curve ? curve->GetGeCurve() : nullptr;
  if (!g || g->GetType() != IKVGeEntity::KVGEPOLYLINE) return;
  auto* polyline = static_cast<IKVGePolyline*>(g);
  if (polyline->GetCount() <= 2) return;
  Points p;
  for (const KVGePoint& q : polyline->GetImpl()->Points()) p.emplace_back(q.x, q.y, 0.0);
  // Measured on the original points, before merging and sampling can change the ends.
  const bool closed =
      std::fabs(p.front().x - p.back().x) < closeTol && std::fabs(p.front().y - p.back().y) < closeTol;
  KV::geom::RemoveCoincidentPoints(p, mergeTol);
  const size_t n = p.size();

  Points out;
  size_t s = 0;
  while (s < n) {
    Points run;
    size_t e = n;
    for (size_t j = s; j < n; ++j) {
      if (s < j && j + 1 < n) {
        const KVGe3DPoint& prev = p[j - 1];
        const KVGe3DPoint& cur = p[j];
        const KVGe3DPoint& next = p[j + 1];
        // With a limit of 10 and x at 0, 1, 2, 50, 51, 52, the gap of 48 sets e to 2 and the next
        // run starts at index 3. A run's first point skips this test, so each pass takes at least
        // one point and the outer loop ends.
        if (Distance(prev, cur) > maxSegment) {  // a long segment lies between two runs
          e = j - 1;
          break;
        }
        const double a = VectorAngleDegrees(cur.x - prev.x, cur.y - prev.y, 0, next.x - cur.x, next.y - cur.y, 0);
        // The corner point ends this run and the next run starts after it, so no spline is sampled
        // across the corner.
        if (a > cornerAngle && Distance(cur, next) > kCornerEdge) {  // a corner ends the run
          run.push_back(cur);
          e = j;
          break;
        }
      }
      run.push_back(p[j]);
    }
    SampleRun(run, out);
    s = e + 1;
  }
  if (closed && !out.empty()) out.push_back(out.front());
  KV::geom::RemoveCoincidentPoints(out, mergeTol);

  polyline->Clear();
  for (const KVGe3DPoint& q : out) polyline->Add(KVGePoint(q.x, q.y));
}

bool ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen) {
  if (!polyline) return false;
  const double length = polyline->GetLength();
  // Negative lengths trim; a trim longer than the whole polyline is refused before anything
  // changes.
  if (-startLen > length || -endLen > length) return false;

  if (startLen > kNoLength) {
    // Half a turn makes the start tangent point outwards: with tangent 0 and startLen 5 the new
    // point lies at p0.x - 5.
    const double a = polyline->GetTangentByParam(0) + kPi;
    const KVGePoint p0 = polyline->GetAt(0);
    polyline->InsertAt(0, KVGePoint(p0.x + startLen * std::cos(a), p0.y + startLen * std::sin(a)));
  } else if (startLen < -kNoLength) {
    if (!KeepAfter(polyline, polyline->GetParamByLength(-startLen))) return false;
  }
  if (polyline->GetCount() <= 1) return false;

  if (endLen > kNoLength) {
    const double a = polyline->GetTangentByParam(polyline->GetTotalParam());
    const KVGePoint pn = polyline->GetAt(polyline->GetCount() - 1);
    polyline->Add(KVGePoint(pn.x + endLen * std::cos(a), pn.y + endLen * std::sin(a)));
  } else if (endLen < -kNoLength) {
    // Reversing lets KeepAfter cut the tail as if it were the head. The second reversal runs even
    // when the cut fails, which restores the direction.
    polyline->Reverse();
    const bool cut = KeepAfter(polyline, polyline->GetParamByLength(-endLen));
    polyline->Reverse();
    return cut;
  }
  return true;
}

}  // namespace KV::paths
