#pragma once
// Nesting levels of closed curves: each curve's direct parent is the
// smallest closed curve of the set whose box holds its box with a margin
// (and, with a mode other than 0, whose outline holds its start point);
// candidates come from a spatial index in area order.
#include <cstdint>
#include <vector>

class IKVSet;
class IKVSetLong;

namespace KV::paths {

// The box of a curve: xmin, ymin, xmax, ymax.
struct NestBox {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
};

// Levels by depth: 0 for none, 2 for an odd depth, 1 for an even one.
int16_t LevelOfDepth(int32_t depth);

void CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress);

}  // namespace KV::paths
