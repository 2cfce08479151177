/*
 * Checks how CalCurvation cuts a polyline into pieces of similar radius and into corners. The
 * tests build point lists with a known radius, run them through TableOf and compare the resulting
 * table as one string. Settings belong to the IKVCurvePath object, so a SetCurvation call governs
 * the later calculations on that object.
 */
#include "geometry/paths/KVCurvation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/PathsTestSupport.h"
#include "platform/text/KVNumbers.h"

namespace {

using getest::MakeLine;
using pathtest::Owned;

// Entries as "kind:first-last:value:class", space separated.
std::string TableOf(IKVCurvePath& paths, const std::vector<KVGePoint>& points) {
  Owned<IKVGePolyline> line(MakeLine(points));
  // The three null entries show that old contents are dropped: they must not turn up in the
  // result, or the loop below would read through a null pointer.
  std::vector<IKVCurvePath::CurvationStruct*> table(3, nullptr);  // emptied, not freed
  EXPECT_TRUE(paths.CalCurvation(line.get(), table));
  std::string out;
  for (IKVCurvePath::CurvationStruct* e : table) {
    if (!out.empty()) out += ' ';
    out += kvp::FormatInt(e->kind) + ':' + kvp::FormatInt(e->first) + '-' + kvp::FormatInt(e->last) + ':' +
           kvp::FormatFixed(e->value, 0) + ':' + kvp::FormatInt(e->klass);
    // The table holds plain pointers that the caller has to delete, so each entry is freed once
    // its text is written.
    delete e;
  }
  return out;
}

// Equal steps of length step; the turn before each inner point makes the
// circle through it and its neighbours of the given radius.
std::vector<KVGePoint> Bend(double step, const std::vector<double>& radii, double heading = 0) {
  std::vector<KVGePoint> pts{{0, 0}};
  pts.emplace_back(step * std::cos(heading), step * std::sin(heading));
  for (double r : radii) {
    // A chord of length step in a circle of radius r spans an angle of 2 * asin(step / (2r)). Step
    // 1 and radius 50 give about 0.02 radians, or 1.15 degrees, for each turn.
    heading += 2 * std::asin(step / (2 * r));
    pts.emplace_back(pts.back().x + step * std::cos(heading), pts.back().y + step * std::sin(heading));
  }
  return pts;
}

std::vector<KVGePoint> Straight(int n, double step) {
  std::vector<KVGePoint> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(i * step, 0);
  return pts;
}

TEST(KVCurvation, PiecesAndCorners) {
  // Bend returns two points more than it has radii, so 155 radii end at index 156. A corner entry
  // has the same first and last index and shares that point with the pieces on both sides. The
  // closed square gets no corner at its start point, index 0 and again 4.
  IKVCurvePath paths;
  EXPECT_EQ(TableOf(paths, {{0, 0}, {5, 0}}), "0:0-1:10000:65535");
  EXPECT_EQ(TableOf(paths, Straight(10, 1)), "0:0-9:10000:1");
  EXPECT_EQ(TableOf(paths, Bend(1, std::vector<double>(155, 50))), "0:0-156:100:0");
  EXPECT_EQ(TableOf(paths, {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}),
            "0:0-1:10000:1 1:1-1:0:65535 0:1-2:10000:1 1:2-2:0:65535 0:2-3:10000:1 1:3-3:0:65535 0:3-4:10000:1");
  // A single flatter point does not break a piece.
  EXPECT_EQ(TableOf(paths, Bend(2, {80, 80, 300, 80, 80})), "0:0-6:100:0");
}

TEST(KVCurvation, ShortStraightPieceMergesIntoTheLongerNeighbour) {
  IKVCurvePath paths;
  // The 39 radii give points 0 to 40, the straight run adds 41 to 45 and the leg after the right
  // angle ends at 75. The 5 units of straight line are absorbed by the arc before them, so the
  // first piece reaches the corner at 45.
  std::vector<KVGePoint> pts = Bend(1, std::vector<double>(39, 50));
  const double heading = std::atan2(pts.back().y - pts[pts.size() - 2].y, pts.back().x - pts[pts.size() - 2].x);
  for (int k = 1; k <= 5; ++k)
    pts.emplace_back(pts.back().x + std::cos(heading), pts.back().y + std::sin(heading));
  const size_t corner = pts.size() - 1;
  for (int k = 1; k <= 30; ++k)
    pts.emplace_back(pts.back().x + std::cos(heading + M_PI / 2), pts.back().y + std::sin(heading + M_PI / 2));
  const std::string c = std::to_string(corner), last = std::to_string(pts.size() - 1);
  EXPECT_EQ(TableOf(paths, pts), "0:0-" + c + ":100:0 1:" + c + "-" + c + ":0:65535 0:" + c + "-" + last + ":10000:1");
}

TEST(KVCurvation, SettingsChangeTheClassesAndTheCornerAngle) {
  IKVCurvePath paths;
  // A right angle is a corner at 30 degrees, not at exactly 90.
  EXPECT_EQ(TableOf(paths, {{0, 0}, {20, 0}, {20, 20}}), "0:0-1:10000:1 1:1-1:0:65535 0:1-2:10000:1");
  // With no thresholds both shapes fall into class 0 with the value 10000, whatever their radius.
  paths.SetCurvation(nullptr, 0, 15.0, 90);
  EXPECT_EQ(TableOf(paths, {{0, 0}, {20, 0}, {20, 20}}), "0:0-2:10000:0");
  EXPECT_EQ(TableOf(paths, Bend(1, std::vector<double>(155, 50))), "0:0-156:10000:0");
  // Radius 50 lies between 20 and 60, so it takes the upper bound 60 as its value and that bound's
  // index, 1, as its class.
  double thresholds[] = {20, 60, 200};
  paths.SetCurvation(thresholds, 3, 15.0, 30);
  EXPECT_EQ(TableOf(paths, Bend(1, std::vector<double>(155, 50))), "0:0-156:60:1");
  double value = 0;
  uint16_t klass = 0;
  KV::paths::CurvationSettings s;
  // A radius equal to a threshold still belongs to that threshold's class.
  KV::paths::ClassifyRadius(s, 100.0, value, klass);
  EXPECT_EQ(value, 100.0);
  EXPECT_EQ(klass, 0);
}

}  // namespace
