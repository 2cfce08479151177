#pragma once
// Helpers of the 2D barcode tests: the plain data files, grids as text,
// commands run with their arguments and PNG pictures read back.
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/KVOracleSupport.h"
#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

namespace kvtest {

inline std::string Barcode2DDataFile(const std::string& name) {
  return std::string(KV_BARCODE2D_DATA_DIR) + name;
}

// The whitespace-separated fields of every line that is no comment.
inline std::vector<std::vector<std::string>> DataRows(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(Barcode2DDataFile(name));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string f; fields >> f;) row.push_back(f);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

inline std::vector<int> Numbers(const std::vector<std::string>& row, size_t from) {
  std::vector<int> out;
  for (size_t i = from; i < row.size(); ++i) out.push_back(std::stoi(row[i]));
  return out;
}

inline std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

inline std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The grid's rows, top first, '1' dark.
inline std::vector<std::string> GridRows(const KV::bc2d::KV2DModuleGrid& grid) {
  std::vector<std::string> rows;
  for (int32_t r = 0; r < grid.rows; ++r) {
    std::string row;
    for (int32_t c = 0; c < grid.cols; ++c) row += grid.At(r, c) ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

// Runs the command line (arguments quoted here) and gives its standard
// output (with its error output when asked); the exit status, or -1 when it
// could not run.
inline int Run(const std::vector<std::string>& args, std::string& out, bool withErrors = false) {
  std::string command;
  for (const std::string& a : args) command += Quoted(a) + " ";
  command += withErrors ? "2>&1" : "2>/dev/null";
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG file as grey pixels, row by row; empty when it cannot be read.
struct GreyPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
  bool Dark(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x] < 128; }
};

inline GreyPicture ReadPng(const std::string& path) {
  GreyPicture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = std::move(pixels);
  return picture;
}

}  // namespace kvtest
