#pragma once
// Joining of entities whose curves touch end to end into one entity per
// continuous path: the ends of all curves are sorted once, neighbours in the
// sorted order are paired, and the paths are walked through the pairs.
#include <cstdint>
#include <vector>

class IKVDbEntity;
class IKVSet;

namespace KV::paths {

class PathProgress;

// One element of a path: the entity at this position of the input set, run
// from its end to its start when reversed.
struct PathElement {
  int32_t index = 0;
  bool reversed = false;
};
using CurveChain = std::vector<PathElement>;

// One end of a curve: the record the sort, the pairing and the walk share.
struct EndpointRecord {
  int32_t index = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  bool end = false;
  double tol = 0.0;
  int32_t partner = -1;  // record of the curve's other end
  int32_t link = -1;     // record of the touching end, or -1
  bool used = false;
};

// The start and end point of every entity (the origin where there is none);
// z is 0 in the plane form.
struct EntityEnds {
  double start[3] = {0, 0, 0};
  double end[3] = {0, 0, 0};
};

// Appends the paths through the ends to chains; false when the progress
// window was cancelled (the chains found so far stay).
bool FindCurveChains(const std::vector<EntityEnds>& ends, double tol, bool space, PathProgress& progress,
                     std::vector<CurveChain>& chains);

// The whole operation on a set (the form follows the first element's type).
void CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress);

}  // namespace KV::paths
