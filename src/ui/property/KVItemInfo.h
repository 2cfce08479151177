#pragma once
// One row of the editable property list.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/KVWinTypes.h"

struct _ItemInfo {
  // Row kinds.
  static constexpr int32_t kTitle = -1;
  static constexpr int32_t kString = 0;
  static constexpr int32_t kCheck = 1;
  static constexpr int32_t kList = 2;
  static constexpr int32_t kColor = 3;
  static constexpr int32_t kColorList = 4;
  static constexpr int32_t kButton = 5;
  static constexpr int32_t kColorOnly = 6;
  static constexpr int32_t kMultiString = 7;
  static constexpr int32_t kStringWithButton = 8;

  int32_t kind = kString;
  // Check rows (1, 3): the check; list rows (2, 4): 1 while the row's list
  // is open; button rows (5): 1 while pressed.
  int32_t state = 0;
  std::string label;
  std::string value;
  COLORREF colour = 0;
  std::vector<std::string> options;
  std::vector<COLORREF> colours;
  std::string key;
  // Multi-line rows (7): 1 when the value changes only through the text input dialog.
  int16_t flag = 0;
};
