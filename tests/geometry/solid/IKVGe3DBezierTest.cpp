/*
 * Pins down how a chain of cubic segments in space behaves, mostly by building it from a point
 * list with Chain and comparing points as text. Neighbouring segments share a point, so a
 * parameter is a segment index plus a fraction, and points beyond the last full segment are stored
 * without being part of the curve. The bounding box is cached behind a stale byte: asking for it
 * or hit testing refreshes it, moving shifts it and a real rotation marks it out of date, so the
 * order of calls matters in the box tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/KVGe3DTestSupport.h"
#include "foundation/values/KVMatrix.h"
#include "geometry/solid/CKVGe3DBezier.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/KVBezierFlatten.h"

using ge3dtest::Make;
using ge3dtest::Owned;
using ge3dtest::PointsText;
using ge3dtest::Text;

namespace {

IKVGe3DBezier* Chain(const std::vector<KVGe3DPoint>& pts) { return Make<IKVGe3DBezier>(pts); }

// The box-stale byte of the chain's record.
int StaleByte(IKVGe3DBezier* chain) {
  // The record holds a 4-byte count, 32 bytes a point, the stale byte and six box doubles, so four
  // points put the byte at index 132. Writing does not refresh the box, which lets a test look at
  // the cache without changing it.
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { chain->Write(s); });
  return bytes[4 + 32 * static_cast<size_t>(chain->GetCount())];
}

// With these controls y is 3t(1-t), which peaks at 0.75 for t = 0.5, and the curve is symmetric
// about x = 0.5.
const std::vector<KVGe3DPoint> kArch = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
// Even spacing makes x exactly 3t, so parameter and position are proportional.
const std::vector<KVGe3DPoint> kEven = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

}  // namespace

TEST(KVGe3DBezierTest, TotalParamIgnoresPointsAfterTheLastSegment) {
  // The first segment takes four points and a further one takes three more, so the total is (count
  // - 1) / 3 rounded down: 8 points give 7 / 3 = 2.
  struct Case {
    int count;
    double total;
  } cases[] = {{0, 0}, {1, 0}, {4, 1}, {7, 2}, {8, 2}, {10, 3}};
  for (const Case& c : cases) {
    IKVGe3DBezier chain;
    for (int i = 0; i < c.count; ++i) {
      KVGe3DPoint p(i, 0, 0);
      chain.Add(p);
    }
    EXPECT_EQ(chain.GetTotalParam(), c.total) << c.count;
    if (c.count) {
      // The end point is the last stored point, not the end of the curve: with 8 points it has x =
      // 7, while the second segment stops at x = 6.
      EXPECT_EQ(chain.GetEndPoint().x, c.count - 1) << c.count;
    }
  }
  IKVGe3DBezier empty;
  EXPECT_STREQ(empty.GetClassNameA(), "IKVGe3DBezier");
  EXPECT_EQ(empty.GetType(), IKVGeEntity::KVGE3DBEZIER);
}

TEST(KVGe3DBezierTest, EvenlySpacedSegment) {
  Owned<IKVGe3DBezier> chain(Chain(kEven));
  KVGe3DPoint out;
  ASSERT_TRUE(chain->GetPointByParam(0.5, out));
  EXPECT_EQ(Text(out), "(1.5,0,0)");
  EXPECT_EQ(Text(chain->GetTangentByParam(0.5)), "(1,0,0)");
  // Curved by the rule (no near pairs): answered by a sample within 1/N.
  KVGe3DPoint mid(1.5, 0.0005, 0);
  // The allowed error is about 0.0017, so a nearby sample is good enough here, unlike on a
  // straight segment, where the answer is a projection.
  EXPECT_NEAR(chain->GetParam(mid, 0.01), 0.5, 1.0 / 590);
  KVGe3DPoint end(3, 0.005, 0);
  EXPECT_EQ(chain->GetParam(end, 0.01), 1.0);
  // A tolerance below 0.001 is raised to it.
  KVGe3DPoint nearEnd(3, 0.0008, 0);
  EXPECT_EQ(chain->GetParam(nearEnd, 0), 1.0);
  KVGe3DPoint off(1.5, 0.5, 0);
  // The point is 0.5 away from the curve, far over the tolerance, and -1.0 reports that no
  // parameter was found.
  EXPECT_EQ(chain->GetParam(off, 0.01), -1.0);
}

TEST(KVGe3DBezierTest, StraightSegmentsUseTheirChord) {
  Owned<IKVGe3DBezier> repeated(Chain({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}));
  // The first two controls coincide, so the cubic's derivative at 0 is zero; the direction can
  // only come from the chord.
  EXPECT_EQ(Text(repeated->GetTangentByParam(0)), "(1,0,0)");
  EXPECT_DOUBLE_EQ(repeated->GetParamByLength(5), 0.5);
  EXPECT_DOUBLE_EQ(repeated->GetLength(), 10);
  KVGe3DPoint onChord(4, 0.0005, 0);
  // On the chord x = 4 of 10 gives 0.4. The cubic itself has x = 10(3t² - 2t³) and would give
  // about 0.433, so this value proves that the chord is used.
  EXPECT_NEAR(repeated->GetParam(onChord, 0.001), 0.4, 1e-12);

  // Controls in the other order: straight too, so densified to its ends.
  Owned<IKVGe3DBezier> crossed(Chain({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}}));
  Owned<IKVGe3DPolyline> flat(crossed->Densify(0.1, false));
  // A straight segment yields its two ends only, although 10 / 0.1 would allow a hundred steps.
  EXPECT_EQ(PointsText(flat.get()), "(0,0,0)(10,0,0)");

  // Near in x and y but not in z: curved in space.
  Owned<IKVGe3DBezier> lifted(Chain({{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 0}}));
  // The tangent is the unit vector from the first control to the second. If z were left out of the
  // straightness test, the chord would answer (1,0,0) instead.
  EXPECT_EQ(Text(lifted->GetTangentByParam(0)), "(0,0,1)");
  Owned<IKVGe3DPolyline> arc(lifted->Densify(0.1, false));
  EXPECT_GT(arc->GetCount(), 10);
}

TEST(KVGe3DBezierTest, PointByParamFailureZeroesXYZ) {
  Owned<IKVGe3DBezier> chain(Chain(kArch));
  KVGe3DPoint out(7, 7, 7);
  // A marker value: a failed call clears the coordinates but must leave the flag alone.
  out.flag = 3;
  EXPECT_FALSE(chain->GetPointByParam(1.5, out));
  EXPECT_EQ(Text(out), "(0,0,0)");
  EXPECT_EQ(out.flag, 3);
  IKVGe3DBezier three;
  for (int i = 0; i < 3; ++i) {
    KVGe3DPoint p(1, 1, 1);
    three.Add(p);
  }
  out = KVGe3DPoint(7, 7, 7);
  // Three points hold no full segment, so even parameter 0 is refused.
  EXPECT_FALSE(three.GetPointByParam(0, out));
  EXPECT_EQ(Text(out), "(0,0,0)");
  // The ends are copies of the stored points, flag included.
  KVGe3DPoint first = chain->GetAt(0);
  first.flag = 6;
  chain->SetAt(0, first);
  EXPECT_TRUE(chain->GetPointByParam(0, out));
  EXPECT_EQ(out.flag, 6);
}

TEST(KVGe3DBezierTest, Split) {
  Owned<IKVGe3DBezier> arch(Chain(kArch));
  IKVGe3DBezier *a = nullptr, *b = nullptr;
  // Repeated halving gives the expected controls: the midpoints (0,0.5), (0.5,1), (1,0.5), then
  // (0.25,0.75), (0.75,0.75), then the cut point (0.5,0.75), which ends one piece and starts the
  // other.
  ASSERT_TRUE(arch->SplitCurveByParamOfPoint(0.5, &a, &b));
  Owned<IKVGe3DBezier> first(a), second(b);
  EXPECT_EQ(PointsText(first.get()), "(0,0,0)(0,0.5,0)(0.25,0.75,0)(0.5,0.75,0)");
  EXPECT_EQ(PointsText(second.get()), "(0.5,0.75,0)(0.75,0.75,0)(1,0.5,0)(1,0,0)");

  Owned<IKVGe3DBezier> seven(Chain({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                                    {5, 0, 0}, {6, 0, 0}}));
  // A count of -1 stands for a null piece. A cut at joint 1 gives 4 + 4 points because the joint
  // is repeated; at 1.5 the first piece has a whole segment plus half of the next, 4 + 3 = 7
  // points. At either end of the range one piece is null and the other holds the whole chain.
  struct Case {
    double u;
    bool ok;
    long firstCount, secondCount;
  } cases[] = {{1, true, 4, 4}, {0, true, -1, 7}, {2, true, 7, -1}, {2.5, false, -1, -1},
               {1.5, true, 7, 4}};
  for (const Case& c : cases) {
    IKVGe3DBezier *p = nullptr, *q = nullptr;
    EXPECT_EQ(seven->SplitCurveByParamOfPoint(c.u, &p, &q), c.ok) << c.u;
    Owned<IKVGe3DBezier> f(p), s(q);
    EXPECT_EQ(f ? f->GetCount() : -1, c.firstCount) << c.u;
    EXPECT_EQ(s ? s->GetCount() : -1, c.secondCount) << c.u;
  }
  IKVGe3DBezier *p = nullptr, *q = nullptr;
  seven->SplitCurveByParamOfPoint(1, &p, &q);
  Owned<IKVGe3DBezier> f(p), s(q);
  EXPECT_EQ(Text(f->GetEndPoint()), "(3,0,0)");
  EXPECT_EQ(Text(s->GetStartPoint()), "(3,0,0)");
}

TEST(KVGe3DBezierTest, DensifyFollowsTheSpatialSampler) {
  Owned<IKVGe3DBezier> arch(Chain({{0, 0, 0}, {0, 1, 1}, {1, 1, 2}, {1, 0, 3}}));
  const double length =
      KV::geom::RefinedLength(arch->GetImpl()->List().Points().data(), KV::geom::kRefineTol,
                                KV::geom::Space::Spatial);
  Owned<IKVGe3DPolyline> flat(arch->Densify(0.1, false));
  // The length divided by the step, rounded down, is the number of chords, so there is one more
  // point than that. The length must come from the same spatial routine and tolerance as in
  // Densify, or the counts could differ.
  const long n = static_cast<long>(length / 0.1);
  ASSERT_EQ(flat->GetCount(), n + 1);
  const KVGe3DPoint* seg = arch->GetImpl()->List().Points().data();
  for (long j = 0; j <= n; ++j) {
    const KVGe3DPoint p = flat->GetAt(j);
    // Samples are even in the parameter, not in distance along the curve. Converting to double
    // first avoids an integer division that would give 0 for j below n.
    const KVGe3DPoint q = KV::geom::BezierPoint3D(seg, double(j) / double(n));
    EXPECT_NEAR(p.x, q.x, 1e-12) << j;
    EXPECT_NEAR(p.y, q.y, 1e-12) << j;
    EXPECT_NEAR(p.z, q.z, 1e-12) << j;
    EXPECT_EQ(p.flag, 0);
  }
  // Below 0.01 the step is raised; the sampler's own minimum then holds.
  Owned<IKVGe3DPolyline> fine(arch->Densify(0.001, true));
  Owned<IKVGe3DPolyline> least(arch->Densify(0.05, true));
  EXPECT_EQ(fine->GetCount(), least->GetCount());
  // Fewer than 4 points: an empty polyline.
  IKVGe3DBezier three;
  for (int i = 0; i < 3; ++i) {
    KVGe3DPoint p(i, 0, 0);
    three.Add(p);
  }
  Owned<IKVGe3DPolyline> none(three.Densify(0.1, false));
  EXPECT_EQ(none->GetCount(), 0);
  EXPECT_EQ(three.GetLength(), 0);
  EXPECT_EQ(three.Get3DBound(), nullptr);
  EXPECT_EQ(three.GetBound(), nullptr);
}

TEST(KVGe3DBezierTest, BoxIsThatOfTheFlattenedCurve) {
  // Here z is 12t(1-t), so the curve peaks at 3 although its controls reach 4. A box around the
  // controls would break the first limit below; the second allows for samples that just miss the
  // peak.
  Owned<IKVGe3DBezier> bulge(Chain({{0, 0, 0}, {0, 0, 4}, {1, 0, 4}, {1, 0, 0}}));
  Owned<IKV3DBound> box(bulge->Get3DBound());
  ASSERT_TRUE(box);
  EXPECT_LE(box->GetZMax(), 3.0);
  EXPECT_GT(box->GetZMax(), 2.9);
  EXPECT_EQ(box->GetXMin(), 0);
  EXPECT_EQ(box->GetXMax(), 1);
  EXPECT_EQ(StaleByte(bulge.get()), 0);
  bulge->Move(1, 1);
  // Moving shifts the cached box along with the points, so it remains fresh.
  EXPECT_EQ(StaleByte(bulge.get()), 0);
  Owned<IKVBound> moved(bulge->GetBound());
  EXPECT_EQ(moved->GetXMin(), 1);
  EXPECT_EQ(moved->GetXMax(), 2);
  // A zero angle changes nothing and keeps the cache; the nonzero angle below makes the box stale,
  // since a turned box no longer fits the axes.
  bulge->Rotate(KVGePoint(0, 0), 0);
  EXPECT_EQ(StaleByte(bulge.get()), 0);
  bulge->Rotate(KVGePoint(0, 0), 1);
  EXPECT_EQ(StaleByte(bulge.get()), 1);
}

TEST(KVGe3DBezierTest, HitTestsRefreshAStaleBox) {
  Owned<IKVGe3DBezier> arch(Chain(kArch));
  // A new chain has no computed box yet.
  EXPECT_EQ(StaleByte(arch.get()), 1);
  // The test runs on the flattening at 0.35: here five chords, the top one at y 0.72.
  EXPECT_TRUE(arch->IsOn(KVGePoint(0.5, 0.72), 0.001));
  EXPECT_EQ(StaleByte(arch.get()), 0);
  // This is the true top of the curve, but it lies 0.03 above the top chord, more than the
  // tolerance of 0.01.
  EXPECT_FALSE(arch->IsOn(KVGePoint(0.5, 0.75), 0.01));
  EXPECT_FALSE(arch->IsOn(KVGePoint(0.5, 0.9), 0.01));
  EXPECT_FALSE(arch->IsOn(KVGePoint(5, 5), 0.01));

  Owned<IKVGe3DBezier> fresh(Chain(kArch));
  IKVBound top(0.3, 0.7, 0.7, 0.8);
  EXPECT_TRUE(fresh->IsIntersectBound(&top));
  EXPECT_EQ(StaleByte(fresh.get()), 0);
  IKVBound inside(0.4, 0.6, 0.2, 0.3);  // within the box, off the curve
  EXPECT_FALSE(fresh->IsIntersectBound(&inside));
  IKVBound all(-1, 2, -1, 2);
  EXPECT_TRUE(fresh->IsIntersectBound(&all));
  EXPECT_FALSE(fresh->IsIntersectBound(nullptr));
}

TEST(KVGe3DBezierTest, ParamThroughMatrix) {
  Owned<IKVGe3DBezier> chain(Chain({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}));
  double m[16];
  // The matrix lifts the chain to y = 5 before the comparison with the pick, so (4,5) hits and
  // (4,0), which lies on the untransformed chain, misses.
  KVCreateTranslateMatrix(0.0, 5.0, 0.0, m);
  KVGePoint pick(4, 5);
  EXPECT_NEAR(chain->GetParam(m, pick, 0.001), 0.4, 1e-12);
  KVGePoint miss(4, 0);
  EXPECT_EQ(chain->GetParam(m, miss, 0.001), -1.0);
  Owned<IKVGe3DBezier> even(Chain(kEven));
  KVGePoint curvedPick(1.5, 5.0005);
  EXPECT_NEAR(even->GetParam(m, curvedPick, 0.01), 0.5, 1.0 / 590);
}

TEST(KVGe3DBezierTest, ParamByLengthOnACurve) {
  Owned<IKVGe3DBezier> arch(Chain(kArch));
  const double total = arch->GetLength();
  // The speed along this arch is 3(1 - 2t(1-t)), which integrates to exactly 2; the margin covers
  // a length summed from chords.
  EXPECT_NEAR(total, 2.0, 0.05);
  EXPECT_EQ(arch->GetParamByLength(total), 1.0);
  // By symmetry half of the length falls at the middle parameter.
  EXPECT_NEAR(arch->GetParamByLength(total / 2), 0.5, 0.02);
  EXPECT_EQ(arch->GetParamByLength(total + 1), -1.0);
  EXPECT_EQ(arch->GetParamByLength(-1), -1.0);
  EXPECT_EQ(arch->GetParamByLength(0), 0.0);
}

TEST(KVGe3DBezierTest, CloseReverseClonefrom) {
  // The ends are 0.001 apart in z alone. A gap equal to the tolerance still counts as closed.
  Owned<IKVGe3DBezier> loop(Chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0.001}}));
  EXPECT_TRUE(loop->IsClose(0.001));
  EXPECT_FALSE(loop->IsClose(0.0001));
  loop->Reverse();
  EXPECT_EQ(PointsText(loop.get()), "(0,0,0.001)(1,1,0)(1,0,0)(0,0,0)");
  IKVGe3DBezier target;
  IKVGe3DPolyline line;
  // A source of another class is ignored, so the target stays empty.
  target.Clonefrom(&line);
  EXPECT_EQ(target.GetCount(), 0);
  target.Clonefrom(loop.get());
  EXPECT_EQ(PointsText(&target), PointsText(loop.get()));
  Owned<IKVGeEntity> copy(loop->Clone());
  EXPECT_EQ(PointsText(static_cast<IKVGe3DBezier*>(copy->GetRawObject())), PointsText(loop.get()));
}

TEST(KVGe3DBezierTest, RecordRoundTripsAndDamagedRecordsFail) {
  Owned<IKVGe3DBezier> arch(Chain(kArch));
  // Asking for the box first puts a computed box into the record, so the round trip covers it as
  // well.
  Owned<IKV3DBound> box(arch->Get3DBound());
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(arch->Write(s)); });
  ASSERT_EQ(bytes.size(), 53u + 4 * 32u);
  IKVGe3DBezier back;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  // Comparing the rewritten bytes also covers the flags and the cached box, which the point text
  // does not show.
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* s) { back.Write(s); }), bytes);
  IKVGe3DBezier target;
  KVGe3DPoint keep(7, 7, 7);
  target.Add(keep);
  // No shortened record may be accepted, and the point already in the target must survive the
  // failed reads.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&](IKVStream* s) { return target.Read(s); }),
            0u);
  EXPECT_EQ(PointsText(&target), "(7,7,7)");
}

TEST(KVGe3DBezierTest, FewerThanFourPointsAnswerTheFailureValues) {
  for (int count = 0; count < 4; ++count) {
    IKVGe3DBezier chain;
    for (int i = 0; i < count; ++i) {
      KVGe3DPoint p(i, i, 0);
      chain.Add(p);
    }
    KVGe3DPoint p(0, 0, 0);
    KVGePoint plane(0, 0);
    double m[16];
    KVCreateTranslateMatrix(0.0, 0.0, 0.0, m);
    // This box contains all the points used, so a false answer below comes from the lack of a
    // segment, not from a miss.
    IKVBound all(-10, 10, -10, 10);
    EXPECT_EQ(chain.GetBound(), nullptr) << count;
    EXPECT_FALSE(chain.IsOn(plane, 1)) << count;
    EXPECT_FALSE(chain.IsIntersectBound(&all)) << count;
    EXPECT_FALSE(chain.IsClose(100)) << count;
    EXPECT_EQ(Text(chain.GetTangentByParam(0)), "(1,0,0)") << count;
    // With a segment, length 0 maps to parameter 0.0; without one there is no valid parameter at
    // all.
    EXPECT_EQ(chain.GetParamByLength(0), -1.0) << count;
    EXPECT_EQ(chain.GetParam(p, 1), -1.0) << count;
    EXPECT_EQ(chain.GetParam(m, plane, 1), -1.0) << count;
  }
}

TEST(KVGe3DBezierTest, PointsAfterTheLastSegmentTravelButAreNotCut) {
  // Eight points: two segments and a leftover point.
  const std::vector<KVGe3DPoint> pts = {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0},
                                        {3, 0, 0}, {6, 0, 0}, {6, 0, 0}, {9, 9, 9}};
  Owned<IKVGe3DBezier> chain(Chain(pts));
  Owned<IKVGe3DPolyline> flat(chain->Densify(0.1, false));
  // Both segments have doubled ends and are straight, so each adds its chord and the shared joint
  // appears once. The leftover (9,9,9) adds neither a point nor length.
  EXPECT_EQ(PointsText(flat.get()), "(0,0,0)(3,0,0)(6,0,0)");
  EXPECT_DOUBLE_EQ(chain->GetLength(), 6);
  KVGe3DPoint end;
  ASSERT_TRUE(chain->GetPointByParam(2, end));
  EXPECT_EQ(Text(end), "(6,0,0)");
  // At 1.5 the second segment is halved: 3, 3, 6, 6 becomes 3, 3, 3.75, 4.5 and 4.5, 5.25, 6, 6.
  // The leftover point is dropped by a real cut.
  struct Case {
    double u;
    const char* first;
    const char* second;
  } cases[] = {
      {1, "(0,0,0)(0,0,0)(3,0,0)(3,0,0)", "(3,0,0)(3,0,0)(6,0,0)(6,0,0)"},
      {1.5, "(0,0,0)(0,0,0)(3,0,0)(3,0,0)(3,0,0)(3.75,0,0)(4.5,0,0)",
       "(4.5,0,0)(5.25,0,0)(6,0,0)(6,0,0)"},
      // The whole-chain copies keep it.
      {0, nullptr, "(0,0,0)(0,0,0)(3,0,0)(3,0,0)(3,0,0)(6,0,0)(6,0,0)(9,9,9)"},
  };
  for (const Case& c : cases) {
    IKVGe3DBezier *a = nullptr, *b = nullptr;
    ASSERT_TRUE(chain->SplitCurveByParamOfPoint(c.u, &a, &b)) << c.u;
    Owned<IKVGe3DBezier> first(a), second(b);
    EXPECT_EQ(first ? PointsText(first.get()) : std::string("null"), c.first ? c.first : "null")
        << c.u;
    EXPECT_EQ(PointsText(second.get()), c.second) << c.u;
  }
  // Transforms, reverse and the record carry it along.
  chain->Move(1, 0);
  EXPECT_EQ(Text(chain->GetEndPoint()), "(10,9,9)");
  chain->Reverse();
  EXPECT_EQ(Text(chain->GetStartPoint()), "(10,9,9)");
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* s) { chain->Write(s); }).size(), 53u + 8 * 32u);
}

TEST(KVGe3DBezierTest, ParametersThatAreNotNumbersAreOutOfRange) {
  Owned<IKVGe3DBezier> arch(Chain(kArch));
  // Comparisons with NaN are false, so a range test written as "below 0 or above the total" would
  // let it through; the range must be tested so that NaN fails.
  const double nan = std::nan("");
  IKVGe3DBezier* a = nullptr;
  IKVGe3DBezier* b = nullptr;
  EXPECT_FALSE(arch->SplitCurveByParamOfPoint(nan, &a, &b));
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  KVGe3DPoint out(5, 5, 5);
  EXPECT_FALSE(arch->GetPointByParam(nan, out));
  EXPECT_EQ(Text(out), "(0,0,0)");
  EXPECT_EQ(Text(arch->GetTangentByParam(nan)), "(1,0,0)");
  EXPECT_EQ(arch->GetParamByLength(nan), -1.0);
}

TEST(KVGe3DBezierTest, ParamByLengthOnAnEndlessCurveStaysBounded) {
  // Squares of these coordinates overflow, so every length is infinite: the
  // walk samples the segment at the cap and its first sample reaches 5.
  Owned<IKVGe3DBezier> huge(Chain({{0, 0, 0}, {0, 1e200, 0}, {1e200, 1e200, 0}, {1e200, 0, 0}}));
  // 1e200 squared is 1e400, beyond the largest double of about 1.8e308.
  EXPECT_EQ(huge->GetLength(), HUGE_VAL);
  EXPECT_DOUBLE_EQ(huge->GetParamByLength(5), 1.0 / KV::geom::kMaxSampleCount);
}
