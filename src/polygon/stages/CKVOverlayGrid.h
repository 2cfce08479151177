#pragma once
// Uniform grid laid over a box: cell geometry, cell indices and a square
// spiral walk around a cell. The per-cell lists belong to the callers.
#include <cstdint>

class CKVOverlayGrid {
 public:
  // Cells per axis are capped so that a cell count always fits 32 bits.
  static constexpr int32_t kMaxAxisCells = 32768;

  // A zero cell size takes the default: the side divided by the eighth root
  // of width x height. Returns columns x rows (0 when no grid can be laid).
  int64_t Init(double originX, double originY, double width, double height, double cellWidth,
               double cellHeight);
  bool IsValid() const { return cellWidth_ != 0.0 || cellHeight_ != 0.0; }
  bool CellCentre(int32_t col, int32_t row, double* x, double* y) const;
  int32_t PointToCell(double x, double y, int32_t* col, int32_t* row) const;
  int32_t CellIndexOfPoint(double x, double y) const;
  int32_t CellIndex(int32_t col, int32_t row) const;
  int32_t CellColRow(int32_t index, int32_t* col, int32_t* row) const;
  int32_t BeginSpiral(double x, double y, int32_t* ring, int32_t* step) const;
  int32_t NextSpiralCell(int32_t start, int32_t* ring, int32_t* step) const;
  bool Invalidate();

  // Column or row of a coordinate clamped into the grid (a caller's range of
  // cells never leaves it). Inline: every edge of the stage's input asks.
  int32_t ClampedColumn(double x) const { return Clamped((x - originX_) / cellWidth_, columns_); }
  int32_t ClampedRow(double y) const { return Clamped((y - originY_) / cellHeight_, rows_); }

  double OriginX() const { return originX_; }
  double OriginY() const { return originY_; }
  double CellWidth() const { return cellWidth_; }
  double CellHeight() const { return cellHeight_; }
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int64_t CellCount() const { return static_cast<int64_t>(columns_) * rows_; }

 private:
  static int32_t Clamped(double q, int32_t cells) {
    if (!(q >= 0.0)) return 0;
    if (q >= cells - 1) return cells - 1;
    return static_cast<int32_t>(q);
  }

  double originX_ = 0.0;
  double originY_ = 0.0;
  double cellWidth_ = 0.0;
  double cellHeight_ = 0.0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
};
