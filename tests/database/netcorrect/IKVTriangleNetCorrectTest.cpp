/*
 * Checks a net of point pairs, each a nominal position and the position measured for it, that
 * corrects coordinates. AddPoint collects the pairs, Build joins the nominal points into
 * triangles, and Transform picks a triangle for a point and maps the point by that triangle's
 * measured corners. The tests therefore fill a net, build it and then probe it, using GetImpl to
 * reach the triangles and the search. Triangle corners count points from 1 while the net's getters
 * count from 0, hence the "- 1" wherever a corner is looked up.
 */
#include "database/netcorrect/IKVTriangleNetCorrect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "database/netcorrect/CKVTriangleNetCorrect.h"
#include "database/netcorrect/KVNetTriangulation.h"
#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/gdi/KVMemoryDC.h"
#include "platform/gdi/KVGdi.h"

namespace {

// Transform changes its argument in place, so the probe is copied and the caller keeps the
// original coordinates.
KVGePointf Mapped(IKVTriangleNetCorrect& net, float x, float y) {
  KVGePointf p(x, y);
  net.Transform(p);
  return p;
}

// side x side points pitch apart with offsets of up to jitter, measured
// through distort.
template <class Distort>
void FillGrid(IKVTriangleNetCorrect& net, int side, float pitch, float jitter, Distort distort,
              float x0 = 0.0f, float y0 = 0.0f) {
  // The fixed seed gives the same grid on each run with a given library. Jitter has to stay well
  // below half the pitch: at pitch 5 and jitter 1.5 neighbours keep at least 2 apart, so no two
  // points coincide and AddPoint refuses none.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> offset(-jitter, jitter);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const float x = x0 + pitch * i + offset(random), y = y0 + pitch * j + offset(random);
      double mx = 0, my = 0;
      distort(x, y, mx, my);
      // A failed ASSERT leaves only this helper, not the test that called it, which would go on
      // with a partly filled net.
      ASSERT_TRUE(net.AddPoint(x, y, static_cast<float>(mx), static_cast<float>(my)));
    }
  }
}

// Twice the signed area of a, b, c.
double Turn(const KVGePointf& a, const KVGePointf& b, const KVGePointf& c) {
  // Positive when a, b, c turn counter-clockwise, zero when they lie on one line: (0, 0), (4, 0),
  // (0, 4) gives 16 for an area of 8. The casts come before the subtraction so that float rounding
  // does not enter the differences.
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

}  // namespace

TEST(IKVTriangleNetCorrect, PointsAreAddedOnceAndReadByIndex) {
  IKVTriangleNetCorrect net;
  EXPECT_TRUE(net.AddPoint(1.5f, 2.5f));
  EXPECT_TRUE(net.AddPoint(3.0f, 4.0f, 3.25f, 4.5f));
  EXPECT_FALSE(net.AddPoint(3.0f, 4.0f, 9.0f, 9.0f));  // the nominal point is taken
  EXPECT_FALSE(net.AddPoint(1.5f, 2.5f));
  EXPECT_EQ(net.GetPointCount(), 2);
  EXPECT_EQ(net.GetPointAt(0).x, 1.5f);
  EXPECT_EQ(net.GetPointExAt(0).y, 2.5f);
  EXPECT_EQ(net.GetPointAt(1).y, 4.0f);
  EXPECT_EQ(net.GetPointExAt(1).x, 3.25f);
  // -1 and 2 lie just outside the two stored points. Where long has 64 bits, 1L << 40 cut down to
  // 32 bits would be 0, a valid index, so it shows whether the range check uses the full value.
  for (const long bad : {-1L, 2L, 1L << 40}) {
    EXPECT_EQ(net.GetPointAt(bad).x, 0.0f) << bad;
    EXPECT_EQ(net.GetPointExAt(bad).y, 0.0f) << bad;
    EXPECT_FALSE(net.SetPointExAt(bad, KVGePointf(1, 1))) << bad;
  }
  EXPECT_TRUE(net.SetPointExAt(1, KVGePointf(7.0f, 8.0f)));
  EXPECT_EQ(net.GetPointExAt(1).x, 7.0f);
  EXPECT_TRUE(net.Clear());
  EXPECT_EQ(net.GetPointCount(), 0);
  EXPECT_TRUE(net.AddPoint(3.0f, 4.0f));  // free again after Clear
}

TEST(IKVTriangleNetCorrect, AFullNetRefusesMorePoints) {
  // Storage grows with the points up to the net's capacity.
  IKVTriangleNetCorrect net;
  // The remainder and quotient give each k its own lattice point, 250 becoming (50, 2), so no
  // refusal can come from a repeated point.
  for (long k = 0; k < IKVTriangleNetCorrect::kMaxPoints; ++k) {
    ASSERT_TRUE(net.AddPoint(static_cast<float>(k % 100), static_cast<float>(k / 100))) << k;
  }
  // (-1, -1) lies off the lattice filled above, so only the full net can be the reason for the
  // refusal.
  EXPECT_FALSE(net.AddPoint(-1.0f, -1.0f));
  EXPECT_EQ(net.GetPointCount(), IKVTriangleNetCorrect::kMaxPoints);
}

TEST(IKVTriangleNetCorrect, ASquareGivesTwoTrianglesMappedOnTheirOwn) {
  // Corners measured with the top right one pulled out: a map that is not
  // affine, linear in each half of the square.
  IKVTriangleNetCorrect net;
  net.AddPoint(0, 0, 0, 0);
  net.AddPoint(10, 0, 10, 0);
  net.AddPoint(10, 10, 12, 12);
  net.AddPoint(0, 10, 0, 10);
  net.Build();
  CKVTriangleNetCorrect* impl = net.GetImpl();
  ASSERT_EQ(impl->GetTriangleCount(), 2);
  // The shared edge is a diagonal, whose midpoint (5, 5) both triangles map
  // to the middle of the measured diagonal.
  const KV::db::NetTriangle first = impl->GetTriangle(0);
  const KV::db::NetTriangle second = impl->GetTriangle(1);
  std::vector<int32_t> shared;
  for (const int32_t a : {first.p1, first.p2, first.p3}) {
    for (const int32_t b : {second.p1, second.p2, second.p3}) {
      if (a == b) shared.push_back(a);
    }
  }
  ASSERT_EQ(shared.size(), 2u);
  // The four corners lie on one circle, so the Delaunay rule allows either diagonal. The expected
  // middle is (5, 5) if it joins (10, 0) and (0, 10), and (6, 6) if it joins (0, 0) and the corner
  // measured at (12, 12).
  const KVGePointf m0 = net.GetPointExAt(shared[0] - 1), m1 = net.GetPointExAt(shared[1] - 1);
  const KVGePointf onDiagonal = Mapped(net, 5, 5);
  EXPECT_NEAR(onDiagonal.x, (m0.x + m1.x) / 2, 1e-5);
  EXPECT_NEAR(onDiagonal.y, (m0.y + m1.y) / 2, 1e-5);
  // The corners are met exactly; points beside the moved corner follow it.
  for (long i = 0; i < net.GetPointCount(); ++i) {
    const KVGePointf p = Mapped(net, net.GetPointAt(i).x, net.GetPointAt(i).y);
    EXPECT_NEAR(p.x, net.GetPointExAt(i).x, 1e-5) << i;
    EXPECT_NEAR(p.y, net.GetPointExAt(i).y, 1e-5) << i;
  }
  // This holds only with the diagonal from (10, 0) to (0, 10), which puts the probe in the
  // triangle of the three unmoved corners. With the other diagonal x would become 1 + 0.2 * 0.5 =
  // 1.1.
  const KVGePointf unmoved = Mapped(net, 1.0f, 0.5f);
  EXPECT_NEAR(unmoved.x, 1.0f, 1e-5);
  EXPECT_NEAR(unmoved.y, 0.5f, 1e-5);
}

TEST(IKVTriangleNetCorrect, AnAffineDistortionIsCorrectedAtMachineSizes) {
  // A 12 x 12 grid 40 mm apart (offsets of up to 3 mm) measured through a
  // scaled, sheared and shifted frame; every point inside the net follows
  // the same affine map.
  const auto affine = [](double x, double y, double& mx, double& my) {
    mx = 1.0004 * x - 0.0003 * y + 0.75;
    my = 0.0002 * x + 0.9995 * y - 1.25;
  };
  IKVTriangleNetCorrect net;
  FillGrid(net, 12, 40.0f, 3.0f, affine, 20.0f, 10.0f);
  net.Build();
  // 144 points give 2 * 144 - 2 - h triangles for h hull points. Even with all 44 border points on
  // the hull that is 242.
  EXPECT_GT(net.GetImpl()->GetTriangleCount(), 200);
  std::mt19937 random(11);
  // The top row lies near y = 450, so some probes fall above the net. They still fit, because a
  // triangle's map is extended outside it and here every triangle carries the same affine map.
  std::uniform_real_distribution<float> place(25.0f, 455.0f);
  double worst = 0.0;
  for (int k = 0; k < 2000; ++k) {
    const KVGePointf p(place(random), place(random));
    double ex = 0, ey = 0;
    affine(p.x, p.y, ex, ey);
    const KVGePointf q = Mapped(net, p.x, p.y);
    worst = std::max({worst, std::fabs(q.x - ex), std::fabs(q.y - ey)});
  }
  // Floats near 455 are about 3e-5 apart, so the limit allows only a few rounding steps.
  EXPECT_LT(worst, 1e-4);
}

TEST(IKVTriangleNetCorrect, ANonAffineDistortionIsExactAtTheMeasuredPointsAndLinearBetween) {
  // The y * y and sine terms cannot be met by one affine map: at y = 175 the first adds 0.6125 to
  // x. Each triangle therefore has its own map, and using a wrong one can show in the result.
  const auto bend = [](double x, double y, double& mx, double& my) {
    mx = x + 0.002 * y * y / 100.0;
    my = y + 0.5 * std::sin(x / 30.0);
  };
  IKVTriangleNetCorrect net;
  FillGrid(net, 8, 25.0f, 2.0f, bend);
  net.Build();
  CKVTriangleNetCorrect* impl = net.GetImpl();
  for (long i = 0; i < net.GetPointCount(); ++i) {
    const KVGePointf n = net.GetPointAt(i);
    const KVGePointf q = Mapped(net, n.x, n.y);
    EXPECT_NEAR(q.x, net.GetPointExAt(i).x, 2e-5) << i;
    EXPECT_NEAR(q.y, net.GetPointExAt(i).y, 2e-5) << i;
  }
  // Inside each triangle: the barycentric mix of its measured corners.
  for (long t = 0; t < impl->GetTriangleCount(); ++t) {
    const KV::db::NetTriangle c = impl->GetTriangle(t);
    const KVGePointf a = net.GetPointAt(c.p1 - 1), b = net.GetPointAt(c.p2 - 1),
                     e = net.GetPointAt(c.p3 - 1);
    const KVGePointf ma = net.GetPointExAt(c.p1 - 1), mb = net.GetPointExAt(c.p2 - 1),
                     me = net.GetPointExAt(c.p3 - 1);
    // The weights are positive and add up to 1, so the probe lies strictly inside triangle t and
    // no other triangle can own it. They differ from each other so that swapped corners would
    // show.
    const double wa = 0.2, wb = 0.3, we = 0.5;
    const KVGePointf p(static_cast<float>(wa * a.x + wb * b.x + we * e.x),
                       static_cast<float>(wa * a.y + wb * b.y + we * e.y));
    ASSERT_EQ(impl->FindTriangle(p), t);
    const KVGePointf q = Mapped(net, p.x, p.y);
    EXPECT_NEAR(q.x, wa * ma.x + wb * mb.x + we * me.x, 1e-4) << t;
    EXPECT_NEAR(q.y, wa * ma.y + wb * mb.y + we * me.y, 1e-4) << t;
  }
}

TEST(IKVTriangleNetCorrect, TheTriangulationIsDelaunayAndCoversTheNet) {
  IKVTriangleNetCorrect net;
  std::mt19937 random(21);
  std::uniform_real_distribution<float> place(0.0f, 300.0f);
  while (net.GetPointCount() < 300) net.AddPoint(place(random), place(random));
  net.Build();
  CKVTriangleNetCorrect* impl = net.GetImpl();
  const long count = impl->GetTriangleCount();
  // Euler: 2n - 2 - h triangles for n points with h on the hull.
  EXPECT_GT(count, 2 * 300 - 2 - 60);
  // A hull has at least 3 points, so 2 * 300 - 2 - 3 = 595 is the most there can be. The lower
  // bound, 538, assumes fewer than 60 points on the hull.
  EXPECT_LE(count, 2 * 300 - 5);
  for (long t = 0; t < count; ++t) {
    const KV::db::NetTriangle c = impl->GetTriangle(t);
    const KVGePoint a(net.GetPointAt(c.p1 - 1).x, net.GetPointAt(c.p1 - 1).y);
    const KVGePoint b(net.GetPointAt(c.p2 - 1).x, net.GetPointAt(c.p2 - 1).y);
    const KVGePoint e(net.GetPointAt(c.p3 - 1).x, net.GetPointAt(c.p3 - 1).y);
    EXPECT_NE(Turn(net.GetPointAt(c.p1 - 1), net.GetPointAt(c.p2 - 1), net.GetPointAt(c.p3 - 1)),
              0.0);
    int inside = 0;
    for (long i = 0; i < net.GetPointCount(); ++i) {
      // The corners lie on the circle itself, which InCircumcircle counts as inside, so they must
      // be left out of the count.
      if (i == c.p1 - 1 || i == c.p2 - 1 || i == c.p3 - 1) continue;
      const KVGePoint p(net.GetPointAt(i).x, net.GetPointAt(i).y);
      inside += KV::db::InCircumcircle(p, a, b, e);
    }
    EXPECT_EQ(inside, 0) << "triangle " << t;
  }
}

TEST(IKVTriangleNetCorrect, TheCircumcircleTestTakesEitherTurnAndRefusesALevelTriangle) {
  struct Case {
    KVGePoint p, a, b, c;
    bool inside;
  };
  // The circle through (0, 0), (4, 0) and (0, 4) has its centre at (2, 2) and a squared radius of
  // 8. (4, 4) lies at exactly 8 and counts as inside, while (4.1, 4) lies at 8.41 and does not.
  const Case cases[] = {
      {{1, 1}, {0, 0}, {4, 0}, {0, 4}, true},     // counter-clockwise
      {{1, 1}, {0, 0}, {0, 4}, {4, 0}, true},     // clockwise
      {{4, 4}, {0, 0}, {4, 0}, {0, 4}, true},     // on the circle
      {{4.1, 4}, {0, 0}, {4, 0}, {0, 4}, false},  // just outside
      {{-3, 2}, {0, 0}, {0, 4}, {4, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KV::db::InCircumcircle(c.p, c.a, c.b, c.c), c.inside) << c.p.x << " " << c.p.y;
  }
  testing::internal::CaptureStdout();
  // A height difference of 1e-7 already counts as level. The call then returns false and prints a
  // message, whose exact text is checked as well.
  EXPECT_FALSE(KV::db::InCircumcircle({1, 0}, {0, 0}, {2, 0.0000001}, {5, 0}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "INCIRCUM - F - Points are coincident !\n");
}

TEST(IKVTriangleNetCorrect, PointsOutsideTheNetFollowTheNearestCentroid) {
  // A square with its top right corner measured off: a point far to the
  // left follows the triangle whose centroid lies leftmost, one far above
  // the triangle whose centroid lies highest, extended however far they lie.
  IKVTriangleNetCorrect net;
  net.AddPoint(0, 0);
  net.AddPoint(10, 0);
  net.AddPoint(10, 10, 12, 13);
  net.AddPoint(0, 10);
  net.Build();
  CKVTriangleNetCorrect* impl = net.GetImpl();
  ASSERT_EQ(impl->GetTriangleCount(), 2);
  const auto centroid = [&](long t) {
    const KV::db::NetTriangle c = impl->GetTriangle(t);
    double x = 0, y = 0;
    for (const int32_t slot : {c.p1, c.p2, c.p3}) {
      x += net.GetPointAt(slot - 1).x / 3.0;
      y += net.GetPointAt(slot - 1).y / 3.0;
    }
    return KVGePoint(x, y);
  };
  // The affine map of triangle t, in double precision.
  const auto mapBy = [&](long t, const KVGePointf& p) {
    const KV::db::NetTriangle c = impl->GetTriangle(t);
    const KVGePointf a = net.GetPointAt(c.p1 - 1), b = net.GetPointAt(c.p2 - 1),
                     e = net.GetPointAt(c.p3 - 1);
    const double area = Turn(a, b, e);
    // Each weight is a ratio of signed areas, so it may be negative outside the triangle while the
    // sum stays 1; that extends the map. For corners (0, 0), (10, 0), (0, 10) and p = (-40, 3), wb
    // is -4, we is 0.3 and wa is 4.7.
    const double wb = Turn(a, p, e) / area, we = Turn(a, b, p) / area, wa = 1.0 - wb - we;
    const KVGePointf ma = net.GetPointExAt(c.p1 - 1), mb = net.GetPointExAt(c.p2 - 1),
                     me = net.GetPointExAt(c.p3 - 1);
    return KVGePoint(wa * ma.x + wb * mb.x + we * me.x, wa * ma.y + wb * mb.y + we * me.y);
  };
  // The leftmost and highest triangles are worked out from the centroids, so the test does not
  // depend on the order in which Build stores them.
  const long left = centroid(0).x < centroid(1).x ? 0 : 1;
  const long top = centroid(0).y > centroid(1).y ? 0 : 1;
  struct Case {
    KVGePointf p;
    long triangle;
  };
  for (const Case& c : {Case{{-40, 3}, left}, Case{{-1e6f, 3}, left}, Case{{5, 1e5f}, top}}) {
    EXPECT_EQ(impl->FindTriangle(c.p), c.triangle) << c.p.x << " " << c.p.y;
    EXPECT_EQ(impl->FindTriangle(c.p, false), c.triangle);
    const KVGePointf q = Mapped(net, c.p.x, c.p.y);
    const KVGePoint expected = mapBy(c.triangle, c.p);
    // The allowance grows with the result because floats near 1e6 are 0.0625 apart; a fixed 1e-4
    // could not be met there.
    EXPECT_NEAR(q.x, expected.x, 1e-6 * std::fabs(expected.x) + 1e-4) << c.p.x << " " << c.p.y;
    EXPECT_NEAR(q.y, expected.y, 1e-6 * std::fabs(expected.y) + 1e-4) << c.p.x << " " << c.p.y;
  }
}

TEST(IKVTriangleNetCorrect, WithoutAUsableTriangleAPointStaysAsItIs) {
  struct Case {
    const char* name;
    std::vector<KVGePointf> points;
  };
  const Case cases[] = {
      {"empty", {}},
      {"two points", {{0, 0}, {5, 5}}},
      {"one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"one height", {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    IKVTriangleNetCorrect net;
    // The measured points are shifted by (1, -1), so any triangle used by mistake would move the
    // probe (0.5, 0.25) to (1.5, -0.75).
    for (const KVGePointf& p : c.points) net.AddPoint(p.x, p.y, p.x + 1.0f, p.y - 1.0f);
    testing::internal::CaptureStdout();
    net.Build();
    // The text is dropped, but the call is needed: it ends the capture, and GoogleTest allows only
    // one capture of stdout at a time.
    testing::internal::GetCapturedStdout();
    const KVGePointf q = Mapped(net, 0.5f, 0.25f);
    EXPECT_EQ(q.x, 0.5f) << c.name;
    EXPECT_EQ(q.y, 0.25f) << c.name;
  }
  // Fewer than three points keep the triangles of the last build.
  IKVTriangleNetCorrect net;
  net.AddPoint(0, 0);
  net.AddPoint(4, 0);
  net.AddPoint(0, 4);
  net.Build();
  EXPECT_EQ(net.GetImpl()->GetTriangleCount(), 1);
  net.Clear();
  net.Build();
  EXPECT_EQ(net.GetImpl()->GetTriangleCount(), 0);
}

TEST(IKVTriangleNetCorrect, MeasuredPointsTakeEffectWithoutANewBuild) {
  IKVTriangleNetCorrect net;
  net.AddPoint(0, 0);
  net.AddPoint(10, 0);
  net.AddPoint(0, 10);
  net.Build();
  KVGePoint offset;
  net.GetRefreshOffset(offset);
  EXPECT_EQ(offset.x, 0.0);
  // All three measured points move by (3, -2) after Build, so (2, 2) must now map to (5, 0). A map
  // fixed at Build time would still return (2, 2).
  for (long i = 0; i < 3; ++i) {
    const KVGePointf p = net.GetPointAt(i);
    net.SetPointExAt(i, KVGePointf(p.x + 3.0f, p.y - 2.0f));
  }
  const KVGePointf q = Mapped(net, 2.0f, 2.0f);
  EXPECT_FLOAT_EQ(q.x, 5.0f);
  EXPECT_FLOAT_EQ(q.y, 0.0f);
  // The offset is measured minus nominal and is worked out from the current points, so it follows
  // the change without a Build too.
  net.GetRefreshOffset(offset);
  EXPECT_DOUBLE_EQ(offset.x, 3.0);
  EXPECT_DOUBLE_EQ(offset.y, -2.0);
}

TEST(IKVTriangleNetCorrect, TheTriangleIndexFindsWhatEveryTriangleInTurnFinds) {
  IKVTriangleNetCorrect net;
  // The measured points equal the nominal ones because only the choice of triangle is compared
  // here, not the mapped position.
  FillGrid(net, 20, 5.0f, 1.5f, [](double x, double y, double& mx, double& my) { mx = x, my = y; });
  net.Build();
  CKVTriangleNetCorrect* impl = net.GetImpl();
  std::mt19937 random(2);
  // The grid covers about 0 to 95 in both directions, so the probes fall inside the net as well as
  // outside it on every side.
  std::uniform_real_distribution<float> place(-10.0f, 110.0f);
  std::vector<KVGePointf> probes;
  for (int k = 0; k < 3000; ++k) probes.emplace_back(place(random), place(random));
  for (const float far : {-1e5f, 1e5f}) {
    for (int k = 0; k < 20; ++k) probes.emplace_back(far, 5.0f * k), probes.emplace_back(5.0f * k, far);
  }
  // Corners and edge midpoints: the first triangle owning them must win.
  for (long t = 0; t < impl->GetTriangleCount(); t += 7) {
    const KV::db::NetTriangle c = impl->GetTriangle(t);
    const KVGePointf a = net.GetPointAt(c.p1 - 1), b = net.GetPointAt(c.p2 - 1);
    probes.push_back(a);
    probes.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
  }
  int differ = 0;
  // The second argument false asks for the search without the index. Equal triangle numbers are
  // required, not just equal mapped points, so ties on shared corners and edges must be settled
  // the same way.
  for (const KVGePointf& p : probes) differ += impl->FindTriangle(p) != impl->FindTriangle(p, false);
  EXPECT_EQ(differ, 0);
}

TEST(IKVTriangleNetCorrect, RefreshDrawsTheNominalNetBlueAndTheMeasuredNetMagenta) {
  constexpr int kSide = 200;
  const long handle = KV::CreateMemoryDC(kSide, kSide);
  ASSERT_NE(handle, 0);
  const HDC dc = reinterpret_cast<HDC>(static_cast<intptr_t>(handle));
  IKVWinDisplay* display = new IKVWinDisplay;
  display->PuthDC(handle);
  // Frame and visible bounds are equal, which makes one map unit one pixel and lets the checks
  // below work out pixels directly.
  display->GetDisplayTransform()->SetFrame(0, kSide, 0, kSide);
  display->GetDisplayTransform()->SetVisibleBounds(0, kSide, 0, kSide);

  IKVTriangleNetCorrect net;
  net.AddPoint(20, 20, 25, 22);
  net.AddPoint(180, 20, 170, 30);
  net.AddPoint(20, 180, 30, 175);
  net.Build();
  net.Refresh(display, dc, nullptr);
  KVGePoint offset;
  net.GetRefreshOffset(offset);
  // Map (x, y) is pixel (x, 200 - y); a line passes within a pixel of its midpoint.
  const auto near = [&](double x, double y, COLORREF colour) {
    const int px = static_cast<int>(x), py = static_cast<int>(kSide - y);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (kvp::GetPixel(dc, px + dx, py + dy) == colour) return true;
      }
    }
    return false;
  };
  // A COLORREF holds blue in its high colour byte and red in the lowest, so 0x00FF0000 is blue and
  // not red.
  constexpr COLORREF kBlue = 0x00FF0000, kMagenta = 0x00FF00FF;
  EXPECT_TRUE(near(100, 100, kBlue));  // the nominal long edge
  EXPECT_TRUE(near(100, 20, kBlue) || near(100, 20, kMagenta));
  // The measured long edge, shifted so the nets meet at the first corner.
  EXPECT_TRUE(near((170 + 30) / 2.0 - offset.x, (30 + 175) / 2.0 - offset.y, kMagenta));
  EXPECT_FALSE(near(100, 100, kMagenta));
  // The display was given the handle of this memory DC, so it is released while the DC still
  // exists.
  display->Release();
  KV::DeleteMemoryDC(handle);
}
