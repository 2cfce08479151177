#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polygon/CKVPolygonOverlay.h"
#include "polygon/RecordingReceiver.h"
#include "polygon/stages/KVOverlayPrimitives.h"

using polytest::RecordingReceiver;

namespace {

using Outline = std::vector<KVGePoint>;

struct Input {
  uint16_t kind;
  std::vector<std::pair<int, Outline>> contours;
};

Outline Square(double x0, double y0, double s) { return {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0}}; }

std::string RunOp(int op, const Input& subject, const Input& clip) {
  CKVPolygonOverlay o;
  o.Reset();
  for (int g = 0; g < 2; ++g) {
    const Input& in = g == 0 ? subject : clip;
    if (g == 0)
      o.BeginSubject(in.kind);
    else
      o.BeginClip(in.kind);
    for (const auto& [label, pts] : in.contours) {
      o.SetContourLabel(label);
      o.BeginContour();
      for (const auto& p : pts) o.AddVertex(p.x, p.y);
      o.EndContour();
    }
  }
  RecordingReceiver r;
  o.Execute(op, &r, 0);
  return r.log;
}

// Items as "points|labels" joined by " ; ", after "kind count:".
std::string Items(const std::string& log) {
  std::string out, item;
  size_t pos = 0;
  while (pos < log.size()) {
    const size_t nl = log.find('\n', pos);
    const std::string line = log.substr(pos, nl - pos);
    pos = nl + 1;
    if (line.rfind("BeginOutput ", 0) == 0) out += line.substr(12) + ":";
    else if (line == "BeginPolygon") {
      if (!item.empty()) out += " " + item + ";";
      item.clear();
    } else if (line[0] == '(') item += line;
    else if (line.rfind("SubjectLabel ", 0) == 0) item += " s" + line.substr(13);
    else if (line.rfind("ClipLabel ", 0) == 0) item += " c" + line.substr(10);
    else if (line == "EndOutput" && !item.empty()) out += " " + item + ";";
  }
  return out;
}

const Input kLineThroughSquareSubject{1, {{1, {{-5, 5}, {15, 5}}}}};
const Input kSquareClip{2, {{2, Square(0, 0, 10)}}};

}  // namespace

TEST(CKVPolygonOverlayLines, LinesAgainstAreas) {
  // The line is cut where it crosses the square; consecutive pieces share the cut point.
  EXPECT_EQ(Items(RunOp(21, kLineThroughSquareSubject, kSquareClip)), "1 1: (0,5)(10,5) s1 c2;");
  EXPECT_EQ(Items(RunOp(22, kLineThroughSquareSubject, kSquareClip)), "1 2: (0,5)(-5,5) s1; (10,5)(15,5) s1;");
  EXPECT_EQ(Items(RunOp(23, kLineThroughSquareSubject, kSquareClip)),
            "1 3: (0,5)(-5,5) s1; (0,5)(10,5) s1 c2; (10,5)(15,5) s1;");
  // A line piece whose test point lies on the area's boundary counts as inside.
  // (The first piece is turned to the engine's orientation, so this one comes reversed.)
  const Input edge{1, {{1, {{0, 0}, {10, 0}}}}};
  EXPECT_EQ(Items(RunOp(21, edge, kSquareClip)), "1 1: (10,0)(0,0) s1 c2;");
}

TEST(CKVPolygonOverlayLines, LinesAgainstLines) {
  const Input subject{1, {{1, {{0, 0}, {10, 0}}}}};
  const Input clip{1, {{2, {{5, 0}, {15, 0}}}}};
  EXPECT_EQ(Items(RunOp(72, subject, clip)), "1 2: (5,0)(10,0) s1 c2; (5,0)(10,0) s1 c2;");
  EXPECT_EQ(Items(RunOp(73, subject, clip)), "1 1: (5,0)(0,0) s1;");
  EXPECT_EQ(Items(RunOp(71, subject, clip)), "1 4: (5,0)(0,0) s1; (5,0)(10,0) s1 c2; (5,0)(10,0) s1 c2; (10,0)(15,0) c2;");
  EXPECT_EQ(Items(RunOp(74, subject, clip)), "1 3: (5,0)(0,0) s1; (5,0)(10,0) s1 c2; (5,0)(10,0) s1 c2;");
}

TEST(CKVPolygonOverlayLines, AreasAgainstLinesAndPoints) {
  const Input areas{2, {{1, Square(0, 0, 10)}, {2, Square(20, 0, 10)}}};
  const Input line{1, {{7, {{-5, 5}, {15, 5}}}}};
  EXPECT_EQ(Items(RunOp(31, areas, line)), "2 1: (0,0)(0,10)(10,10)(10,0)(0,0) s1 c7;");
  EXPECT_EQ(Items(RunOp(32, areas, line)), "2 1: (20,0)(20,10)(30,10)(30,0)(20,0) s2;");
  // A point inside two nested areas is given to the smaller only.
  const Input nested{2, {{1, Square(0, 0, 10)}, {2, Square(2, 2, 4)}, {3, Square(20, 0, 5)}}};
  const Input point{0, {{9, {{3, 3}}}}};
  EXPECT_EQ(Items(RunOp(51, nested, point)), "2 1: (2,2)(2,6)(6,6)(6,2)(2,2) s2 c9;");
  EXPECT_EQ(Items(RunOp(52, nested, point)), "2 2: (0,0)(0,10)(10,10)(10,0)(0,0) s1; (20,0)(20,5)(25,5)(25,0)(20,0) s3;");
}

TEST(CKVPolygonOverlayLines, PointsAgainstAreasLinesAndPoints) {
  const Input points{0, {{1, {{5, 5}}}, {2, {{20, 20}}}, {3, {{0, 5}}}}};
  // A point on the area's boundary is not inside it.
  EXPECT_EQ(Items(RunOp(41, points, kSquareClip)), "0 1: (5,5) s1 c2;");
  EXPECT_EQ(Items(RunOp(42, points, kSquareClip)), "0 2: (20,20) s2; (0,5) s3;");
  EXPECT_EQ(Items(RunOp(43, points, kSquareClip)), "0 3: (5,5) s1 c2; (20,20) s2; (0,5) s3;");
  const Input lines{1, {{8, {{0, 0}, {10, 0}}}, {9, {{0, 30}, {10, 30}}}}};
  const Input two{0, {{1, {{5, 1}}}, {2, {{5, 28}}}}};
  // Each point gets the nearest line of its grid cell; a point whose cell holds no line gets no labels.
  EXPECT_EQ(Items(RunOp(61, two, lines)), "0 2: (5,1) s1 c8; (5,28);");
  // Points closer than the tolerance in x and y meet; the others do not.
  const Input a{0, {{1, {{0, 0}}}, {2, {{5, 5}}}}};
  const Input b{0, {{3, {{0.00005, 0.0001}}}, {4, {{9, 9}}}}};
  EXPECT_EQ(Items(RunOp(81, a, b)), "0 2: (0,0) s1 c3; (5e-05,0.0001) s1 c3;");
  EXPECT_EQ(Items(RunOp(82, a, b)), "0 2: (5,5) s2; (9,9) c4;");
  EXPECT_EQ(Items(RunOp(83, a, b)), "0 4: (0,0) s1 c3; (5,5) s2; (5e-05,0.0001) s1 c3; (9,9) c4;");
}

TEST(CKVPolygonOverlayLines, EmptyFamiliesStillAnnounceAnEmptyRun) {
  const Input none{1, {}};
  for (int op : {21, 31, 41, 51, 61, 81}) {
    const std::string log = RunOp(op, none, kSquareClip);
    EXPECT_EQ(log.substr(log.find(' ') + 2), " 0\nEndOutput\n") << op;
  }
  // The union of no subject lines with a clip line is the clip line.
  EXPECT_EQ(Items(RunOp(71, none, {1, {{2, {{0, 0}, {4, 0}}}}})), "1 1: (4,0)(0,0) c2;");
}

TEST(CKVPolygonOverlayLines, ZeroLengthSegmentsAnswerThePendingCode) {
  double ox = 0, oy = 0;
  EXPECT_EQ(KV::IntersectSegments(0, 0, 0, 0, 0, 0, 1, 1, &ox, &oy, 1e-4), 13);
  EXPECT_EQ(KV::IntersectSegments(5, 5, 5, 5, 0, 0, 1, 1, &ox, &oy, 1e-4), 0);
  EXPECT_EQ(KV::IntersectSegments(0, 0, 2, 0, 2, 0, 2, 0, &ox, &oy, 1e-4), 23);
  // A line with a repeated vertex is classified as if the repeat were not there.
  const Input doubled{1, {{1, {{0, 0}, {5, 0}, {5, 0}, {10, 0}}}}};
  const Input clip{1, {{2, {{2, 0}, {8, 0}}}}};
  EXPECT_EQ(Items(RunOp(72, doubled, clip)).substr(0, 4), "1 2:");
}
