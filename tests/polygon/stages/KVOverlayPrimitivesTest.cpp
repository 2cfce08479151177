#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace {

struct SegmentCase {
  const char* name;
  double a[4];
  double b[4];
  double tol;
  int code;
  double ox, oy;  // checked unless code is 0
};

const SegmentCase kCases[] = {
    {"identical", {0, 0, 2, 0}, {0, 0, 2, 0}, 1e-4, -1234, 0, 0},
    {"identical reversed", {1, 1, 3, 2}, {3, 2, 1, 1}, 1e-4, -1234, 1, 1},
    {"end to end collinear", {0, 0, 1, 0}, {1, 0, 2, 0}, 1e-4, 23, 1, 0},
    {"shared start, angle", {0, 0, 1, 0}, {0, 0, 0, 1}, 1e-4, 13, 0, 0},
    {"start on end", {0, 0, 1, 0}, {1, 1, 0, 0}, 1e-4, 14, 0, 0},
    {"ends meet", {0, 0, 1, 0}, {0, 1, 1, 0}, 1e-4, 24, 1, 0},
    {"crossing", {0, 0, 2, 0}, {1, -1, 1, 1}, 1e-4, 1234, 1, 0},
    {"disjoint right", {0, 0, 1, 0}, {5, 0, 6, 1}, 1e-4, 0, 0, 0},
    {"disjoint left", {5, 0, 6, 0}, {0, 0, 1, 1}, 1e-4, 0, 0, 0},
    {"parallel apart", {0, 0, 4, 0}, {0, 1, 4, 1}, 1e-4, 0, 0, 0},
    {"t inside, far", {0, 0, 4, 0}, {2, 1, 2, 2}, 1e-4, 0, 0, 0},
    {"snap P1", {0, 0, 4, 0}, {0.00005, -1, 0.00005, 1}, 1e-4, 1, 0, 0},
    {"snap P1 beyond", {0, 0, 4, 0}, {-0.00005, -1, -0.00005, 1}, 1e-4, -1, 0, 0},
    {"snap P2", {0, 0, 4, 0}, {3.99995, -1, 3.99995, 1}, 1e-4, 2, 4, 0},
    {"snap P2 beyond", {0, 0, 4, 0}, {4.00005, -1, 4.00005, 1}, 1e-4, -2, 4, 0},
    {"snap P3", {0, 0, 4, 0}, {2, -0.00005, 2, 1}, 1e-4, 3, 2, -0.00005},
    {"snap P3 beyond", {0, 0, 2, 0}, {1, 0.00005, 1, 1}, 1e-4, -3, 1, 0.00005},
    {"snap P4", {0, 0, 4, 0}, {2, 1, 2, -0.00005}, 1e-4, 4, 2, -0.00005},
    {"snap P4 beyond", {0, 0, 4, 0}, {2, 1, 2, 0.00005}, 1e-4, -4, 2, 0.00005},
    {"snap by distance to line", {0, 0, 4, 0}, {1, 0.00005, 3, -0.0001}, 1e-4, 3, 1, 0.00005},
    {"A inside B", {0, 0, 4, 0}, {-1, 0, 5, 0}, 1e-4, -12, 0, 0},
    {"A inside B, A reversed", {4, 0, 0, 0}, {-1, 0, 5, 0}, 1e-4, -21, 0, 0},
    {"B inside A", {0, 0, 4, 0}, {1, 0, 3, 0}, 1e-4, -34, 0, 0},
    {"B inside A, B reversed", {0, 0, 4, 0}, {3, 0, 1, 0}, 1e-4, -43, 0, 0},
    {"overlap P3 to P2", {0, 0, 2, 0}, {1, 0, 3, 0}, 1e-4, -32, 0, 0},
    {"overlap P4 to P2", {0, 0, 2, 0}, {3, 0, 1, 0}, 1e-4, -42, 0, 0},
    {"overlap P1 to P3", {1, 0, 3, 0}, {2, 0, 0, 0}, 1e-4, -13, 0, 0},
    {"overlap P1 to P4", {1, 0, 3, 0}, {0, 0, 2, 0}, 1e-4, -14, 0, 0},
    {"overlap P2 to P3", {3, 0, 1, 0}, {2, 0, 0, 0}, 1e-4, -23, 0, 0},
    {"overlap P2 to P4", {3, 0, 1, 0}, {0, 0, 2, 0}, 1e-4, -24, 0, 0},
    {"overlap P3 to P1", {2, 0, 0, 0}, {1, 0, 3, 0}, 1e-4, -31, 0, 0},
    {"overlap P4 to P1", {2, 0, 0, 0}, {3, 0, 1, 0}, 1e-4, -41, 0, 0},
    {"steep overlap", {0, 0, 0, 2}, {0, 1, 0, 3}, 1e-4, -32, 0, 0},
    {"overlap beats shared end", {0, 0, 2, 0}, {0, 0, 1, 0}, 1e-4, -34, 0, 0},
    {"collinear within band", {0, 0, 2, 0}, {1, 0.00004, 3, 0.00004}, 1e-4, -32, 0, 0},
};

}  // namespace

TEST(IntersectSegments, CodesAndOutPoints) {
  for (const auto& c : kCases) {
    double ox = 1e300, oy = 1e300;
    const int code =
        KV::IntersectSegments(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], &ox, &oy, c.tol);
    EXPECT_EQ(code, c.code) << c.name;
    const bool overlap = code < -4 && code != KV::kSegmentsIdentical;
    if (c.code != 0 && !overlap) {
      EXPECT_NEAR(ox, c.ox, 1e-12) << c.name;
      EXPECT_NEAR(oy, c.oy, 1e-12) << c.name;
    }
  }
}

TEST(IntersectSegments, SnappedPointIsTheEndpointExactly) {
  double ox = 0, oy = 0;
  ASSERT_EQ(KV::IntersectSegments(0, 0, 2, 0, 1, 0.00005, 1, 1, &ox, &oy, 1e-4), -3);
  EXPECT_EQ(ox, 1.0);
  EXPECT_EQ(oy, 0.00005);
}

TEST(IntersectSegments, BoxesAndProjection) {
  EXPECT_EQ(KV::SegmentBoxesDisjoint(0, 0, 1, 1, 1, 1, 2, 2), 0);  // touching corners
  EXPECT_EQ(KV::SegmentBoxesDisjoint(0, 0, 1, 1, 1.5, 0, 2, 1), 1);
  EXPECT_EQ(KV::SegmentBoxesDisjoint(1.5, 0, 2, 1, 0, 0, 1, 1), 1);
  double fx = 0, fy = 0;
  EXPECT_DOUBLE_EQ(KV::ProjectPointOnLine(5, 3, 0, 0, 1, 0, &fx, &fy), 3.0);
  EXPECT_DOUBLE_EQ(fx, 5.0);  // the foot is on the infinite line
  EXPECT_DOUBLE_EQ(fy, 0.0);
  EXPECT_DOUBLE_EQ(KV::ProjectPointOnLine(3, 4, 1, 1, 1, 1, &fx, &fy), std::sqrt(13.0));
  EXPECT_EQ(fx, 1.0);
  KV::TriangleCentroid(0, 0, 3, 0, 0, 3, &fx, &fy);
  EXPECT_DOUBLE_EQ(fx, 1.0);
  EXPECT_DOUBLE_EQ(fy, 1.0);
}

// Random segments near each other on a fine binary grid, classified with
// exact integer arithmetic; only cases well away from every tolerance
// decision are checked against the engine's codes.
namespace {

using i64 = long long;
constexpr double kUnit = 1.0 / 65536;  // grid step, about 1.5e-5

struct ExactPair {
  i64 p[5][2];  // endpoints 1..4 in grid units
};

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Distance from point k to segment (i, j), in millimetres.
double PointSegmentDistance(const ExactPair& s, int k, int i, int j) {
  const double px = s.p[k][0] * kUnit, py = s.p[k][1] * kUnit;
  const double ax = s.p[i][0] * kUnit, ay = s.p[i][1] * kUnit, bx = s.p[j][0] * kUnit, by = s.p[j][1] * kUnit;
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = ((px - ax) * dx + (py - ay) * dy) / l2;
  t = std::max(0.0, std::min(1.0, t));
  return Dist(px, py, ax + t * dx, ay + t * dy);
}

}  // namespace

TEST(IntersectSegments, RandomPairsAgreeWithExactArithmetic) {
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<i64> coord(-200000, 200000);
  std::uniform_int_distribution<i64> jitter(-40, 40);
  const double tol = 1e-4;
  int crossings = 0, misses = 0, snaps = 0;
  for (int iter = 0; iter < 20000; ++iter) {
    ExactPair s{};
    for (int k = 1; k <= 4; ++k)
      for (int d = 0; d < 2; ++d) s.p[k][d] = coord(rng);
    // Every third pair puts an endpoint of B within a few grid steps of A.
    if (iter % 3 == 0) {
      const i64 num = std::uniform_int_distribution<i64>(1, 99)(rng);
      for (int d = 0; d < 2; ++d) s.p[3][d] = s.p[1][d] + (s.p[2][d] - s.p[1][d]) * num / 100 + jitter(rng);
    }
    const i64 dax = s.p[2][0] - s.p[1][0], day = s.p[2][1] - s.p[1][1];
    const i64 dbx = s.p[4][0] - s.p[3][0], dby = s.p[4][1] - s.p[3][1];
    const i64 ex = s.p[3][0] - s.p[1][0], ey = s.p[3][1] - s.p[1][1];
    const __int128 D = static_cast<__int128>(dbx) * day - static_cast<__int128>(dby) * dax;
    const double lenA = std::hypot(double(dax), double(day)) * kUnit, lenB = std::hypot(double(dbx), double(dby)) * kUnit;
    if (lenA < 0.01 || lenB < 0.01) continue;
    const double sine = std::fabs(double(D)) * kUnit * kUnit / (lenA * lenB);
    if (sine < 0.05) continue;  // far from the parallel threshold
    const __int128 tn = static_cast<__int128>(ey) * dbx - static_cast<__int128>(ex) * dby;
    const __int128 sn = static_cast<__int128>(ey) * dax - static_cast<__int128>(ex) * day;
    const double t = double(tn) / double(D), sp = double(sn) / double(D);
    // Nearest endpoint distances to the other segment.
    const double d1 = PointSegmentDistance(s, 1, 3, 4), d2 = PointSegmentDistance(s, 2, 3, 4);
    const double d3 = PointSegmentDistance(s, 3, 1, 2), d4 = PointSegmentDistance(s, 4, 1, 2);
    const double nearest = std::min(std::min(d1, d2), std::min(d3, d4));
    double ox = 0, oy = 0;
    const int code = KV::IntersectSegments(s.p[1][0] * kUnit, s.p[1][1] * kUnit, s.p[2][0] * kUnit, s.p[2][1] * kUnit,
                                           s.p[3][0] * kUnit, s.p[3][1] * kUnit, s.p[4][0] * kUnit,
                                           s.p[4][1] * kUnit, &ox, &oy, tol);
    const bool crossExact = t > 0 && t < 1 && sp > 0 && sp < 1;
    if (nearest > 10 * tol / std::min(1.0, sine)) {
      // No endpoint anywhere near the other segment: a crossing or nothing.
      EXPECT_EQ(code, crossExact ? 1234 : 0) << iter;
      if (crossExact) {
        ++crossings;
        EXPECT_NEAR(ox, (s.p[1][0] + t * dax) * kUnit, 1e-9) << iter;
      } else {
        ++misses;
      }
    } else if (d3 < tol / 4 && d1 > 20 * tol && d2 > 20 * tol && d4 > 20 * tol && t > 0.01 && t < 0.99 &&
               std::fabs(sp) * lenB > 1e-9) {
      // Only P3 lies near the interior of A: snapped to P3, the sign from s.
      EXPECT_EQ(code, sp >= 0 ? 3 : -3) << iter;
      EXPECT_EQ(ox, s.p[3][0] * kUnit) << iter;
      ++snaps;
    }
  }
  EXPECT_GT(crossings, 500);
  EXPECT_GT(misses, 500);
  EXPECT_GT(snaps, 100);
}

TEST(IntersectSegments, SharedEndShortcutOnlyWhereTheCodeIsTheSharedEnd) {
  // Pairs sharing one end at every position of the four: steps along a
  // fine curve, shallow and sharp turns, fold-backs and steps near the
  // tolerance, at small and large coordinates.
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> unit(0, 1);
  const double steps[] = {2e-5, 9e-5, 1.02e-4, 1.2e-4, 3e-4, 0.06, 5};
  const double turns[] = {0, 1e-7, 6e-5, 1e-3, 0.3, 1.5, 3.0, 3.14159, -3.14159};
  int taken = 0, tried = 0;
  for (double origin : {0.0, 1e3, 1e6, 1e8})
    for (double step : steps)
      for (double turn : turns)
        for (int k = 0; k < 40; ++k) {
          const double heading = 6.283185307179586 * unit(rng), step2 = step * (0.5 + unit(rng));
          const double bx = origin + unit(rng), by = origin - unit(rng);
          const double ax = bx - step * std::cos(heading), ay = by - step * std::sin(heading);
          const double cx = bx + step2 * std::cos(heading + turn), cy = by + step2 * std::sin(heading + turn);
          for (int order = 0; order < 4; ++order) {
            // Segment A (a, b) or (b, a), segment B (b, c) or (c, b).
            const double p1x = order & 1 ? bx : ax, p1y = order & 1 ? by : ay, p2x = order & 1 ? ax : bx,
                         p2y = order & 1 ? ay : by;
            const double p3x = order & 2 ? cx : bx, p3y = order & 2 ? cy : by, p4x = order & 2 ? bx : cx,
                         p4y = order & 2 ? by : cy;
            double ox = 0, oy = 0;
            const int code = KV::IntersectSegments(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, &ox, &oy, 1e-4);
            ++tried;
            if (!KV::SegmentsOnlyShareAnEnd(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, 1e-4)) continue;
            ++taken;
            EXPECT_TRUE(code == 13 || code == 14 || code == 23 || code == 24)
                << code << " origin " << origin << " step " << step << " turn " << turn;
          }
        }
  EXPECT_GT(taken, tried / 4);
  // Segments sharing no end are never taken.
  EXPECT_FALSE(KV::SegmentsOnlyShareAnEnd(0, 0, 1, 0, 1, 1e-12, 2, 0, 1e-4));
}

namespace {

// The shortcut as first written (both coordinates tested, the branch's
// choice of coordinate always through the two quotients): the reference
// for the form that skips what cannot change the answer.
bool SharedEndReference(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                        double tol) {
  double ax, ay, bx, by, cx, cy;
  if (x1 == x3 && y1 == y3) {
    ax = x2, ay = y2, bx = x1, by = y1, cx = x4, cy = y4;
  } else if (x1 == x4 && y1 == y4) {
    ax = x2, ay = y2, bx = x1, by = y1, cx = x3, cy = y3;
  } else if (x2 == x3 && y2 == y3) {
    ax = x1, ay = y1, bx = x2, by = y2, cx = x4, cy = y4;
  } else if (x2 == x4 && y2 == y4) {
    ax = x1, ay = y1, bx = x2, by = y2, cx = x3, cy = y3;
  } else {
    return false;
  }
  const double near = 1.01 * std::max(tol, KV::kOverlayMinTolerance);
  auto apart = [near](double sa, double sb, double sc) {
    const double margin = near + 1e-15 * (std::fabs(sa) + std::fabs(sb) + std::fabs(sc));
    return (sb - sa > margin && sc - sb > margin) || (sa - sb > margin && sb - sc > margin);
  };
  const bool byX = apart(ax, bx, cx), byY = apart(ay, by, cy);
  if (byX == byY) return byX;
  const double dax = x2 - x1, day = y2 - y1;
  const double lenA = std::sqrt(dax * dax + day * day);
  const bool steep = std::fabs(day / lenA) >= std::fabs(dax / lenA);
  return steep ? byY : byX;
}

// IntersectSegments as first written (below).
int IntersectSegmentsReference(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double* outX, double* outY, double tol);

bool IsSharedEndCode(int code) { return code == 13 || code == 14 || code == 23 || code == 24; }

}  // namespace

TEST(IntersectSegments, SharedEndShortcutAnswersAsItsReference) {
  // Pairs sharing an end (in each of the four positions) along axes, along
  // diagonals a hair off, in random directions, at steps around the
  // tolerance and at tiny, huge and non-finite coordinates. Where the
  // reference (the margin alone) answers true, so does the shortcut; where
  // only the shortcut does (ends on one axis line, or at an angle), the
  // first form of IntersectSegments answers the shared end.
  std::mt19937_64 rng(2027);
  std::uniform_real_distribution<double> unit(0, 1);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double scales[] = {1e-300, 1e-9, 1.01e-4, 1e-3, 1, 1e3, 1e12, 1e160, 1e305};
  const double odd[] = {0.0, -0.0, inf, -inf, nan, 1e-320, 5e-5};
  auto coordinate = [&](double base, double scale) {
    switch (static_cast<int>(8 * unit(rng))) {
      case 0: return base;  // along an axis
      case 1: return odd[static_cast<size_t>(7 * unit(rng))];
      default: return base + scale * (2 * unit(rng) - 1);
    }
  };
  int trueAnswers = 0, pairs = 0, pastTheMargin = 0;
  for (int k = 0; k < 300000; ++k) {
    const double scale = scales[static_cast<size_t>(9 * unit(rng))];
    const double bx = unit(rng) < 0.5 ? 0.0 : scale * unit(rng), by = unit(rng) < 0.5 ? 0.0 : scale * unit(rng);
    double ax = coordinate(bx, scale), ay = coordinate(by, scale);
    double cx = coordinate(bx, scale), cy = coordinate(by, scale);
    if (unit(rng) < 0.2) {
      // Close to a diagonal: |dy| a few units in the last place from |dx|.
      const double d = ax - bx, e = std::nextafter(std::fabs(d), unit(rng) < 0.5 ? 0.0 : inf);
      ay = by + (unit(rng) < 0.5 ? e : -e) * (unit(rng) < 0.1 ? 0.75 : 1.0);
    }
    if (unit(rng) < 0.05) cx = ax, cy = ay;  // identical segments
    const int order = static_cast<int>(4 * unit(rng));
    const double p1x = order & 1 ? bx : ax, p1y = order & 1 ? by : ay, p2x = order & 1 ? ax : bx, p2y = order & 1 ? ay : by;
    const double p3x = order & 2 ? cx : bx, p3y = order & 2 ? cy : by, p4x = order & 2 ? bx : cx, p4y = order & 2 ? by : cy;
    const double tol = unit(rng) < 0.5 ? 1e-4 : 0.3;
    const bool expected = SharedEndReference(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, tol);
    const bool answer = KV::SegmentsOnlyShareAnEnd(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, tol);
    if (answer != expected) {
      double ox = 0, oy = 0;
      const int code = IntersectSegmentsReference(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, &ox, &oy, tol);
      ASSERT_TRUE(answer && IsSharedEndCode(code))
          << k << ": " << p1x << " " << p1y << " " << p2x << " " << p2y << " " << p3x << " " << p3y << " " << p4x
          << " " << p4y << " code " << code;
      ++pastTheMargin;
    }
    trueAnswers += expected;
    ++pairs;
  }
  EXPECT_GT(trueAnswers, pairs / 10);
  EXPECT_LT(trueAnswers, pairs - pairs / 10);
  EXPECT_GT(pastTheMargin, pairs / 20);
}

TEST(IntersectSegments, SharedEndPastTheMarginOnlyWhereTheCodeIsTheSharedEnd) {
  // Every placement of the ends a, b (shared) and c on a 4 x 4 lattice, in
  // the four orders of each segment, at lattice steps far below, around and
  // above the tolerance, near the origin and beyond the axis line bound, for
  // tolerances of every kind: where the shortcut answers true, the first
  // form of IntersectSegments answers the shared end. Both of its rules past
  // the margin (ends on one axis line, ends at an angle) are taken often.
  // A negative tolerance may have the pair rejected first (no split either).
  struct Lattice {
    double origin, step;
  };
  const Lattice lattices[] = {{0, 1}, {-3, 1e-5}, {1e3, 3e-5}, {0, 1e-160}, {5e8, 1e-7}, {1.1e9, 1}, {-0.0, 2e148}};
  const double inf = std::numeric_limits<double>::infinity();
  const double tols[] = {0, 1e-4, 0.3, inf, -1e-3, std::nan("")};
  int taken = 0, onALine = 0, atAnAngle = 0;
  for (const Lattice& l : lattices)
    for (int v = 0; v < 4096; ++v) {
      auto at = [&](int k) { return l.origin + l.step * ((v >> (2 * k)) & 3); };
      const double ax = at(0), ay = at(1), bx = at(2), by = at(3), cx = at(4), cy = at(5);
      for (int order = 0; order < 4; ++order)
        for (const double tol : tols) {
          const double p1x = order & 1 ? bx : ax, p1y = order & 1 ? by : ay, p2x = order & 1 ? ax : bx,
                       p2y = order & 1 ? ay : by;
          const double p3x = order & 2 ? cx : bx, p3y = order & 2 ? cy : by, p4x = order & 2 ? bx : cx,
                       p4y = order & 2 ? by : cy;
          if (!KV::SegmentsOnlyShareAnEnd(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, tol)) continue;
          double ox = 0, oy = 0;
          const int code = IntersectSegmentsReference(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, &ox, &oy, tol);
          ASSERT_TRUE(IsSharedEndCode(code) || (tol < 0 && code == KV::kSegmentsNone)) << l.origin << " " << l.step << " " << v << " " << order << " " << tol
                                             << " code " << code;
          ++taken;
          if (SharedEndReference(p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, tol)) continue;
          const bool line = (ay == by && cy == by) || (ax == bx && cx == bx);
          onALine += line;
          atAnAngle += !line;
        }
    }
  EXPECT_GT(taken, 100000);
  EXPECT_GT(onALine, 1000);
  EXPECT_GT(atAnAngle, 10000);
}

namespace {

// IntersectSegments as first written (every near-parallel pair through the
// mean line's projections): the reference for the form that reads the
// parameters of ends on one axis-parallel line straight off.
double RefLength(double x, double y) { return std::sqrt(x * x + y * y); }

int CollinearCodeReference(const double param[5], int pending) {
  int order[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    int best = i;
    for (int j = i + 1; j < 4; ++j)
      if (param[order[j]] < param[order[best]]) best = j;
    std::swap(order[i], order[best]);
  }
  auto segmentOf = [](int k) { return k <= 2 ? 0 : 1; };
  if (segmentOf(order[0]) == segmentOf(order[1])) return pending;
  if (param[order[1]] == param[order[2]] && segmentOf(order[0]) != segmentOf(order[3])) return pending;
  return -(10 * order[1] + order[2]);
}

int IntersectSegmentsReference(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* outX, double* outY, double tol) {
  struct Pt {
    double x, y;
  };
  const Pt p[5] = {{0, 0}, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  // 1. Identical segments.
  if ((x1 == x3 && y1 == y3 && x2 == x4 && y2 == y4) || (x1 == x4 && y1 == y4 && x2 == x3 && y2 == y3)) {
    *outX = x1;
    *outY = y1;
    return KV::kSegmentsIdentical;
  }
  // 2. Shared endpoint: the pending code.
  int pending = 0;
  static const int kShared[4][3] = {{1, 3, 13}, {1, 4, 14}, {2, 3, 23}, {2, 4, 24}};
  for (const auto& s : kShared) {
    if (p[s[0]].x == p[s[1]].x && p[s[0]].y == p[s[1]].y) {
      *outX = p[s[0]].x;
      *outY = p[s[0]].y;
      pending = s[2];
      break;
    }
  }
  // 3. One-sided quick reject.
  if (std::max(x1, x2) + tol < std::min(x3, x4) - tol || std::max(y1, y2) + tol < std::min(y3, y4) - tol)
    return KV::kSegmentsNone;
  // 4.
  const double dax = x2 - x1, day = y2 - y1, dbx = x4 - x3, dby = y4 - y3;
  const double ex = x3 - x1, ey = y3 - y1;
  const double D = dbx * day - dby * dax;
  const double tolEff = std::max(tol, KV::kOverlayMinTolerance);
  const double angTol = std::min(std::max(tol, KV::kOverlayMinTolerance), KV::kOverlayMaxAngle);
  const double lenA = RefLength(dax, day), lenB = RefLength(dbx, dby);
  // A zero-length segment answers the pending code without dividing by zero.
  if (lenA == 0.0 || lenB == 0.0) return pending;
  // 5. Near-parallel branch.
  if (std::fabs(D) / (lenA * lenB) <= angTol) {
    double uax = dax / lenA, uay = day / lenA, ubx = dbx / lenB, uby = dby / lenB;
    const bool steep = std::fabs(uay) >= std::fabs(uax);
    if (steep) {
      if (uay < 0) uax = -uax, uay = -uay;
      if (uby < 0) ubx = -ubx, uby = -uby;
    } else {
      if (uax < 0) uax = -uax, uay = -uay;
      if (ubx < 0) ubx = -ubx, uby = -uby;
    }
    const double mx = (uax + ubx) / 2, my = (uay + uby) / 2;
    const double cx = (x1 + x2 + x3 + x4) / 4, cy = (y1 + y2 + y3 + y4) / 4;
    double param[5] = {0, 0, 0, 0, 0};
    double dmin = 0, dmax = 0;
    // ProjectPointOnLine onto the mean line, its line terms taken once.
    const double ax = cx - mx, ay = cy - my;
    const double ldx = (cx + mx) - ax, ldy = (cy + my) - ay;
    const double l2 = ldx * ldx + ldy * ldy;
    const double lineLength = std::sqrt(l2);
    for (int k = 1; k <= 4; ++k) {
      double d = 0;
      if (l2 == 0.0) {
        param[k] = steep ? ay : ax;
        d = KV::Distance(p[k].x, p[k].y, ax, ay);
      } else {
        const double r = ((p[k].y - ay) * ldx - (p[k].x - ax) * ldy) / l2;
        param[k] = steep ? p[k].y - r * ldx : p[k].x + r * ldy;
        d = std::fabs(r) * lineLength;
      }
      if (k == 1 || d < dmin) dmin = d;
      if (k == 1 || d > dmax) dmax = d;
    }
    if (2 * dmin > tolEff || 2 * dmax > tolEff) {
      if (D == 0.0) return pending;
    } else {
      return CollinearCodeReference(param, pending);
    }
  }
  // 6. General branch.
  if (pending != 0) return pending;
  const double t = (ey * dbx - ex * dby) / D;
  const double s = (ey * dax - ex * day) / D;
  const double ox = ((x1 + t * dax) + (x3 + s * dbx)) / 2;
  const double oy = ((y1 + t * day) + (y3 + s * dby)) / 2;
  *outX = ox;
  *outY = oy;
  // 7. Endpoint snapping.
  const bool tInside = 0 < t && t < 1;
  const bool sInside = 0 < s && s < 1;
  if (tInside || sInside) {
    int k = 0;
    double dk = 0;
    if (sInside) {
      const double d1 = KV::Distance(ox, oy, x1, y1), d2 = KV::Distance(ox, oy, x2, y2);
      k = d1 < d2 ? 1 : 2;
      dk = d1 < d2 ? d1 : d2;
    }
    if (tInside) {
      const double d3 = KV::Distance(ox, oy, x3, y3), d4 = KV::Distance(ox, oy, x4, y4);
      const int kb = d3 < d4 ? 3 : 4;
      const double db = d3 < d4 ? d3 : d4;
      if (k == 0 || db < dk) {
        k = kb;
        dk = db;
      }
    }
    bool snap = dk <= tolEff;
    if (!snap) {
      const Pt s0 = k <= 2 ? p[3] : p[1];
      const Pt s1 = k <= 2 ? p[4] : p[2];
      double fx = 0, fy = 0;
      const double d = KV::ProjectPointOnLine(p[k].x, p[k].y, s0.x, s0.y, s1.x, s1.y, &fx, &fy);
      const double onSegment =
          KV::Distance(fx, fy, s0.x, s0.y) + KV::Distance(fx, fy, s1.x, s1.y) - KV::Distance(s0.x, s0.y, s1.x, s1.y);
      snap = d <= tolEff && std::fabs(onSegment) < KV::kOverlayMinTolerance;
    }
    if (snap) {
      *outX = p[k].x;
      *outY = p[k].y;
      switch (k) {
        case 1: return t >= 0 ? 1 : -1;
        case 2: return t <= 1 ? 2 : -2;
        case 3: return s >= 0 ? 3 : -3;
        default: return s <= 1 ? 4 : -4;
      }
    }
  }
  // 8.
  return tInside && sInside ? KV::kSegmentsCross : KV::kSegmentsNone;
}

}  // namespace

TEST(IntersectSegments, AnswersAsItsReference) {
  // Pairs on one horizontal or vertical line (overlapping, nested, sharing
  // ends, reversed, a hair off the line, beyond the coordinate bound), and
  // pairs in general position, near-parallel or crossing.
  std::mt19937_64 rng(4099);
  std::uniform_real_distribution<double> unit(0, 1);
  const double origins[] = {0, -0.0, 1, 1e3, -1e6, 9.9e8, 1.1e9, 1e15, 1e17, -1e300, 1.7e308};
  const double lengths[] = {3e-162, 1e-155, 1e-14, 1e-6, 5e-5, 1e-3, 0.04, 1, 100};
  int collinear = 0;
  for (int k = 0; k < 200000; ++k) {
    const double origin = origins[static_cast<size_t>(11 * unit(rng))], len = lengths[static_cast<size_t>(9 * unit(rng))];
    auto along = [&] {
      // Ends on a lattice of the length (shared and repeated ends) or anywhere.
      return unit(rng) < 0.5 ? origin + len * std::floor(4 * unit(rng)) : origin + 3 * len * unit(rng);
    };
    const double line = unit(rng) < 0.5 ? origin : origin + len * unit(rng);
    double a[4], b[4];
    const int shape = static_cast<int>(4 * unit(rng));
    for (double* s : {a, b})
      for (int e = 0; e < 2; ++e) {
        double u = along(), w = line;
        if (shape == 2 && unit(rng) < 0.3) w = std::nextafter(line, 2 * line + 1);  // a hair off
        if (shape == 3) u = origin + len * (2 * unit(rng) - 1), w = origin + len * (2 * unit(rng) - 1);
        const bool upright = shape == 1;
        s[2 * e] = upright ? w : u;
        s[2 * e + 1] = upright ? u : w;
      }
    const double tols[] = {1e-4, 1e-4, 1e-4, 2e-3, 2e-3, -1e-3, std::nan("")};
    const double tol = tols[static_cast<size_t>(7 * unit(rng))];
    double rx = 0, ry = 0, fx = 0, fy = 0;
    const int expected = IntersectSegmentsReference(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], &rx, &ry, tol);
    const int code = KV::IntersectSegments(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], &fx, &fy, tol);
    ASSERT_EQ(code, expected) << k << ": " << a[0] << " " << a[1] << " " << a[2] << " " << a[3] << " / " << b[0] << " "
                              << b[1] << " " << b[2] << " " << b[3];
    ASSERT_TRUE(std::memcmp(&rx, &fx, sizeof rx) == 0 && std::memcmp(&ry, &fy, sizeof ry) == 0) << k;
    collinear += expected < -4 && expected != KV::kSegmentsIdentical;
  }
  EXPECT_GT(collinear, 10000);
}

TEST(IntersectSegments, EndsOnOneAxisLineAnswerAsTheReferenceInEveryOrder) {
  // Every placement of the four ends on four lattice points (ties, shared and
  // repeated ends, zero lengths), flat and upright, near and far from the
  // origin and beyond the coordinate bound.
  struct Line {
    double origin, step, w;
  };
  const Line lines[] = {{0, 1, 0}, {-3, 0.25, 7}, {1e3, 0.04, -2}, {5e8, 1e-7, 1e8}, {1.2e9, 1, 0}, {0, 1, 2e9}};
  int overlaps = 0;
  for (const Line& line : lines)
    for (int upright = 0; upright < 2; ++upright)
      for (int v = 0; v < 256; ++v)
        for (const double tol : {1e-4, 0.5}) {
          double u[4], c[8];
          for (int k = 0; k < 4; ++k) u[k] = line.origin + line.step * ((v >> (2 * k)) & 3);
          for (int k = 0; k < 4; ++k) {
            c[2 * k] = upright ? line.w : u[k];
            c[2 * k + 1] = upright ? u[k] : line.w;
          }
          double rx = -7, ry = -7, fx = -7, fy = -7;
          const int expected = IntersectSegmentsReference(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &rx, &ry, tol);
          const int code = KV::IntersectSegments(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &fx, &fy, tol);
          ASSERT_EQ(code, expected) << line.origin << " " << upright << " " << v << " " << tol;
          ASSERT_TRUE(std::memcmp(&rx, &fx, sizeof rx) == 0 && std::memcmp(&ry, &fy, sizeof ry) == 0) << v;
          overlaps += expected < -4 && expected != KV::kSegmentsIdentical;
        }
  EXPECT_GT(overlaps, 1000);
}
