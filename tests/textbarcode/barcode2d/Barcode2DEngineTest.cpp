// The 2D engine: merging modules into runs, the output of a grid with and
// without reverse, and the generator's table of symbologies.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode2d/core/CKV2DBarCodeSymbol.h"
#include "textbarcode/barcode2d/core/KV2DModuleEmitter.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"

namespace {

using KV::bc2d::KV2DEmitSettings;
using KV::bc2d::KV2DModuleGrid;

// Checks the 2D drawing chain stage by stage: merging squares, emitting a module grid as
// rectangles, and the generator that encodes a text and appends its curves to a list. Inputs are
// built with Square and Grid, and results are compared as text, either exactly through Vertices or
// in whole modules through Boxes. Curves owns the references in its list and releases them at the
// end of a scope, including curves that a merge or the generator has put there.
struct Curves {
  std::vector<IKVGeCurve*> list;
  ~Curves() {
    for (IKVGeCurve* c : list) c->Release();
  }
};

// Gives a closed polyline of five points, counter-clockwise from the bottom left corner. The
// caller owns the new curve; the tests put it into a Curves, which releases it.
IKVGeCurve* Square(double x, double y, double side) {
  auto* line = new IKVGePolyline();
  for (const KVGePoint& p : {KVGePoint(x, y), KVGePoint(x + side, y), KVGePoint(x + side, y + side),
                             KVGePoint(x, y + side), KVGePoint(x, y)})
    line->Add(p);
  return line;
}

// Every vertex of every curve, so two lists compare point for point.
std::string Vertices(const std::vector<IKVGeCurve*>& curves) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart, so equal text means equal
  // coordinates and not merely close ones.
  out.precision(17);
  for (IKVGeCurve* c : curves) {
    // Valid only for lists of polylines; the cast is not checked.
    auto* line = static_cast<IKVGePolyline*>(c);
    for (long i = 0; i < line->GetCount(); ++i) out << line->GetAt(i).x << ',' << line->GetAt(i).y << ' ';
    out << '\n';
  }
  return out.str();
}

// The curves' boxes as "xmin xmax ymin ymax" in module units.
std::vector<std::string> Boxes(const std::vector<IKVGeCurve*>& curves, double w) {
  std::vector<std::string> out;
  for (IKVGeCurve* c : curves) {
    // GetBound hands out a reference that has to be released, as happens at the end of the loop.
    IKVBound* b = c->GetBound();
    std::ostringstream s;
    // Rounding to whole modules hides floating-point noise, so shifts below half a module go
    // unnoticed here; exact checks use Vertices.
    s << std::lround(b->GetXMin() / w) << ' ' << std::lround(b->GetXMax() / w) << ' '
      << std::lround(b->GetYMin() / w) << ' ' << std::lround(b->GetYMax() / w);
    out.push_back(s.str());
    b->Release();
  }
  return out;
}

// Each string is a row and '1' a dark module. The first string sets the width, so the list must
// not be empty and the rows should be equally long.
KV2DModuleGrid Grid(const std::vector<std::string>& rows) {
  KV2DModuleGrid grid;
  grid.Reset(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()), false);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) grid.Set(static_cast<int32_t>(r), static_cast<int32_t>(c), rows[r][c] == '1');
  return grid;
}

TEST(Barcode2DMerge, NeighboursMergeOnlyWithinTheTolerance) {
  struct Case {
    const char* what;
    // From the right edge of the first square to the left edge of the second; negative when they
    // overlap. Unlike the 1D merge, an overlap of half a module does not join.
    double gap;
    // Difference of the bottom edges. It has to be within the tolerance as well, which keeps
    // modules of different rows apart.
    double rise;
    size_t rectangles;
  };
  const Case cases[] = {
      {"touching", 0.0, 0.0, 1},
      {"0.0009 apart", 0.0009, 0.0, 1},
      {"0.001 apart", 0.001, 0.0, 2},
      {"a whole module apart", 1.0, 0.0, 2},
      {"overlapping", -0.5, 0.0, 2},
      {"bottoms 0.0009 apart", 0.0, 0.0009, 1},
      {"in the next row", -1.0, 1.0, 2},
  };
  for (const Case& c : cases) {
    Curves curves;
    // The first square ends at 0, so the gap is exactly the second one's left edge.
    curves.list = {Square(-1, 0, 1), Square(c.gap, c.rise, 1)};
    CKV2DBarCodeSymbol::MergeModules(curves.list);
    EXPECT_EQ(curves.list.size(), c.rectangles) << c.what;
  }
}

TEST(Barcode2DMerge, RunsBecomeOneRectangleEachInOrder) {
  Curves curves;
  // Row 0: modules 0-2 and 4; row 1: module 0, same x as row 0's first.
  curves.list = {Square(0, 0, 1), Square(1, 0, 1), Square(2, 0, 1), Square(4, 0, 1), Square(0, 1, 1)};
  // The squares starting at 0, 1 and 2 touch and become 0 to 3. The next starts a whole module
  // further on, and the last jumps back to 0 with a higher bottom, so each of these two opens a
  // rectangle of its own.
  CKV2DBarCodeSymbol::MergeModules(curves.list);
  EXPECT_EQ(Boxes(curves.list, 1.0), (std::vector<std::string>{"0 3 0 1", "4 5 0 1", "0 1 1 2"}));
  Curves one;
  one.list = {Square(2, 3, 1)};
  CKV2DBarCodeSymbol::MergeModules(one.list);
  EXPECT_EQ(Boxes(one.list, 1.0), (std::vector<std::string>{"2 3 3 4"}));
  std::vector<IKVGeCurve*> empty;
  CKV2DBarCodeSymbol::MergeModules(empty);
  EXPECT_TRUE(empty.empty());
}

// Straight runs must equal unit rectangles merged afterwards, vertex for vertex.
TEST(Barcode2DEmit, StraightRunsEqualMergedUnitRectangles) {
  // The fixed seed repeats the same forty grids on each run, so a reported trial number can be
  // reproduced.
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    KV2DModuleGrid grid;
    grid.Reset(1 + static_cast<int32_t>(random() % 20), 1 + static_cast<int32_t>(random() % 20), false);
    for (auto& m : grid.dark) m = random() % 2;
    KV2DEmitSettings s;
    // The settings change at different periods, so the trials mix them. A width of 0.002 is close
    // above the merge tolerance of 0.001, where a light module must still separate two runs.
    s.moduleWidth = trial % 3 == 0 ? 0.002 : 0.33 + trial * 0.01;
    s.rowHeight = trial % 4 == 0 ? 7.5 : s.moduleWidth;
    s.reverse = trial % 2 == 1;
    s.frameModules = trial % 5;
    s.topRowFirst = trial % 3 != 1;
    // The two ways are only promised to agree when this holds; the next test shows settings where
    // they differ.
    ASSERT_TRUE(KV::bc2d::CanEmitRunsDirectly(grid, s));
    Curves direct, plain;
    // With true, runs are written as finished rectangles; with false, unit rectangles are written
    // first and merged afterwards.
    KV::bc2d::EmitModules(grid, s, true, direct.list);
    KV::bc2d::EmitModules(grid, s, false, plain.list);
    EXPECT_EQ(Vertices(direct.list), Vertices(plain.list)) << "trial " << trial;
  }
}

TEST(Barcode2DEmit, ModulesTooSmallForTheToleranceMergeAsUnitRectanglesDo) {
  const KV2DModuleGrid grid = Grid({"101", "010"});
  KV2DEmitSettings s;
  s.moduleWidth = 0.0005;
  s.rowHeight = 0.0005;
  EXPECT_FALSE(KV::bc2d::CanEmitRunsDirectly(grid, s));
  Curves plain, direct;
  KV::bc2d::EmitModules(grid, s, false, plain.list);
  KV::bc2d::EmitModules(grid, s, true, direct.list);
  // The light module of the top row is narrower than the tolerance and bridged.
  EXPECT_EQ(plain.list.size(), 2u);
  // With true, the three dark runs are drawn as they are, although CanEmitRunsDirectly said no.
  // The caller has to ask first and pass false in such a case.
  EXPECT_EQ(direct.list.size(), 3u);
}

TEST(Barcode2DEmit, ReverseDrawsLightModulesInsideASolidFrame) {
  const KV2DModuleGrid grid = Grid({"110", "011"});
  KV2DEmitSettings s;
  s.moduleWidth = 1.0;
  s.rowHeight = 1.0;
  Curves plain;
  KV::bc2d::EmitModules(grid, s, true, plain.list);
  // The origin is the bottom left corner of the symbol, so grid row 0 lies at y 1 to 2. "110"
  // covers columns 0 to 2 there, and "011" covers 1 to 3 below it.
  EXPECT_EQ(Boxes(plain.list, 1.0), (std::vector<std::string>{"0 2 1 2", "1 3 0 1"}));

  s.reverse = true;
  s.frameModules = 1;
  Curves framed;
  KV::bc2d::EmitModules(grid, s, true, framed.list);
  // Light modules run together with the frame beside them: column 2 of row 0 joins the right frame
  // to 2..4, column 0 of row 1 joins the left frame to -1..1.
  EXPECT_EQ(Boxes(framed.list, 1.0), (std::vector<std::string>{
                                          "-1 4 2 3",                // frame row above
                                          "-1 0 1 2", "2 4 1 2",     // row 0: frame, light, frame
                                          "-1 1 0 1", "3 4 0 1",     // row 1
                                          "-1 4 -1 0",               // frame row below
                                      }));
  // The list now starts with the lowest row, here the frame row under the symbol.
  s.topRowFirst = false;
  Curves upwards;
  KV::bc2d::EmitModules(grid, s, true, upwards.list);
  EXPECT_EQ(Boxes(upwards.list, 1.0).front(), "-1 4 -1 0");
}

TEST(Barcode2DEmit, TallRowsKeepSquareFrameRows) {
  const KV2DModuleGrid grid = Grid({"1", "0"});
  KV2DEmitSettings s;
  s.moduleWidth = 1.0;
  s.rowHeight = 3.0;
  s.reverse = true;
  s.frameModules = 2;
  Curves out;
  KV::bc2d::EmitModules(grid, s, true, out.list);
  // Two data rows of height 3 reach up to y = 6. The frame rows are one module width high, at 6 to
  // 7 and 7 to 8, and are not joined with each other. The dark module of row 0 leaves a hole from
  // 0 to 1, while the light one of row 1 lets the bar run through from -2 to 3.
  EXPECT_EQ(Boxes(out.list, 1.0), (std::vector<std::string>{"-2 3 7 8", "-2 3 6 7", "-2 0 3 6",
                                                             "1 3 3 6", "-2 3 0 3", "-2 3 -1 0",
                                                             "-2 3 -2 -1"}));
}

// Settings for one symbol in the order the generator's setters need them; values a symbology has
// no use for are left at 0.
struct GeneratorCase {
  KV2DBarCodeTypes::KV2DBARCODETYPE type;
  int mode, size, rows, cols, level;
  const char* text;
};

// Returns the encoder's result, not that of Generate, which is expected to be true for any known
// symbology. Module width and height are 1.0, so coordinates are module counts. The status is read
// after Generate, since it describes that run.
bool GenerateInto(const GeneratorCase& c, bool reverse, int quiet, Curves& out,
                  KV2DEncodeStatus* status = nullptr) {
  CKV2DBarCodeGenerator generator;
  generator.Set2DBarCodeInfo(c.type, 1.0, 1.0, quiet, reverse);
  generator.Set2DBarCodeMode(c.mode, c.size);
  generator.Set2DBarCodeRowCols(c.rows, c.cols, c.level);
  generator.SetText(c.text);
  const bool generated = generator.Generate(out.list);
  EXPECT_TRUE(generated);
  if (status) *status = generator.GetEncodeStatus();
  return generator.GetEncodeResult();
}

TEST(Barcode2DGenerator, UnknownSymbologiesAppendNothing) {
  for (const int type : {-1, 3, 1000}) {
    CKV2DBarCodeGenerator generator;
    generator.Set2DBarCodeInfo(static_cast<KV2DBarCodeTypes::KV2DBARCODETYPE>(type), 20, 0.33, 10, false);
    generator.SetText("123456");
    Curves curves;
    // A curve already in the list shows that a refused symbology neither adds nor removes
    // anything.
    curves.list.push_back(Square(0, 0, 1));
    EXPECT_FALSE(generator.Generate(curves.list)) << type;
    EXPECT_EQ(curves.list.size(), 1u);
    EXPECT_FALSE(generator.GetEncodeResult());
    EXPECT_EQ(CKV2DBarCodeGenerator::GetSymbologyName(static_cast<KV2DBarCodeTypes::KV2DBARCODETYPE>(type)), nullptr);
  }
  EXPECT_STREQ(CKV2DBarCodeGenerator::GetSymbologyName(KV2DBarCodeTypes::DATAMATRIX), "DATAMATRIX");
}

// Data a symbol cannot hold: Generate still reports true, the encoder's own
// result is false, and the solid block (or under reverse its frame) is drawn.
TEST(Barcode2DGenerator, DataThatDoesNotFitDrawsTheBlockAndSaysSo) {
  struct Case {
    GeneratorCase symbol;
    KV2DEncodeStatus status;
    std::string block;  // "xmin xmax ymin ymax" of the first rectangle; one per row
    size_t rectangles;
  };
  // The block has the size of a real symbol: 10 x 10 for Data Matrix, 21 x 21 for QR, and for five
  // PDF417 columns 17 * 8 + 18 = 154 wide. The last entry asks for two rows and still gets a block
  // of three. Data Matrix lists its lowest row first, the other two their top row.
  const Case cases[] = {
      {{KV2DBarCodeTypes::DATAMATRIX, 0, 2, 0, 0, 0, "1234567"}, KV2DEncodeStatus::kTooLong, "0 10 0 1", 10},
      {{KV2DBarCodeTypes::DATAMATRIX, 0, 32, 0, 0, 0, "1"}, KV2DEncodeStatus::kBadSetting, "0 10 0 1", 10},
      {{KV2DBarCodeTypes::QR, 0, 0, 0, 0, 0, "ABC"}, KV2DEncodeStatus::kBadCharacter, "0 21 20 21", 21},
      {{KV2DBarCodeTypes::QR, 2, 0, 0, 0, 4, "x"}, KV2DEncodeStatus::kBadSetting, "0 21 20 21", 21},
      {{KV2DBarCodeTypes::PDF417, 2, 0, 3, 5, 0, "12a"}, KV2DEncodeStatus::kBadCharacter, "0 154 2 3", 3},
      {{KV2DBarCodeTypes::PDF417, 0, 0, 2, 5, 0, "A"}, KV2DEncodeStatus::kBadSetting, "0 154 2 3", 3},
  };
  for (const Case& c : cases) {
    Curves curves;
    KV2DEncodeStatus status;
    EXPECT_FALSE(GenerateInto(c.symbol, false, 10, curves, &status)) << c.symbol.text;
    EXPECT_EQ(status, c.status) << c.symbol.text;
    ASSERT_EQ(curves.list.size(), c.rectangles) << c.symbol.text;
    const std::vector<std::string> boxes = Boxes(curves.list, 1.0);
    EXPECT_EQ(boxes.front(), c.block)
        << c.symbol.text;
    Curves framed;
    // The block is dark all over, so reverse finds no light module to draw. For the ten rows of
    // Data Matrix this leaves 4 + 2 * 10 = 24 rectangles.
    GenerateInto(c.symbol, true, 2, framed, &status);
    // Only the frame: two rows above, two below, two modules each side of every row.
    EXPECT_EQ(framed.list.size(), 4 + 2 * c.rectangles) << c.symbol.text;
  }
}

TEST(Barcode2DGenerator, ReverseFramesTheSymbolAndQuietModulesNeedReverse) {
  const GeneratorCase dm{KV2DBarCodeTypes::DATAMATRIX, 0, 0, 0, 0, 0, "123456"};
  Curves plain, quiet;
  ASSERT_TRUE(GenerateInto(dm, false, 10, plain));
  ASSERT_TRUE(GenerateInto(dm, false, 0, quiet));
  // Without reverse no frame is drawn, so the quiet zone must not move or change a single vertex.
  EXPECT_EQ(Vertices(plain.list), Vertices(quiet.list));

  Curves framed;
  ASSERT_TRUE(GenerateInto(dm, true, 2, framed));
  // The first curve's bound serves as the running total: UnionBound widens it in place, and it is
  // released after the last check.
  IKVBound* all = framed.list.front()->GetBound();
  for (IKVGeCurve* c : framed.list) {
    IKVBound* b = c->GetBound();
    all->UnionBound(b);
    b->Release();
  }
  // Ten modules and a frame of two on each side: 10 + 2 * 2 = 14.
  EXPECT_EQ(std::lround(all->GetWidth()), 14);
  EXPECT_EQ(std::lround(all->GetHeight()), 14);
  EXPECT_EQ(std::lround(all->GetXMin()), -2);
  all->Release();
}

TEST(Barcode2DGenerator, CurvesAlreadyInTheListStayAsTheyWere) {
  Curves curves;
  // An arc and a distant square stand in the list beforehand. Merging has to be confined to the
  // curves that Generate appends, so the arc must remain the same object and the square keep its
  // box.
  auto* arc = new IKVGeCircArc();
  arc->SetCR(KVGePoint(50, 50), 3);
  curves.list = {arc, Square(100, 100, 1)};
  ASSERT_TRUE(GenerateInto({KV2DBarCodeTypes::QR, 2, 1, 0, 0, 0, "a"}, false, 0, curves));
  ASSERT_GT(curves.list.size(), 2u);
  EXPECT_EQ(curves.list[0], arc);
  EXPECT_EQ(Boxes({curves.list[1]}, 1.0), (std::vector<std::string>{"100 101 100 101"}));
}

TEST(Barcode2DGenerator, AHugeQuietZoneStaysBounded) {
  Curves curves;
  // Unlimited, the width would be 21 + 2 * 2000000000, more than a 32-bit integer holds. The first
  // curve is a frame row across the full width, so it alone shows the limit.
  ASSERT_TRUE(GenerateInto({KV2DBarCodeTypes::QR, 0, 1, 0, 0, 0, "1"}, true, 2000000000, curves));
  IKVBound* first = curves.list.front()->GetBound();
  EXPECT_EQ(std::lround(first->GetWidth()), 21 + 2 * CKV2DBarCodeSymbol::kMaxFrameModules);
  first->Release();
}

}  // namespace
