#pragma once
// The column layout of the list controls given as one text: columns
// separated by ";", fields by ","; heading, width in pixels (C atoi; 100
// when absent) and alignment (1 centre, 2 right, else left). Empty pieces
// are dropped at both levels: "A;;B,50" gives A 100 pixels wide and B 50.
#include <cstdint>
#include <string>
#include <vector>

namespace KV::ui {

struct ColumnSpec {
  std::string heading;
  int32_t width = 100;
  int32_t format = 0;  // LVCFMT_LEFT, LVCFMT_CENTER or LVCFMT_RIGHT
};

std::vector<ColumnSpec> ParseColumnSpec(const std::string& spec);

}  // namespace KV::ui
