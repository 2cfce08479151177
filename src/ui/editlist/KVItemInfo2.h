#pragma once
// One row of the editable list control: per column a kind, a text, a value,
// a text colour and an alignment, and the row's colour and choices.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/KVWinTypes.h"

struct _ItemInfo2 {
  // Cell kinds.
  static constexpr int32_t kColour = 0;
  static constexpr int32_t kText = 1;
  static constexpr int32_t kCheckBox = 2;
  static constexpr int32_t kChoice = 3;
  static constexpr int32_t kBlank = 4;
  static constexpr int32_t kNumber = 5;

  int32_t reserved = 0;
  int32_t rowColourFlag = 0;  // non-zero: unselected cells are painted in the row colour
  COLORREF rowColour = 0;
  std::vector<std::string> texts;
  std::vector<std::string> options;  // the choices of the row's drop-down cells
  std::vector<int32_t> values;       // kind 0: the colour; 2: the check; 3: non-zero shows the pressed arrow
  std::vector<COLORREF> textColours;
  std::vector<int32_t> kinds;
  std::vector<int32_t> alignments;  // 0 left, 1 centre, other values right
};
