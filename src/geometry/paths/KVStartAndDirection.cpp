/*
 * Chooses where a closed outline is entered and which way a curve is travelled, then builds the
 * path that follows from those choices. The choices are kept on the curve object as an import
 * point parameter and an output direction flag. Both AdjustToRealPath functions read them back, so
 * start and direction must be set before a path is built. A path is the part after the import
 * point followed by the part before it, reversed when the flag is false, and the caller owns the
 * result.
 */
#include "geometry/paths/KVStartAndDirection.h"

#include "database/entities/IKVDbCurve.h"
#include "foundation/settings/IKVGeTol.h"
#include "foundation/util/KVNumberFunctions.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/KVPathJoints.h"
#include "geometry/tools/KVPlaneGeometry.h"

namespace KV::paths {
namespace {

constexpr double kFlattenStep = 0.35;
constexpr double kParamTol = 1e-6;
// Largest end gap at which a curve still gets its direction from its enclosed area; the start
// point uses the global closed tolerance instead.
constexpr double kDirClosedTol = 0.2;

using KV::geom::Owned;

// The curve's geometry split at its import point into the part before and
// the part after it, and its output direction; false without geometry.
bool SplitAtImportPoint(IKVDbCurve* curve, bool& forward, Owned<IKVGeCurve>& first,
                        Owned<IKVGeCurve>& second) {
  IKVGeCurve* g = curve ? curve->GetGeCurve() : nullptr;
  if (!g) return false;
  forward = curve->GetOutPrintDir();
  IKVGeCurve* a = nullptr;
  IKVGeCurve* b = nullptr;
  // Either half may come back null, and both callers handle that case.
  g->SplitCurveByParamOfPoint(curve->GetImportPointParam(), &a, &b);
  first.reset(a);
  second.reset(b);
  return true;
}

}  // namespace

KVGePoint PickStartPoint(const std::vector<KVGePoint>& pts, short mode, const StartCorner& corner) {
  const size_t n = pts.size();
  if (mode == 0) {
    if (n < 2) return n == 1 ? pts[0] : KVGePoint();
    double largest = 0.0;
    size_t sharpest = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      // The last point repeats the first, so the vertex before index 0 is n - 2. Using n - 1 would
      // give an edge of no length and no usable angle. For a square stored as 5 points, i runs
      // from 0 to 3 and vertex 0 follows pts[3].
      const KVGePoint& prev = pts[i == 0 ? n - 2 : i - 1];
      const KVGePoint& cur = pts[i];
      const KVGePoint& next = pts[i + 1];
      const double a = VectorAngleDegrees(cur.x - prev.x, cur.y - prev.y, 0, next.x - cur.x, next.y - cur.y, 0);
      if (a > largest) {
        largest = a;
        sharpest = i;
      }
      if (a > corner.angle && KV::CalDistance(prev, cur) > corner.edge && KV::CalDistance(cur, next) > corner.edge)
        return cur;
    }
    return pts[sharpest];
  }
  if (mode == 1) {
    if (n < 2) return n == 1 ? pts[0] : KVGePoint();
    double longest = -1.0;
    size_t at = 1;
    for (size_t i = 1; i < n; ++i) {
      const double len = KV::CalDistance(pts[i - 1], pts[i]);
      // Starting below zero lets even an edge of zero length be taken, and the strict comparison
      // keeps the first of several equally long edges.
      if (len > longest) {
        longest = len;
        at = i;
      }
    }
    return KVGePoint((pts[at - 1].x + pts[at].x) / 2, (pts[at - 1].y + pts[at].y) / 2);
  }
  return KVGePoint();
}

void AdjustStartPoint(IKVDbCurve* curve, short mode, const StartCorner& corner) {
  IKVGeCurve* g = curve ? curve->GetGeCurve() : nullptr;
  if (!g) return;
  const IKVGeEntity::KVGEOTYPE type = g->GetType();
  if (type != IKVGeEntity::KVGEPOLYLINE && type != IKVGeEntity::KVGEBEZIER) return;
  if (!g->IsClose(IKVGeTol::g_fClosedTol)) return;
  KVGePoint candidate;
  if (type == IKVGeEntity::KVGEPOLYLINE) {
    candidate = PickStartPoint(static_cast<IKVGePolyline*>(g)->GetImpl()->Points(), mode, corner);
  } else {
    // Control points of a Bezier can lie off the curve, so corners are sought on its flattening.
    Owned<IKVGePolyline> flat(g->Densify(kFlattenStep, true));
    if (!flat) return;
    candidate = PickStartPoint(flat->GetImpl()->Points(), mode, corner);
  }
  const double p = g->GetParam(candidate, kParamTol);
  // A negative parameter leaves the previous import point in place.
  if (p >= 0) curve->SetImportPointParam(p);
}

void AdjustDir(IKVDbCurve* curve, short mode) {
  IKVGeCurve* g = curve ? curve->GetGeCurve() : nullptr;
  if (!g || g->GetType() == IKVGeEntity::KVGEPOINT) return;
  if (g->IsClose(kDirClosedTol)) {
    double area = 0.0;
    Owned<IKVGePolyline> q(g->Densify(kFlattenStep, true));
    if (q && q->GetCount() >= 3) {
      const std::vector<KVGePoint>& p = q->GetImpl()->Points();
      // Trapezoid sum, positive for counter-clockwise order with y upwards. For the unit square
      // (0,0), (1,0), (1,1), (0,1), (0,0) only the rising edge at x = 1 counts: (1 + 1) * 1 / 2 =
      // 1.
      for (size_t i = 0; i + 1 < p.size(); ++i) area += (p[i].x + p[i + 1].x) * (p[i + 1].y - p[i].y) / 2;
    }
    // The sum follows the stored point order, so it changes sign when the output runs backwards.
    if (!curve->GetOutPrintDir()) area = -area;
    if ((mode == 0 && area < 0) || (mode == 1 && area >= 0)) curve->SetOutPrintDir(!curve->GetOutPrintDir());
    return;
  }
  // An open curve: its travel angle (above -180 up to 180) against 180.
  const KVGePoint s = g->GetStartPoint();
  const KVGePoint e = g->GetEndPoint();
  const double angle = KV::GetDirectDegree(s.x, s.y, e.x, e.y);
  if (mode == 1) curve->SetOutPrintDir(angle <= 180.0);
  if (mode == 0) curve->SetOutPrintDir(!(angle <= 180.0));
}

IKVGePolyline* AdjustToRealPath(IKVDbCurve* curve, double step, double tol) {
  bool forward = true;
  Owned<IKVGeCurve> first, second;
  if (!SplitAtImportPoint(curve, forward, first, second)) return nullptr;
  Owned<IKVGePolyline> headPart(first ? first->Densify(step, true) : nullptr);
  Owned<IKVGePolyline> path(second ? second->Densify(step, true) : nullptr);
  if (path && headPart) {
    std::vector<KVGePoint>& to = path->GetImpl()->Points();
    const std::vector<KVGePoint>& from = headPart->GetImpl()->Points();
    // A closed outline A B C D A entered at C splits into A B C and C D A, and is joined here as C
    // D A A B C. The doubled A is why overlapping points are removed after joining.
    to.insert(to.end(), from.begin(), from.end());
    path->GetImpl()->MarkStale();
  } else if (!path) {
    path = std::move(headPart);
  }
  if (!path) return nullptr;
  if (!forward) path->Reverse();
  path->DeleteOverlapPoint(tol);
  return path.release();
}

IKVGeCurve* AdjustToRealPath2(IKVDbCurve* curve) {
  bool forward = true;
  Owned<IKVGeCurve> first, second;
  if (!SplitAtImportPoint(curve, forward, first, second)) return nullptr;
  IKVGeCurve* result = nullptr;
  if (first && !second) {
    result = first.release();
  } else if (second && !first) {
    result = second.release();
  } else {
    Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
    if (second) {
      path->AddCurve(second.release());
      // The composite takes over the second part, while the first stays owned here and is
      // destroyed on return.
      AppendCurveToPath(path.get(), first.get());
    }
    if (path->GetCount() == 1)
      result = static_cast<IKVGeCurve*>(path->GetCurve(0)->Clone());
    else
      result = path.release();
  }
  if (!forward) result->Reverse();
  return result;
}

}  // namespace KV::paths
