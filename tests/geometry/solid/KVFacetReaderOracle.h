/*
 * Turns a byte stream into triangle facets in layers: bytes come from pushed-back text first and
 * then from a 64 KiB buffer, the next layer folds CR LF into LF, and lines and numbers are built
 * on top of that. Control alternates between hunting for a marker line and reading up to twelve
 * numbers after it, all on one shared read position. A separate comparison reports where two facet
 * lists first differ, so a test can print the spot.
 */
#pragma once
// The facet reader as it was before it parsed in place: one character at a
// time, each line built in a string, each number copied into a string, given
// back characters kept aside. It is the oracle of the reader's grammar: the
// reader must give the same facets, bit for bit, for every input.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/text/KVNumbers.h"

namespace facettest {

// Borrows the FILE and never closes it. The buffer reads ahead, so after Read the file position
// says nothing about where parsing stopped.
class OracleFacetReader {
 public:
  static constexpr size_t kLinePiece = 254;

  static std::vector<KVGeTriangleGrid> Read(FILE* file) {
    OracleFacetReader reader(file);
    std::vector<KVGeTriangleGrid> facets;
    reader.ReadFacets(facets);
    return facets;
  }

  // The facets of the given bytes.
  static std::vector<KVGeTriangleGrid> Read(const std::string& bytes) {
    // fmemopen may refuse a size of zero, so empty input is opened as one zero byte, which the
    // fgetc below consumes to leave the stream at its end.
    std::string copy = bytes.empty() ? std::string(1, '\0') : bytes;
    FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (file == nullptr) return {};
    if (bytes.empty()) std::fgetc(file);
    std::vector<KVGeTriangleGrid> facets = Read(file);
    std::fclose(file);
    return facets;
  }

 private:
  explicit OracleFacetReader(FILE* file) : file_(file) {}

  static constexpr int kEnd = -1;
  static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

  int RawPeek() {
    if (!pending_.empty()) return static_cast<unsigned char>(pending_.back());
    if (pos_ == len_ && !Refill()) return kEnd;
    // The cast to unsigned char keeps a byte of 0xFF at 255, apart from kEnd, which is -1.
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
  bool Refill() {
    len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    pos_ = 0;
    return len_ > 0;
  }
  int Get() {
    const int c = RawGet();
    // Only a CR directly before an LF is dropped; a lone CR is returned as it is.
    if (c == '\r' && RawPeek() == '\n') return RawGet();
    return c;
  }
  // Stored backwards, because RawGet takes from the back: giving back "e+" leaves 'e' as the next
  // character.
  void Unget(const std::string& text) { pending_.append(text.rbegin(), text.rend()); }
  int Peek() { return RawPeek(); }

  // A line longer than kLinePiece comes back in pieces, and each piece counts as a line of its
  // own. After 254 other characters, a trailing "3\n" is therefore read as a marker.
  bool ReadLine(std::string& line) {
    line.clear();
    while (line.size() < kLinePiece) {
      const int c = Get();
      if (c == kEnd) break;
      line.push_back(static_cast<char>(c));
      if (c == '\n') break;
    }
    return !line.empty();
  }

  // On failure value is untouched and a sign or point already taken is given back, but the white
  // space skipped before it is gone. Line ends count as white space, so numbers may spread over
  // several lines.
  bool ReadNumber(double& value) {
    while (IsSpace(Peek())) Get();
    token_.clear();
    if (Peek() == '+' || Peek() == '-') token_.push_back(static_cast<char>(Get()));
    size_t digits = 0;
    while (IsDigit(Peek())) {
      token_.push_back(static_cast<char>(Get()));
      ++digits;
    }
    if (Peek() == '.') {
      token_.push_back(static_cast<char>(Get()));
      while (IsDigit(Peek())) {
        token_.push_back(static_cast<char>(Get()));
        ++digits;
      }
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers while "-." is
    // not.
    if (digits == 0) {
      Unget(token_);
      return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      std::string exponent(1, static_cast<char>(Get()));
      if (Peek() == '+' || Peek() == '-') exponent.push_back(static_cast<char>(Get()));
      if (IsDigit(Peek())) {
        while (IsDigit(Peek())) exponent.push_back(static_cast<char>(Get()));
        token_ += exponent;
      } else {
        // An exponent without digits is not part of the number: "1e+x" gives 1 and leaves "e+x" to
        // be read.
        Unget(exponent);
      }
    }
    value = kvp::ParseDouble(token_.c_str());
    // Drops one capital E left after the number, so "1Ex" leaves "x", while a lower-case e stays
    // in the input.
    if (Peek() == 'E') Get();
    return true;
  }

  void ReadFacets(std::vector<KVGeTriangleGrid>& facets) {
    std::string line;
    while (ReadLine(line)) {
      // The newline is part of the test: a final "3" without one is no marker, while "3\r\n"
      // passes because Get has folded its ending.
      if (line != "3\n") continue;
      KVGeTriangleGrid facet;
      double* slots[12] = {&facet.pt[0].x, &facet.pt[0].y, &facet.pt[0].z, &facet.pt[1].x,
                           &facet.pt[1].y, &facet.pt[1].z, &facet.pt[2].x, &facet.pt[2].y,
                           &facet.pt[2].z, &facet.pt[3].x, &facet.pt[3].y, &facet.pt[3].z};
      for (double* slot : slots) {
        // The first failure ends the facet, which is still pushed with its remaining slots as they
        // were constructed. The line search then resumes at the text that was not a number.
        if (!ReadNumber(*slot)) break;
      }
      facets.push_back(facet);
    }
  }

  FILE* file_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  size_t pos_ = 0;
  size_t len_ = 0;
  std::string pending_;
  std::string token_;
};

// Empty when both lists hold the same facets bit for bit; else the first
// difference.
inline std::string FacetDifference(const std::vector<KVGeTriangleGrid>& expected,
                                   const std::vector<KVGeTriangleGrid>& actual) {
  if (expected.size() != actual.size()) {
    return kvp::Format("%zu facets, expected %zu", actual.size(), expected.size());
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      const double e[3] = {expected[i].pt[c].x, expected[i].pt[c].y, expected[i].pt[c].z};
      const double a[3] = {actual[i].pt[c].x, actual[i].pt[c].y, actual[i].pt[c].z};
      for (int k = 0; k < 3; ++k) {
        // Comparing bytes tells 0.0 from -0.0 and accepts equal NaN patterns, which == would get
        // wrong both ways.
        if (std::memcmp(&e[k], &a[k], sizeof(double)) != 0) {
          return kvp::Format("facet %zu number %d: %.17g, expected %.17g", i, 3 * c + k, a[k],
                             e[k]);
        }
      }
    }
  }
  return "";
}

}  // namespace facettest
