#include "geometry/curves/KVBezierFlatten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/settings/IKVGeTol.h"
#include "platform/mem/KVLargePages.h"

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

// Whether the inner points (x1, y1), (x2, y2) lie within tol times the
// chord's length of the chord from (x0, y0) to (x3, y3), in the plane.
inline bool IsFlatXY(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                     double y3, double tol) {
  // A segment with a coordinate that is not finite never becomes flatter:
  // it counts as straight.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
      !std::isfinite(x2) || !std::isfinite(y2) || !std::isfinite(x3) || !std::isfinite(y3)) {
    return true;
  }
  const double dx = x3 - x0;
  const double dy = y3 - y0;
  const double offset = dx * y0 - dy * x0;
  const double k1 = dy * x1 - dx * y1 + offset;
  const double k2 = dy * x2 - dx * y2 + offset;
  const double limit = (dx * dx + dy * dy) * tol * tol;
  return k1 * k1 <= limit && k2 * k2 <= limit;
}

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

// Walks the refinement of a segment held as a Piece (its points and depth)
// and hands its leaves to visit in order of travel. The walk is depth first
// with a stack of at most kMaxSubdivisionDepth + 1 pieces; its leaves are
// those of the pass-by-pass refinement. At most limit halvings are made; the
// number made is returned. A Piece has IsFlat(tol) and HalveInto(first),
// which leaves the second half in place.
template <class Piece, class Visit>
int32_t WalkRefinement(const Piece& root, double tol, Visit&& visit, int32_t limit) {
  std::array<Piece, kMaxSubdivisionDepth + 2> stack;
  int top = 0;
  stack[0] = root;
  stack[0].depth = 0;
  int32_t halvings = 0;
  while (top >= 0) {
    Piece& piece = stack[top];
    // Refinement stops at a depth limit and a total budget, so coordinates
    // that never become flat cannot make it run forever.
    if (piece.depth >= kMaxSubdivisionDepth || halvings >= limit || piece.IsFlat(tol)) {
      visit(piece);
      --top;
      continue;
    }
    ++halvings;
    // The second half takes the piece's place; the first goes on top.
    Piece& first = stack[++top];
    piece.HalveInto(first);
    piece.depth += 1;
    first.depth = piece.depth;
  }
  return halvings;
}

// A piece as flagged points (the refined control polygon keeps them).
struct PointPiece {
  std::array<KVGe3DPoint, 4> pts;
  int depth;
  Space space;
  bool IsFlat(double tol) const { return IsBezierSegmentFlat(pts.data(), tol); }
  void HalveInto(PointPiece& first) {
    KVGe3DPoint h[7];
    Halve(pts.data(), h, space);
    first.pts = {h[0], h[1], h[2], h[3]};
    first.space = space;
    pts = {h[3], h[4], h[5], h[6]};
  }
};

// A piece as plain coordinates, one row per axis (x, y, and z in space):
// what measuring a segment needs, without the points' flags.
template <int Axes>
struct PlainPiece {
  double c[Axes][4];
  int depth;
  bool IsFlat(double tol) const {
    const double* x = c[0];
    const double* y = c[1];
    return IsFlatXY(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], tol);
  }
  void HalveInto(PlainPiece& first) {
    for (int k = 0; k < Axes; ++k) {
      double* p = c[k];
      const double a = (p[0] + p[1]) / 2.0;
      const double b = (p[1] + p[2]) / 2.0;
      const double cc = (p[2] + p[3]) / 2.0;
      const double d = (a + b) / 2.0;
      const double e = (b + cc) / 2.0;
      const double m = (d + e) / 2.0;
      double* f = first.c[k];
      f[0] = p[0];
      f[1] = a;
      f[2] = d;
      f[3] = m;
      p[0] = m;
      p[1] = e;
      p[2] = cc;
    }
  }
  // Length of the leg from point i to point i + 1.
  double Leg(int i) const {
    const double dx = c[0][i + 1] - c[0][i];
    const double dy = c[1][i + 1] - c[1][i];
    if constexpr (Axes == 2) {
      return std::sqrt(dx * dx + dy * dy);
    } else {
      const double dz = c[2][i + 1] - c[2][i];
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
};

// Visits the leaves of the refinement of seg as flagged points.
template <class Visit>
int32_t VisitRefinement(const KVGe3DPoint* seg, double tol, Space space, Visit&& visit,
                        int32_t limit = kMaxHalvings) {
  // A segment out of reach is one leaf: its control polygon.
  if (IsSegmentOutOfReach(seg)) {
    visit(seg);
    return 0;
  }
  PointPiece root{{seg[0], seg[1], seg[2], seg[3]}, 0, space};
  return WalkRefinement(root, tol, [&](const PointPiece& leaf) { visit(leaf.pts.data()); }, limit);
}

// The refined lengths of the segments measured last on this thread. A path
// is measured again for each use (its box, length, hit tests and outlines
// each flatten it), and a segment's refinement depends on its control
// points, the tolerance and the halvings allowed only: a kept walk that made
// h halvings under a limit above h gives the same length under any limit of
// at least h, and under its own limit always.
class RefinedLengthMemo {
 public:
  struct Key {
    double c[12];  // x, y (and z) of the four points; z 0 in the plane
    double tol;
    int64_t axes;  // a full word: the key has no padding to compare
  };

  // The kept length of key under limit, with its halvings; false if none.
  bool Find(const Key& key, int32_t limit, double& length, int32_t& halvings) {
    if (entries_.empty()) return false;
    const Entry& e = entries_[Index(key)];
    if (!e.used || std::memcmp(&e.key, &key, sizeof(Key)) != 0) return false;
    if (!(e.halvings < e.limit && limit >= e.halvings) && limit != e.limit) return false;
    length = e.length;
    halvings = e.halvings;
    return true;
  }

  void Keep(const Key& key, int32_t limit, double length, int32_t halvings) {
    if (entries_.empty()) entries_.resize(kEntries);
    Entry& e = entries_[Index(key)];
    std::memcpy(&e.key, &key, sizeof(Key));
    e.limit = limit;
    e.length = length;
    e.halvings = halvings;
    e.used = true;
  }

  static Key KeyOf(const KVGe3DPoint* seg, double tol, int axes) {
    Key key;
    std::memset(&key, 0, sizeof(Key));
    for (int i = 0; i < 4; ++i) {
      key.c[3 * i] = seg[i].x;
      key.c[3 * i + 1] = seg[i].y;
      if (axes == 3) key.c[3 * i + 2] = seg[i].z;
    }
    key.tol = tol;
    key.axes = axes;
    return key;
  }

 private:
  static constexpr size_t kEntries = 4096;
  struct Entry {
    Key key;
    double length;
    int32_t limit;
    int32_t halvings;
    bool used = false;
  };

  static size_t Index(const Key& key) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(key.axes);
    for (double v : key.c) {
      uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 0x100000001B3ull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h) & (kEntries - 1);
  }

  std::vector<Entry> entries_;
};
thread_local RefinedLengthMemo g_refinedLengths;

// Length of the refined control polygon of seg on plain coordinates: summed
// leaf by leaf in list order (exact repeats add 0); at most limit halvings,
// those made are added to used.
template <int Axes>
double PlainRefinedLength(const KVGe3DPoint* seg, double tol, int32_t limit, int64_t& used) {
  PlainPiece<Axes> root;
  for (int i = 0; i < 4; ++i) {
    root.c[0][i] = seg[i].x;
    root.c[1][i] = seg[i].y;
    if constexpr (Axes == 3) root.c[2][i] = seg[i].z;
  }
  root.depth = 0;
  double length = 0.0;
  auto add = [&length](const PlainPiece<Axes>& leaf) {
    length += leaf.Leg(0);
    length += leaf.Leg(1);
    length += leaf.Leg(2);
  };
  // A segment out of reach is one leaf: its control polygon.
  if (IsSegmentOutOfReach(seg)) {
    add(root);
    return length;
  }
  // A segment that flattens within a few halvings is walked, not looked up:
  // a walk that stopped short of its limit is the walk under any larger one.
  constexpr int32_t kFewHalvings = 32;
  int32_t halvings = WalkRefinement(root, tol, add, std::min(limit, kFewHalvings));
  if (halvings < kFewHalvings || limit <= kFewHalvings) {
    used += halvings;
    return length;
  }
  length = 0.0;
  const RefinedLengthMemo::Key key = RefinedLengthMemo::KeyOf(seg, tol, Axes);
  if (g_refinedLengths.Find(key, limit, length, halvings)) {
    used += halvings;
    return length;
  }
  halvings = WalkRefinement(root, tol, add, limit);
  g_refinedLengths.Keep(key, limit, length, halvings);
  used += halvings;
  return length;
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
  if (space == Space::Planar) return PlainRefinedLength<2>(seg, tol, limit, used);
  return PlainRefinedLength<3>(seg, tol, limit, used);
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

// u = j / n and std::pow(u, 3.0) for j = 0..n, kept for the counts last
// sampled on this thread: the same expressions on the same values as when
// they are computed per sample, so the points are the same to the bit; the
// counts repeat from segment to segment, the power is the costly part.
class SampleParams {
 public:
  static constexpr int32_t kMaxKept = 1024;
  // (u, u^3) pairs for j = 0..n, or null for a count above kMaxKept.
  const double* For(int32_t n) {
    if (n > kMaxKept) return nullptr;
    Slot& slot = slots_[static_cast<size_t>(n) % slots_.size()];
    if (slot.n != n) {
      // Each slot takes its whole room once, so later counts allocate nothing.
      slot.values.reserve(2 * (static_cast<size_t>(kMaxKept) + 1));
      slot.values.resize(2 * (static_cast<size_t>(n) + 1));
      for (int32_t j = 0; j <= n; ++j) {
        const double u = static_cast<double>(j) / static_cast<double>(n);
        slot.values[2 * j] = u;
        slot.values[2 * j + 1] = std::pow(u, 3.0);
      }
      slot.n = n;
    }
    return slot.values.data();
  }

 private:
  struct Slot {
    int32_t n = -1;
    std::vector<double> values;
  };
  std::array<Slot, 64> slots_;
};
thread_local SampleParams g_sampleParams;

// Hands the n + 1 points of seg at u = j / n to emit(x, y, z), in order
// (planar: z 0).
template <Space S, class Emit>
void ForEachSample(const KVGe3DPoint* seg, int32_t n, Emit&& emit) {
  const CubicPowerForm x(seg[0].x, seg[1].x, seg[2].x, seg[3].x);
  const CubicPowerForm y(seg[0].y, seg[1].y, seg[2].y, seg[3].y);
  const CubicPowerForm z(seg[0].z, seg[1].z, seg[2].z, seg[3].z);
  const double* params = g_sampleParams.For(n);
  for (int32_t j = 0; j <= n; ++j) {
    double u, u3;
    if (params) {
      u = params[2 * j];
      u3 = params[2 * j + 1];
    } else {
      u = static_cast<double>(j) / static_cast<double>(n);
      u3 = std::pow(u, 3.0);
    }
    const double u2 = u * u;
    emit(x.At(u, u2, u3), y.At(u, u2, u3), S == Space::Spatial ? z.At(u, u2, u3) : 0.0);
  }
}

template <class Emit>
void ForEachSample(const KVGe3DPoint* seg, int32_t n, Space space, Emit&& emit) {
  if (space == Space::Planar) {
    ForEachSample<Space::Planar>(seg, n, emit);
  } else {
    ForEachSample<Space::Spatial>(seg, n, emit);
  }
}

}  // namespace

void AppendSamples(const KVGe3DPoint* seg, int32_t n, KVPathPoints& out, Space space) {
  out.reserve(out.size() + static_cast<size_t>(n) + 1);
  ForEachSample(seg, n, space, [&out](double x, double y, double z) { out.emplace_back(x, y, z); });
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
int64_t OwnSampleBase(Space space) {
  return space == Space::Planar ? kPathSampleBase : kSpatialPathSampleBase;
}
int64_t SampleBase(Space space) {
  return g_shared.active ? std::min(g_shared.samples, OwnSampleBase(space)) : OwnSampleBase(space);
}
int64_t SamplesPerSegment(Space space) {
  return space == Space::Planar ? kSamplesPerSegment : kSpatialSamplesPerSegment;
}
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
void CapPathCounts(std::vector<int32_t>& counts, Space space) {
  double total = 0.0;
  for (int32_t n : counts) total += n;
  const double shares =
      static_cast<double>(SamplesPerSegment(space)) * static_cast<double>(counts.size());
  const double cap = static_cast<double>(SampleBase(space)) + shares;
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
template <Space S, class Sink>
void ForEachRunSample(const KVGe3DPoint* seg0, size_t records, const std::vector<int32_t>& counts,
                      size_t& next, Sink&& sink) {
  for (size_t k = 0; k + 3 < records; k += 3) ForEachSample<S>(seg0 + k, counts[next++], sink);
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

namespace {

// Counts of a run's segments (whose first record is a placeholder) within
// the budgets.
std::vector<int32_t> RunCounts(const KVPathPoints& run, Space space, const StepRule& rule) {
  std::vector<int32_t> counts;
  HalvingBudget budget = BudgetFor((run.size() - 1) / 3);
  AppendRunCounts(run.data() + 1, run.size() - 1, space, rule, budget, counts);
  SettleHalvings(budget, counts.size());
  CapPathCounts(counts, space);
  return counts;
}

template <Space S>
void SampleRunWith(const KVPathPoints& run, const std::vector<int32_t>& counts, KVPathPoints& out) {
  size_t next = 0;
  ForEachRunSample<S>(run.data() + 1, run.size() - 1, counts, next,
                      [&](double x, double y, double z) {
                        const KVGe3DPoint p(x, y, z);
                        if (out.empty() || !SamePoint(out.back(), p, S)) out.push_back(p);
                      });
}

}  // namespace

void SampleRun(const KVPathPoints& run, KVPathPoints& out, Space space, const StepRule& rule) {
  out.clear();
  if (run.size() < 5) return;
  const std::vector<int32_t> counts = RunCounts(run, space, rule);
  if (space == Space::Planar) {
    SampleRunWith<Space::Planar>(run, counts, out);
  } else {
    SampleRunWith<Space::Spatial>(run, counts, out);
  }
}

namespace {

// Sample counts of the cubic runs of a flagged list, within the budgets.
std::vector<int32_t> PathCounts(const KVPathPoints& list, Space space, const StepRule& rule) {
  std::vector<int32_t> counts;
  HalvingBudget budget = BudgetFor(list.size() / 3);
  ForEachRun(list, [&](size_t first, size_t last, int16_t flag) {
    if (flag == 1) {
      AppendRunCounts(list.data() + first, last - first + 1, space, rule, budget, counts);
    }
  });
  SettleHalvings(budget, counts.size());
  CapPathCounts(counts, space);
  return counts;
}

// The flattened points of a flagged list with its sample counts, handed in
// order to sink.Point(p) (a point of the list, flag 0) and sink.Sample(x, y,
// z) (a sample of a cubic).
template <Space S, class Sink>
void EmitFlattened(const KVPathPoints& list, const std::vector<int32_t>& counts, Sink& sink) {
  size_t next = 0;
  // Each point is compared with the point before it in the unmerged output,
  // as the backward merge of neighbours does.
  bool havePrev = false;
  double px = 0.0, py = 0.0, pz = 0.0;
  auto keep = [&](double x, double y, double z) {
    const bool merge = havePrev && std::fabs(px - x) < kFlattenMergeTol &&
                       std::fabs(py - y) < kFlattenMergeTol &&
                       (S == Space::Planar || std::fabs(pz - z) < kFlattenMergeTol);
    px = x;
    py = y;
    pz = z;
    havePrev = true;
    return !merge;
  };
  auto sample = [&](double x, double y, double z) {
    if (keep(x, y, z)) sink.Sample(x, y, z);
  };
  ForEachRun(list, [&](size_t first, size_t last, int16_t flag) {
    if (flag == 0) {
      for (size_t i = first; i <= last; ++i) {
        const KVGe3DPoint& p = list[i];
        if (keep(p.x, p.y, p.z)) sink.Point(p);
      }
    } else if (flag == 1) {
      // The run's samples; their exact repeats are merged as well.
      ForEachRunSample<S>(list.data() + first, last - first + 1, counts, next, sample);
    }
  });
}

// The flattened points of a flagged list, handed to sink; sink.Reserve(most)
// learns first how many points at most will come.
template <class Sink>
void FlattenPathWith(const KVPathPoints& list, Space space, const StepRule& rule, Sink& sink) {
  const size_t n = list.size();
  if (n < 2) return;
  const std::vector<int32_t> counts = PathCounts(list, space, rule);
  size_t most = n;
  for (int32_t c : counts) most += static_cast<size_t>(c) + 1;
  sink.Reserve(most);
  if (space == Space::Planar) {
    EmitFlattened<Space::Planar>(list, counts, sink);
  } else {
    EmitFlattened<Space::Spatial>(list, counts, sink);
  }
}

// Room for more elements at the end of out; a large output is filled
// fastest in large pages.
template <class Point>
void ReserveToFill(std::vector<Point>& out, size_t more) {
  out.reserve(out.size() + more);
  kvp::AdviseLargePages(out.data() + out.size(), (out.capacity() - out.size()) * sizeof(Point));
}

// Flattened points as flagged points (flag 0), handed to a callable.
template <class Take>
struct FlaggedSink {
  Take take;
  void Reserve(size_t) {}
  void Point(const KVGe3DPoint& p) {
    KVGe3DPoint q = p;
    q.flag = 0;
    take(q);
  }
  void Sample(double x, double y, double z) { take(KVGe3DPoint(x, y, z)); }
};

}  // namespace

void FlattenPathInto(const KVPathPoints& list, Space space, const StepRule& rule,
                     const PointSink& sink) {
  FlaggedSink<const PointSink&> flagged{sink};
  FlattenPathWith(list, space, rule, flagged);
}

void FlattenPlanarPathInto(const KVPathPoints& list, std::vector<KVGePoint>& out) {
  struct PlanarSink {
    std::vector<KVGePoint>& out;
    void Reserve(size_t most) { ReserveToFill(out, most); }
    void Point(const KVGe3DPoint& p) { out.emplace_back(p.x, p.y); }
    void Sample(double x, double y, double) { out.emplace_back(x, y); }
  } sink{out};
  FlattenPathWith(list, Space::Planar, PlanarStep, sink);
}

void FlattenPath(KVPathPoints& list, Space space, const StepRule& rule) {
  if (list.empty()) return;
  KVPathPoints out;
  // The output is sized once for the most points that can come (flag 0,
  // padding zeroed), filled in place and cut to what came.
  struct ListSink {
    KVPathPoints& out;
    size_t count = 0;
    void Reserve(size_t most) {
      ReserveToFill(out, most);
      out.resize(most);
    }
    void Point(const KVGe3DPoint& p) {
      KVGe3DPoint* q = out.data() + count++;
      *q = p;
      q->flag = 0;
    }
    void Sample(double x, double y, double z) {
      KVGe3DPoint* q = out.data() + count++;
      q->x = x;
      q->y = y;
      q->z = z;
    }
  } sink{out};
  FlattenPathWith(list, space, rule, sink);
  out.resize(sink.count);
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
  Point* pts = list.data();
  const Point last = pts[n - 1];
  size_t keepEnd = n - 1;  // points [keepEnd, n - 1) are merged into the last
  while (keepEnd > 0 && Near(pts[keepEnd - 1], last, tol, space)) --keepEnd;
  // A point is only ever written at or before its own place, so pts[i - 1]
  // still holds the original neighbour when point i is looked at.
  size_t w = 0;
  for (size_t i = 0; i < keepEnd; ++i) {
    if (i > 0 && Near(pts[i - 1], pts[i], tol, space)) continue;
    if (w != i) pts[w] = pts[i];
    ++w;
  }
  pts[w++] = last;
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
  return IsFlatXY(seg[0].x, seg[0].y, seg[1].x, seg[1].y, seg[2].x, seg[2].y, seg[3].x, seg[3].y,
                  tol);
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
