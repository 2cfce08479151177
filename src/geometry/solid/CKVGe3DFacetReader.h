#pragma once
// Reader of the facet text file: a facet starts at a line that is exactly
// "3", and its twelve numbers (three corners, then the normal) follow.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

class CKVGe3DFacetReader {
 public:
  // Lines are read in pieces of at most this many characters (a carriage
  // return before a line feed not counted); a facet starts at a piece that is
  // exactly "3" and a line feed.
  static constexpr size_t kLinePiece = 254;

  // Reads the file at path (narrow text in the system code page) into facets;
  // false, with facets untouched, when the file cannot be opened or read.
  static bool ReadFile(const std::string& path, std::vector<KVGeTriangleGrid>& facets);
  // The same over an open file, read from its position to its end.
  static bool ReadStream(FILE* file, std::vector<KVGeTriangleGrid>& facets);

 private:
  explicit CKVGe3DFacetReader(FILE* file);

  // Moves the unread bytes to the front of the block (growing it when they
  // fill it) and reads more of the file behind them; false at the end.
  bool ReadMore();
  // Skips to the end of the current line; true when its last piece is a
  // facet start.
  bool SkipLine();
  // Skips white space, reads a decimal number and a directly following 'E';
  // false, leaving the text after the white space, when no number stands there.
  bool ReadNumber(double& value);
  // Reads numbers into slots, in place, while each lies in the block with
  // what the grammar looks at after it; the count read. stopped: no number
  // stood at the next one.
  size_t ReadNumbersInPlace(double* const* slots, size_t count, bool& stopped);
  void ReadFacets(std::vector<KVGeTriangleGrid>& facets);

  FILE* file_;
  // The read block; one byte beyond the read bytes is a 0 that ends every scan.
  std::vector<char> block_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool end_ = false;
};
