#pragma once
// The parameters of one 2D symbol, held alike by the generator and by the
// encoder it runs.
#include <cstdint>
#include <string>

namespace KV::bc2d {

struct KV2DBarCodeSettings {
  bool reverse = false;       // draw the light modules inside a dark quiet-zone frame
  double moduleWidth = 0.33;  // drawing units
  double height = 20.0;       // PDF417 row height
  int32_t quietModules = 10;  // frame width under reverse
  int32_t mode = 0;
  int32_t size = 0;
  int32_t rows = 3;  // PDF417
  int32_t cols = 5;  // PDF417 data columns
  int32_t level = 0;
  std::string text;
};

}  // namespace KV::bc2d
