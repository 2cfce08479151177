#pragma once
// A symbol as a grid of modules, row 0 at the top.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KV::bc2d {

struct KV2DModuleGrid {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<uint8_t> dark;  // rows x cols, 1 dark

  void Reset(int32_t r, int32_t c, bool value) {
    rows = r;
    cols = c;
    dark.assign(static_cast<size_t>(r) * static_cast<size_t>(c), value ? 1 : 0);
  }
  bool At(int32_t r, int32_t c) const {
    return dark[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] != 0;
  }
  void Set(int32_t r, int32_t c, bool value) {
    dark[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = value ? 1 : 0;
  }
};

}  // namespace KV::bc2d
