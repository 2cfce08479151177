/*
 * Checks how a grid laid over a box sizes its cells, maps points to cell numbers and walks the
 * cells outward in rings. Init comes first, as the lookups depend on the layout it sets; it
 * answers the cell count, or 0 when no grid can be laid. Cells are numbered row by row: index =
 * row * columns + column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "polygon/stages/CKVOverlayGrid.h"

TEST(OverlayGrid, DefaultCellCounts) {
  struct Case {
    double w, h;
    int cols, rows;
  } cases[] = {{10, 10, 2, 2}, {100, 100, 4, 4}, {1000, 1000, 6, 6}, {10, 1000, 4, 4}, {1, 1, 2, 2}};
  // Default counts follow the area, not the shape: 10 x 1000 and 100 x 100 both give 4 x 4.
  for (const auto& c : cases) {
    CKVOverlayGrid grid;
    EXPECT_EQ(grid.Init(0, 0, c.w, c.h, 0, 0), static_cast<int64_t>(c.cols) * c.rows) << c.w << "x" << c.h;
    EXPECT_EQ(grid.Columns(), c.cols);
    EXPECT_EQ(grid.Rows(), c.rows);
  }
  CKVOverlayGrid grid;
  grid.Init(0, 0, 10, 10, 0, 0);
  EXPECT_NEAR(grid.CellWidth(), 10 / std::pow(10.0, 0.25), 1e-12);
}

TEST(OverlayGrid, CellsOfPoints) {
  CKVOverlayGrid grid;
  grid.Init(-1, -1, 10, 10, 0, 0);  // 2 x 2 cells
  int32_t col = -9, row = -9;
  EXPECT_EQ(grid.PointToCell(-1, -1, &col, &row), 0);
  EXPECT_EQ(grid.PointToCell(9, 9, &col, &row), 3);  // origin + size is still inside
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
  // This lies about 0.09 of a cell left of the origin; truncating toward zero would wrongly give
  // column 0.
  EXPECT_EQ(grid.PointToCell(-1.5, 0, &col, &row), -1);
  EXPECT_EQ(grid.PointToCell(0, 40, &col, &row), -1);
  EXPECT_EQ(grid.CellIndex(5, 0), 0);  // out of range answers cell 0
  EXPECT_EQ(grid.CellIndex(1, 1), 3);
  EXPECT_EQ(grid.CellColRow(3, &col, &row), 3);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
  double x = 0, y = 0;
  EXPECT_TRUE(grid.CellCentre(0, 0, &x, &y));
  EXPECT_NEAR(x, -1 + grid.CellWidth() / 2, 1e-12);
  EXPECT_FALSE(grid.CellCentre(2, 0, &x, &y));
  // A point far outside, or not a number, has no cell.
  EXPECT_EQ(grid.CellIndexOfPoint(1e300, 0), -1);
  EXPECT_EQ(grid.CellIndexOfPoint(std::nan(""), 0), -1);
  // An unusable point still starts the spiral at cell 0, where the lookups answer -1.
  EXPECT_EQ(grid.BeginSpiral(1e300, 0, &col, &row), 0);
  EXPECT_TRUE(grid.Invalidate());
  EXPECT_FALSE(grid.IsValid());
  EXPECT_EQ(grid.PointToCell(0, 0, &col, &row), -1);
}

TEST(OverlayGrid, OverflowingBoxesLayNoGrid) {
  const double inf = std::numeric_limits<double>::infinity();
  CKVOverlayGrid grid;
  EXPECT_EQ(grid.Init(0, 0, 1e300, 1e300, 0, 0), 0);  // width x height overflows
  EXPECT_FALSE(grid.IsValid());
  EXPECT_EQ(grid.Init(0, 0, inf, 10, 0, 0), 0);
  EXPECT_EQ(grid.Init(0, 0, std::nan(""), 10, 0, 0), 0);
  // A huge but finite axis is capped.
  EXPECT_GT(grid.Init(0, 0, 1e12, 1, 1.0, 1.0), 0);
  EXPECT_EQ(grid.Columns(), CKVOverlayGrid::kMaxAxisCells);
}

namespace {
// The walk's position lives in ring and step, so both start at 0 and carry over between calls. The
// limit of 100 ends a walk that never answers a negative cell.
std::vector<int32_t> Spiral(const CKVOverlayGrid& grid, int32_t start) {
  std::vector<int32_t> cells;
  int32_t ring = 0, step = 0;
  for (int32_t c = grid.NextSpiralCell(start, &ring, &step); c >= 0 && cells.size() < 100;
       c = grid.NextSpiralCell(start, &ring, &step))
    cells.push_back(c);
  return cells;
}
}  // namespace

TEST(OverlayGrid, SpiralOrders) {
  CKVOverlayGrid grid;
  // Unit cells over 2.5 need a third, partly covered column and row.
  grid.Init(0, 0, 2.5, 2.5, 1, 1);
  ASSERT_EQ(grid.Columns(), 3);
  ASSERT_EQ(grid.Rows(), 3);
  // From a corner, ring 1 is 1, 4, 3 and ring 2 is 2, 5, 8, 7, 6; positions outside the grid are
  // skipped.
  EXPECT_EQ(Spiral(grid, 0), (std::vector<int32_t>{0, 1, 4, 3, 2, 5, 8, 7, 6}));
  EXPECT_EQ(Spiral(grid, 4), (std::vector<int32_t>{4, 0, 1, 2, 5, 8, 7, 6, 3}));
  EXPECT_EQ(Spiral(grid, 8), (std::vector<int32_t>{8, 4, 5, 7, 0, 1, 2, 6, 3}));
  EXPECT_EQ(Spiral(grid, -1), std::vector<int32_t>{});
  int32_t ring = 0, step = 0;
  // Column 2, row 0: 0 * 3 + 2 = 2.
  EXPECT_EQ(grid.BeginSpiral(2.2, 0.5, &ring, &step), 2);
}
