#pragma once
// Subdivision and flattening of cubic Bezier runs held in flagged point lists
// (flag 0: reached by a line; flag 1: control points and ends of cubics).
// The planar family looks at x and y only; the spatial family also at z. The
// shared core serves both; the planar entry points follow it.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::geom {

using KVPathPoints = std::vector<KVGe3DPoint>;


enum class Space { Planar, Spatial };

// Refinement stops at this depth, and every sample count at this size.
constexpr int kMaxSubdivisionDepth = 32;
constexpr int32_t kMaxSampleCount = 1000000;
// Flatness tolerance of the refinement that measures a segment.
constexpr double kRefineTol = 0.2;
// Coordinates (mm) beyond this distance from the origin lie outside any
// machine's reach: a segment with such a control point (or a non-finite one)
// is not refined and takes the fewest samples, so a damaged record costs
// bounded work.
constexpr double kMachineReach = 1e9;
bool IsSegmentOutOfReach(const KVGe3DPoint* seg);

// The work of flattening one path: a share per segment plus one base for the
// whole call (samples, and halvings of the refinement that measures them).
// Deviation: the base is 65,536, not a million, so that a short damaged record
// within reach costs work in proportion to its size.
constexpr int64_t kSamplesPerSegment = 4096;
constexpr int64_t kPathSampleBase = 1 << 16;
// Deviation: the spatial family's work is smaller still, so that a damaged
// 3D record (its box is flattened at a fixed step) costs little; every path
// up to about 10 m at the spatial steps (at least 1.3 over 30 mm) keeps its
// counts.
constexpr int64_t kSpatialSamplesPerSegment = 512;
constexpr int64_t kSpatialPathSampleBase = 1 << 13;
// Halvings of the refinement that measures the segments: an ordinary segment
// needs a few dozen. Deviation: not a million per segment.
constexpr int64_t kHalvingsPerSegment = 256;
constexpr int64_t kPathHalvingBase = 4096;

// While one is alive on a thread, every path flattened there (every child of
// a composite curve) shares one base: a whole call costs the base once plus
// each segment's share. Nested scopes join the outermost one.
class FlattenBudgetScope {
 public:
  FlattenBudgetScope();
  ~FlattenBudgetScope();
  FlattenBudgetScope(const FlattenBudgetScope&) = delete;
  FlattenBudgetScope& operator=(const FlattenBudgetScope&) = delete;

 private:
  bool outermost_;
};

// Step for a segment whose refined control polygon is `length` long.
using StepRule = std::function<double(double length)>;

// One coordinate of the cubic (p0, c1, c2, p3) in the power form: its
// coefficients computed once, then evaluated at u (with u2 = u * u and u3).
struct CubicPowerForm {
  double a, b, c, d;
  CubicPowerForm(double p0, double c1, double c2, double p3)
      : a(3.0 * c1 - p0 - 3.0 * c2 + p3),
        b(3.0 * p0 - 6.0 * c1 + 3.0 * c2),
        c(3.0 * c1 - 3.0 * p0),
        d(p0) {}
  double At(double u, double u2, double u3) const { return a * u3 + b * u2 + c * u + d; }
};

// Point of the cubic (p0, c1, c2, p3) at u, in the power form.
inline double PowerForm(double p0, double c1, double c2, double p3, double u, double u2,
                        double u3) {
  return CubicPowerForm(p0, c1, c2, p3).At(u, u2, u3);
}

// The 7 points of the two halves of seg (de Casteljau at 0.5).
void Halve(const KVGe3DPoint* seg, KVGe3DPoint* out, Space space);

// list = the refined control polygon of seg: every piece within tol of its
// chord (or at the depth limit), exact repeats removed.
void Subdivide(const KVGe3DPoint* seg, KVPathPoints& list, double tol, Space space);

// Length of the refined control polygon of seg, without building it.
double RefinedLength(const KVGe3DPoint* seg, double tol, Space space);

// n = trunc(length / step), at least 2 and at most kMaxSampleCount.
int32_t SegmentSampleCount(double length, double step);

// Appends the n + 1 points of seg at u = j / n (flag 0; planar: z 0).
void AppendSamples(const KVGe3DPoint* seg, int32_t n, KVPathPoints& out, Space space);

// Appends the samples of seg: refined length L, step = rule(L), n samples.
void AppendSegmentSamples(const KVGe3DPoint* seg, KVPathPoints& out, Space space,
                          const StepRule& rule);

// out = the samples of a run whose first record is a placeholder.
void SampleRun(const KVPathPoints& run, KVPathPoints& out, Space space, const StepRule& rule);

// Hands the flattened points of a flagged list (flag 0) to sink, in order.
using PointSink = std::function<void(const KVGe3DPoint&)>;
void FlattenPathInto(const KVPathPoints& list, Space space, const StepRule& rule,
                     const PointSink& sink);
// Appends the flattened points of a planar flagged list (the path-split
// settings' steps) to out, reserving once.
void FlattenPlanarPathInto(const KVPathPoints& list, std::vector<KVGePoint>& out);

// Flattens a flagged list in place; every flag becomes 0.
void FlattenPath(KVPathPoints& list, Space space, const StepRule& rule);

// Removes neighbours closer than tol (strict, per axis), keeping the last point.
void RemoveCoincident(KVPathPoints& list, double tol, Space space);
void RemoveCoincident2D(std::vector<KVGePoint>& list, double tol);

// The planar step rule of the path-split settings of IKVGeTol.
double PlanarStep(double length);


// Planar family.
void HalveBezierSegment(const KVGe3DPoint* seg, KVGe3DPoint* out);
bool IsBezierSegmentFlat(const KVGe3DPoint* seg, double tol);
void SubdivideBezierSegment(const KVGe3DPoint* seg, KVPathPoints& list, double tol);
void SampleBezierSegment(const KVGe3DPoint* seg, KVPathPoints& list);
void SampleBezierRun(const KVPathPoints& run, KVPathPoints& out);
void FlattenPathPoints(KVPathPoints& list);
void RemoveCoincidentPoints(KVPathPoints& list, double tol);

}  // namespace KV::geom
