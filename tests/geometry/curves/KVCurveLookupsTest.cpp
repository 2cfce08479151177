// Lookups along curves by parameter and by length: the running sums and the
// binary search give, bit for bit, what a walk from the start gives, and no
// edit leaves a stale sum behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/settings/IKVGeTol.h"
#include "geometry/GeometryTestSupport.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"

using getest::MakeLine;
using getest::Owned;
using KV::geom::Distance;

namespace {

// NaN and infinity serve here both as damaged coordinates and as lookup arguments. A comparison
// with NaN is false, so the way a check is written, `!(x >= 0)` or `x < 0`, decides which branch a
// damaged value takes.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The composite-curve walks use this one tolerance for parameters as well as lengths; the polyline
// walk uses the tighter kPointTol, so joints within a line are told apart more finely than joints
// between children.
constexpr double kChainTol = 1e-6;
constexpr double kPointTol = 1e-10;

// The walks from the start, as the lookups made them before the running sums.
namespace walk {

// Gives the index of the segment plus the fraction of it covered. For points at x = 0, 1 and 3 and
// len 2, the total is 3; after segment 0 both acc and prev are 1, segment 1 brings acc to 3, and
// the answer is 1 + (2 - 1) / 2 = 1.5.
double PolylineParamByLength(IKVGePolyline* line, double len) {
  const CKVGePolyline& impl = *line->GetImpl();
  const std::vector<KVGePoint>& p = impl.Points();
  // Written as a negation so that a NaN length fails here too, along with the negative ones.
  if (!(len >= 0.0)) return -1.0;
  // Comes before the total is known, so a length of zero answers 0 even on a line with no points.
  if (len < 1e-12) return 0.0;
  double total = 0.0;
  for (size_t i = 0; i + 1 < p.size(); ++i) total += Distance(p[i], p[i + 1]);
  // A line of no points or one point has a total of zero and leaves here, so `p.size() - 1` below
  // never wraps round on an empty list.
  if (total == 0.0 || total + 1e-12 < len) return -1.0;
  const double last = static_cast<double>(p.size() - 1);
  if (std::fabs(len - total) <= kPointTol) return last;
  double acc = 0.0;
  double prev = 0.0;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // Matters on the first segment: a length of 5e-11 gets past the 1e-12 check above but is still
    // within kPointTol of the start, and answers 0 rather than a tiny fraction.
    if (std::fabs(acc - len) < kPointTol) return static_cast<double>(i);
    const double s = Distance(p[i], p[i + 1]);
    // Repeated points add nothing to the sum, and skipping them keeps the division by s below from
    // dividing by zero.
    if (s == 0.0) continue;
    acc += s;
    if (std::fabs(acc - len) < kPointTol) return static_cast<double>(i + 1);
    if (acc >= len) return static_cast<double>(i) + (len - prev) / s;
    prev = acc;
  }
  // Reached when a NaN distance has entered the sum: acc stays NaN, each later comparison is false
  // and the last point is the answer. Lengths that end before the damaged point are still answered
  // normally.
  return last;
}

// Takes four consecutive control points, so s must have three more points behind it. The first is
// flagged 0 and the rest 1, the list is flattened in place, and the result is the sum of the
// chords between the points it then holds.
double FlattenedLength(const KVGePoint* s) {
  auto flagged = [](const KVGePoint& p, int16_t flag) {
    KVGe3DPoint q(p.x, p.y, 0.0);
    q.flag = flag;
    return q;
  };
  KV::geom::KVPathPoints list = {flagged(s[0], 0), flagged(s[1], 1), flagged(s[2], 1),
                                 flagged(s[3], 1)};
  KV::geom::FlattenPathPoints(list);
  double length = 0.0;
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    const double dx = list[k + 1].x - list[k].x;
    const double dy = list[k + 1].y - list[k].y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  return length;
}

// Turns a computed sample count into a long without converting a value out of range, which the
// language leaves undefined. NaN fails the first comparison and gives the minimum; with a minimum
// of 4, 2.5 gives 4 and 7.9 gives 7.
long BoundedCount(double v, long minimum) {
  if (!(v >= static_cast<double>(minimum))) return minimum;
  if (v >= static_cast<double>(KV::geom::kMaxSampleCount)) return KV::geom::kMaxSampleCount;
  return static_cast<long>(v);
}

// Works segment by segment: a straight one is measured by its end points and answered by
// proportion, a curved one is measured flattened and answered by stepping along samples. The order
// of the additions must stay as it is, since the answers are compared by their bits.
double BezierParamByLength(IKVGeBezier* chain, double len) {
  const CKVGeBezier& c = *chain->GetImpl();
  const std::vector<KVGePoint>& p = c.Points();
  // Unlike the polyline walk, `len < 0.0` lets NaN through. On a chain whose total is not zero, a
  // NaN length then fails each comparison and comes out at the end as the segment count.
  if (p.size() < 4 || len < 0.0) return -1.0;
  if (len < 1e-10) return 0.0;
  // The total is the chain's own GetLength, not a sum made here, so this walk checks how the total
  // is used and not the total itself.
  const double total = chain->GetLength();
  const size_t m = c.SegmentCount();
  if (total == 0.0 || total + 1e-10 < len) return -1.0;
  if (std::fabs(len - total) <= 1e-10) return static_cast<double>(m);
  double acc = 0.0;
  for (size_t i = 0; i < m; ++i) {
    if (std::fabs(acc - len) < 1e-10) return static_cast<double>(i);
    const bool straight = c.IsStraight(i);
    const double s = straight ? Distance(p[3 * i], p[3 * i + 3]) : FlattenedLength(&p[3 * i]);
    if (s == 0.0) continue;
    if (std::fabs(acc + s - len) < 1e-10) return static_cast<double>(i + 1);
    if (straight && acc + s >= len) return static_cast<double>(i) + (len - acc) / s;
    if (!straight && acc + s > len) {
      // About a hundred samples per unit of length: a segment 2.5 long gets 251. The added 1 keeps
      // n above zero, so j / n can be formed even for a very short segment.
      const long n = BoundedCount(100.0 * s, 0) + 1;
      KVGePoint prev = c.SegmentPoint(i, 0.0);
      for (long j = 1; j <= n; ++j) {
        const KVGePoint q = c.SegmentPoint(i, static_cast<double>(j) / n);
        acc += Distance(q, prev);
        prev = q;
        // The answer is the first sample at or past the length, with no interpolation between
        // samples, so it is a multiple of 1 / n within the segment.
        if (acc >= len) return static_cast<double>(i) + static_cast<double>(j) / n;
      }
      // The sampled chords can add up to slightly less than the flattened length that chose this
      // segment; the segment's end is then the answer.
      return static_cast<double>(i + 1);
    }
    acc += s;
  }
  return static_cast<double>(m);
}

// Answers with the first segment, in chain order, that comes within tol of the point, even if a
// later segment passes closer. Where the chain crosses itself this order decides the result, so a
// faster search must keep it.
double BezierParam(IKVGeBezier* chain, const KVGePoint& pt, double tol) {
  const CKVGeBezier& c = *chain->GetImpl();
  const std::vector<KVGePoint>& p = c.Points();
  const size_t m = c.SegmentCount();
  if (m == 0) return -1.0;
  // Small and negative tolerances are raised to 0.001. NaN is not raised, as the comparison is
  // false; it then fails the box test of each segment and the answer is -1.
  if (tol < 0.001) tol = 0.001;
  for (size_t i = 0; i < m; ++i) {
    const KVGePoint* s = p.data() + 3 * i;
    // A Bezier segment lies within the hull of its control points, so their box, widened by tol,
    // can rule it out without sampling. The running bound must stay the first argument of min and
    // max: a NaN in a later control point is then ignored, while one in s[0] stays and rejects the
    // segment.
    double xmin = s[0].x, xmax = s[0].x, ymin = s[0].y, ymax = s[0].y;
    for (int k = 1; k < 4; ++k) {
      xmin = std::min(xmin, s[k].x);
      xmax = std::max(xmax, s[k].x);
      ymin = std::min(ymin, s[k].y);
      ymax = std::max(ymax, s[k].y);
    }
    if (!(pt.x >= xmin - tol && pt.x <= xmax + tol && pt.y >= ymin - tol && pt.y <= ymax + tol))
      continue;
    // Ends are tested before anything else and give whole parameters. They also allow the sampling
    // further down to leave out j = 0 and j = n.
    if (Distance(pt, s[0]) <= tol) return static_cast<double>(i);
    if (Distance(pt, s[3]) <= tol) return static_cast<double>(i + 1);
    if (c.IsStraight(i)) {
      const double d = Distance(s[0], s[3]);
      // A straight segment of no length has no direction to project on, and its ends were tested
      // above.
      if (d < 1e-10) continue;
      const double r = Distance(pt, s[0]);
      // The angle between the chord and the line to the point gives the distance off the chord and
      // the share along it. From (0,0) to (10,0), the point (4, 0.02) gives off 0.02 and along
      // 0.4, so the answer is i + 0.4 at a tolerance of 0.05. A dot product would be the same in
      // exact arithmetic but may round differently.
      const double a = std::atan2(pt.y - s[0].y, pt.x - s[0].x) -
                       std::atan2(s[3].y - s[0].y, s[3].x - s[0].x);
      const double off = r * std::sin(a);
      const double along = r * std::cos(a) / d;
      if (off >= -tol && off <= tol && along >= 0.0 && along <= 1.0)
        return static_cast<double>(i) + along;
      continue;
    }
    // The segment is copied into a chain of its own to get its length by the class's own measure.
    CKVGeBezier piece;
    piece.Points().assign(s, s + 4);
    // Samples lie roughly half a tolerance apart: a segment 10 long at tol 0.05 gets 400 steps of
    // about 0.025. Very short segments still get four.
    const long n = BoundedCount(2.0 * piece.GetLength() / tol, 4);
    for (long j = 1; j < n; ++j) {
      const double first = Distance(c.SegmentPoint(i, static_cast<double>(j) / n), pt);
      // Negated so that a NaN distance, from a damaged control point, counts as a miss.
      if (!(first <= tol)) continue;
      double best = first;
      // From the first sample within tolerance, moves on while the distance keeps falling and
      // stops at the first sample that is no closer. The result is the nearest sample of this
      // first approach, not of the whole segment.
      while (j + 1 < n) {
        const double next = Distance(c.SegmentPoint(i, static_cast<double>(j + 1) / n), pt);
        if (!(next < best)) break;
        best = next;
        ++j;
      }
      return static_cast<double>(i) + static_cast<double>(j) / n;
    }
  }
  return -1.0;
}

// A negative or NaN total counts as zero, so a child without a usable parameter range does not
// shift the children after it.
double TotalOf(IKVGeCurve* c) {
  const double t = c->GetTotalParam();
  return t > 0.0 ? t : 0.0;
}

double ChainTotalParam(IKVGeCompositeCurve* chain) {
  double total = 0.0;
  for (long i = 0; i < chain->GetCount(); ++i) total += TotalOf(chain->GetCurve(i));
  return total;
}

double ChainLength(IKVGeCompositeCurve* chain) {
  // Declared ahead of the loop so that it lives until the last child is measured: all the lengths
  // of one sum are taken within the same scope.
  KV::geom::FlattenBudgetScope budget;
  double length = 0.0;
  for (long i = 0; i < chain->GetCount(); ++i) length += chain->GetCurve(i)->GetLength();
  return length;
}

// Finds the child that holds t and the parameter within it. With three children of total 1, t =
// 1.4 leaves 0.4 after the first and lands in the second at 0.4. The remainder comes from
// subtracting one total at a time; t minus a ready sum can differ in the last bits, and the
// lookups are held to this result.
bool FindChild(IKVGeCompositeCurve* chain, double t, bool strictEnd, long& index, double& local) {
  double r = t;
  for (long i = 0; i < chain->GetCount(); ++i) {
    IKVGeCurve* c = chain->GetCurve(i);
    // A child with a negative total is passed over and leaves the remainder as it is.
    if (c->GetTotalParam() < 0.0) continue;
    const double total = c->GetTotalParam();
    const double gap = std::fabs(r - total);
    // Near a child's end the answer snaps to that end, so a joint belongs to the earlier child:
    // with unit children, t = 1.0000005 gives the first child at 1. The flag only decides whether
    // a gap of exactly the tolerance counts, which differs between the tangent and the point
    // lookup.
    if (strictEnd ? gap < kChainTol : gap <= kChainTol) {
      index = i;
      local = total;
      return true;
    }
    if (total >= r) {
      index = i;
      local = r;
      return true;
    }
    r -= total;
  }
  return false;
}

bool ChainPointByParam(IKVGeCompositeCurve* chain, double t, KVGePoint& out) {
  // Values just below zero, such as -5e-7, are pulled up to the start; NaN fails this test and the
  // next one and gives false. When no child is found, out is left as the caller set it.
  if (std::fabs(t) <= kChainTol) {
    t = 0.0;
  } else if (!(t >= 0.0)) {
    return false;
  }
  long i = 0;
  double local = 0.0;
  if (!FindChild(chain, t, false, i, local)) return false;
  return chain->GetCurve(i)->GetPointByParam(local, out);
}

double ChainTangentByParam(IKVGeCompositeCurve* chain, double t) {
  // The range is open at both ends, and a value slightly below zero is not pulled to zero as in
  // the point lookup but handed to the child as it is. Zero is the answer for a miss and can also
  // be a real tangent.
  if (!(t > -kChainTol && t < ChainTotalParam(chain) + kChainTol)) return 0.0;
  long i = 0;
  double local = 0.0;
  if (!FindChild(chain, t, true, i, local)) return 0.0;
  return chain->GetCurve(i)->GetTangentByParam(local);
}

// Walks two sums side by side, acc for lengths and p for parameters. On unit lines len 2.5 passes
// two children, so acc and p are both 2; the third is asked for its parameter at 0.5 and the
// answer is 2.5.
double ChainParamByLength(IKVGeCompositeCurve* chain, double len) {
  if (!(len >= 0.0)) return -1.0;
  if (len < kChainTol) return 0.0;
  const double total = ChainLength(chain);
  if (total == 0.0 || total + kChainTol < len) return -1.0;
  // The end is answered with the summed parameters, not by the last child, so trailing children of
  // no length are counted in.
  if (std::fabs(len - total) <= kChainTol) return ChainTotalParam(chain);
  double acc = 0.0;
  double p = 0.0;
  for (long i = 0; i < chain->GetCount(); ++i) {
    IKVGeCurve* c = chain->GetCurve(i);
    const double li = c->GetLength();
    const double ti = TotalOf(c);
    if (std::fabs(acc - len) < kChainTol) return p;
    if (std::fabs(acc + li - len) < kChainTol) return p + ti;
    if (acc + li >= len) {
      const double q = c->GetParamByLength(len - acc);
      // A child that cannot place the remaining length answers -1; the end of that child is taken
      // in its stead.
      return q < -kChainTol ? p + ti : p + q;
    }
    acc += li;
    p += ti;
  }
  // Reached once a child's length is NaN, since acc then fails each comparison. Where the polyline
  // walk gives its last point, this one gives -1.
  return -1.0;
}

}  // namespace walk

// Answers are compared as text of the value and its bit pattern. Unlike a comparison of doubles,
// this tells 0.0 from -0.0 and lets a NaN equal a NaN of the same bits, and a failure shows both
// forms.
std::string Bits(double v) {
  uint64_t u = 0;
  std::memcpy(&u, &v, sizeof u);
  char text[64];
  std::snprintf(text, sizeof text, "%.17g [%016llx]", v, static_cast<unsigned long long>(u));
  return text;
}

// Values at and around each mark, where a lookup turns from one piece to the
// next: the mark itself, the neighbouring doubles, and the tolerances.
std::vector<double> Around(const std::vector<double>& marks, const std::vector<double>& tols) {
  // Tried whatever the marks are. The last value is so large that neighbouring doubles are whole
  // units apart, so adding a tolerance to it changes nothing.
  std::vector<double> out = {kNaN, kInf, -kInf, -1.0, 0.0, -0.0, 4503599627370496.0 * 4};
  for (double m : marks) {
    out.push_back(m);
    out.push_back(std::nextafter(m, -kInf));
    out.push_back(std::nextafter(m, kInf));
    out.push_back(m + 0.37);
    for (double tol : tols) {
      // One value clearly inside the tolerance and one clearly outside, on both sides: for mark 1
      // and 1e-6 these are 0.9999995 and 1.0000005, then 0.9999985 and 1.0000015.
      for (double f : {0.5, 1.5}) {
        for (double v : {m - tol * f, m + tol * f}) out.push_back(v);
      }
      // Within a few steps of the tolerance, where the difference may be it exactly.
      for (double v : {m - tol, m + tol}) {
        // Steps back four doubles and then emits nine, so the list holds the edge itself and four
        // neighbours on each side. These are the values that tell `<` from `<=` in a tolerance
        // test.
        for (int k = 0; k < 4; ++k) v = std::nextafter(v, -kInf);
        for (int k = 0; k < 9; ++k, v = std::nextafter(v, kInf)) out.push_back(v);
      }
    }
  }
  return out;
}

// Running sums of a chain's parameters and lengths, as the walks add them.
std::vector<double> ParamMarks(IKVGeCompositeCurve* chain) {
  // Starts with the zero before the first child, so n children give n + 1 marks; totals of 2 and 1
  // give 0, 2 and 3.
  std::vector<double> marks = {0.0};
  for (long i = 0; i < chain->GetCount(); ++i) marks.push_back(marks.back() + walk::TotalOf(chain->GetCurve(i)));
  return marks;
}

std::vector<double> LengthMarks(IKVGeCompositeCurve* chain) {
  // After a child of NaN length the remaining marks are NaN as well, so the finite probes then
  // cover only the children before it.
  std::vector<double> marks = {0.0};
  for (long i = 0; i < chain->GetCount(); ++i) marks.push_back(marks.back() + chain->GetCurve(i)->GetLength());
  return marks;
}

// Every lookup of the chain against the walks, on the values around its sums;
// the answers' text, so that a caller can tell whether an edit changed any.
std::string ExpectChainAsWalk(IKVGeCompositeCurve* chain, const std::string& name) {
  std::string answers;
  const std::vector<double> params = Around(ParamMarks(chain), {kChainTol, kPointTol});
  const std::vector<double> lengths = Around(LengthMarks(chain), {kChainTol, kPointTol});
  // Points first, in rising order, so that the sums grow as far as each
  // lookup needs; then the lookups that need them whole.
  for (int pass = 0; pass < 2; ++pass) {  // sums measured, then kept
    for (double t : params) {
      // Both points start from the same odd value, so a failed lookup that writes to its output
      // shows up as a difference.
      KVGePoint got(-7, -7), want(-7, -7);
      const bool ok = chain->GetPointByParam(t, got);
      EXPECT_EQ(ok, walk::ChainPointByParam(chain, t, want)) << name << " t " << Bits(t);
      EXPECT_EQ(Bits(got.x) + Bits(got.y), Bits(want.x) + Bits(want.y)) << name << " t " << Bits(t);
      // Recorded in the first pass only, as the second must repeat it. Tangents are compared but
      // not recorded, so an edit has to show in a point, in a parameter by length, or in the
      // probes themselves, which follow the chain's sums.
      if (pass == 0) answers += Bits(got.x) + Bits(got.y) + ' ';
    }
    for (double t : params) {
      EXPECT_EQ(Bits(chain->GetTangentByParam(t)), Bits(walk::ChainTangentByParam(chain, t)))
          << name << " t " << Bits(t);
    }
    for (double len : lengths) {
      const double got = chain->GetParamByLength(len);
      EXPECT_EQ(Bits(got), Bits(walk::ChainParamByLength(chain, len))) << name << " len " << Bits(len);
      if (pass == 0) answers += Bits(got) + ' ';
    }
    EXPECT_EQ(Bits(chain->GetTotalParam()), Bits(walk::ChainTotalParam(chain))) << name;
    EXPECT_EQ(Bits(chain->GetLength()), Bits(walk::ChainLength(chain))) << name;
  }
  return answers;
}

IKVGeBezier* MakeBezier(const std::vector<KVGePoint>& points) {
  auto* chain = new IKVGeBezier();
  for (const KVGePoint& p : points) chain->Add(p);
  return chain;
}

IKVGeCircArc* MakeArc(KVGePoint centre, double r, double start, double end) {
  auto* arc = new IKVGeCircArc();
  arc->Set(centre, r, start, end, false);
  return arc;
}

// Pieces are added in the order given and handed over with the chain: the callers keep an owner
// for the chain alone, and use raw pointers to pieces only while it lives.
IKVGeCompositeCurve* MakeChain(const std::vector<IKVGeCurve*>& pieces) {
  auto* chain = new IKVGeCompositeCurve();
  for (IKVGeCurve* c : pieces) chain->AddCurve(c);
  return chain;
}

// A long chain that comes back over itself: segments curved and straight, of
// no length, with control points far outside the curve, and one damaged.
std::vector<KVGePoint> WindingChain(int segments, bool damaged) {
  // One starting point and three more per segment, so segment i begins at index 3 * i.
  std::vector<KVGePoint> pts = {{0, 0}};
  for (int i = 0; i < segments; ++i) {
    const KVGePoint a = pts.back();
    // The x values run 0, 3, up to 39 and then wrap to 2, while y rises by 1.5 after each 13
    // segments, by integer division. Rows therefore lie close above each other and many segments
    // share the same stretch of x.
    const double x = std::fmod(3.0 * i, 40.0), y = (i / 13) * 1.5;
    const KVGePoint b(x, y);
    switch (i % 5) {
      case 0: pts.insert(pts.end(), {a, b, b}); break;                               // straight
      case 1: pts.insert(pts.end(), {{a.x, a.y + 4}, {b.x, b.y + 4}, b}); break;     // arch
      case 2: pts.insert(pts.end(), {a, a, a}); break;                               // no length
      case 3: pts.insert(pts.end(), {{a.x + 8, a.y}, {b.x - 8, b.y}, b}); break;     // wide loop
      default: pts.insert(pts.end(), {b, a, b}); break;                              // straight, other order
    }
  }
  // Damages the first control point of the middle segment and leaves its ends alone, so the
  // neighbours stay whole. With 60 segments this is index 91, in segment 30.
  if (damaged) pts[3 * (segments / 2) + 1] = {kNaN, 0};
  return pts;
}

// Symmetrical, with its middle at (5, 7.5) and a length of exactly 20 in closed form, which makes
// the lengths and probes used further down easy to place.
const std::vector<KVGePoint> kArch = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// Path-split settings of the flattening restored after each test.
class CurveLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    length_ = IKVGeTol::g_fSplitLength;
    type_ = IKVGeTol::g_nSplitType;
    // These settings are static and shared by the whole process. Fixing them gives each test the
    // same flattening whatever ran before it, and the old values are put back in TearDown.
    IKVGeTol::g_fSplitLength = 0.5;
    IKVGeTol::g_nSplitType = 1;
  }
  void TearDown() override {
    IKVGeTol::g_fSplitLength = length_;
    IKVGeTol::g_nSplitType = type_;
  }

 private:
  double length_ = 0.0;
  int16_t type_ = 0;
};

// Chains whose pieces end on each other's tolerances: pieces of no length,
// of one point, of none, arcs, Bezier chains, nested chains, damaged points.
struct ChainCase {
  const char* name;
  // A function rather than a ready chain, so that each user builds and owns a fresh one and the
  // shared table holds no curves.
  std::function<IKVGeCompositeCurve*()> make;
};

const std::vector<ChainCase>& ChainCases() {
  static const std::vector<ChainCase> cases = {
      {"unit lines", [] {
         std::vector<IKVGeCurve*> pieces;
         for (int i = 0; i < 300; ++i) pieces.push_back(MakeLine({{double(i), 0}, {double(i + 1), 0}}));
         return MakeChain(pieces);
       }},
      {"lines of uneven lengths and counts", [] {
         std::vector<IKVGeCurve*> pieces;
         double x = 0.0;
         for (int i = 0; i < 200; ++i) {
           std::vector<KVGePoint> pts = {{x, 0}};
           for (int k = 0; k <= i % 4; ++k) {
             // Steps run from 0.1 to 1.3, and the extra 1e-7 or 2e-7, less than kChainTol, moves
             // the sums off round tenths. For i = 5 and k = 1 the step is 0.1 * 11 + 2e-7.
             x += 0.1 * (1 + (i * 7 + k) % 13) + 1e-7 * (i % 3);
             pts.push_back({x, 0.01 * (k % 2)});
           }
           pieces.push_back(MakeLine(pts));
         }
         return MakeChain(pieces);
       }},
      {"empty, one-point and zero-length pieces", [] {
         // The piece from 3 to 3 + 1e-7 is a tenth of kChainTol long, so both of its ends fall
         // within the tolerance of either joint.
         return MakeChain({MakeLine({{0, 0}, {1, 0}}), MakeLine({}), MakeLine({{1, 0}}),
                           MakeLine({{1, 0}, {1, 0}}), MakeLine({{1, 0}, {1, 0}, {1, 0}}),
                           MakeLine({{1, 0}, {2, 0}, {2, 0}, {3, 0}}), MakeLine({}),
                           MakeLine({{3, 0}, {3, 0}}), MakeLine({{3, 0}, {3 + 1e-7, 0}}),
                           MakeLine({{3 + 1e-7, 0}, {4, 0}})});
       }},
      {"arcs, Bezier chains and lines", [] {
         return MakeChain({MakeArc({5, 0}, 5, M_PI, 2 * M_PI), MakeBezier(kArch),
                           MakeBezier({{10, 0}, {10, 0}, {20, 0}, {20, 0}, {25, 5}, {30, -5}, {35, 0}}),
                           MakeLine({{35, 0}, {36, 0}}), MakeArc({36, 1}, 1, -M_PI / 2, M_PI / 2),
                           MakeBezier({{36, 2}, {36, 2}, {36, 2}, {36, 2}})});
       }},
      {"nested chains", [] {
         // The walk asks each child for its own answer, so for a nested chain this checks how the
         // outer chain uses it, not the nested lookups themselves.
         return MakeChain({MakeChain({MakeLine({{0, 0}, {1, 0}}), MakeArc({1, 1}, 1, -M_PI / 2, 0)}),
                           MakeLine({{2, 1}, {2, 3}}),
                           MakeChain({MakeChain({MakeLine({{2, 3}, {2, 3}}), MakeBezier(kArch)}), MakeLine({})}),
                           MakeChain({})});
       }},
      {"a piece of damaged points", [] {
         return MakeChain({MakeLine({{0, 0}, {1, 0}}), MakeLine({{1, 0}, {kNaN, 0}, {2, 0}}),
                           MakeLine({{2, 0}, {3, 0}})});
       }},
      {"a piece of infinite length", [] {
         // The infinite second piece takes in any length beyond the first, so the third can be
         // reached by parameter but not by length.
         return MakeChain({MakeLine({{0, 0}, {1, 0}}), MakeLine({{1, 0}, {kInf, 0}}),
                           MakeLine({{2, 0}, {3, 0}})});
       }},
  };
  return cases;
}

}  // namespace

TEST_F(CurveLookups, ChainLookupsAnswerAsTheWalkFromTheStart) {
  for (const ChainCase& c : ChainCases()) {
    Owned<IKVGeCompositeCurve> chain(c.make());
    ExpectChainAsWalk(chain.get(), c.name);
  }
}

TEST_F(CurveLookups, PolylineParamByLengthAnswersAsTheWalk) {
  const std::vector<std::vector<KVGePoint>> cases = {
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1 + 1e-10, 0}, {2, 0}, {2, 0}},
      {{0, 0}, {0.1, 0}, {0.3, 0.1}, {0.6, -0.2}, {1.7, 0.4}, {1.7, 0.4}, {2.9, 1.3}},
      {{0, 0}, {1, 0}, {kNaN, 0}, {2, 0}},
      {{0, 0}, {1, 0}, {kInf, 0}, {2, 0}},
      {{5, 5}, {5, 5}},
      {{5, 5}},
  };
  for (const auto& pts : cases) {
    Owned<IKVGePolyline> line(MakeLine(pts));
    const std::string name = getest::Text(pts);
    std::vector<double> marks = {0.0};
    // Written as `i + 1 < size` so that a list without points would give no turn at all.
    for (size_t i = 0; i + 1 < pts.size(); ++i) marks.push_back(marks.back() + Distance(pts[i], pts[i + 1]));
    for (int pass = 0; pass < 2; ++pass) {
      // The two tolerances match the two thresholds of the walk, 1e-12 at the start and past the
      // end, and 1e-10 at the points.
      for (double len : Around(marks, {kPointTol, 1e-12})) {
        EXPECT_EQ(Bits(line->GetParamByLength(len)), Bits(walk::PolylineParamByLength(line.get(), len)))
            << name << " len " << Bits(len);
      }
      EXPECT_EQ(Bits(line->GetLength()), Bits(marks.back())) << name;
    }
  }
}

TEST_F(CurveLookups, BezierParamOfAPointAnswersAsTheWalk) {
  for (bool damaged : {false, true}) {
    const std::vector<KVGePoint> pts = WindingChain(60, damaged);
    Owned<IKVGeBezier> chain(MakeBezier(pts));
    const CKVGeBezier& impl = *chain->GetImpl();
    // Probes that no segment can match, by damaged coordinates or by distance.
    std::vector<KVGePoint> probes = {{kNaN, 0}, {0, kInf}, {-100, -100}, {500, 3}};
    for (size_t i = 0; i < impl.SegmentCount(); ++i) {
      // Each segment is probed at its start, its middle and near its end. At the tolerance of
      // 0.05, an offset of 0.03 both ways is about 0.042 away and still a hit on that point; 0.3
      // both ways is about 0.42 away and is not.
      for (double u : {0.0, 0.5, 0.9}) {
        const KVGePoint q = impl.SegmentPoint(i, u);
        for (double d : {0.0, 0.03, 0.3}) {
          for (KVGePoint off : {KVGePoint(d, d), KVGePoint(-d, d), KVGePoint(d, -d), KVGePoint(-d, -d)})
            probes.push_back({q.x + off.x, q.y + off.y});
        }
      }
      // A control point may lie well off the curve yet is inside the segment's box, so the box
      // cannot rule it out and the finer tests must decide.
      probes.push_back(pts[3 * i + 1]);
    }
    for (double tol : {0.05, kNaN}) {
      for (int pass = 0; pass < 2; ++pass) {
        // A copy on purpose: GetParam takes its point by non-const reference, so the list's
        // elements are kept out of its reach.
        for (KVGePoint q : probes) {
          EXPECT_EQ(Bits(chain->GetParam(q, tol)),
                    Bits(walk::BezierParam(chain.get(), q, tol)))
              << "damaged " << damaged << " tol " << tol << " at " << getest::Text({q});
        }
      }
    }
  }
}

TEST_F(CurveLookups, BezierParamByLengthAnswersAsTheWalk) {
  const std::vector<std::vector<KVGePoint>> cases = {
      kArch,
      {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 5}, {15, 5}, {20, 0}},
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}, {20, 0}, {30, 0}, {30, 0}},
      {{0, 0}, {1, 1}, {2, -1}, {3, 0}, {kNaN, 0}, {4, 0}, {5, 0}},
  };
  for (const auto& pts : cases) {
    Owned<IKVGeBezier> chain(MakeBezier(pts));
    const std::string name = getest::Text(pts);
    // Marks at the ends of the segments, as the flattened pieces add up.
    std::vector<double> marks = {0.0};
    const CKVGeBezier& impl = *chain->GetImpl();
    for (size_t i = 0; i < impl.SegmentCount(); ++i) {
      // Has to make the same choice between straight and flattened as the walk, or the marks would
      // miss the places where it passes from one segment to the next.
      const double s = impl.IsStraight(i) ? Distance(pts[3 * i], pts[3 * i + 3]) : walk::FlattenedLength(&pts[3 * i]);
      marks.push_back(marks.back() + s);
    }
    // The walk tests against GetLength as well as against the sums. Should the two differ in the
    // last bits, both edges are probed.
    marks.push_back(chain->GetLength());
    // Short lengths first, so that the sums grow a piece at a time.
    std::vector<double> lens = Around(marks, {kPointTol});
    for (int pass = 0; pass < 2; ++pass) {
      for (double len : lens) {
        EXPECT_EQ(Bits(chain->GetParamByLength(len)), Bits(walk::BezierParamByLength(chain.get(), len)))
            << name << " len " << Bits(len);
      }
    }
  }
}

namespace {

// A host's own curve: a straight piece whose length the host changes unseen.
class HostPiece : public IKVGeCurve {
 public:
  // The length is public and changed by plain assignment, so no method runs that could tell a
  // chain about it.
  explicit HostPiece(double length) : length_(length) {}
  double length_;
  const char* GetClassNameA() override { return "HostPiece"; }
  void* GetRawObject() override { return this; }
  // Deletes itself, so a HostPiece has to come from new.
  void Release() override { delete this; }
  // Reports the polyline's type without deriving from IKVGePolyline, so the type alone does not
  // tell this curve from a built-in line.
  KVGEOTYPE GetType() override { return KVGEPOLYLINE; }
  IKVGeEntity* Clone() override { return new HostPiece(length_); }
  void Clonefrom(IKVGeEntity*) override {}
  bool Write(IKVStream*) override { return false; }
  bool Read(IKVStream*) override { return false; }
  IKVBound* GetBound() override { return nullptr; }
  bool IsOn(const KVGePoint&, double) override { return false; }
  bool IsIntersectBound(IKVBound*) override { return false; }
  void Move(double, double) override {}
  void Rotate(const KVGePoint&, double) override {}
  void Scale(const KVGePoint&, double, double) override {}
  void Mirror(const KVGePoint&, const KVGePoint&) override {}
  KVGePoint GetEndPoint() override { return KVGePoint(length_, 0); }
  KVGePoint GetStartPoint() override { return KVGePoint(); }
  double GetLength() override { return length_; }
  bool IsClose(double) override { return false; }
  void Reverse() override {}
  bool SplitCurveByParamOfPoint(double, IKVGeCurve**, IKVGeCurve**) override { return false; }
  IKVGePolyline* Densify(double, bool) override { return nullptr; }
  // Tied to the length so that one assignment changes both sums of a chain: going from 2.0 to 0.5
  // takes the total from 2 to 1.
  double GetTotalParam() override { return length_ > 1.0 ? 2.0 : 1.0; }
  double GetParam(KVGePoint&, double) override { return -1.0; }
  double GetParamByLength(double len) override { return len / length_; }
  bool GetPointByParam(double t, KVGePoint& out) override {
    out = KVGePoint(t * length_, 0);
    return true;
  }
  double GetTangentByParam(double t) override { return t; }
  IKVGeCurve* GetPartCurve(double, double) override { return nullptr; }
};

// A host's class derived from the polyline, stretching its length unseen.
class StretchedLine : public IKVGePolyline {
 public:
  double factor = 1.0;
  // Only the length is stretched; points and parameters stay those of the base class, and setting
  // factor runs no edit method.
  double GetLength() override { return factor * IKVGePolyline::GetLength(); }
};

std::vector<uint8_t> RecordOf(IKVGeEntity* g) { return getest::RecordOf(g); }

bool ReadInto(IKVGeEntity* g, const std::vector<uint8_t>& bytes) {
  return kvtest::ReadBytes(bytes, [g](IKVStream* s) { return g->Read(s); });
}

// A static_cast from void* checks nothing, so here and in the helpers below the index must name a
// piece of that very kind. The edits rely on the order of pieces in MixedChain.
IKVGePolyline* LineAt(IKVGeCompositeCurve* chain, long i) {
  return static_cast<IKVGePolyline*>(chain->GetCurve(i)->GetRawObject());
}
IKVGeBezier* BezierAt(IKVGeCompositeCurve* chain, long i) {
  return static_cast<IKVGeBezier*>(chain->GetCurve(i)->GetRawObject());
}
IKVGeCircArc* ArcAt(IKVGeCompositeCurve* chain, long i) {
  return static_cast<IKVGeCircArc*>(chain->GetCurve(i)->GetRawObject());
}
IKVGeCompositeCurve* ChainAt(IKVGeCompositeCurve* chain, long i) {
  return static_cast<IKVGeCompositeCurve*>(chain->GetCurve(i)->GetRawObject());
}

// Pieces 0-1 lines, 2 a Bezier chain, 3 an arc, 4 a nested chain (a line and
// a Bezier chain), 5 a line.
IKVGeCompositeCurve* MixedChain() {
  // The pieces join end to end from (0,0) to (15,9), with the arc running from (8,2) to (10,2).
  return MakeChain({MakeLine({{0, 0}, {1, 0}, {1, 2}}), MakeLine({{1, 2}, {4, 2}}),
                    MakeBezier({{4, 2}, {4, 6}, {8, 6}, {8, 2}}), MakeArc({9, 2}, 1, M_PI, 2 * M_PI),
                    MakeChain({MakeLine({{10, 2}, {12, 2}}), MakeBezier({{12, 2}, {13, 4}, {14, 0}, {15, 2}})}),
                    MakeLine({{15, 2}, {15, 9}})});
}

struct Edit {
  const char* name;
  std::function<void(IKVGeCompositeCurve*)> apply;
};

}  // namespace

// Every way a child can be changed once the chain has handed it out, and every
// change of the chain itself: the next lookups answer for the changed chain.
TEST_F(CurveLookups, NoEditLeavesAStaleSum) {
  const std::vector<Edit> edits = {
      {"line Move", [](IKVGeCompositeCurve* c) { c->GetCurve(1)->Move(0.5, 0.25); }},
      {"line SetAt", [](IKVGeCompositeCurve* c) { LineAt(c, 1)->SetAt(1, {6, 2}); }},
      {"line Add", [](IKVGeCompositeCurve* c) { LineAt(c, 0)->Add({1, 3}); }},
      {"line InsertAt", [](IKVGeCompositeCurve* c) { LineAt(c, 0)->InsertAt(1, {0.5, 0}); }},
      {"line RemoveAt", [](IKVGeCompositeCurve* c) { LineAt(c, 0)->RemoveAt(1); }},
      {"line Clear", [](IKVGeCompositeCurve* c) { LineAt(c, 0)->Clear(); }},
      {"line DeleteOverlapPoint", [](IKVGeCompositeCurve* c) { LineAt(c, 0)->DeleteOverlapPoint(1.5); }},
      {"line Rotate", [](IKVGeCompositeCurve* c) { c->GetCurve(0)->Rotate({0, 0}, 0.3); }},
      {"line Scale", [](IKVGeCompositeCurve* c) { c->GetCurve(0)->Scale({0, 0}, 2, 3); }},
      {"line Mirror", [](IKVGeCompositeCurve* c) { c->GetCurve(1)->Mirror({0, 0}, {1, 1}); }},
      {"line Reverse", [](IKVGeCompositeCurve* c) { c->GetCurve(0)->Reverse(); }},
      {"line Clonefrom", [](IKVGeCompositeCurve* c) {
         // The source is released when the edit returns, before the chain is looked up again, so
         // the copied child must stand on its own by then.
         Owned<IKVGePolyline> other(MakeLine({{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
         c->GetCurve(0)->Clonefrom(other.get());
       }},
      {"line Read", [](IKVGeCompositeCurve* c) {
         Owned<IKVGePolyline> other(MakeLine({{0, 0}, {0, 5}}));
         EXPECT_TRUE(ReadInto(c->GetCurve(1), RecordOf(other.get())));
       }},
      {"line points handed out", [](IKVGeCompositeCurve* c) {
         // Writes straight into the list, with no setter and no further call. The Bezier chain's
         // counterpart below calls Changed() after its write; the polyline has to follow without
         // it.
         LineAt(c, 0)->GetImpl()->Points()[2] = {1, 7};
       }},
      {"Bezier SetAt", [](IKVGeCompositeCurve* c) { BezierAt(c, 2)->SetAt(1, {4, 16}); }},
      {"Bezier Add", [](IKVGeCompositeCurve* c) {
         // Three points together complete one more segment; the lookups are only compared once all
         // three are in.
         for (KVGePoint p : {KVGePoint(8, 0), KVGePoint(9, 0), KVGePoint(8, 2)}) BezierAt(c, 2)->Add(p);
       }},
      {"Bezier RemoveAt", [](IKVGeCompositeCurve* c) { BezierAt(c, 2)->RemoveAt(3); }},
      {"Bezier Clear", [](IKVGeCompositeCurve* c) { BezierAt(c, 2)->Clear(); }},
      {"Bezier Move", [](IKVGeCompositeCurve* c) { c->GetCurve(2)->Move(0.1, 0.7); }},
      {"Bezier Scale", [](IKVGeCompositeCurve* c) { c->GetCurve(2)->Scale({4, 2}, 1.5, 0.5); }},
      {"Bezier Reverse", [](IKVGeCompositeCurve* c) { c->GetCurve(2)->Reverse(); }},
      {"Bezier points handed out", [](IKVGeCompositeCurve* c) {
         BezierAt(c, 2)->GetImpl()->Points()[2] = {20, 6};
         BezierAt(c, 2)->GetImpl()->Changed();
       }},
      {"Bezier Read", [](IKVGeCompositeCurve* c) {
         Owned<IKVGeBezier> other(MakeBezier({{4, 2}, {4, 20}, {8, 20}, {8, 2}}));
         EXPECT_TRUE(ReadInto(c->GetCurve(2), RecordOf(other.get())));
       }},
      {"arc PutRadius", [](IKVGeCompositeCurve* c) { ArcAt(c, 3)->PutRadius(3); }},
      {"arc SetAngles", [](IKVGeCompositeCurve* c) { ArcAt(c, 3)->SetAngles(0, 3); }},
      {"arc Set2PointBulge", [](IKVGeCompositeCurve* c) { ArcAt(c, 3)->Set2PointBulge({8, 2}, {10, 2}, 0.3); }},
      {"arc Reverse", [](IKVGeCompositeCurve* c) { c->GetCurve(3)->Reverse(); }},
      {"arc Clonefrom", [](IKVGeCompositeCurve* c) {
         Owned<IKVGeCircArc> other(MakeArc({0, 0}, 4, 0, 1));
         c->GetCurve(3)->Clonefrom(other.get());
       }},
      {"nested chain AddCurve", [](IKVGeCompositeCurve* c) { ChainAt(c, 4)->AddCurve(MakeLine({{15, 2}, {15, 3}, {16, 3}})); }},
      {"nested chain DeleteBeginCurve", [](IKVGeCompositeCurve* c) { ChainAt(c, 4)->DeleteBeginCurve(); }},
      {"nested chain Clear", [](IKVGeCompositeCurve* c) { ChainAt(c, 4)->Clear(); }},
      {"nested chain's line SetAt", [](IKVGeCompositeCurve* c) { LineAt(ChainAt(c, 4), 0)->SetAt(0, {10, -5}); }},
      {"nested chain's Bezier Add", [](IKVGeCompositeCurve* c) {
         for (KVGePoint p : {KVGePoint(16, 3), KVGePoint(17, 1), KVGePoint(18, 2)}) BezierAt(ChainAt(c, 4), 1)->Add(p);
       }},
      {"chain AddCurve", [](IKVGeCompositeCurve* c) { c->AddCurve(MakeLine({{15, 9}, {0, 9}})); }},
      {"chain DeleteBeginCurve", [](IKVGeCompositeCurve* c) { c->DeleteBeginCurve(); }},
      {"chain DeleteEndCurve", [](IKVGeCompositeCurve* c) { c->DeleteEndCurve(); }},
      {"chain Reverse", [](IKVGeCompositeCurve* c) { c->Reverse(); }},
      {"chain Normalize", [](IKVGeCompositeCurve* c) {
         // The new piece ends where the chain ends, at (15,9), and so runs against it. The two
         // lookups that follow make the sums take it in before Normalize turns it round.
         c->AddCurve(MakeLine({{15, 20}, {15, 9}}));
         KVGePoint p;
         c->GetPointByParam(9.5, p);
         c->GetParamByLength(40.0);
         c->Normalize();  // reverses the new piece
       }},
      {"chain Normalize, then a lifted child's edit", [](IKVGeCompositeCurve* c) {
         c->Normalize();
         KVGePoint p;
         c->GetPointByParam(3.5, p);
         c->GetParamByLength(20.0);
         // Index 4 held the nested chain before; after Normalize the nested pieces stand in the
         // outer chain itself and this is the line from (10,2) to (12,2). The cast holds only
         // because Normalize ran first.
         LineAt(c, 4)->SetAt(1, {12, 12});
       }},
      {"chain Clonefrom", [](IKVGeCompositeCurve* c) {
         Owned<IKVGeCompositeCurve> other(MakeChain({MakeLine({{0, 0}, {9, 0}}), MakeArc({9, 1}, 1, -1, 1)}));
         c->Clonefrom(other.get());
       }},
      {"chain Read", [](IKVGeCompositeCurve* c) {
         Owned<IKVGeCompositeCurve> other(MakeChain({MakeLine({{0, 0}, {9, 0}}), MakeBezier(kArch)}));
         EXPECT_TRUE(ReadInto(c, RecordOf(other.get())));
       }},
      {"chain Scale", [](IKVGeCompositeCurve* c) { c->Scale({0, 0}, 2, 2); }},
  };
  for (const Edit& e : edits) {
    Owned<IKVGeCompositeCurve> chain(MixedChain());
    // Besides giving the answers to compare with, this run fills the sums, without which nothing
    // could be stale after the edit.
    const std::string before = ExpectChainAsWalk(chain.get(), std::string("before ") + e.name);
    e.apply(chain.get());
    const std::string after = ExpectChainAsWalk(chain.get(), e.name);
    // Guards the table itself: an edit that changed nothing would pass the comparison with the
    // walk even if old sums were still in use.
    EXPECT_TRUE(before != after) << e.name << " changes no answer";
  }
}

// A chain holding a curve that cannot tell of its edits walks from the start.
TEST_F(CurveLookups, ChainsWithHostCurvesFollowTheirEdits) {
  auto* host = new HostPiece(2.0);
  Owned<IKVGeCompositeCurve> chain(MakeChain({MakeLine({{0, 0}, {1, 0}}), host, MakeLine({{3, 0}, {4, 0}})}));
  const std::string before = ExpectChainAsWalk(chain.get(), "host piece");
  // Set through the raw pointer, which stays valid as long as the chain holds the piece.
  host->length_ = 0.5;
  EXPECT_TRUE(before != ExpectChainAsWalk(chain.get(), "host piece changed"));

  auto* stretched = new StretchedLine();
  stretched->Add({1, 0});
  stretched->Add({2, 0});
  // The derived line sits one level down, so the outer chain has to take account of what its
  // nested chain holds, not just of its direct children.
  Owned<IKVGeCompositeCurve> outer(MakeChain({MakeLine({{0, 0}, {1, 0}}),
                                              MakeChain({stretched, MakeLine({{2, 0}, {3, 0}})})}));
  const std::string plain = ExpectChainAsWalk(outer.get(), "derived line");
  stretched->factor = 3.0;
  EXPECT_TRUE(plain != ExpectChainAsWalk(outer.get(), "derived line stretched"));

  // Once the host's curve leaves a nested chain, the sums are kept again and
  // still follow every edit.
  auto* inner = MakeChain({MakeLine({{1, 0}, {2, 0}}), new HostPiece(1.0)});
  Owned<IKVGeCompositeCurve> mixed(MakeChain({MakeLine({{0, 0}, {1, 0}}), inner}));
  ExpectChainAsWalk(mixed.get(), "nested host piece");
  inner->DeleteEndCurve();
  const std::string watched = ExpectChainAsWalk(mixed.get(), "nested host piece gone");
  // The removal of the host piece was an edit as well; this one comes after the sums had a chance
  // to build up again and reaches the line through the nested chain.
  LineAt(inner, 0)->SetAt(1, {5, 0});
  EXPECT_TRUE(watched != ExpectChainAsWalk(mixed.get(), "nested line stretched"));
}

// The polyline's and the Bezier chain's own sums after each of their edits.
TEST_F(CurveLookups, PointListEditsDropTheirSums) {
  const std::vector<std::function<void(IKVGePolyline*)>> lineEdits = {
      [](IKVGePolyline* l) { l->Add({9, 9}); },
      [](IKVGePolyline* l) { l->InsertAt(1, {0, 5}); },
      [](IKVGePolyline* l) { l->SetAt(2, {4, 4}); },
      [](IKVGePolyline* l) { l->RemoveAt(1); },
      [](IKVGePolyline* l) { l->Move(0.1, 0.2); },
      [](IKVGePolyline* l) { l->Rotate({1, 1}, 0.7); },
      [](IKVGePolyline* l) { l->Scale({0, 0}, 2, 0.5); },
      [](IKVGePolyline* l) { l->Mirror({0, 0}, {1, 2}); },
      [](IKVGePolyline* l) { l->Reverse(); },
      [](IKVGePolyline* l) { l->DeleteOverlapPoint(1.5); },
      [](IKVGePolyline* l) { l->GetImpl()->Points().push_back({0, 0}); },
      [](IKVGePolyline* l) {
        Owned<IKVGePolyline> other(MakeLine({{0, 0}, {0, 7}}));
        l->Clonefrom(other.get());
      },
      [](IKVGePolyline* l) {
        Owned<IKVGePolyline> other(MakeLine({{0, 0}, {0, 7}, {1, 7}}));
        EXPECT_TRUE(ReadInto(l, RecordOf(other.get())));
      },
      [](IKVGePolyline* l) { l->Clear(); },
  };
  for (size_t k = 0; k < lineEdits.size(); ++k) {
    Owned<IKVGePolyline> line(MakeLine({{0, 0}, {1, 0}, {2, 1}, {2, 3}, {3.5, 3}}));
    // The line is about 5.91 long and these lengths stop at 4.0, so sums exist before the edit but
    // need not reach the end. Afterwards 7.0 and 9.0 ask beyond the old length, where a total left
    // over from before would show.
    for (double len : {0.5, 1.0, 2.7, 4.0}) line->GetParamByLength(len);
    lineEdits[k](line.get());
    for (double len : {0.5, 1.0, 2.7, 4.0, 5.1, 7.0, 9.0}) {
      EXPECT_EQ(Bits(line->GetParamByLength(len)), Bits(walk::PolylineParamByLength(line.get(), len)))
          << "line edit " << k << " len " << len;
    }
  }

  const std::vector<std::function<void(IKVGeBezier*)>> bezierEdits = {
      [](IKVGeBezier* b) {
        for (KVGePoint p : {KVGePoint(30, 0), KVGePoint(30, 10), KVGePoint(40, 10)}) b->Add(p);
      },
      [](IKVGeBezier* b) { b->SetAt(1, {0, 30}); },
      [](IKVGeBezier* b) { b->RemoveAt(0); },
      [](IKVGeBezier* b) { b->Move(0.1, 0.2); },
      [](IKVGeBezier* b) { b->Rotate({1, 1}, 0.7); },
      [](IKVGeBezier* b) { b->Scale({0, 0}, 2, 0.5); },
      [](IKVGeBezier* b) { b->Mirror({0, 0}, {1, 2}); },
      [](IKVGeBezier* b) { b->Reverse(); },
      [](IKVGeBezier* b) {
        // Index 5 is the second control point of the second segment, so the segment's ends stay
        // put while its shape and box change.
        b->GetImpl()->Points()[5] = {20, 40};
        b->GetImpl()->Changed();
      },
      [](IKVGeBezier* b) {
        Owned<IKVGeBezier> other(MakeBezier({{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
        b->Clonefrom(other.get());
      },
      [](IKVGeBezier* b) {
        Owned<IKVGeBezier> other(MakeBezier({{0, 0}, {0, 5}, {3, 5}, {3, 0}}));
        EXPECT_TRUE(ReadInto(b, RecordOf(other.get())));
      },
      [](IKVGeBezier* b) { b->Clear(); },
  };
  // Some lie on the unedited curve, such as the middles (5, 7.5) and (15, -7.5) of the first two
  // segments; others, (0, 30) and (20, 40), are where edits put a control point.
  const std::vector<KVGePoint> probes = {{0, 30}, {5, 7.5}, {10, 0}, {15, -7.5}, {20, 40}, {30, 7}, {3, 2}};
  for (size_t k = 0; k < bezierEdits.size(); ++k) {
    std::vector<KVGePoint> pts = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}};
    const std::vector<KVGePoint> more = WindingChain(40, false);
    // The first point of the winding part is left out, as a chain shares the point between two
    // segments. That makes 7 + 120 = 127 points, or 42 segments.
    pts.insert(pts.end(), more.begin() + 1, more.end());
    Owned<IKVGeBezier> chain(MakeBezier(pts));
    // The first two segments are 20 long each, so 3 and 15 fall in the first and 29 in the second.
    // 35 and 50 are asked only after the edit, 50 lying beyond both.
    for (double len : {3.0, 15.0, 29.0}) chain->GetParamByLength(len);
    for (KVGePoint q : probes) chain->GetParam(q, 0.01);
    bezierEdits[k](chain.get());
    for (double len : {3.0, 15.0, 29.0, 35.0, 50.0}) {
      EXPECT_EQ(Bits(chain->GetParamByLength(len)), Bits(walk::BezierParamByLength(chain.get(), len)))
          << "Bezier edit " << k << " len " << len;
    }
    for (KVGePoint q : probes) {
      EXPECT_EQ(Bits(chain->GetParam(q, 0.01)), Bits(walk::BezierParam(chain.get(), q, 0.01)))
          << "Bezier edit " << k << " at " << getest::Text({q});
    }
  }
}
