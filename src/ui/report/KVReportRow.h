#pragma once
// The record the report list keeps behind every row's item data.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/KVWinTypes.h"

namespace KV::ui {

struct KVReportRow {
  uint32_t userData = 0;                 // what the host sees as the item data
  std::vector<std::string> texts;        // one per column
  std::vector<COLORREF> textColours;     // one per column
  std::vector<COLORREF> backColours;     // one per column
};

}  // namespace KV::ui
