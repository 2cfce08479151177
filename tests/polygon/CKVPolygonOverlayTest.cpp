/*
 * Runs CKVPolygonOverlay from contour input to receiver calls and checks the result as text. RunOp
 * feeds one subject outline labelled 1 and one clip outline labelled 2, then returns the log of a
 * RecordingReceiver; Items shortens that log to one bracket per outer ring. The expected strings
 * therefore fix the order of pieces, points and labels as well as the areas. The random tests use
 * fixed seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "polygon/CKVPolygonOverlay.h"
#include "polygon/RecordingReceiver.h"
#include "polygon/stages/KVOverlayPrimitives.h"

using polytest::RandomStar;
using polytest::RecordingReceiver;

namespace {

using Outline = std::vector<KVGePoint>;

// Closing repeats the first point, so a four-corner Rect goes in as five vertices; pts must then
// hold at least one point.
void Contour(CKVPolygonOverlay& o, int label, const Outline& pts, bool close = true) {
  o.SetContourLabel(label);
  o.BeginContour();
  for (const auto& p : pts) o.AddVertex(p.x, p.y);
  if (close) o.AddVertex(pts[0].x, pts[0].y);
  o.EndContour();
}

Outline Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::string RunOp(int op, const Outline& a, const Outline& b, int flag = 0, bool literal = false) {
  CKVPolygonOverlay o;
  o.SetLiteralStages(literal);
  o.Reset();
  o.BeginSubject(2);
  Contour(o, 1, a);
  o.BeginClip(2);
  Contour(o, 2, b);
  RecordingReceiver r;
  EXPECT_TRUE(o.Execute(op, &r, flag));
  EXPECT_EQ(o.Engine()->GroupCount(), 0u);  // the engine is empty after every run
  return r.log;
}

// Items as " [area points holes labels]" after "kind count:".
std::string Items(const std::string& log) {
  std::istringstream in(log);
  std::string line, out, area, labels;
  int points = 0, holes = 0;
  bool open = false, outer = false;
  // Runs at the next outer ring and again at EndOutput, because a piece's labels arrive after its
  // outer ring has ended. The open flag keeps a run without pieces from printing a bracket.
  auto flush = [&]() {
    if (open) out += " [" + area + " " + std::to_string(points) + "p " + std::to_string(holes) + "h" + labels + "]";
    open = false;
  };
  while (std::getline(in, line)) {
    if (line.rfind("BeginOutput ", 0) == 0) out += line.substr(12) + ":";
    if (line.rfind("BeginOuterRing ", 0) == 0) {
      flush();
      area = line.substr(15);
      points = holes = 0;
      labels.clear();
      open = outer = true;
    }
    if (line == "EndOuterRing") outer = false;
    if (line.rfind("BeginHoleRing", 0) == 0) ++holes;
    // Hole points arrive in the same "(x,y)" form, so only those between BeginOuterRing and
    // EndOuterRing are counted.
    if (!line.empty() && line[0] == '(' && outer) ++points;
    if (line.rfind("SubjectLabel ", 0) == 0) labels += " s" + line.substr(13);
    if (line.rfind("ClipLabel ", 0) == 0) labels += " c" + line.substr(10);
    if (line == "EndOutput") flush();
  }
  return out;
}

// Checks that every outer ring announces exactly minus the signed area of the
// points it then receives (bit for bit).
class OuterAreaCheck : public polytest::RecordingReceiver {
 public:
  int rings = 0, mismatches = 0;
  void BeginOuterRing(double area) override {
    announced_ = area;
    points_.clear();
    outer_ = true;
  }
  void AddPoint(double x, double y) override {
    if (outer_) points_.emplace_back(x, y);
  }
  void EndOuterRing() override {
    outer_ = false;
    ++rings;
    // Clockwise rings have a negative signed area: the 5 by 5 overlap measures -25 and is
    // announced as 25. The comparison is exact, so both sums must round alike.
    if (announced_ != -KV::RingSignedArea(points_)) ++mismatches;
  }

 private:
  KVOverlayRing points_;
  double announced_ = 0;
  bool outer_ = false;
};

// The squares share a 5 by 5 corner of area 25, which leaves an L of 75 in each. An L has six
// corners and its closing repeat, hence 7p.
const Outline kA = Rect(0, 0, 10, 10);
const Outline kB = Rect(5, 5, 15, 15);

}  // namespace

TEST(CKVPolygonOverlay, AreaIntersectionFullSequence) {
  EXPECT_EQ(RunOp(12, kA, kB),
            "BeginOutput 2 1\nBeginPolygon\nBeginOuterRing 25\n(5,10)\n(10,10)\n(10,5)\n(5,5)\n(5,10)\nEndOuterRing\n"
            "EndPolygon\nSubjectLabel 1\nClipLabel 2\nEndOutput\n");
}

TEST(CKVPolygonOverlay, AreaOperationsOnOverlappingSquares) {
  // The labels show what each operation selects: 13 the subject outside the clip, 14 the whole
  // subject in its two parts, 11 the pieces of both outlines, 12 the common part.
  EXPECT_EQ(Items(RunOp(13, kA, kB)), "2 1: [75 7p 0h s1]");
  EXPECT_EQ(Items(RunOp(14, kA, kB)), "2 2: [75 7p 0h s1] [25 5p 0h s1 c2]");
  // Largest first; of the two equal Ls the later piece comes first.
  EXPECT_EQ(Items(RunOp(11, kA, kB)), "2 3: [75 7p 0h c2] [75 7p 0h s1] [25 5p 0h s1 c2]");
  // Flag -1 hands out every piece, selected or not.
  EXPECT_EQ(Items(RunOp(12, kA, kB, -1)), "2 3: [75 7p 0h c2] [75 7p 0h s1] [25 5p 0h s1 c2]");
}

TEST(CKVPolygonOverlay, SquareInsideSquare) {
  const Outline inner = Rect(3, 3, 6, 6);
  // The announced area is that of the outer ring alone: 100, not 100 - 9 = 91, with the hole
  // counted separately.
  EXPECT_EQ(Items(RunOp(13, kA, inner)), "2 1: [100 5p 1h s1]");
  EXPECT_EQ(Items(RunOp(11, kA, inner)), "2 2: [100 5p 1h s1] [9 5p 0h s1 c2]");
  EXPECT_EQ(Items(RunOp(14, kA, inner)), "2 2: [100 5p 1h s1] [9 5p 0h s1 c2]");
  EXPECT_EQ(Items(RunOp(12, kA, inner)), "2 1: [9 5p 0h s1 c2]");
}

TEST(CKVPolygonOverlay, EmptyResultsAndUnknownOperations) {
  // Disjoint squares: pieces exist, none is common.
  EXPECT_EQ(RunOp(12, kA, Rect(20, 20, 30, 30)), "BeginOutput 2 0\nEndOutput\n");
  // Nothing at all to build: the receiver is not called.
  CKVPolygonOverlay o;
  o.Reset();
  o.BeginSubject(2);
  o.BeginClip(2);
  RecordingReceiver r;
  o.Execute(12, &r, 0);
  EXPECT_EQ(r.log, "");
  // RunOp also expects Execute to return true and the engine to be empty, so an unknown operation
  // counts as a success without output.
  for (int op : {15, 0, 99}) EXPECT_EQ(RunOp(op, kA, kB), "") << op;
}

TEST(CKVPolygonOverlay, FastStagesGiveTheLiteralCallSequence) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 8; ++i) {
    const int n = 100 + static_cast<int>(rng() % 400);
    const Outline a = RandomStar(rng, n, 0, 0, 100), b = RandomStar(rng, n, 30 * u(rng), 30 * u(rng), 90);
    // The logs hold numbers to ten significant digits, so this compares the call order exactly and
    // the coordinates to that precision.
    for (int op : {11, 12, 13, 14}) EXPECT_EQ(RunOp(op, a, b, 0, false), RunOp(op, a, b, 0, true)) << i << " op " << op;
  }
}

TEST(CKVPolygonOverlay, OuterRingAreasAreThoseOfTheirPoints) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(0, 1);
  int rings = 0;
  for (int i = 0; i < 6; ++i) {
    const Outline a = RandomStar(rng, 50 + static_cast<int>(rng() % 200), 0, 0, 100);
    const Outline b = RandomStar(rng, 80, 40 * u(rng), 40 * u(rng), 90);
    for (bool literal : {false, true})
      for (int op : {11, 12, 13, 14}) {
        CKVPolygonOverlay o;
        o.SetLiteralStages(literal);
        o.Reset();
        o.BeginSubject(2);
        Contour(o, 1, a);
        o.BeginClip(2);
        Contour(o, 2, b);
        OuterAreaCheck r;
        o.Execute(op, &r, 0);
        EXPECT_EQ(r.mismatches, 0) << i << " op " << op << " literal " << literal;
        rings += r.rings;
      }
  }
  // Guards against passing with hardly any rings: 6 rounds, 2 stage settings and 4 operations make
  // 48 runs, so some must give several rings.
  EXPECT_GT(rings, 50);
}
