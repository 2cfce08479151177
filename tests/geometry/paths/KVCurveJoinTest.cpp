/*
 * Checks how loose curves are joined into paths. Most tests fill an input set, call CombineDbCurve
 * with a tolerance and inspect the new entities in the output set, while the inputs must stay as
 * they were. Ends closer than the tolerance are linked, curves are reversed where needed, and the
 * result is a polyline, a composite curve or a space Bezier, depending on the pieces. Two tests go
 * below that call, to the chain search and to the merge sort, and the last one covers the message
 * queue while progress is shown.
 */
#include "geometry/paths/KVCurveJoin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/layers/IKVLayer.h"
#include "foundation/process/KVProcessFunctions.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/KVMergeSort.h"
#include "geometry/paths/KVPathProgress.h"
#include "geometry/paths/PathsTestSupport.h"
#include "platform/win/KVWindows.h"

namespace {

using pathtest::LineCurve;
using pathtest::OutputSet;
using pathtest::Owned;

// The vector owns the curves, and the set refers to the same objects by pointer. The vector
// therefore has to live as long as the set is in use; as members are destroyed in reverse order,
// the set goes first.
struct Input {
  std::vector<Owned<IKVDbCurve>> curves;
  IKVSet set;
  void Add(const std::vector<KVGePoint>& points) {
    curves.push_back(LineCurve(points));
    set.Add(curves.back().get());
  }
};

// The 10 x 10 square as four two-point curves, shuffled, two of them
// reversed, with gaps up to 1e-4.
void FillSquare(Input& in) {
  // The joined walk runs (10, 10), (0, 10), (0, 0), (10, 0) and back to (10, 10), which takes the
  // third and fourth curves backwards. The corner at (0, 10) matches exactly; the other three are
  // off by 1e-4 or 5e-5, far below the tolerance of 0.01 used by the joining tests.
  in.Add({{10, 10}, {0, 10}});
  in.Add({{0, 0}, {10, 0}});
  in.Add({{0, 0.0001}, {0, 10}});                   // reversed
  in.Add({{10.0001, 10}, {10, 0.00005}});          // reversed
}

// The cast is unchecked, so this may be called only for entities known to be plane curves. The
// space test uses dynamic_cast instead.
IKVGeCurve* GeometryOf(IKVDbEntity* e) { return static_cast<IKVDbCurve*>(e)->GetGeCurve(); }

TEST(KVCurveJoin, ShuffledSquareJoinsIntoOneClosedPolyline) {
  Input in;
  FillSquare(in);
  OutputSet out;
  IKVCurvePath paths;
  paths.CombineDbCurve(&in.set, &out.set, 0.01, false);
  ASSERT_EQ(out.set.GetCount(), 1);
  IKVGeCurve* g = GeometryOf(out.At(0));
  ASSERT_EQ(g->GetType(), IKVGeEntity::KVGEPOLYLINE);
  // Four curves of two points have eight points; each of the three joints drops one, which leaves
  // five.
  EXPECT_EQ(static_cast<IKVGePolyline*>(g)->GetCount(), 5);
  // The tolerance is far smaller than the input gaps, so this passes only if the last point was
  // really moved onto the first.
  EXPECT_TRUE(g->IsClose(1e-12));
  EXPECT_NEAR(g->GetLength(), 40.0, 1e-3);
  // The inputs are unchanged.
  EXPECT_EQ(pathtest::Text(static_cast<IKVGePolyline*>(in.curves[3]->GetGeCurve())),
            "(10.000,10.000) (10.000,0.000)");
}

TEST(KVCurveJoin, ToleranceZeroLinksNothing) {
  Input in;
  FillSquare(in);
  OutputSet out;
  IKVCurvePath paths;
  // Two of the curves end at exactly (0, 10), yet they stay apart, since a distance of zero is not
  // below a tolerance of zero. Each curve still comes out as a new entity and not as the input
  // pointer.
  paths.CombineDbCurve(&in.set, &out.set, 0.0, false);
  ASSERT_EQ(out.set.GetCount(), 4);
  for (long i = 0; i < 4; ++i) EXPECT_NE(out.At(i), in.curves[static_cast<size_t>(i)].get());
}

TEST(KVCurveJoin, PathsFollowTheLinksOfNeighbouringEnds) {
  struct Case {
    const char* name;
    std::vector<std::vector<KVGePoint>> lines;
    long paths;
  };
  // An end can be linked to one other end only, so with three ends at (5, 5) two curves join and
  // the third is a path of its own. In the fourth case the first input is the middle of the chain,
  // so the search has to extend the path from both of its ends.
  const Case cases[] = {
      {"three ends at one point: two paths", {{{0, 0}, {5, 5}}, {{5, 5}, {10, 0}}, {{5, 5}, {5, 10}}}, 2},
      {"end to end: B reversed", {{{0, 0}, {5, 0}}, {{9, 4}, {5, 0.001}}}, 1},
      {"0.5 tol in x, 2 tol in y: apart", {{{0, 0}, {5, 0}}, {{5.005, 0.02}, {9, 9}}}, 2},
      {"a chain started in its middle", {{{5, 0}, {10, 0}}, {{0, 0}, {5, 0}}, {{10, 0}, {15, 0}}}, 1},
      {"no input", {}, 0},
  };
  for (const Case& c : cases) {
    Input in;
    for (const auto& line : c.lines) in.Add(line);
    OutputSet out;
    IKVCurvePath paths;
    paths.CombineDbCurve(&in.set, &out.set, 0.01, false);
    EXPECT_EQ(out.set.GetCount(), c.paths) << c.name;
  }
}

TEST(KVCurveJoin, ClosedCurveAloneGetsItsGapClosedAndTechnicsReset) {
  Input in;
  // The last point is 0.001 from the first, within the tolerance of 0.01, so it moves to (0, 0)
  // although there is no other curve to join.
  in.Add({{0, 0}, {10, 0}, {10, 10}, {0.001, 0}});
  in.curves[0]->SetOutPrintDir(false);
  in.curves[0]->Add(IKVDbCurve::kLeadTag, getest::MakeLine({{0, 0}, {1, 1}}));
  OutputSet out;
  IKVCurvePath().CombineDbCurve(&in.set, &out.set, 0.01, false);
  ASSERT_EQ(out.set.GetCount(), 1);
  auto* joined = static_cast<IKVDbCurve*>(out.At(0));
  EXPECT_EQ(pathtest::Text(static_cast<IKVGePolyline*>(joined->GetGeCurve())),
            "(0.000,0.000) (10.000,0.000) (10.000,10.000) (0.000,0.000)");
  EXPECT_TRUE(joined->GetOutPrintDir());
  EXPECT_EQ(joined->GetCount(), 0);
}

TEST(KVCurveJoin, SeveralPiecesKeepTheFirstEntitysLayerInAComposite) {
  Input in;
  IKVLayer layer;
  auto* arc = new IKVGeCircArc();
  // A half circle of radius 5 that starts where the line ends. A line and an arc cannot share one
  // polyline, so the result is a composite of two curves.
  arc->Set3Point({10, 0}, {15, 5}, {20, 0});
  in.Add({{0, 0}, {10, 0}});
  in.curves[0]->PutLayer(&layer);
  in.curves.push_back(pathtest::CurveOf(arc));
  in.set.Add(in.curves.back().get());
  OutputSet out;
  IKVCurvePath().CombineDbCurve(&in.set, &out.set, 0.01, false);
  ASSERT_EQ(out.set.GetCount(), 1);
  EXPECT_EQ(out.At(0)->GetLayer(), &layer);
  IKVGeCurve* g = GeometryOf(out.At(0));
  ASSERT_EQ(g->GetType(), IKVGeEntity::KVGECOMPOSITECURVE);
  EXPECT_EQ(static_cast<IKVGeCompositeCurve*>(g)->GetCount(), 2);
}

TEST(KVCurveJoin, SpacePathsBecomeOneBezierEntityOnTheFirstLayer) {
  IKVLayer layer;
  Owned<IKVDb3DPolyline> a(new IKVDb3DPolyline());
  Owned<IKVDb3DPolyline> b(new IKVDb3DPolyline());
  auto* ga = new IKVGe3DPolyline();
  ga->Add({0, 0, 0});
  ga->Add({10, 0, 0});
  auto* gb = new IKVGe3DPolyline();
  gb->Add({10, 10, 5});
  // This end is 0.001 from the end of the first polyline, so the second one is joined in reverse
  // and the path finishes at (10, 10, 5).
  gb->Add({10, 0, 0.001});
  a->SetGeCurve(ga);
  b->SetGeCurve(gb);
  a->PutLayer(&layer);
  IKVSet in;
  in.Add(a.get());
  in.Add(b.get());
  OutputSet out;
  IKVCurvePath().CombineDbCurve(&in, &out.set, 0.01, false);
  ASSERT_EQ(out.set.GetCount(), 1);
  auto* joined = dynamic_cast<IKVDb3DBezier*>(out.At(0));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->GetLayer(), &layer);
  IKVGe3DBezier* chain = joined->GetGeCurve();
  // The zero first segment of the converted polyline is gone: two straight segments.
  ASSERT_EQ(chain->GetCount(), 7);
  const KVGe3DPoint s = chain->GetStartPoint();
  const KVGe3DPoint e = chain->GetEndPoint();
  EXPECT_EQ(std::vector<double>({s.x, s.y, s.z, e.x, e.y, e.z}), std::vector<double>({0, 0, 0, 10, 10, 5}));
  EXPECT_EQ(a->GetGeCurve()->GetCount(), 2);
}

// Random chains of segments, cut and shuffled: every entity lands in exactly
// one path, and consecutive elements of a path meet end to start.
TEST(KVCurveJoin, EveryEntityInOnePathAndEveryJointTouches) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, 1000);
  std::vector<KV::paths::EntityEnds> ends;
  for (int chain = 0; chain < 200; ++chain) {
    double x = coord(rng), y = coord(rng);
    // Chains have 1 to 7 pieces, 794 entities in all. Each piece starts at the exact coordinates
    // where the one before it ended, so true joints have no gap at all.
    const int pieces = 1 + chain % 7;
    for (int k = 0; k < pieces; ++k) {
      KV::paths::EntityEnds e;
      const double nx = x + coord(rng) / 100, ny = y + coord(rng) / 100;
      // A flipped piece stores its ends the other way round, so the search must find out the
      // direction for itself.
      const bool flip = rng() % 2 == 0;
      double* from = flip ? e.end : e.start;
      double* to = flip ? e.start : e.end;
      from[0] = x, from[1] = y, to[0] = nx, to[1] = ny;
      ends.push_back(e);
      x = nx, y = ny;
    }
  }
  std::shuffle(ends.begin(), ends.end(), rng);
  KV::paths::PathProgress none(false, 0, true);
  std::vector<KV::paths::CurveChain> chains;
  ASSERT_TRUE(KV::paths::FindCurveChains(ends, 1e-6, false, none, chains));
  std::multiset<int32_t> seen;
  for (const auto& chain : chains) {
    for (size_t k = 0; k < chain.size(); ++k) {
      seen.insert(chain[k].index);
      if (k == 0) continue;
      const auto& prev = ends[static_cast<size_t>(chain[k - 1].index)];
      const auto& cur = ends[static_cast<size_t>(chain[k].index)];
      // A reversed piece is left through its start and entered through its end, so these two are
      // the points that should meet.
      const double* out = chain[k - 1].reversed ? prev.start : prev.end;
      const double* in = chain[k].reversed ? cur.end : cur.start;
      EXPECT_LT(std::fabs(out[0] - in[0]), 1e-6);
      EXPECT_LT(std::fabs(out[1] - in[1]), 1e-6);
    }
  }
  // The multiset counts repeated indices and the set drops them. If both sizes equal the input
  // size, no entity was used twice and none was left out.
  EXPECT_EQ(seen.size(), ends.size());
  EXPECT_EQ(std::set<int32_t>(seen.begin(), seen.end()).size(), ends.size());
  EXPECT_GE(chains.size(), 200u);  // chains that meet by chance may join
}

TEST(KVMergeSort, ConsistentOrderAndNonTransitiveTolerancesBothFinish) {
  std::vector<double> values = {5, 3, 9, 1, 3, 7, 0, 2};
  KV::paths::MergeSort(values, [](double a, double b) { return a < b ? -1 : a > b ? 1 : 0; });
  EXPECT_EQ(values, std::vector<double>({0, 1, 2, 3, 3, 5, 7, 9}));

  // Within 1 counts as equal: 0 ~ 0.8 ~ 1.6 but 0 < 1.6.
  std::vector<double> chain;
  for (int i = 0; i < 1000; ++i) chain.push_back(std::fmod(i * 0.8 * 37, 80.0));
  std::vector<double> sorted = chain;
  // Such a comparison is not a strict weak ordering, which std::sort requires, so its behaviour
  // would be undefined. No sorted order is defined here either, so the test checks only that the
  // sort ends and that the values are still the same.
  KV::paths::MergeSort(sorted, [](double a, double b) { return std::fabs(a - b) < 1 ? 0 : a < b ? -1 : 1; });
  std::multiset<double> before(chain.begin(), chain.end()), after(sorted.begin(), sorted.end());
  EXPECT_EQ(before, after);
}

TEST(KVCurveJoin, ProgressWindowLetsNoHostCommandRun) {
  HWND host = kvp::CreateWindowEx(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  int commands = 0;
  kvp::SetWindowProc(host, [&commands](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) ++commands;
    return kvp::DefWindowProc(h, m, w, l);
  });
  // The command is posted before the join, so it is already waiting in the queue when the progress
  // display starts. It must still be there afterwards: PeekAndPump then handles one message and
  // the counter goes from 0 to 1.
  kvp::PostMessage(host, WM_COMMAND, 32771, 0);
  Input in;
  FillSquare(in);
  OutputSet out;
  IKVCurvePath().CombineDbCurve(&in.set, &out.set, 0.01, true);
  EXPECT_EQ(out.set.GetCount(), 1);
  EXPECT_EQ(commands, 0);
  EXPECT_EQ(KV::PeekAndPump(), 1);
  EXPECT_EQ(commands, 1);
  // The window procedure holds a reference to the local counter, so the window is destroyed before
  // that counter goes out of scope.
  kvp::DestroyWindow(host);
}

}  // namespace
