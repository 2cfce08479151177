/*
 * Checks a surface made of triangular facets: loading it from a text file, editing and moving it,
 * its box and its byte record. Loading scans for a line holding just 3, then takes twelve numbers
 * as three corners and a normal; a file that can be read replaces the old facets even if it
 * contains none. Moves shift the corners and the cached box but not the normals, and box hits go
 * by that box rather than by the triangles. Most results are compared through FacetsText.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "geometry/KVGe3DTestSupport.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/core/KVGeMath.h"
#include "platform/text/KVCodePage.h"

using ge3dtest::Owned;
using ge3dtest::Text;

namespace {

KVGeTriangleGrid Facet(KVGe3DPoint a, KVGe3DPoint b, KVGe3DPoint c, KVGe3DPoint n) {
  KVGeTriangleGrid f;
  f.pt[0] = a;
  f.pt[1] = b;
  f.pt[2] = c;
  // The fourth slot is the normal, a direction and not a corner, which is why offsets, moves and
  // boxes leave it out.
  f.pt[3] = n;
  return f;
}

std::string FacetText(const KVGeTriangleGrid& f) {
  return Text(f.pt[0]) + Text(f.pt[1]) + Text(f.pt[2]) + " n" + Text(f.pt[3]);
}

std::string FacetsText(IKVGe3DSurface& s) {
  std::string out;
  for (long i = 0; i < s.GetCount(); ++i) {
    if (i) out += " | ";
    out += FacetText(*s.GetAt(i));
  }
  return out;
}

std::string BoxText(IKV3DBound* b) {
  if (!b) return "null";
  return Text(KVGe3DPoint(b->GetXMin(), b->GetYMin(), b->GetZMin())) + "-" +
         Text(KVGe3DPoint(b->GetXMax(), b->GetYMax(), b->GetZMax()));
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const char* const kUnitFacet = "(0,0,0)(1,0,0)(0,1,0) n(0,0,1)";

}  // namespace

TEST(KVGe3DSurfaceTest, LoadFileWithOffsetMovesCornersOnly) {
  kvtest::TempDir dir;
  const std::string lf = dir.File("lf.txt");
  const std::string crlf = dir.File("crlf.txt");
  WriteFile(lf, "3\n0 0 0 1 0 0 0 1 0\n0 0 1\n");
  WriteFile(crlf, "3\r\n0 0 0 1 0 0 0 1 0\r\n0 0 1\r\n");
  // Both line endings must give the same facet.
  for (const std::string& path : {lf, crlf}) {
    IKVGe3DSurface s;
    ASSERT_TRUE(s.LoadFile(path, 10, 0, 5)) << path;
    EXPECT_EQ(FacetsText(s), "(10,0,5)(11,0,5)(10,1,5) n(0,0,1)") << path;
    Owned<IKV3DBound> box(s.Get3DBound());
    // The box spans the moved corners alone; counting the normal (0,0,1) would pull its x minimum
    // down to 0.
    EXPECT_EQ(BoxText(box.get()), "(10,0,5)-(11,1,5)") << path;
  }
}

TEST(KVGe3DSurfaceTest, FacetFileRules) {
  // Each row gives a file text and the facets expected from it. Numbers may run across lines, and
  // once one cannot be read, it and the rest of the twelve become 0. Long lines are taken in
  // pieces of 254 characters: after 254 letters the 3 starts a new piece and opens a facet, after
  // 253 it still belongs to the first piece and does not.
  struct Case {
    const char* name;
    std::string text;
    std::string facets;
  } cases[] = {
      {"one number a line", "3\n0\n0\n0\n1\n0\n0\n0\n1\n0\n0\n0\n1\n", kUnitFacet},
      {"header and trailing text", "solid x\n3\n0 0 0 1 0 0 0 1 0 0 0 1 rest\n3\n1 1 1 1 1 1 1 1 1 1 1 1\n",
       std::string(kUnitFacet) + " | (1,1,1)(1,1,1)(1,1,1) n(1,1,1)"},
      {"space before", " 3\n0 0 0 1 0 0 0 1 0 0 0 1\n", ""},
      {"space after", "3 \n0 0 0 1 0 0 0 1 0 0 0 1\n", ""},
      {"another count", "4\n0 0 0 1 0 0 0 1 0 0 0 1\n", ""},
      {"start after ignored lines", "4\n1 2\n3\n0 0 0 1 0 0 0 1 0 0 0 1\n", kUnitFacet},
      {"3 inside a body is a number", "3\n3\n3\n3\n0 0 0 0 0 0 0 0 0\n",
       "(3,3,3)(0,0,0)(0,0,0) n(0,0,0)"},
      {"final start with line end", "3\n", "(0,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"final start without line end", "x\n3", ""},
      {"no facet", "nothing here\n", ""},
      {"empty file", "", ""},
      {"bad number zeroes the rest", "3\n1 2 x 4 5 6 7 8 9 1 2 3\n",
       "(1,2,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"body numbers run across lines", "3\n1 2\n3\n0 0 0 1 0 0 0 1 0 0 0 1\n",
       "(1,2,3)(0,0,0)(1,0,0) n(0,1,0)"},
      {"number text left after a failure", "3\n1 -x\n3\n0 0 0 1 0 0 0 1 0 0 0 1\n",
       "(1,0,0)(0,0,0)(0,0,0) n(0,0,0) | " + std::string(kUnitFacet)},
      {"exponents and a following E", "3\n1E 2.5e1E -3e-1 +.5 7. 1e 0 0 0 0 0 0\n",
       "(1,25,-0.3)(0.5,7,1)(0,0,0) n(0,0,0)"},
      {"no hex", "3\n0x10 1\n", "(0,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"no infinity", "3\n2 inf 1\n", "(2,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"no nan", "3\nnan 1\n", "(0,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"exponent without digits", "3\n1e+ 2\n", "(1,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"comma is no decimal point", "3\n1,5 2\n", "(1,0,0)(0,0,0)(0,0,0) n(0,0,0)"},
      {"long line in pieces", std::string(254, 'a') + "3\n0 0 0 1 0 0 0 1 0 0 0 1\n", kUnitFacet},
      {"long line piece boundary", std::string(253, 'a') + "3\n0 0 0 1 0 0 0 1 0 0 0 1\n", ""},
      {"lone carriage return is no line end", "3\r0 0 0 1 0 0 0 1 0 0 0 1\n", ""},
  };
  kvtest::TempDir dir;
  const std::string path = dir.File("facets.txt");
  for (const Case& c : cases) {
    WriteFile(path, c.text);
    IKVGe3DSurface s;
    // Loading succeeds in all these cases, even for an empty file; malformed text shows up in the
    // facets, not in the return value.
    ASSERT_TRUE(s.LoadFile(path, 0, 0, 0)) << c.name;
    EXPECT_EQ(FacetsText(s), c.facets) << c.name;
  }
}

TEST(KVGe3DSurfaceTest, NumbersAcrossTheReadBlockReadAlike) {
  // The reader takes the file in blocks of 64 KiB; every cut through the
  // numbers must read as the same facet.
  kvtest::TempDir dir;
  const std::string path = dir.File("block.txt");
  const std::string body = "3\r\n-1.25e+01E 2.5 3\r\n4 5 6 7 8 9 1 0 -1\r\n";
  for (size_t shift = 0; shift < 24; ++shift) {
    // With the line feed after the filler, the body starts 7 + shift bytes before the block limit.
    // The cut thus moves from inside -1.25e+01E, across the carriage return and line feed, into
    // the second line of numbers.
    const size_t filler = 65536 - 8 - shift;
    WriteFile(path, std::string(filler, 'x') + "\n" + body);
    IKVGe3DSurface s;
    ASSERT_TRUE(s.LoadFile(path, 0, 0, 0));
    EXPECT_EQ(FacetsText(s), "(-12.5,2.5,3)(4,5,6)(7,8,9) n(1,0,-1)") << shift;
  }
}

TEST(KVGe3DSurfaceTest, FailedOpenKeepsOldFacets) {
  kvtest::TempDir dir;
  IKVGe3DSurface s;
  s.Add(Facet({1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 0, 1}));
  // A failed open must be noticed before the old facets are cleared, or the count below would be
  // 0.
  EXPECT_FALSE(s.LoadFile(dir.File("missing.txt"), 0, 0, 0));
  EXPECT_FALSE(s.LoadFile("", 0, 0, 0));
  EXPECT_FALSE(s.LoadFile(dir.Path(), 0, 0, 0));  // a folder cannot be read
  EXPECT_EQ(s.GetCount(), 1);
  // A file without facets empties the surface and succeeds.
  const std::string empty = dir.File("empty.txt");
  WriteFile(empty, "no facets\n");
  EXPECT_TRUE(s.LoadFile(empty, 0, 0, 0));
  EXPECT_EQ(s.GetCount(), 0);
}

TEST(KVGe3DSurfaceTest, PathIsNarrowTextOfTheSystemCodePage) {
  kvtest::TempDir dir;
  const std::string utf8 = dir.File("\xe9\x9d\xa2.txt");  // U+9762
  WriteFile(utf8, "3\n0 0 0 1 0 0 0 1 0\n0 0 1\n");
  IKVGe3DSurface s;
  // The file is created under its UTF-8 name, but LoadFile expects the name in the system code
  // page, so it is converted first.
  ASSERT_TRUE(s.LoadFile(kvp::Utf8ToNarrow(utf8), 0, 0, 0));
  EXPECT_EQ(FacetsText(s), kUnitFacet);
}

TEST(KVGe3DSurfaceTest, NewSurface) {
  IKVGe3DSurface s;
  EXPECT_STREQ(s.GetClassNameA(), "IKVGe3DSurface");
  EXPECT_EQ(s.GetType(), IKVGeEntity::KVGE3DSURFACE);
  EXPECT_EQ(s.GetBound(), nullptr);
  EXPECT_EQ(s.Get3DBound(), nullptr);
  IKVBound box(-10, 10, -10, 10);
  // The box is large and surrounds the origin, yet a surface without facets has nothing to hit.
  EXPECT_FALSE(s.IsIntersectBound(&box));
  EXPECT_EQ(s.GetAt(0), nullptr);
}

TEST(KVGe3DSurfaceTest, MoveShiftsCornersAndEvenAStaleBox) {
  IKVGe3DSurface s;
  // The normal gets values that a move would visibly change, to show that it stays put.
  s.Add(Facet({0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {0.5, 0.5, 0.5}));
  Owned<IKV3DBound> before(s.Get3DBound());
  s.Move(1, 2);
  EXPECT_EQ(FacetText(*s.GetAt(0)), "(1,2,1)(2,2,2)(1,3,3) n(0.5,0.5,0.5)");
  // The box stays fresh: the record shows it moved without a refresh.
  const auto moved = kvtest::WriteBytes([&](IKVStream* st) { s.Write(st); });
  // In this record the stale byte comes first, before the box and the facets, unlike in the curve
  // records.
  EXPECT_EQ(moved[0], 0);
  Owned<IKV3DBound> after(s.Get3DBound());
  EXPECT_EQ(BoxText(after.get()), "(1,2,1)-(2,3,3)");

  // A stale box is moved too; the record shows it.
  IKVGe3DSurface stale;
  // No box has been computed here, but its stored limits still shift by 5 and 6 while the stale
  // byte stays 1.
  stale.Move(5, 6);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* st) { stale.Write(st); });
  IKVGe3DSurface back;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* st) { return back.Read(st); }));
  EXPECT_EQ(bytes[0], 1);
  KVGe3DBoxValue box;
  // The box begins at offset 1, which is not aligned for doubles, so it is copied out rather than
  // read through a cast pointer.
  std::memcpy(&box, bytes.data() + 1, sizeof box);
  EXPECT_EQ(box.xmin, 5);
  EXPECT_EQ(box.ymin, 6);
  EXPECT_EQ(box.zmin, 0);
}

TEST(KVGe3DSurfaceTest, NoRotateScaleMirrorNoPointHit) {
  IKVGe3DSurface s;
  s.Add(Facet({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  Owned<IKV3DBound> box(s.Get3DBound());
  // These three calls have no effect on a surface, so its facets must stay as they were.
  s.Rotate(KVGePoint(0, 0), 1);
  s.Scale(KVGePoint(0, 0), 2, 2);
  s.Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  EXPECT_EQ(FacetsText(s), kUnitFacet);
  // Even a corner of the facet is not reported as a hit.
  EXPECT_FALSE(s.IsOn(KVGePoint(0, 0), 1));
  // This box touches the surface's box at (1,1), which lies outside the triangle itself; a shared
  // corner of the boxes is enough.
  IKVBound touching(1, 2, 1, 2);
  EXPECT_TRUE(s.IsIntersectBound(&touching));
  IKVBound away(1.5, 2, 1.5, 2);
  EXPECT_FALSE(s.IsIntersectBound(&away));
  EXPECT_FALSE(s.IsIntersectBound(nullptr));
  Owned<IKVBound> plane(s.GetBound());
  EXPECT_EQ(plane->GetXMax(), 1);
  EXPECT_EQ(plane->GetYMax(), 1);
}

TEST(KVGe3DSurfaceTest, ListOperations) {
  IKVGe3DSurface s;
  auto f = [](double v) { return Facet({v, 0, 0}, {v, 0, 0}, {v, 0, 0}, {0, 0, 1}); };
  // A negative index inserts at the front and a large one appends, which gives 1, 2, 3. Setting at
  // 3 and removing at 5 are out of range and ignored.
  s.InsertAt(-1, f(2));
  s.InsertAt(0, f(1));
  s.InsertAt(7, f(3));
  s.SetAt(3, f(9));
  s.RemoveAt(5);
  ASSERT_EQ(s.GetCount(), 3);
  for (long i = 0; i < 3; ++i) EXPECT_EQ(s.GetAt(i)->pt[0].x, i + 1);
  s.SetAt(1, f(5));
  EXPECT_EQ(s.GetAt(1)->pt[0].x, 5);
  s.RemoveAt(0);
  // Removing the first facet moves the 5 down to index 0.
  EXPECT_EQ(s.GetAt(0)->pt[0].x, 5);
  EXPECT_EQ(s.GetAt(-1), nullptr);
  Owned<IKVGeEntity> copy(s.Clone());
  EXPECT_EQ(static_cast<IKVGe3DSurface*>(copy->GetRawObject())->GetCount(), 2);
  IKVGe3DPoint point;
  // A point is not a surface, so the call leaves both facets in place.
  s.Clonefrom(&point);
  EXPECT_EQ(s.GetCount(), 2);
  IKVGe3DSurface other;
  other.Add(f(8));
  s.Clonefrom(&other);
  EXPECT_EQ(FacetsText(s), "(8,0,0)(8,0,0)(8,0,0) n(0,0,1)");
  s.Clear();
  EXPECT_EQ(s.GetCount(), 0);
}

TEST(KVGe3DSurfaceTest, RecordRoundTripsByteExact) {
  IKVGe3DSurface s;
  s.Add(Facet({1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, 0, -1}));
  // Requesting the box makes it fresh, so the record begins with 0 and holds real limits.
  Owned<IKV3DBound> box(s.Get3DBound());
  const auto bytes = kvtest::WriteBytes([&](IKVStream* st) { EXPECT_TRUE(s.Write(st)); });
  // One stale byte, 48 bytes of box and a 4-byte count make 53, which leaves 96 for the facet.
  ASSERT_EQ(bytes.size(), 149u);
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 57)),
            "00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 40 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 40 "
            "01 00 00 00 "
            "00 00 00 00");
  IKVGe3DSurface back;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* st) { return back.Read(st); }));
  EXPECT_EQ(FacetsText(back), "(1,0,0)(0,2,0)(0,0,3) n(0,0,-1)");
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* st) { back.Write(st); }), bytes);
}

TEST(KVGe3DSurfaceTest, DamagedRecordsFailAndKeepTheFacets) {
  IKVGe3DSurface s;
  s.Add(Facet({1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, 0, -1}));
  s.Add(Facet({4, 0, 0}, {0, 5, 0}, {0, 0, 6}, {0, 0, 1}));
  const auto bytes = kvtest::WriteBytes([&](IKVStream* st) { s.Write(st); });
  IKVGe3DSurface target;
  target.Add(Facet({7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}));
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&](IKVStream* st) { return target.Read(st); }),
            0u);
  auto huge = bytes;
  // The count occupies indexes 49 to 52, so this changes its top byte: 2 facets become over two
  // billion. Setting it to 0xff makes the count negative.
  huge[52] = 0x7f;
  EXPECT_FALSE(kvtest::ReadBytes(huge, [&](IKVStream* st) { return target.Read(st); }));
  auto negative = bytes;
  negative[52] = 0xff;
  EXPECT_FALSE(kvtest::ReadBytes(negative, [&](IKVStream* st) { return target.Read(st); }));
  // After all the failed reads the single old facet must be untouched, so a record has to be
  // accepted in full before it replaces anything.
  EXPECT_EQ(FacetsText(target), "(7,7,7)(7,7,7)(7,7,7) n(7,7,7)");
}
