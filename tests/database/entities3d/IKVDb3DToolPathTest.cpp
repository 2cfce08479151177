/*
 * Checks a tool path entity, an editable list of six-value points with a flag and a few extra
 * words. The cases edit the list through Add, InsertAt, SetAt, RemoveAt, Clear or the plane
 * transforms, then ask for points, boxes, drawing logs or record bytes. A recurring concern is
 * that the box agrees with the current points after a change, including one made by reading a
 * record into a path that already has points.
 */
#include "database/entities3d/IKVDb3DToolPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/entities3d/Db3DTestSupport.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"

namespace {

using dbtest::Owned;

// The sixth value is 1 here but 0 in a default point, a difference the bad-index test relies on.
KVGe6DPoint At(double x, double y, double z) { return KVGe6DPoint(x, y, z, 0, 0, 1, 0); }

Owned<IKVDb3DToolPath> PathOf(std::initializer_list<KVGe6DPoint> points) {
  Owned<IKVDb3DToolPath> path(new IKVDb3DToolPath());
  for (KVGe6DPoint p : points) path->Add(p);
  return path;
}

// Order is x min, x max, y min, y max, z min, z max. A null box gives an empty vector, so a
// comparison fails cleanly instead of dereferencing null.
std::vector<double> Limits3D(IKV3DBound* box) {
  if (box == nullptr) return {};
  double a, b, c, d, e, f;
  box->Get(a, b, c, d, e, f);
  return {a, b, c, d, e, f};
}

std::vector<double> Xs(IKVDb3DToolPath* path) {
  std::vector<double> out;
  for (long i = 0; i < path->GetCount(); ++i) out.push_back(path->GetAt(i).v[0]);
  return out;
}

TEST(IKVDb3DToolPathTest, FreshPathIsEmptyAndWritesThirteenBytes) {
  Owned<IKVDb3DToolPath> path(new IKVDb3DToolPath());
  EXPECT_STREQ(path->GetClassNameA(), "IKVDb3DToolPath");
  EXPECT_EQ(path->GetType(), IKVDbEntity::KVDB3DTOOLPATH);
  EXPECT_EQ(path->GetCount(), 0);
  EXPECT_FALSE(path->GetShowDirect());
  EXPECT_EQ(path->GetPropertyEdit(), nullptr);
  EXPECT_EQ(Owned<IKVBound>(path->GetBound()), nullptr);
  EXPECT_EQ(Owned<IKV3DBound>(path->Get3DBound()), nullptr);
  IKVSymbol s;
  dbtest::Log3DDisplay display;
  path->Draw(&display, &s, 0, 0, 0);
  EXPECT_EQ(display.Joined(), "");
  EXPECT_EQ(kvtest::Hex(dbtest::RecordOf(path.get())), "00 00 00 00 00 00 00 00 00 00 00 00 01");
}

TEST(IKVDb3DToolPathTest, APointIsSixtyEightBytesEndingInTheMinusOneWord) {
  Owned<IKVDb3DToolPath> path(new IKVDb3DToolPath());
  KVGe6DPoint p;
  path->Add(p);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(path.get());
  ASSERT_EQ(bytes.size(), 13u + 68);
  // The four bytes after the six-byte head are the point count, low byte first.
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 10)),
            "01 00 00 00");
  // The point fills bytes 10 to 77, so this slice is its last word, -1 as ff ff, followed by the
  // three closing bytes that an empty path also has.
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin() + 76, bytes.end())),
            "ff ff 00 00 01");
  // Every field travels: the six values, the flag, the four words, the last word.
  KVGe6DPoint full(1.5, -2, 3, 4, 5, 6, 7);
  full.reserved[0] = 8;
  full.reserved[3] = -9;
  full.last = 10;
  path->SetAt(0, full);
  path->SetShowDirect(true);
  Owned<IKVDb3DToolPath> back(new IKVDb3DToolPath());
  ASSERT_TRUE(dbtest::ReadInto(back.get(), dbtest::RecordOf(path.get())));
  const KVGe6DPoint got = back->GetAt(0);
  EXPECT_EQ(std::memcmp(got.v, full.v, sizeof full.v), 0);
  EXPECT_EQ(got.flag, 7);
  EXPECT_EQ(got.reserved[0], 8);
  EXPECT_EQ(got.reserved[3], -9);
  EXPECT_EQ(got.last, 10);
  EXPECT_TRUE(back->GetShowDirect());
  Owned<IKVDb3DToolPath> fresh(new IKVDb3DToolPath());
  // These bytes were taken before SetAt, so they still hold the default point, and ff ff has to
  // come back as the signed value -1.
  ASSERT_TRUE(dbtest::ReadInto(fresh.get(), bytes));
  EXPECT_EQ(fresh->GetAt(0).last, -1);
}

TEST(IKVDb3DToolPathTest, BoxFollowsThePositionsThroughEveryChange) {
  Owned<IKVDb3DToolPath> path = PathOf({At(0, 0, 0), At(10, 5, -2), At(3, 8, 4)});
  // The temporary Owned lives until the end of the full expression, so the box is still there
  // while Limits3D reads it.
  EXPECT_EQ(Limits3D(Owned<IKV3DBound>(path->Get3DBound()).get()),
            (std::vector<double>{0, 10, 0, 8, -2, 4}));
  path->Move(1, 1);
  EXPECT_EQ(Limits3D(Owned<IKV3DBound>(path->Get3DBound()).get()),
            (std::vector<double>{1, 11, 1, 9, -2, 4}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(path->GetBound()).get()),
            (std::vector<double>{1, 11, 1, 9}));
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(path->GetExtendBound()).get()),
            (std::vector<double>{1, 11, 1, 9}));
  // Removing (11, 6, -2) takes away the largest x and the smallest z, leaving (1, 1, 0) and (4, 9,
  // 4). The box has to shrink, not merely grow as points arrive.
  path->RemoveAt(1);
  EXPECT_EQ(Limits3D(Owned<IKV3DBound>(path->Get3DBound()).get()),
            (std::vector<double>{1, 4, 1, 9, 0, 4}));
  // Reading two points into a longer path leaves two, and the box follows them.
  Owned<IKVDb3DToolPath> two = PathOf({At(-1, -1, -1), At(1, 2, 3)});
  Owned<IKVDb3DToolPath> five = PathOf({At(0, 0, 0), At(9, 9, 9), At(0, 0, 0), At(0, 0, 0), At(0, 0, 0)});
  // Asking for the box before the read matters: if limits of the five old points were kept, their
  // 9s would show in the check below.
  Owned<IKV3DBound>(five->Get3DBound());
  ASSERT_TRUE(dbtest::ReadInto(five.get(), dbtest::RecordOf(two.get())));
  EXPECT_EQ(five->GetCount(), 2);
  EXPECT_EQ(Limits3D(Owned<IKV3DBound>(five->Get3DBound()).get()),
            (std::vector<double>{-1, 1, -1, 2, -1, 3}));
}

TEST(IKVDb3DToolPathTest, ListOperationsClampOrIgnoreBadIndexes) {
  Owned<IKVDb3DToolPath> path = PathOf({At(1, 0, 0), At(2, 0, 0), At(3, 0, 0)});
  // An index below zero inserts at the front and one past the end appends, giving 0 to 4. Index 2
  // then places 1.5 before the point that stood there.
  path->InsertAt(-3, At(0, 0, 0));
  path->InsertAt(100, At(4, 0, 0));
  path->InsertAt(2, At(1.5, 0, 0));
  EXPECT_EQ(Xs(path.get()), (std::vector<double>{0, 1, 1.5, 2, 3, 4}));
  // Index 6 equals the count and is the first invalid one. Unlike InsertAt, SetAt and RemoveAt
  // ignore bad indexes and do not clamp them.
  path->SetAt(6, At(9, 0, 0));
  path->SetAt(-1, At(9, 0, 0));
  path->RemoveAt(6);
  path->RemoveAt(-1);
  EXPECT_EQ(Xs(path.get()), (std::vector<double>{0, 1, 1.5, 2, 3, 4}));
  // A bad index gives a default point, never a read outside the list.
  for (long bad : {-1L, 6L, 1L << 40}) {
    const KVGe6DPoint p = path->GetAt(bad);
    EXPECT_EQ(p.v[0], 0.0);
    // This tells a default point from the first listed one, whose x is also 0 but whose sixth
    // value is 1. An index of 1L << 40 cut to 32 bits would wrongly fetch that point.
    EXPECT_EQ(p.v[5], 0.0);
    EXPECT_EQ(p.last, -1);
  }
  path->Clear();
  EXPECT_EQ(path->GetCount(), 0);
  EXPECT_EQ(Owned<IKVBound>(path->GetBound()), nullptr);
}

TEST(IKVDb3DToolPathTest, PlaneTransformsChangeThePositionsOnly) {
  struct Case {
    const char* name;
    void (*apply)(IKVDb3DToolPath*);
    double x, y;
  } cases[] = {
      {"rotate", [](IKVDb3DToolPath* p) { p->Rotate(KVGePoint(0, 0), 1.5707963267948966); }, -2, 1},
      {"scale", [](IKVDb3DToolPath* p) { p->Scale(KVGePoint(1, 0), 3, -1); }, 1, -2},
      {"mirror", [](IKVDb3DToolPath* p) { p->Mirror(KVGePoint(0, 0), KVGePoint(1, 1)); }, 2, 1},
      {"move", [](IKVDb3DToolPath* p) { p->Move(-1, 2); }, 0, 4},
  };
  // Each case starts from (1, 2). A quarter turn gives (-2, 1); scaling about (1, 0) gives 1 + 0 *
  // 3 = 1 and 2 * -1 = -2; mirroring in the line y = x swaps the two; moving by (-1, 2) gives (0,
  // 4).
  for (const Case& c : cases) {
    Owned<IKVDb3DToolPath> path = PathOf({KVGe6DPoint(1, 2, 7, 4, 5, 6, 3)});
    c.apply(path.get());
    const KVGe6DPoint p = path->GetAt(0);
    EXPECT_NEAR(p.v[0], c.x, 1e-12) << c.name;
    EXPECT_NEAR(p.v[1], c.y, 1e-12) << c.name;
    EXPECT_EQ(p.v[2], 7) << c.name;
    EXPECT_EQ(p.v[3], 4) << c.name;
    EXPECT_EQ(p.flag, 3) << c.name;
    EXPECT_EQ(Limits3D(Owned<IKV3DBound>(path->Get3DBound()).get())[0], p.v[0]) << c.name;
  }
}

TEST(IKVDb3DToolPathTest, DrawsThePointsThenTheLabelAndNoCopies) {
  Owned<IKVDb3DToolPath> path = PathOf({At(2, 3, 4), At(5, 6, 7)});
  path->SetShowDirect(true);
  path->SetOrderID(300);
  // The arrangement is configured and enabled, yet the log below has one tool path, because this
  // entity does not draw copies.
  path->GetArrange()->SetArrangeCfg(1, 10, 3, 0);
  path->GetArrange()->SetIsEnabled(true);
  IKVLayer layer;
  layer.SetIsShowOrderID(true);
  path->PutLayer(&layer);
  IKVSymbol s;
  s.PutColor(0xFF0000);
  dbtest::Log3DDisplay display;
  // The label stands at the first point plus the draw offset, (2 + 1, 3 + 1) = (3, 4), and order
  // id 300 shows as 3. The symbol passed in supplies the colour.
  path->Draw(&display, &s, 1, 1, 0);
  EXPECT_EQ(display.Joined(),
            "start ff0000 | toolpath 2 shown from 2,3,4 @1,1,0 | finish | "
            "text '3' 3,4 h15 cff0000 f14");
  EXPECT_FALSE(path->IsOn(KVGePoint(2, 3), 1));
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // (3.5, 4.5) is halfway between the two points, so the 3D test follows the segment and not just
  // its ends. The plane test above misses even at a point of the path.
  EXPECT_TRUE(path->IsOn3D(identity, -100, 100, KVGePoint(3.5, 4.5), 0.01));
  IKVBound box(4, 6, 5, 7);
  EXPECT_TRUE(path->IsIntersectBound(&box));
  EXPECT_TRUE(path->IsIntersectBound3D(identity, -100, 100, &box));
}

TEST(IKVDb3DToolPathTest, TruncatedAndOversizedRecordsFail) {
  Owned<IKVDb3DToolPath> path = PathOf({At(1, 2, 3), At(4, 5, 6)});
  path->GetAttribute()->Set("s", "k", "v");
  path->GetArrange()->SetIsEnabled(true);
  const std::vector<uint8_t> bytes = dbtest::RecordOf(path.get());
  EXPECT_EQ(dbtest::TruncationsThatRead<IKVDb3DToolPath>(bytes), 0u);
  std::vector<uint8_t> huge = bytes;
  // Sets the count to 0x7fffffff while the record still holds two points, so the reader must fail
  // when the data runs out.
  for (size_t i = 6; i < 10; ++i) huge[i] = i == 9 ? 0x7f : 0xff;
  Owned<IKVDb3DToolPath> back(new IKVDb3DToolPath());
  EXPECT_FALSE(dbtest::ReadInto(back.get(), huge));
  // The same entity is used after the failed read, and the equal record shows that nothing of the
  // failure lingers.
  ASSERT_TRUE(dbtest::ReadInto(back.get(), bytes));
  EXPECT_EQ(dbtest::RecordOf(back.get()), bytes);
}

}  // namespace
