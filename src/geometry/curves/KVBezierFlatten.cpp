#include "geometry/curves/KVBezierFlatten.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/settings/IKVGeTol.h"

namespace KV::geom {
namespace {

// Refinement halves at most this many pieces of one segment.
constexpr int32_t kMaxHalvings = kMaxSampleCount;
// Neighbours this close are merged while flattening.
constexpr double kFlattenMergeTol = 1e-6;

KVGe3DPoint Mid(const KVGe3DPoint& a, const KVGe3DPoint& b, Space space) {
  KVGe3DPoint m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
  if (space == Space::Spatial) m.z = (a.z + b.z) / 2.0;
  return m;
}

double Distance(const KVGe3DPoint& a, const KVGe3DPoint& b, Space space) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (space == Space::Planar) return std::sqrt(dx * dx + dy * dy);
  const double dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool SamePoint(const KVGe3DPoint& a, const KVGe3DPoint& b, Space space) {
  return a.x == b.x && a.y == b.y && (space == Space::Planar || a.z == b.z);
}

bool Near(const KVGe3DPoint& a, const KVGe3DPoint& b, double tol, Space space) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol &&
         (space == Space::Planar || std::fabs(a.z - b.z) < tol);
}

// The base left to the calls of the current budget scope (or none).
struct SharedBase {
  bool active = false;
  int64_t samples = 0;
  int64_t halvings = 0;
};
thread_local SharedBase g_shared;

bool OutOfReach(double v) { return !(std::fabs(v) <= kMachineReach); }

}  // namespace

bool IsSegmentOutOfReach(const KVGe3DPoint* seg) {
  for (int i = 0; i < 4; ++i) {
    if (OutOfReach(seg[i].x) || OutOfReach(seg[i].y) || OutOfReach(seg[i].z)) return true;
  }
  return false;
}

FlattenBudgetScope::FlattenBudgetScope() : outermost_(!g_shared.active) {
  if (!outermost_) return;
  g_shared.active = true;
  g_shared.samples = kPathSampleBase;
  g_shared.halvings = kPathHalvingBase;
}

FlattenBudgetScope::~FlattenBudgetScope() {
  if (outermost_) g_shared.active = false;
}

namespace {

struct Piece {
  std::array<KVGe3DPoint, 4> pts;
  int depth;
};

// Visits the leaves of the refinement of seg in order of travel. The walk is
// depth first with a stack of at most kMaxSubdivisionDepth + 1 pieces; its
// leaves are those of the pass-by-pass refinement. At most limit halvings
// are made; the number made is returned.
template <class Visit>
int32_t VisitRefinement(const KVGe3DPoint* seg, double tol, Space space, Visit&& visit,
                        int32_t limit = kMaxHalvings) {
  // A segment out of reach is one leaf: its control polygon.
  if (IsSegmentOutOfReach(seg)) {
    visit(seg);
    return 0;
  }
  std::array<Piece, kMaxSubdivisionDepth + 2> stack;
  int top = 0;
  stack[0].pts = {seg[0], seg[1], seg[2], seg[3]};
  stack[0].depth = 0;
  int32_t halvings = 0;
  while (top >= 0) {
    Piece& piece = stack[top];
    // Refinement stops at a depth limit and a total budget, so coordinates
    // that never become flat cannot make it run forever.
    if (piece.depth >= kMaxSubdivisionDepth || halvings >= limit ||
        IsBezierSegmentFlat(piece.pts.data(), tol)) {
      visit(piece.pts.data());
      --top;
      continue;
    }
    ++halvings;
    KVGe3DPoint h[7];
    Halve(piece.pts.data(), h, space);
    const int depth = piece.depth + 1;
    // The second half takes the piece's place; the first goes on top.
    piece.pts = {h[3], h[4], h[5], h[6]};
    piece.depth = depth;
    Piece& first = stack[++top];
    first.pts = {h[0], h[1], h[2], h[3]};
    first.depth = depth;
  }
  return halvings;
}

}  // namespace

void Halve(const KVGe3DPoint* seg, KVGe3DPoint* out, Space space) {
  const KVGe3DPoint a = Mid(seg[0], seg[1], space);
  const KVGe3DPoint b = Mid(seg[1], seg[2], space);
  const KVGe3DPoint c = Mid(seg[2], seg[3], space);
  const KVGe3DPoint d = Mid(a, b, space);
  const KVGe3DPoint e = Mid(b, c, space);
  const KVGe3DPoint m = Mid(d, e, space);
  out[0] = seg[0];
  out[1] = a;
  out[2] = d;
  out[3] = m;
  out[4] = e;
  out[5] = c;
  out[6] = seg[3];
}

void Subdivide(const KVGe3DPoint* seg, KVPathPoints& list, double tol, Space space) {
  list.clear();
  auto push = [&](const KVGe3DPoint& p) {
    if (list.empty() || !SamePoint(list.back(), p, space)) list.push_back(p);
  };
  VisitRefinement(seg, tol, space, [&](const KVGe3DPoint* leaf) {
    push(leaf[0]);
    push(leaf[1]);
    push(leaf[2]);
  });
  push(seg[3]);
}

namespace {

// RefinedLength with at most limit halvings; used counts those made.
double RefinedLengthWithin(const KVGe3DPoint* seg, double tol, Space space, int32_t limit,
                           int64_t& used) {
  // Summed leaf by leaf in list order; exact repeats add 0.
  double length = 0.0;
  used += VisitRefinement(seg, tol, space, [&](const KVGe3DPoint* leaf) {
    length += Distance(leaf[0], leaf[1], space);
    length += Distance(leaf[1], leaf[2], space);
    length += Distance(leaf[2], leaf[3], space);
  }, limit);
  return length;
}

}  // namespace

double RefinedLength(const KVGe3DPoint* seg, double tol, Space space) {
  int64_t used = 0;
  return RefinedLengthWithin(seg, tol, space, kMaxHalvings, used);
}

int32_t SegmentSampleCount(double length, double step) {
  // A non-finite length (a non-finite segment) is sampled as a straight one.
  if (!(step > 0.0) || !std::isfinite(length)) return 2;
  const double n = length / step;
  if (!(n >= 2.0)) return 2;
  if (n >= static_cast<double>(kMaxSampleCount)) return kMaxSampleCount;
  return static_cast<int32_t>(n);
}

namespace {

// Hands the n + 1 points of seg at u = j / n to emit, in order.
template <class Emit>
void ForEachSample(const KVGe3DPoint* seg, int32_t n, Space space, Emit&& emit) {
  const KVGe3DPoint& p0 = seg[0];
  const KVGe3DPoint& c1 = seg[1];
  const KVGe3DPoint& c2 = seg[2];
  const KVGe3DPoint& p3 = seg[3];
  const bool spatial = space == Space::Spatial;
  for (int32_t j = 0; j <= n; ++j) {
    const double u = static_cast<double>(j) / static_cast<double>(n);
    const double u2 = u * u;
    const double u3 = std::pow(u, 3.0);
    emit(KVGe3DPoint(PowerForm(p0.x, c1.x, c2.x, p3.x, u, u2, u3),
                     PowerForm(p0.y, c1.y, c2.y, p3.y, u, u2, u3),
                     spatial ? PowerForm(p0.z, c1.z, c2.z, p3.z, u, u2, u3) : 0.0));
  }
}

}  // namespace

void AppendSamples(const KVGe3DPoint* seg, int32_t n, KVPathPoints& out, Space space) {
  out.reserve(out.size() + static_cast<size_t>(n) + 1);
  ForEachSample(seg, n, space, [&out](const KVGe3DPoint& p) { out.push_back(p); });
}

void AppendSegmentSamples(const KVGe3DPoint* seg, KVPathPoints& out, Space space,
                          const StepRule& rule) {
  if (IsSegmentOutOfReach(seg)) {
    AppendSamples(seg, 2, out, space);
    return;
  }
  const double length = RefinedLength(seg, kRefineTol, space);
  AppendSamples(seg, SegmentSampleCount(length, rule(length)), out, space);
}

namespace {

// The base a path may draw on: the scope's remainder, or its own.
int64_t SampleBase() { return g_shared.active ? g_shared.samples : kPathSampleBase; }
int64_t HalvingBase() { return g_shared.active ? g_shared.halvings : kPathHalvingBase; }

// Takes what a path used beyond its segments' shares from the scope's base.
void DrawFromBase(int64_t& base, int64_t used, int64_t shares) {
  if (g_shared.active && used > shares) base = std::max<int64_t>(0, base - (used - shares));
}

// Halvings a path may make while measuring its segments: the base plus a
// share for each segment, so ordinary segments always refine fully and
// segments that never become flat cost at most this in all.
struct HalvingBudget {
  int64_t total = 0;
  int64_t used = 0;
  int32_t Left() const {
    const int64_t left = total - used;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kMaxHalvings));
  }
};

HalvingBudget BudgetFor(size_t segments) {
  HalvingBudget budget;
  budget.total = HalvingBase() + kHalvingsPerSegment * static_cast<int64_t>(segments);
  return budget;
}

void SettleHalvings(const HalvingBudget& budget, size_t segments) {
  DrawFromBase(g_shared.halvings, budget.used,
               kHalvingsPerSegment * static_cast<int64_t>(segments));
}

// Sample counts of the whole segments of run[first..last], appended in order.
void AppendRunCounts(const KVGe3DPoint* seg0, size_t records, Space space, const StepRule& rule,
                     HalvingBudget& budget, std::vector<int32_t>& counts) {
  for (size_t k = 0; k + 3 < records; k += 3) {
    if (IsSegmentOutOfReach(seg0 + k)) {
      counts.push_back(2);
      continue;
    }
    const double length = RefinedLengthWithin(seg0 + k, kRefineTol, space, budget.Left(), budget.used);
    counts.push_back(SegmentSampleCount(length, rule(length)));
  }
}

// A whole path stays within its sample cap: when the counts add up to more,
// each is scaled down in proportion (at least 2), so memory and work grow
// with the number of segments, not with a million samples for each.
void CapPathCounts(std::vector<int32_t>& counts) {
  double total = 0.0;
  for (int32_t n : counts) total += n;
  const double shares = static_cast<double>(kSamplesPerSegment) * static_cast<double>(counts.size());
  const double cap = static_cast<double>(SampleBase()) + shares;
  if (total > cap) {
    const double scale = cap / total;
    total = 0.0;
    for (int32_t& n : counts) {
      n = std::max<int32_t>(2, static_cast<int32_t>(n * scale));
      total += n;
    }
  }
  DrawFromBase(g_shared.samples, static_cast<int64_t>(total), static_cast<int64_t>(shares));
}

// Feeds the samples of every whole segment of run[first..last] to sink, with
// the counts taken from counts[next...].
template <class Sink>
void ForEachRunSample(const KVGe3DPoint* seg0, size_t records, Space space,
                      const std::vector<int32_t>& counts, size_t& next, Sink&& sink) {
  for (size_t k = 0; k + 3 < records; k += 3) ForEachSample(seg0 + k, counts[next++], space, sink);
}

// Calls visit(first, last, flag) for each run of equal flags; a run starts at
// the point before its first point of a new flag.
template <class Visit>
void ForEachRun(const KVPathPoints& list, Visit&& visit) {
  const size_t n = list.size();
  size_t first = 0;
  for (size_t i = 2; i < n; ++i) {
    if (list[i].flag != list[i - 1].flag) {
      visit(first, i - 1, list[i - 1].flag);
      first = i - 1;
    }
  }
  visit(first, n - 1, list[n - 1].flag);
}

}  // namespace

void SampleRun(const KVPathPoints& run, KVPathPoints& out, Space space, const StepRule& rule) {
  out.clear();
  if (run.size() < 5) return;
  std::vector<int32_t> counts;
  HalvingBudget budget = BudgetFor((run.size() - 1) / 3);
  AppendRunCounts(run.data() + 1, run.size() - 1, space, rule, budget, counts);
  SettleHalvings(budget, counts.size());
  CapPathCounts(counts);
  size_t next = 0;
  ForEachRunSample(run.data() + 1, run.size() - 1, space, counts, next,
                   [&](const KVGe3DPoint& p) {
                     if (out.empty() || !SamePoint(out.back(), p, space)) out.push_back(p);
                   });
}

namespace {

// The flattened points of a flagged list, handed to sink in order; reserve
// learns first how many points at most will come.
template <class Reserve, class Sink>
void FlattenPathWith(const KVPathPoints& list, Space space, const StepRule& rule,
                     Reserve&& reserve, Sink&& sink) {
  const size_t n = list.size();
  if (n < 2) return;
  std::vector<int32_t> counts;
  HalvingBudget budget = BudgetFor(n / 3);
  ForEachRun(list, [&](size_t first, size_t last, int16_t flag) {
    if (flag == 1) {
      AppendRunCounts(list.data() + first, last - first + 1, space, rule, budget, counts);
    }
  });
  SettleHalvings(budget, counts.size());
  CapPathCounts(counts);
  size_t most = n;
  for (int32_t c : counts) most += static_cast<size_t>(c) + 1;
  reserve(most);
  size_t next = 0;
  // Each point is compared with the point before it in the unmerged output,
  // as the backward merge of neighbours does.
  bool havePrev = false;
  KVGe3DPoint prev;
  auto emit = [&](const KVGe3DPoint& p) {
    const bool merge = havePrev && Near(prev, p, kFlattenMergeTol, space);
    prev = p;
    havePrev = true;
    if (merge) return;
    KVGe3DPoint q = p;
    q.flag = 0;
    sink(q);
  };
  ForEachRun(list, [&](size_t first, size_t last, int16_t flag) {
    if (flag == 0) {
      for (size_t i = first; i <= last; ++i) emit(list[i]);
    } else if (flag == 1) {
      // The run's samples; their exact repeats are merged by emit as well.
      ForEachRunSample(list.data() + first, last - first + 1, space, counts, next, emit);
    }
  });
}

}  // namespace

void FlattenPathInto(const KVPathPoints& list, Space space, const StepRule& rule,
                     const PointSink& sink) {
  FlattenPathWith(list, space, rule, [](size_t) {}, sink);
}

void FlattenPlanarPathInto(const KVPathPoints& list, std::vector<KVGePoint>& out) {
  FlattenPathWith(
      list, Space::Planar, PlanarStep, [&out](size_t most) { out.reserve(out.size() + most); },
      [&out](const KVGe3DPoint& p) { out.emplace_back(p.x, p.y); });
}

void FlattenPath(KVPathPoints& list, Space space, const StepRule& rule) {
  if (list.empty()) return;
  KVPathPoints out;
  FlattenPathWith(
      list, space, rule, [&out](size_t most) { out.reserve(most); },
      [&out](const KVGe3DPoint& p) { out.push_back(p); });
  list.swap(out);
}

namespace {

bool Near(const KVGePoint& a, const KVGePoint& b, double tol, Space) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Points just before the last one merge into it as long as they are near
// it; every other point goes when it is near the point before it. One pass
// in place, comparing with the original neighbours: the result of removing
// the points one by one from the back.
template <class Point>
void RemoveNear(std::vector<Point>& list, double tol, Space space) {
  const size_t n = list.size();
  if (n < 2) return;
  const Point last = list[n - 1];
  size_t keepEnd = n - 1;  // points [keepEnd, n - 1) are merged into the last
  while (keepEnd > 0 && Near(list[keepEnd - 1], last, tol, space)) --keepEnd;
  size_t w = 0;
  Point before;
  for (size_t i = 0; i < keepEnd; ++i) {
    const Point p = list[i];
    const bool merge = i > 0 && Near(before, p, tol, space);
    before = p;
    if (!merge) list[w++] = p;
  }
  list[w++] = last;
  list.resize(w);
}

}  // namespace

void RemoveCoincident(KVPathPoints& list, double tol, Space space) {
  RemoveNear(list, tol, space);
}

void RemoveCoincident2D(std::vector<KVGePoint>& list, double tol) {
  RemoveNear(list, tol, Space::Planar);
}

double PlanarStep(double length) {
  double step = IKVGeTol::g_fSplitLength;
  if (IKVGeTol::g_nSplitType == 1) {
    double least = 0.0;
    if (length > 80.0) {
      least = 0.8;
    } else if (length > 64.0) {
      least = 0.7;
    } else if (length > 32.0) {
      least = 0.6;
    } else if (length > 16.0) {
      least = 0.5;
    } else if (length > 8.0) {
      least = 0.4;
    }
    if (step < least) step = least;
  }
  return step;
}


void HalveBezierSegment(const KVGe3DPoint* seg, KVGe3DPoint* out) {
  Halve(seg, out, Space::Planar);
}

bool IsBezierSegmentFlat(const KVGe3DPoint* seg, double tol) {
  // A segment with a coordinate that is not finite never becomes flatter:
  // it counts as straight.
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(seg[i].x) || !std::isfinite(seg[i].y)) return true;
  }
  const double dx = seg[3].x - seg[0].x;
  const double dy = seg[3].y - seg[0].y;
  const double offset = dx * seg[0].y - dy * seg[0].x;
  const double k1 = dy * seg[1].x - dx * seg[1].y + offset;
  const double k2 = dy * seg[2].x - dx * seg[2].y + offset;
  const double limit = (dx * dx + dy * dy) * tol * tol;
  return k1 * k1 <= limit && k2 * k2 <= limit;
}

void SubdivideBezierSegment(const KVGe3DPoint* seg, KVPathPoints& list, double tol) {
  Subdivide(seg, list, tol, Space::Planar);
}

void SampleBezierSegment(const KVGe3DPoint* seg, KVPathPoints& list) {
  list.clear();
  AppendSegmentSamples(seg, list, Space::Planar, PlanarStep);
}

void SampleBezierRun(const KVPathPoints& run, KVPathPoints& out) {
  SampleRun(run, out, Space::Planar, PlanarStep);
}

void FlattenPathPoints(KVPathPoints& list) {
  FlattenPath(list, Space::Planar, PlanarStep);
}

void RemoveCoincidentPoints(KVPathPoints& list, double tol) {
  RemoveCoincident(list, tol, Space::Planar);
}

}  // namespace KV::geom
