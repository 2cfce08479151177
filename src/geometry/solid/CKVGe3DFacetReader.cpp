#include "geometry/solid/CKVGe3DFacetReader.h"

#include <memory>

#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"

namespace {

constexpr int kNumbersPerFacet = 12;
const char* const kFacetStart = "3\n";

bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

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

bool CKVGe3DFacetReader::Refill() {
  len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  return len_ > 0;
}

void CKVGe3DFacetReader::Unget(const std::string& text) {
  pending_.append(text.rbegin(), text.rend());
}

bool CKVGe3DFacetReader::ReadLine(std::string& line) {
  line.clear();
  while (line.size() < kLinePiece) {
    const int c = Get();
    if (c == kEnd) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

// Our own scan of "%lfE", the one number grammar of the file: an optional
// sign, digits with at most one point among them, and an exponent only when
// digits follow it; decimal numbers only, whatever the C library or the
// locale would accept.
bool CKVGe3DFacetReader::ReadNumber(double& value) {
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
  if (digits == 0) {
    // No number: the text stays for the next line read.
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
      Unget(exponent);
    }
  }
  value = kvp::ParseDouble(token_.c_str());
  if (Peek() == 'E') Get();
  return true;
}

void CKVGe3DFacetReader::ReadFacets(std::vector<KVGeTriangleGrid>& facets) {
  std::string line;
  while (ReadLine(line)) {
    if (line != kFacetStart) continue;
    KVGeTriangleGrid facet;
    double* slots[kNumbersPerFacet] = {
        &facet.pt[0].x, &facet.pt[0].y, &facet.pt[0].z, &facet.pt[1].x,
        &facet.pt[1].y, &facet.pt[1].z, &facet.pt[2].x, &facet.pt[2].y,
        &facet.pt[2].z, &facet.pt[3].x, &facet.pt[3].y, &facet.pt[3].z};
    // A number that cannot be read stays 0, and so do the rest of the facet.
    for (double* slot : slots) {
      if (!ReadNumber(*slot)) break;
    }
    facets.push_back(facet);
  }
}
