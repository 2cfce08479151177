#include "geometry/solid/CKVGe3DFacetReader.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"

namespace {

constexpr int kNumbersPerFacet = 12;
constexpr size_t kBlockSize = 1 << 16;
// Bytes kept ahead in the block at a facet start, so that a facet's numbers
// usually parse in place.
constexpr size_t kFacetBytes = 4096;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// The end of the number at text, null when none stands there: "%lfE" as the
// file's one number grammar, an optional sign, digits with at most one point
// among them, and an exponent only when digits follow it; decimal numbers
// only, whatever the C library or the locale would accept. The text ends
// with a byte that is no part of a number.
const char* ScanNumber(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  const char* const integer = p;
  while (IsDigit(*p)) ++p;
  size_t digits = static_cast<size_t>(p - integer);
  if (*p == '.') {
    const char* const fraction = ++p;
    while (IsDigit(*p)) ++p;
    digits += static_cast<size_t>(p - fraction);
  }
  if (digits == 0) return nullptr;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsDigit(*q)) {
      while (IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

// No number at first, or one out of range: the grammar's own scan, and the
// value as kvp::ParseDouble reads it.
[[gnu::noinline]] const char* ParseOddNumber(const char* first, double& value) {
  const char* const end = ScanNumber(first);
  if (end != nullptr) value = kvp::ParseDouble(std::string(first, end).c_str());
  return end;
}

// The number at first, in a block whose end (last) holds a 0: its end, or
// null when none stands there. It looks at most two bytes beyond the end.
inline const char* ParseNumber(const char* first, const char* last, double& value) {
  const char* const digits = first + (*first == '+' || *first == '-' ? 1 : 0);
  if (IsDigit(*digits) || *digits == '.') {
    // Once a digit or a point leads, std::from_chars takes the same grammar.
    const auto result = std::from_chars(digits, last, value, std::chars_format::general);
    if (result.ec == std::errc()) {
      if (*first == '-') value = -value;
      return result.ptr;
    }
  }
  return ParseOddNumber(first, value);
}

}  // namespace

CKVGe3DFacetReader::CKVGe3DFacetReader(FILE* file) : file_(file), block_(kBlockSize + 1, '\0') {}

bool CKVGe3DFacetReader::ReadFile(const std::string& path,
                                  std::vector<KVGeTriangleGrid>& facets) {
  if (path.empty()) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(kvp::NarrowToUtf8(path).c_str(), "rb"));
  if (!file) return false;
  return ReadStream(file.get(), facets);
}

// A file that cannot be read (a folder, an I/O error) counts as one that
// cannot be opened: facets are left untouched.
bool CKVGe3DFacetReader::ReadStream(FILE* file, std::vector<KVGeTriangleGrid>& facets) {
  if (file == nullptr) return false;
  std::vector<KVGeTriangleGrid> read;
  CKVGe3DFacetReader reader(file);
  reader.ReadFacets(read);
  if (std::ferror(file)) return false;
  facets = std::move(read);
  return true;
}

bool CKVGe3DFacetReader::ReadMore() {
  if (end_) return false;
  const size_t kept = len_ - pos_;
  if (pos_ > 0) std::memmove(block_.data(), block_.data() + pos_, kept);
  pos_ = 0;
  len_ = kept;
  // Only a number longer than the block grows it.
  if (len_ + 1 == block_.size()) block_.resize(2 * len_ + 1);
  const size_t got = std::fread(block_.data() + len_, 1, block_.size() - 1 - len_, file_);
  len_ += got;
  block_[len_] = '\0';
  end_ = got == 0;
  return !end_;
}

// A line of n bytes with its line feed has n characters, or n - 1 when a
// carriage return stands before the line feed; its pieces are full ones of
// kLinePiece characters and the rest.
bool CKVGe3DFacetReader::SkipLine() {
  size_t count = 0;  // bytes of the line in earlier blocks
  int last = -1, beforeLast = -1;
  for (;;) {
    const char* const first = block_.data() + pos_;
    const size_t available = len_ - pos_;
    const auto* lf = static_cast<const char*>(std::memchr(first, '\n', available));
    if (lf == nullptr) {
      count += available;
      if (available >= 2) beforeLast = first[available - 2];
      if (available >= 1) {
        if (available == 1) beforeLast = last;
        last = first[available - 1];
      }
      pos_ = len_;
      if (!ReadMore()) return false;
      continue;
    }
    const size_t k = static_cast<size_t>(lf - first);
    pos_ += k + 1;
    const int b1 = k >= 1 ? first[k - 1] : last;
    const int b2 = k >= 2 ? first[k - 2] : k == 1 ? last : beforeLast;
    const bool crlf = b1 == '\r';
    const size_t characters = count + k + 1 - (crlf ? 1 : 0);
    return characters % kLinePiece == 2 && (crlf ? b2 : b1) == '3';
  }
}

bool CKVGe3DFacetReader::ReadNumber(double& value) {
  for (;;) {
    while (pos_ < len_ && IsSpace(block_[pos_])) ++pos_;
    if (pos_ < len_ || !ReadMore()) break;
  }
  if (pos_ == len_) return false;
  double parsed = 0.0;
  const char* end = nullptr;
  for (;;) {
    const char* const first = block_.data() + pos_;
    const char* const last = block_.data() + len_;
    end = ParseNumber(first, last, parsed);
    // What the grammar looks at (a sign, a point and a digit; an exponent's
    // letter, sign and digit) lies in the block, or the block is read on.
    if (end_ || last - (end != nullptr ? end : first) >= 3) break;
    ReadMore();
  }
  if (end == nullptr) return false;
  value = parsed;
  pos_ = static_cast<size_t>(end - block_.data());
  if (pos_ < len_ && block_[pos_] == 'E') ++pos_;
  return true;
}

size_t CKVGe3DFacetReader::ReadNumbersInPlace(double* const* slots, size_t count,
                                              bool& stopped) {
  const char* const last = block_.data() + len_;
  const char* p = block_.data() + pos_;
  size_t read = 0;
  while (read < count) {
    const char* first = p;
    while (IsSpace(*first)) ++first;  // the 0 at the end of the block ends the run
    p = first;
    double value = 0.0;
    const char* const end = ParseNumber(first, last, value);
    if (last - (end != nullptr ? end : first) < 3) break;
    if (end == nullptr) {
      stopped = true;
      break;
    }
    *slots[read++] = value;
    p = end + (*end == 'E' ? 1 : 0);
  }
  pos_ = static_cast<size_t>(p - block_.data());
  return read;
}

void CKVGe3DFacetReader::ReadFacets(std::vector<KVGeTriangleGrid>& facets) {
  while (pos_ < len_ || ReadMore()) {
    if (!SkipLine()) continue;
    KVGeTriangleGrid facet;
    double* const slots[kNumbersPerFacet] = {
        &facet.pt[0].x, &facet.pt[0].y, &facet.pt[0].z, &facet.pt[1].x,
        &facet.pt[1].y, &facet.pt[1].z, &facet.pt[2].x, &facet.pt[2].y,
        &facet.pt[2].z, &facet.pt[3].x, &facet.pt[3].y, &facet.pt[3].z};
    if (len_ - pos_ < kFacetBytes) ReadMore();
    bool stopped = false;
    size_t read = ReadNumbersInPlace(slots, kNumbersPerFacet, stopped);
    // Near the end of the block the numbers are read one at a time, with more
    // of the file as they need it. A number that cannot be read stays 0, and
    // so do the rest of the facet.
    while (!stopped && read < kNumbersPerFacet && ReadNumber(*slots[read])) ++read;
    facets.push_back(facet);
  }
}
