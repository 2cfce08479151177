// The 3D polyline and 3D Bezier chain entities, one body for both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/entities3d/Db3DTestSupport.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVGePoint.h"

namespace {

using dbtest::Owned;

double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The new curve is not released here, because SetGeCurve hands it over to the entity. BezierOf
// works the same way.
Owned<IKVDb3DPolyline> PolylineOf(std::initializer_list<KVGe3DPoint> points) {
  auto* line = new IKVGe3DPolyline();
  for (const KVGe3DPoint& p : points) line->Add(p);
  Owned<IKVDb3DPolyline> e(new IKVDb3DPolyline());
  e->SetGeCurve(line);
  return e;
}

Owned<IKVDb3DBezier> BezierOf(std::initializer_list<KVGe3DPoint> points) {
  auto* chain = new IKVGe3DBezier();
  for (const KVGe3DPoint& p : points) chain->Add(p);
  Owned<IKVDb3DBezier> e(new IKVDb3DBezier());
  e->SetGeCurve(chain);
  return e;
}

// A closed square of side 30 in the plane z = 0 (total parameter 4).
Owned<IKVDb3DPolyline> Square() {
  // Each side takes one unit of parameter, so 1.5 is (30, 15), and 4 is the starting corner again.
  return PolylineOf({{0, 0, 0}, {30, 0, 0}, {30, 30, 0}, {0, 30, 0}, {0, 0, 0}});
}

// The result is a raw pointer because SetDb3DToolPath takes ownership of it. The first three
// values are the position, which the tests read back as v[0] to v[2].
IKVDb3DToolPath* ToolPathAt(double x, double y, double z) {
  auto* path = new IKVDb3DToolPath();
  KVGe6DPoint p(x, y, z, 0, 0, 1, 0);
  path->Add(p);
  return path;
}

std::vector<uint8_t> GeometryRecord(IKVGeEntity* g) {
  return kvtest::WriteBytes([g](IKVStream* s) { EXPECT_TRUE(g->Write(s)); });
}

// Picks the two technics marks out of the drawing log by the point type that Log3DDisplay appends:
// t3 for the entry, t6 for the direction arrow. Draw gets a symbol of its own so that an entity
// without a layer is still drawn, and an empty result then means missing marks, not a skipped
// drawing.
std::string Marks(IKVDbEntity* e) {
  IKVSymbol symbol;
  dbtest::Log3DDisplay display;
  e->Draw(&display, &symbol, 0, 0, 0);
  std::string out;
  for (const std::string& line : display.log)
    if (line.find(" t3") != std::string::npos || line.find(" t6") != std::string::npos)
      out += (out.empty() ? "" : " | ") + line;
  return out;
}

// A tool path that counts its releases.
class ProbeToolPath : public IKVDb3DToolPath {
 public:
  explicit ProbeToolPath(int* released) : released_(released) {}
  void Release() override {
    // Counted before the base call, which may destroy this object. The counter itself lives
    // outside, so it can be read afterwards.
    ++*released_;
    IKVDb3DToolPath::Release();
  }

 private:
  int* released_;
};

TEST(IKVDb3DCurveTest, FreshEntitiesHoldOneUnitSegment) {
  Owned<IKVDb3DPolyline> line(new IKVDb3DPolyline());
  Owned<IKVDb3DBezier> chain(new IKVDb3DBezier());
  EXPECT_STREQ(line->GetClassNameA(), "IKVDb3DPolyline");
  EXPECT_STREQ(chain->GetClassNameA(), "IKVDb3DBezier");
  EXPECT_EQ(line->GetType(), IKVDbEntity::KVDB3DPOLYLINE);
  EXPECT_EQ(chain->GetType(), IKVDbEntity::KVDB3DBEZIER);
  EXPECT_EQ(line->GetGeCurve()->GetCount(), 2);
  EXPECT_EQ(chain->GetGeCurve()->GetCount(), 4);
  // These 18 bytes follow the geometry: two presence bytes, direction 1, the parameter as eight
  // zero bytes, a 1, the tagged count in four bytes, a 0 and a closing 1. For the polyline that
  // makes 5 + 117 + 18 = 140, and the chain's two extra points add 64.
  const std::string tail = " 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 00 00 01";
  struct Case {
    IKVDbEntity* entity;
    IKVGeEntity* geometry;
    size_t size;
  } cases[] = {{line.get(), line->GetGeCurve(), 140}, {chain.get(), chain->GetGeCurve(), 204}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = dbtest::RecordOf(c.entity);
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(kvtest::Hex(bytes), "00 00 00 00 00 " + kvtest::Hex(GeometryRecord(c.geometry)) + tail);
  }
  for (auto* e : {static_cast<IKVDbEntity*>(line.get()), static_cast<IKVDbEntity*>(chain.get())})
    EXPECT_EQ(e->GetPropertyEdit(), nullptr);
  EXPECT_TRUE(line->GetOutPrintDir());
  EXPECT_EQ(line->GetImportPointParam(), 0.0);
  EXPECT_EQ(chain->GetImportPointParam(), 0.0);
  EXPECT_EQ(line->GetDb3DToolPath(), nullptr);
  IKVSymbol s;
  s.PutColor(0xFF0000);
  dbtest::Log3DDisplay display;
  // Without a layer there are no technics marks, and the curve takes the colour of the passed
  // symbol. The pass for tagged geometries is opened and finished even when the list is empty.
  line->Draw(&display, &s, 0, 0, 0);
  chain->Draw(&display, &s, 0, 0, 0);
  EXPECT_EQ(display.Joined(),
            "start ff0000 | polyline3d 2 from 0,0,0 @0,0,0 | finish | start 008000 | finish | "
            "start ff0000 | bezier3d 4 from 0,0,0 @0,0,0 | finish | start 008000 | finish");
}

TEST(IKVDb3DCurveTest, ImportPointParameter) {
  Owned<IKVDb3DPolyline> open = PolylineOf({{0, 0, 0}, {10, 0, 0}, {20, 0, 1}});
  // An open curve is entered only at an end, so the value set here is not what the getter returns:
  // it gives 0 going forward and the total parameter, 2 for two segments, going backward.
  open->SetImportPointParam(1.5);
  EXPECT_EQ(open->GetImportPointParam(), 0.0);
  open->SetOutPrintDir(false);
  EXPECT_EQ(open->GetImportPointParam(), 2.0);
  Owned<IKVDb3DPolyline> closed = Square();
  closed->SetImportPointParam(2.5);
  EXPECT_EQ(closed->GetImportPointParam(), 2.5);
  // A value beyond the total of 4 reads as 0 but stays stored. That is why the drawing below can
  // clamp it to 4: had the getter or setter reset it, 0 would remain.
  closed->SetImportPointParam(7.5);
  EXPECT_EQ(closed->GetImportPointParam(), 0.0);
  // Drawing with technics marks clamps the stored parameter into the curve.
  IKVLayer layer;
  closed->PutLayer(&layer);
  dbtest::Log3DDisplay display;
  closed->Draw(&display, nullptr, 0, 0, 0);
  EXPECT_EQ(closed->GetImportPointParam(), 4.0);
  closed->InitTechnicsData();
  EXPECT_EQ(closed->GetImportPointParam(), 0.0);
  EXPECT_TRUE(closed->GetOutPrintDir());
}

// The arrow sits halfway between the entry and the next vertex in the direction of travel. From
// parameter 2.5 going backward, the entry is (15, 30), the vertex is (30, 30) and the arrow lands
// at (22.5, 30). On a closed curve the search wraps: 4 going forward uses the first side, 0 going
// backward the last. The -0 values come from negating the zeros of the forward direction.
TEST(IKVDb3DCurveTest, TechnicsMarksShowTheEntryAndTheDirection) {
  struct Case {
    bool closed, forward;
    double param;
    const char* marks;
  } cases[] = {
      {false, true, 0, "point3d 0,0,0 t3 @0,0,0 | point3d 15,0,0 t6 d1,0,0 @0,0,0"},
      {false, false, 0, "point3d 60,0,0 t3 @0,0,0 | point3d 45,0,0 t6 d-1,-0,-0 @0,0,0"},
      {true, true, 4, "point3d 0,0,0 t3 @0,0,0 | point3d 15,0,0 t6 d1,0,0 @0,0,0"},
      {true, true, 1.5, "point3d 30,15,0 t3 @0,0,0 | point3d 30,22.5,0 t6 d0,1,0 @0,0,0"},
      {true, false, 0, "point3d 0,0,0 t3 @0,0,0 | point3d 0,15,0 t6 d-0,1,-0 @0,0,0"},
      {true, false, 2, "point3d 30,30,0 t3 @0,0,0 | point3d 30,15,0 t6 d-0,-1,-0 @0,0,0"},
      {true, false, 2.5, "point3d 15,30,0 t3 @0,0,0 | point3d 22.5,30,0 t6 d1,-0,-0 @0,0,0"},
  };
  for (const Case& c : cases) {
    Owned<IKVDb3DPolyline> e = c.closed ? Square() : PolylineOf({{0, 0, 0}, {30, 0, 0}, {60, 0, 0}});
    IKVLayer layer;
    e->PutLayer(&layer);
    e->SetOutPrintDir(c.forward);
    e->SetImportPointParam(c.param);
    EXPECT_EQ(Marks(e.get()), c.marks) << c.closed << c.forward << c.param;
  }
  // The marks are blue and red, and come first.
  Owned<IKVDb3DPolyline> e = Square();
  IKVLayer layer;
  e->PutLayer(&layer);
  dbtest::Log3DDisplay display;
  e->Draw(&display, nullptr, 0, 0, 0);
  // Each mark logs a start, a point and a finish, so the second start is entry 3. The assertion
  // keeps the indexing below within the log.
  ASSERT_GE(display.log.size(), 6u);
  EXPECT_EQ(display.log[0], "start ff0000");
  EXPECT_EQ(display.log[3], "start 0000ff");
}

// One extent along x, y or z has to exceed 20; exactly 20 is not enough. The {20, 20, 20} case
// also shows that the diagonal, about 34.6, does not count.
TEST(IKVDb3DCurveTest, MarksNeedALayerShowingTechnicsAndOneSizeAboveTwentyPixels) {
  struct Case {
    KVGe3DPoint end;
    bool layer, technics;
    bool marks;
  } cases[] = {
      {{1, 1, 25}, true, true, true},   // deep enough, though narrow and low
      {{25, 1, 0}, true, true, true},
      {{1, 25, 0}, true, true, true},
      {{20, 20, 20}, true, true, false},
      {{1, 1, 25}, false, true, false},
      {{1, 1, 25}, true, false, false},
  };
  for (const Case& c : cases) {
    Owned<IKVDb3DPolyline> e = PolylineOf({{0, 0, 0}, c.end});
    IKVLayer layer;
    layer.SetIsShowTechnics(c.technics);
    if (c.layer) e->PutLayer(&layer);
    EXPECT_EQ(!Marks(e.get()).empty(), c.marks)
        << c.end.x << "," << c.end.y << "," << c.end.z << c.layer << c.technics;
  }
}

TEST(IKVDb3DCurveTest, DrawOrderIsMarksCurveTaggedLabelToolPath) {
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x00FF00);
  layer.SetIsShowOrderID(true);
  Owned<IKVDb3DBezier> e = BezierOf({{0, 0, 5}, {0, 10, 5}, {30, 10, 5}, {30, 0, 5}});
  e->PutLayer(&layer);
  e->SetOrderID(300);
  e->Add(1, dbtest::Line({{-1, 0}, {0, 0}}));
  e->Add(2, new IKVGePoint(4, 4));
  e->SetDb3DToolPath(ToolPathAt(0, 0, 2));
  // The arrangement is enabled on purpose: the expected log has no entry for a copy, so this
  // entity draws none. The label stands at the curve's first point plus the offset, and the arrow
  // at half the chain's parameter, where x = 15 and y = 7.5.
  e->GetArrange()->SetArrangeCfg(1, 50, 2, 0);
  e->GetArrange()->SetIsEnabled(true);
  dbtest::Log3DDisplay display;
  e->Draw(&display, nullptr, 10, 20, 0);
  EXPECT_EQ(display.Joined(),
            "start ff0000 | point3d 0,0,5 t3 @10,20,0 | finish | "
            "start 0000ff | point3d 15,7.5,5 t6 d1,0,0 @10,20,0 | finish | "
            "start 00ff00 | bezier3d 4 from 0,0,5 @10,20,0 | finish | "
            "start 008000 | draw g2 from -1,0 @10,20,0 | draw point 4,4 @10,20,0 | finish | "
            "text '3' 10,20 h15 c00ff00 f14 | "
            "start 00ff00 | toolpath 1 from 0,0,2 @10,20,0 | finish");
}

// The plane transforms reach the curve and its tool path as a move does; the
// tagged geometries stay where they are.
template <class Entity>
void CheckTransforms(Owned<Entity> (*make)()) {
  struct Case {
    const char* name;
    void (*apply)(IKVDbEntity*);
    double x, y;  // where (2, 0) goes
  } cases[] = {
      {"move", [](IKVDbEntity* e) { e->Move(1, 2); }, 3, 2},
      {"rotate", [](IKVDbEntity* e) { e->Rotate(KVGePoint(0, 0), 1.5707963267948966); }, 0, 2},
      {"scale", [](IKVDbEntity* e) { e->Scale(KVGePoint(1, 0), 3, 2); }, 4, 0},
      {"mirror", [](IKVDbEntity* e) { e->Mirror(KVGePoint(0, 0), KVGePoint(1, 1)); }, 0, 2},
  };
  for (const Case& c : cases) {
    // A new entity per case keeps the transforms from adding up. Curve, tagged point and tool path
    // all start at x = 2, y = 0, so one expected position serves both moving parts, while the
    // differing heights 7 and 9 must survive. Scaling about (1, 0) by 3 gives 1 + (2 - 1) * 3 = 4.
    Owned<Entity> e = make();
    e->Add(1, new IKVGePoint(2, 0));
    e->SetDb3DToolPath(ToolPathAt(2, 0, 9));
    c.apply(e.get());
    const KVGe3DPoint first = e->GetGeCurve()->GetAt(0);
    EXPECT_NEAR(first.x, c.x, 1e-12) << c.name;
    EXPECT_NEAR(first.y, c.y, 1e-12) << c.name;
    EXPECT_EQ(first.z, 7) << c.name;
    const KVGe6DPoint tool = e->GetDb3DToolPath()->GetAt(0);
    EXPECT_NEAR(tool.v[0], c.x, 1e-12) << c.name;
    EXPECT_NEAR(tool.v[1], c.y, 1e-12) << c.name;
    EXPECT_EQ(tool.v[2], 9) << c.name;
    short tag = 0;
    IKVGeEntity* tagged = nullptr;
    ASSERT_TRUE(e->GetAt(0, tag, &tagged));
    EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(tagged->GetBound()).get()),
              (std::vector<double>{2, 2, 0, 0}))
        << c.name;
  }
}

// Both makers have to begin at (2, 0, 7), because CheckTransforms builds its expected values on
// that start.
TEST(IKVDb3DCurveTest, TransformsChangeTheCurveAndTheToolPathButNotTheTaggedGeometries) {
  CheckTransforms<IKVDb3DPolyline>([] { return PolylineOf({{2, 0, 7}, {2, 4, 8}}); });
  CheckTransforms<IKVDb3DBezier>(
      [] { return BezierOf({{2, 0, 7}, {2, 0, 7}, {2, 4, 8}, {2, 4, 8}}); });
}

TEST(IKVDb3DCurveTest, HitTestsUseTheCurvesPoints) {
  // Doubling the end points makes the chain a straight line from x = 0 to 10, so it can share its
  // expectations with the polyline. Both lie at height 5 and are still hit by the plane test.
  Owned<IKVDb3DBezier> chain = BezierOf({{0, 0, 5}, {0, 0, 5}, {10, 0, 5}, {10, 0, 5}});
  Owned<IKVDb3DPolyline> line = PolylineOf({{0, 0, 5}, {10, 0, 5}});
  for (IKVDbEntity* e : {static_cast<IKVDbEntity*>(chain.get()), static_cast<IKVDbEntity*>(line.get())}) {
    EXPECT_TRUE(e->IsOn(KVGePoint(5, 0), 0.1)) << e->GetClassNameA();
    EXPECT_FALSE(e->IsOn(KVGePoint(5, 0.5), 0.1)) << e->GetClassNameA();
    EXPECT_TRUE(e->IsOn3D(identity, 0, 10, KVGePoint(5, 0), 0.1)) << e->GetClassNameA();
    // The first box lies between the ends and holds no vertex of the polyline, so looking at the
    // vertices alone would miss it. The second holds the last point.
    IKVBound over(4, 6, -1, 1), end(9, 11, -1, 1), away(4, 6, 2, 3);
    EXPECT_TRUE(e->IsIntersectBound(&over)) << e->GetClassNameA();
    EXPECT_FALSE(e->IsIntersectBound(&away)) << e->GetClassNameA();
    EXPECT_TRUE(e->IsIntersectBound3D(identity, 0, 10, &end)) << e->GetClassNameA();
    EXPECT_FALSE(e->IsIntersectBound3D(identity, 0, 10, &away)) << e->GetClassNameA();
    EXPECT_FALSE(e->IsIntersectBound3D(identity, 0, 10, nullptr)) << e->GetClassNameA();
  }
  // Without points nothing is hit and nothing is drawn.
  line->SetGeCurve(new IKVGe3DPolyline());
  // The tolerance of 100 around the origin rules out distance as the reason for the miss.
  EXPECT_FALSE(line->IsOn(KVGePoint(0, 0), 100));
  EXPECT_FALSE(line->IsOn3D(identity, -100, 100, KVGePoint(0, 0), 100));
  IKVSymbol s;
  dbtest::Log3DDisplay display;
  line->Draw(&display, &s, 0, 0, 0);
  EXPECT_TRUE(display.log.empty());
}

TEST(IKVDb3DCurveTest, BoundsAreTheCurvesAlone) {
  Owned<IKVDb3DPolyline> e = PolylineOf({{0, 0, -1}, {4, 2, 3}});
  // The tagged line and the tool path both reach outside the curve, so either would show up in the
  // limits if it were counted.
  e->Add(1, dbtest::Line({{-10, -10}, {0, 0}}));
  e->SetDb3DToolPath(ToolPathAt(50, 50, 50));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(e->GetBound()).get()), (std::vector<double>{0, 4, 0, 2}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(e->GetExtendBound()).get()),
            (std::vector<double>{0, 4, 0, 2}));
  Owned<IKV3DBound> box(e->Get3DBound());
  EXPECT_EQ(box->GetZMin(), -1);
  EXPECT_EQ(box->GetZMax(), 3);
  // The 10 is the gap between neighbours, not the shift. The curve is 4 wide, so the copy starts
  // at 4 + 10 = 14 and ends at 18.
  e->GetArrange()->SetArrangeCfg(1, 10, 2, 0);
  e->GetArrange()->SetIsEnabled(true);
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(e->GetExtendBound()).get()),
            (std::vector<double>{0, 18, 0, 2}));
}

TEST(IKVDb3DCurveTest, TheEntityOwnsItsToolPath) {
  int released = 0;
  Owned<IKVDb3DPolyline> e(new IKVDb3DPolyline());
  auto* first = new ProbeToolPath(&released);
  e->SetDb3DToolPath(first);
  // Setting the path the entity already holds must not release it, or the entity would keep a
  // dangling pointer. Replacing it, setting null and destroying the entity each release the
  // current path once.
  e->SetDb3DToolPath(first);
  EXPECT_EQ(released, 0);
  EXPECT_EQ(e->GetDb3DToolPath(), first);
  e->SetDb3DToolPath(new ProbeToolPath(&released));
  EXPECT_EQ(released, 1);
  e->SetDb3DToolPath(nullptr);
  EXPECT_EQ(released, 2);
  EXPECT_EQ(e->GetDb3DToolPath(), nullptr);
  e->SetDb3DToolPath(new ProbeToolPath(&released));
  e.reset();
  EXPECT_EQ(released, 3);
}

TEST(IKVDb3DCurveTest, TaggedListOperations) {
  Owned<IKVDb3DBezier> e(new IKVDb3DBezier());
  // A null geometry is not added, a negative index inserts at the front and one past the end
  // appends. The list grows as 1, then 3 1, then 3 1 4, then 3 1 5 4.
  e->Add(1, new IKVGePoint(1, 0));
  e->Add(2, nullptr);
  e->InsertAt(-5, 3, new IKVGePoint(0, 0));
  e->InsertAt(99, 4, new IKVGePoint(3, 0));
  e->InsertAt(2, 5, new IKVGePoint(2, 0));
  // SetAt refuses an index outside the list and leaves the geometry with the caller, so Owned
  // still has to release it here.
  Owned<IKVGeEntity> refused(new IKVGePoint(9, 9));
  e->SetAt(9, 6, refused.get());
  std::vector<short> tags;
  for (long i = 0; i < e->GetCount(); ++i) {
    short tag = 0;
    IKVGeEntity* g = nullptr;
    ASSERT_TRUE(e->GetAt(i, tag, &g));
    tags.push_back(tag);
  }
  EXPECT_EQ(tags, (std::vector<short>{3, 1, 5, 4}));
  // Both outputs start with values that cannot be mistaken for a result, to show that a failed
  // GetAt clears them. The made-up pointer is never dereferenced.
  short tag = 7;
  IKVGeEntity* g = reinterpret_cast<IKVGeEntity*>(1);
  EXPECT_FALSE(e->GetAt(4, tag, &g));
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(g, nullptr);
  e->RemoveAt(0);
  e->RemoveAt(-1);
  EXPECT_EQ(e->GetCount(), 3);
  e->Clear();
  EXPECT_EQ(e->GetCount(), 0);
}

TEST(IKVDb3DCurveTest, RecordCarriesTaggedGeometriesAndToolPath) {
  Owned<IKVDb3DBezier> e = BezierOf({{0, 0, 5}, {0, 10, 5}, {30, 10, 5}, {30, 0, 5}});
  e->SetOrderID(200);
  e->SetOutPrintDir(false);
  // The getter ignores this value on an open curve, so only the byte comparison below can tell
  // whether it survives the round trip.
  e->SetImportPointParam(0.25);
  e->Add(1, dbtest::Line({{-1, 0}, {0, 0}}));
  e->Add(-2, new IKVGePoint(4, 4));
  auto* path = ToolPathAt(1, 2, 3);
  KVGe6DPoint second(4, 5, 6, 0, 0, 1, 2);
  path->Add(second);
  e->SetDb3DToolPath(path);
  e->GetAttribute()->Set("s", "k", "v");
  const std::vector<uint8_t> bytes = dbtest::RecordOf(e.get());
  Owned<IKVDb3DBezier> back(new IKVDb3DBezier());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
  EXPECT_FALSE(back->GetOutPrintDir());
  ASSERT_NE(back->GetDb3DToolPath(), nullptr);
  EXPECT_EQ(back->GetDb3DToolPath()->GetCount(), 2);
  EXPECT_EQ(back->GetDb3DToolPath()->GetAt(1).v[2], 6);
  short tag = 0;
  IKVGeEntity* g = nullptr;
  ASSERT_TRUE(back->GetAt(1, tag, &g));
  EXPECT_EQ(tag, -2);
  EXPECT_EQ(g->GetType(), IKVGeEntity::KVGEPOINT);
  // A record without a tool path removes the one the entity had.
  Owned<IKVDb3DBezier> plain(new IKVDb3DBezier());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), dbtest::RecordOf(plain.get())));
  EXPECT_EQ(back->GetDb3DToolPath(), nullptr);
  // Reading replaces the tagged list instead of appending to it, so the two earlier geometries are
  // gone.
  EXPECT_EQ(back->GetCount(), 0);
  EXPECT_EQ(dbtest::TruncationsThatRead<IKVDb3DBezier>(bytes), 0u);
}

TEST(IKVDb3DCurveTest, ATaggedGeometryWithoutAClassFailsTheRead) {
  Owned<IKVDb3DPolyline> e(new IKVDb3DPolyline());
  e->Add(1, new IKVGePoint(4, 4));
  std::vector<uint8_t> bytes = dbtest::RecordOf(e.get());
  // head 5, geometry 117, presence bytes 2, direction 1, parameter 8, end 1, count 4, tag 2
  const size_t typeAt = 5 + 117 + 2 + 1 + 8 + 1 + 4 + 2;
  // Confirms the computed offset, 140, before it is patched; a change in the record layout stops
  // the test here instead of corrupting some other field.
  ASSERT_EQ(bytes[typeAt], IKVGeEntity::KVGEPOINT);
  for (uint8_t bad : {0, 7, 8, 99}) {
    // Overwriting the same byte each time leaves the rest of the record valid, so the type alone
    // causes the failure.
    bytes[typeAt] = bad;
    Owned<IKVDb3DPolyline> back(new IKVDb3DPolyline());
    EXPECT_FALSE(dbtest::ReadInto(back.get(), bytes)) << int(bad);
  }
}

TEST(IKVDb3DCurveTest, CopiesAreDeep) {
  Owned<IKVDb3DBezier> e = BezierOf({{0, 0, 5}, {0, 10, 5}, {30, 10, 5}, {30, 0, 5}});
  e->Add(3, new IKVGePoint(4, 4));
  e->SetDb3DToolPath(ToolPathAt(1, 2, 3));
  IKVLayer layer;
  e->PutLayer(&layer);
  Owned<IKVDbEntity> copy(e->Clone());
  ASSERT_NE(copy.get(), e.get());
  EXPECT_EQ(copy->GetType(), IKVDbEntity::KVDB3DBEZIER);
  EXPECT_EQ(copy->GetLayer(), &layer);
  EXPECT_EQ(dbtest::RecordOf(copy.get()), dbtest::RecordOf(e.get()));
  // GetRawObject yields an untyped pointer, so this cast depends on the copy really being a Bezier
  // chain entity.
  auto* chain = static_cast<IKVDb3DBezier*>(copy->GetRawObject());
  EXPECT_NE(chain->GetGeCurve(), e->GetGeCurve());
  EXPECT_NE(chain->GetDb3DToolPath(), e->GetDb3DToolPath());
  // The tool path: copied into the existing one, dropped when the source has none.
  IKVDb3DToolPath* own = chain->GetDb3DToolPath();
  // The source path moves from x = 1 to 2. An unchanged pointer in the copy together with the
  // value 2 shows that Clonefrom refreshed the existing path in place.
  e->GetDb3DToolPath()->Move(1, 0);
  chain->Clonefrom(e.get());
  EXPECT_EQ(chain->GetDb3DToolPath(), own);
  EXPECT_EQ(own->GetAt(0).v[0], 2);
  e->SetDb3DToolPath(nullptr);
  chain->Clonefrom(e.get());
  EXPECT_EQ(chain->GetDb3DToolPath(), nullptr);
  // Other classes and the entity itself change nothing.
  const std::vector<uint8_t> before = dbtest::RecordOf(chain);
  Owned<IKVDb3DPolyline> line = PolylineOf({{7, 7, 7}, {8, 8, 8}});
  chain->Clonefrom(line.get());
  chain->Clonefrom(chain);
  chain->Clonefrom(nullptr);
  EXPECT_EQ(dbtest::RecordOf(chain), before);
}

}  // namespace
