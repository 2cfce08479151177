/*
 * Lays a uniform grid over a box and converts between points, column and row pairs, and row-major
 * indices (col + columns * row). Init sets the origin, cell sizes and counts that the other
 * methods read, so it comes first. For a search outwards from a point, BeginSpiral gives the start
 * cell and zeroes the ring and step; the caller keeps both and passes them to NextSpiralCell until
 * it returns -1.
 */
#include "polygon/stages/CKVOverlayGrid.h"

#include <cmath>

namespace {

// trunc(q) + 1 cells along one axis; a quotient that is not finite or not
// positive gives no axis, a huge one is capped.
int32_t AxisCells(double extent, double cell) {
  const double q = extent / cell;
  if (!std::isfinite(q) || q < 0.0) return 0;
  // The cap is tested before the cast, because converting a double beyond the int32_t range is
  // undefined.
  if (q >= CKVOverlayGrid::kMaxAxisCells - 1) return CKVOverlayGrid::kMaxAxisCells;
  return static_cast<int32_t>(q) + 1;
}

// trunc of a cell coordinate, or -1 when it is not finite or not in [0, limit).
int32_t CellCoordinate(double q, int32_t limit) {
  // Written as negated comparisons so that NaN fails too. Testing before truncation matters: -0.5
  // would otherwise become cell 0.
  if (!(q >= 0.0) || !(q < static_cast<double>(limit))) return -1;
  return static_cast<int32_t>(q);
}

}  // namespace

int64_t CKVOverlayGrid::Init(double originX, double originY, double width, double height,
                             double cellWidth, double cellHeight) {
  originX_ = originX;
  originY_ = originY;
  // The eighth root of the area: a 16 by 16 box gives s = 2, so default cells are 8 wide and
  // AxisCells makes 3 columns, the last one holding points at x = originX + 16.
  const double s = std::sqrt(std::sqrt(std::sqrt(width * height)));
  if (cellWidth == 0.0) cellWidth = width / s;
  if (cellHeight == 0.0) cellHeight = height / s;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  columns_ = AxisCells(width, cellWidth);
  rows_ = AxisCells(height, cellHeight);
  // A grid that cannot be laid (an overflowing or degenerate box) is not set up.
  if (columns_ == 0 || rows_ == 0 || !std::isfinite(cellWidth) || !std::isfinite(cellHeight) ||
      cellWidth <= 0.0 || cellHeight <= 0.0) {
    cellWidth_ = cellHeight_ = 0.0;
    columns_ = rows_ = 0;
    return 0;
  }
  return CellCount();
}

bool CKVOverlayGrid::CellCentre(int32_t col, int32_t row, double* x, double* y) const {
  if (cellWidth_ == 0.0 || cellHeight_ == 0.0 || columns_ < 1 || rows_ < 1) return false;
  if (col < 0 || col >= columns_ || row < 0 || row >= rows_) return false;
  *x = (col + 0.5) * cellWidth_ + originX_;
  *y = (row + 0.5) * cellHeight_ + originY_;
  return true;
}

int32_t CKVOverlayGrid::PointToCell(double x, double y, int32_t* col, int32_t* row) const {
  if (cellWidth_ == 0.0 || cellHeight_ == 0.0 || columns_ < 1 || rows_ < 1) return -1;
  if (x < originX_ || y < originY_) return -1;
  const int32_t c = CellCoordinate((x - originX_) / cellWidth_, columns_);
  const int32_t r = CellCoordinate((y - originY_) / cellHeight_, rows_);
  if (c < 0 || r < 0) return -1;
  *col = c;
  *row = r;
  return c + columns_ * r;
}

int32_t CKVOverlayGrid::CellIndexOfPoint(double x, double y) const {
  if (!IsValid()) return -1;
  // Only cells inside the grid have an index; anything else is -1.
  int32_t col = 0;
  int32_t row = 0;
  return PointToCell(x, y, &col, &row);
}

int32_t CKVOverlayGrid::CellIndex(int32_t col, int32_t row) const {
  if (col < 0 || col >= columns_ || row < 0 || row >= rows_) return 0;
  return col + columns_ * row;
}

int32_t CKVOverlayGrid::CellColRow(int32_t index, int32_t* col, int32_t* row) const {
  if (columns_ == 0) return -1;
  *row = index / columns_;
  *col = index % columns_;
  return index;
}

int32_t CKVOverlayGrid::BeginSpiral(double x, double y, int32_t* ring, int32_t* step) const {
  *ring = 0;
  *step = 0;
  const int32_t index = CellIndexOfPoint(x, y);
  if (index < 0 || index > CellCount() - 1) return 0;
  return index;
}

int32_t CKVOverlayGrid::NextSpiralCell(int32_t start, int32_t* ring, int32_t* step) const {
  if (start < 0 || columns_ < 1 || rows_ < 1) return -1;
  const int32_t c0 = start % columns_;
  const int32_t r0 = start / columns_;
  for (;;) {
    const int32_t k = *ring;
    const int32_t left = c0 - k, right = c0 + k, low = r0 - k, high = r0 + k;
    // Tested as a ring starts: once all four sides lie outside the grid, no larger ring can touch
    // it, which ends the loop.
    if (*step == 0 && left < 0 && right > columns_ - 1 && low < 0 && high > rows_ - 1) return -1;
    if (k == 0) {
      *ring = 1;
      *step = 0;
      return start;
    }
    // Ring k has 8k cells, 2k a side, each side leaving its last corner to the next. Round (5, 5),
    // ring 1 runs (4,4) (5,4) (6,4) (6,5) (6,6) (5,6) (4,6) (4,5).
    while (*step < 8 * k) {
      // Advanced before the return, so the next call resumes after this cell.
      const int32_t s = (*step)++;
      int32_t col = 0, row = 0;
      if (s < 2 * k) {
        row = low;
        col = left + s;
      } else if (s < 4 * k) {
        col = right;
        row = low + (s - 2 * k);
      } else if (s < 6 * k) {
        row = high;
        col = right - (s - 4 * k);
      } else {
        col = left;
        row = high - (s - 6 * k);
      }
      if (col >= 0 && col < columns_ && row >= 0 && row < rows_) return col + columns_ * row;
    }
    *ring = k + 1;
    *step = 0;
  }
}

bool CKVOverlayGrid::Invalidate() {
  // The counts stay; zero cell sizes alone make PointToCell and CellCentre refuse.
  cellWidth_ = 0.0;
  cellHeight_ = 0.0;
  return true;
}
