#pragma once
// A module grid turned into rectangles: one unit rectangle per drawn module,
// merged into one rectangle per horizontal run.
#include <cstdint>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

class IKVGeCurve;

namespace KV::bc2d {

struct KV2DEmitSettings {
  double moduleWidth = 0.33;
  double rowHeight = 0.33;  // grid rows; frame rows are one module width high
  bool reverse = false;     // draw the light modules and a solid frame around
  int32_t frameModules = 0;
  bool topRowFirst = true;
};

// Replaces the curves by one rectangle per run: a curve continues the run
// when its left edge and bottom lie within 0.001 of the run's right edge
// and bottom.
void MergeModuleRuns(std::vector<IKVGeCurve*>& curves);

// True when runs taken straight from the grid equal the merged unit
// rectangles (modules and rows too large to bridge the merge tolerance).
bool CanEmitRunsDirectly(const KV2DModuleGrid& grid, const KV2DEmitSettings& settings);

// Appends the grid's rectangles, row 0 of the grid at the top and the
// symbol's lower-left corner at the origin: straight runs when direct is
// set, else unit rectangles merged afterwards (only the appended ones).
void EmitModules(const KV2DModuleGrid& grid, const KV2DEmitSettings& settings, bool direct,
                 std::vector<IKVGeCurve*>& out);

}  // namespace KV::bc2d
