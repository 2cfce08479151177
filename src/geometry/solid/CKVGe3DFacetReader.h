#pragma once
// Reader of the facet text file: a facet starts at a line that is exactly
// "3", and its twelve numbers (three corners, then the normal) follow.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

class CKVGe3DFacetReader {
 public:
  // Lines are read in pieces of at most this many characters.
  static constexpr size_t kLinePiece = 254;

  // Reads the file at path (narrow text in the system code page) into facets;
  // false, with facets untouched, when the file cannot be opened or read.
  static bool ReadFile(const std::string& path, std::vector<KVGeTriangleGrid>& facets);
  // The same over an open file, read from its position to its end.
  static bool ReadStream(FILE* file, std::vector<KVGeTriangleGrid>& facets);

 private:
  explicit CKVGe3DFacetReader(FILE* file) : file_(file) {}

  static constexpr int kEnd = -1;

  int RawPeek() {
    if (!pending_.empty()) return static_cast<unsigned char>(pending_.back());
    if (pos_ == len_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  int RawGet() {
    const int c = RawPeek();
    if (c == kEnd) return c;
    if (!pending_.empty()) {
      pending_.pop_back();
    } else {
      ++pos_;
    }
    return c;
  }
  // Reads the next block; false at the end of the file.
  bool Refill();
  // The next character with a carriage return before a line feed dropped,
  // as text mode reads it.
  int Get() {
    const int c = RawGet();
    if (c == '\r' && RawPeek() == '\n') return RawGet();
    return c;
  }
  // Characters given back are read again first.
  void Unget(const std::string& text);
  int Peek() { return RawPeek(); }
  // One line, or a piece of a longer one, with its line feed; false at the
  // end of the file with nothing read.
  bool ReadLine(std::string& line);
  // Skips white space, reads a decimal number and a directly following 'E';
  // false, leaving the text after the white space, when no number stands there.
  bool ReadNumber(double& value);
  void ReadFacets(std::vector<KVGeTriangleGrid>& facets);

  FILE* file_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  size_t pos_ = 0;
  size_t len_ = 0;
  std::string pending_;  // given-back characters, the next one last
  std::string token_;
};
