/*
 * Lays out the codewords of a Data Matrix symbol as modules. KVMapping::Fill places them in one
 * continuous mapping matrix that knows nothing of regions, and PlaceDataMatrix then cuts this
 * matrix into the data regions and draws the border patterns around each. Fill must run before
 * Dark is read, and it relies on the placed flags to keep codewords from overwriting each other.
 */
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixPlacement.h"

#include <array>

namespace KV::bc2d {

namespace {

// The mapping matrix: every module names the codeword (from 1) and bit
// (1 the most significant, 8 the least) it shows; 0 until placed.
class KVMapping {
 public:
  // Keeps a reference to the codewords, so the vector must outlive the mapping.
  KVMapping(int32_t rows, int32_t cols, const std::vector<uint8_t>& codewords)
      : rows_(rows), cols_(cols), codewords_(codewords),
        dark_(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0),
        placed_(dark_.size(), 0) {}

  // Walks diagonals up and down the matrix, handing out codeword numbers in the order of the free
  // positions it meets. In an 8 by 8 matrix codewords 1 to 3 end at (4, 0), (2, 2) and (0, 4), and
  // the way back starts with 4 at (1, 7).
  void Fill() {
    int32_t chr = 1, row = 4, col = 0;
    do {
      if (row == rows_ && col == 0) Corner1(chr++);
      // Cases 2 and 3 exclude each other, since cols_ % 8 == 4 makes cols_ % 4 zero. Both fill
      // module (rows_ - 2, 0), so the loop below finds it placed and spends no second codeword
      // there.
      if (row == rows_ - 2 && col == 0 && cols_ % 4) Corner2(chr++);
      if (row == rows_ - 2 && col == 0 && cols_ % 8 == 4) Corner3(chr++);
      if (row == rows_ + 4 && col == 2 && !(cols_ % 8)) Corner4(chr++);
      do {  // up and to the right
        if (row < rows_ && col >= 0 && !Placed(row, col)) Utah(row, col, chr++);
        row -= 2;
        col += 2;
      } while (row >= 0 && col < cols_);
      row += 1;
      col += 3;
      do {  // down and to the left
        if (row >= 0 && col < cols_ && !Placed(row, col)) Utah(row, col, chr++);
        row += 2;
        col -= 2;
      } while (row < rows_ && col >= 0);
      row += 3;
      col += 1;
    } while (row < rows_ || col < cols_);
    // The fixed pattern of the lower right corner the placement leaves empty.
    if (!Placed(rows_ - 1, cols_ - 1)) {
      // A 10 by 10 matrix has 100 modules: 12 codewords fill 96 and leave these four.
      Put(rows_ - 1, cols_ - 1, true);
      Put(rows_ - 2, cols_ - 2, true);
      Put(rows_ - 1, cols_ - 2, false);
      Put(rows_ - 2, cols_ - 1, false);
    }
  }

  bool Dark(int32_t row, int32_t col) const { return dark_[Index(row, col)] != 0; }

 private:
  size_t Index(int32_t row, int32_t col) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  }
  bool Placed(int32_t row, int32_t col) const { return placed_[Index(row, col)] != 0; }
  void Put(int32_t row, int32_t col, bool dark) {
    dark_[Index(row, col)] = dark ? 1 : 0;
    placed_[Index(row, col)] = 1;
  }
  void Module(int32_t row, int32_t col, int32_t chr, int bit) {
    // A module beyond the top or left edge re-enters at the opposite edge with a shift that
    // depends on the matrix size. With 10 rows, (-1, 4) becomes (9, 2). The row goes first, as its
    // shift can make the column negative.
    if (row < 0) {
      row += rows_;
      col += 4 - ((rows_ + 4) % 8);
    }
    if (col < 0) {
      col += cols_;
      row += 4 - ((cols_ + 4) % 8);
    }
    const size_t index = static_cast<size_t>(chr - 1);
    // A codeword past the end of the vector reads as 0 and gives light modules.
    const uint8_t value = index < codewords_.size() ? codewords_[index] : 0;
    Put(row, col, (value >> (8 - bit)) & 1);
  }
  // The standard eight-module shape of codeword chr ending at (row, col).
  void Utah(int32_t row, int32_t col, int32_t chr) {
    Module(row - 2, col - 2, chr, 1);
    Module(row - 2, col - 1, chr, 2);
    Module(row - 1, col - 2, chr, 3);
    Module(row - 1, col - 1, chr, 4);
    Module(row - 1, col, chr, 5);
    Module(row, col - 2, chr, 6);
    Module(row, col - 1, chr, 7);
    Module(row, col, chr, 8);
  }
  // The eight modules of a corner codeword, bit 1 first; a negative
  // coordinate counts from the far edge (-1 the last row or column).
  using Corner = std::array<std::array<int32_t, 2>, 8>;
  void PlaceCorner(const Corner& corner, int32_t chr) {
    for (int bit = 0; bit < 8; ++bit) {
      const int32_t r = corner[static_cast<size_t>(bit)][0], c = corner[static_cast<size_t>(bit)][1];
      // Far-edge coordinates are resolved here because Module would take a negative one as a wrap
      // and shift the other axis too.
      Module(r < 0 ? rows_ + r : r, c < 0 ? cols_ + c : c, chr, bit + 1);
    }
  }
  void Corner1(int32_t chr) {
    PlaceCorner({{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}, chr);
  }
  void Corner2(int32_t chr) {
    PlaceCorner({{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}}, chr);
  }
  void Corner3(int32_t chr) {
    PlaceCorner({{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}, chr);
  }
  void Corner4(int32_t chr) {
    PlaceCorner({{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}}, chr);
  }

  int32_t rows_;
  int32_t cols_;
  const std::vector<uint8_t>& codewords_;
  // Must stay declared before placed_, whose initialiser uses its size.
  std::vector<uint8_t> dark_;
  std::vector<uint8_t> placed_;
};

}  // namespace

void PlaceDataMatrix(const KVDataMatrixSize& size, const std::vector<uint8_t>& codewords,
                     KV2DModuleGrid& symbol) {
  const int32_t regionsDown = size.rows / size.regionRows;
  const int32_t regionsAcross = size.cols / size.regionCols;
  // Two rows and two columns of each region belong to its border.
  const int32_t innerRows = size.regionRows - 2;
  const int32_t innerCols = size.regionCols - 2;
  KVMapping mapping(regionsDown * innerRows, regionsAcross * innerCols, codewords);
  mapping.Fill();

  symbol.Reset(size.rows, size.cols, false);
  for (int32_t r = 0; r < regionsDown * innerRows; ++r) {
    // Skips the borders passed so far: with regions of 16 rows, 14 of them inner, mapping row 15
    // lands in symbol row 1 * 16 + 1 + 1 = 18.
    const int32_t row = r / innerRows * size.regionRows + 1 + r % innerRows;
    for (int32_t c = 0; c < regionsAcross * innerCols; ++c) {
      const int32_t col = c / innerCols * size.regionCols + 1 + c % innerCols;
      symbol.Set(row, col, mapping.Dark(r, c));
    }
  }
  for (int32_t down = 0; down < regionsDown; ++down) {
    const int32_t top = down * size.regionRows;
    const int32_t bottom = top + size.regionRows - 1;
    for (int32_t across = 0; across < regionsAcross; ++across) {
      const int32_t left = across * size.regionCols;
      const int32_t right = left + size.regionCols - 1;
      // The bottom and left edges are solid, the top and right ones alternate. With even region
      // sides both loops agree on the shared corners: top right is light, the other three are
      // dark.
      for (int32_t c = left; c <= right; ++c) {
        symbol.Set(bottom, c, true);
        symbol.Set(top, c, (c - left) % 2 == 0);
      }
      for (int32_t r = top; r <= bottom; ++r) {
        symbol.Set(r, left, true);
        symbol.Set(r, right, (bottom - r) % 2 == 0);
      }
    }
  }
}

}  // namespace KV::bc2d
