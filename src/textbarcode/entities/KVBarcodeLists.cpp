#include "textbarcode/entities/KVBarcodeLists.h"

#include "textbarcode/property/KVPropertyRows.h"

namespace KV::tb {

namespace {

// The texts of the string ids first to last.
std::vector<std::string> Range(unsigned first, unsigned last) {
  std::vector<std::string> texts;
  for (unsigned id = first; id <= last; ++id) texts.push_back(Label(id));
  return texts;
}

}  // namespace

std::vector<std::string> Barcode1DNames() {
  // By symbology id; the ids of the names do not ascend (UPCE came later).
  return Labels({61491, 61492, 61493, 61522, 61494, 61500, 61501, 61502, 61503, 61504, 61505,
                 61506, 61507, 61508, 61509, 61510});
}

namespace lists2d {

std::vector<std::string> Symbologies() { return Range(61624, 61626); }
std::vector<std::string> Pdf417Modes() { return Range(61627, 61629); }
std::vector<std::string> Pdf417Levels() { return Range(61603, 61611); }
std::vector<std::string> DataMatrixModes() { return Range(61612, 61617); }
std::vector<std::string> DataMatrixSizes() { return Range(61524, 61555); }
std::vector<std::string> QrModes() { return Range(61618, 61622); }
std::vector<std::string> QrLevels() { return Range(61630, 61633); }
std::vector<std::string> QrSizes() { return Range(61556, 61596); }

}  // namespace lists2d
}  // namespace KV::tb
