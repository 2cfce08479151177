#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "polygon/CKVPolygonOverlay.h"
#include "polygon/RecordingReceiver.h"
#include "polygon/stages/KVOverlayPrimitives.h"

using polytest::Num;
using polytest::RecordingReceiver;

namespace {

using Outline = std::vector<KVGePoint>;

// Writes the structure it receives: "N:" then per polygon "{o A h A h A}"
// (outer and hole rings by their shoelace areas); form-1 rings without a
// polygon are written "o A" and "h A" alone.
class ShapeReceiver : public CKVOverlayReceiver {
 public:
  std::string text;
  std::vector<KVOverlayRing> rings;
  int calls = 0;
  void BeginOutput(int, int count) override { ++calls, text += std::to_string(count) + ":"; }
  void BeginPolygon() override { ++calls, text += " {"; }
  void BeginOuterRing(double) override { ++calls, Begin("o"); }
  void AddSubjectLabel(int) override {}
  void AddClipLabel(int) override {}
  void BeginHoleRing(double) override { ++calls, Begin("h"); }
  void BeginPart() override { ++parts; }
  void AddPoint(double x, double y) override { rings.back().emplace_back(x, y); }
  void Reserved1(int32_t, int32_t) override {}
  void EndPart() override {}
  void EndHoleRing() override { End(); }
  void EndOuterRing() override { End(); }
  void EndPolygon() override { text += " }"; }
  void EndOutput() override {}
  void* GetResult() override { return nullptr; }
  void Reserved2(int) override {}
  int parts = 0;

 private:
  void Begin(const char* kind) {
    text += std::string(" ") + kind;
    rings.emplace_back();
  }
  void End() { text += " " + Num(std::fabs(KV::RingSignedArea(rings.back()))); }
};

Outline Square(double x0, double y0, double s, bool ccw = true) {
  Outline o{{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0}};
  if (!ccw) std::reverse(o.begin(), o.end());
  return o;
}

void AddPaths(CKVPolygonOverlay& o, const std::vector<Outline>& paths) {
  for (const auto& p : paths) {
    o.AddPathContour();
    for (const auto& v : p) o.AddPathVertex(v.x, v.y);
  }
}

const std::vector<Outline> kHoleAndIsland{Square(0, 0, 30), Square(10, 10, 10), Square(13, 13, 4)};

}  // namespace

TEST(CKVPolygonOverlaySecondPath, RegionsNestEvenOdd) {
  CKVPolygonOverlay o;
  o.Reset();
  AddPaths(o, kHoleAndIsland);
  ShapeReceiver r;
  o.OutputPathRegions(&r);
  // The square with its hole, and the island inside the hole on its own.
  EXPECT_EQ(r.text, "2: { o 900 h 100 } { o 16 }");
  EXPECT_TRUE(o.Engine()->pathContours.empty());
  // Nothing to find: the receiver is not called and the path list stays.
  CKVPolygonOverlay empty;
  empty.AddPathContour();
  empty.AddPathVertex(1, 1);
  ShapeReceiver none;
  empty.OutputPathRegions(&none);
  EXPECT_EQ(none.calls, 0);
  EXPECT_EQ(empty.Engine()->pathContours.size(), 1u);
}

TEST(CKVPolygonOverlaySecondPath, RingListsNestWithDirectHolesOnly) {
  CKVPolygonOverlay o;
  ShapeReceiver none;
  o.OutputRingLists(&none);  // a fresh engine: nothing
  EXPECT_EQ(none.calls, 0);
  // A contains B contains C: A with hole B; C lies in a hole and is left out.
  for (const auto& ring : kHoleAndIsland) o.Engine()->ringsA.push_back(ring);
  ShapeReceiver r;
  o.OutputRingLists(&r);
  EXPECT_EQ(r.text, "1: o 900 h 100");
  // Holes come in descending ring order.
  CKVPolygonOverlay p;
  for (const auto& ring : {Square(0, 0, 30), Square(40, 0, 5), Square(50, 0, 5), Square(2, 2, 3), Square(60, 0, 5),
                           Square(20, 20, 4)})
    p.Engine()->ringsA.push_back(ring);
  ShapeReceiver q;
  p.OutputRingLists(&q);
  EXPECT_EQ(q.text, "4: o 900 h 16 h 9 o 25 o 25 o 25");
}

TEST(CKVPolygonOverlaySecondPath, FacesGiveEveryFaceWithMergedHoles) {
  CKVPolygonOverlay o;
  // Two children sharing an edge inside one square: one hole ring, their outline.
  AddPaths(o, {Square(0, 0, 30), Square(5, 5, 10), Square(15, 5, 10)});
  ShapeReceiver r;
  o.OutputPathFaces(&r);
  EXPECT_EQ(r.text, "3: { o 100 } { o 100 } { o 900 h 200 }");
  EXPECT_GT(r.parts, 3);
  EXPECT_TRUE(o.Engine()->pathContours.empty());
}

TEST(CKVPolygonOverlaySecondPath, BufferAreas) {
  struct Case {
    const char* name;
    int kind;
    std::vector<Outline> paths;
    double area;
  } cases[] = {
      {"segment", 1, {{{0, 0}, {10, 0}}}, 23.0},
      {"point", 0, {{{0, 0}}}, 3.137606738915694},
      {"clockwise square grows", 2, {Square(0, 0, 10, false)}, 143.0},
      {"counter-clockwise square shrinks", 2, {Square(0, 0, 10, true)}, 64.0},
  };
  for (const auto& c : cases) {
    CKVPolygonOverlay o;
    o.SetTolerance(c.kind, 0, 1.0, 1e-4);
    AddPaths(o, c.paths);
    ShapeReceiver r;
    o.OutputPathBuffer(&r);
    ASSERT_EQ(r.rings.size(), 1u) << c.name << " " << r.text;
    EXPECT_NEAR(std::fabs(KV::RingSignedArea(r.rings[0])), c.area, 1e-12) << c.name;
    EXPECT_TRUE(o.Engine()->pathContours.empty()) << c.name;
  }
}

TEST(CKVPolygonOverlaySecondPath, RefusedBufferKeepsThePaths) {
  for (auto [kind, distance] : {std::make_pair(3, 1.0), std::make_pair(1, 0.0), std::make_pair(-1, 1.0)}) {
    CKVPolygonOverlay o;
    o.SetTolerance(kind, 0, distance, 1e-4);
    AddPaths(o, {{{0, 0}, {10, 0}}});
    ShapeReceiver r;
    o.OutputPathBuffer(&r);
    EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(o.Engine()->pathContours.size(), 1u);
  }
}

TEST(CKVPolygonOverlaySecondPath, PathBranchOfTheAreaOutput) {
  // Flag 1 with op 12 hands every piece, not only the common one, to the regions.
  CKVPolygonOverlay o;
  o.Reset();
  o.BeginSubject(2);
  o.SetContourLabel(1);
  o.BeginContour();
  for (const auto& v : Square(0, 0, 10)) o.AddVertex(v.x, v.y);
  o.EndContour();
  o.BeginClip(2);
  o.SetContourLabel(2);
  o.BeginContour();
  for (const auto& v : Square(5, 5, 10)) o.AddVertex(v.x, v.y);
  o.EndContour();
  ShapeReceiver r;
  o.Execute(12, &r, 1);
  EXPECT_EQ(r.text, "1: { o 175 }");  // the pieces merge into their outline
  EXPECT_EQ(o.Engine()->tolerance, 0.0);  // the path branch leaves the tolerance at 0
  EXPECT_EQ(o.Engine()->GroupCount(), 0u);
}
