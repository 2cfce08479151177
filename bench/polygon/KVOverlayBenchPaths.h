// An overlap case's outline as a closed path of the overlay stages.
#pragma once

#include "KVOverlapCases.h"
#include "polygon/stages/KVOverlayIntersect.h"

namespace kvbench {

inline CKVOverlayPath ClosedPath(const Outline& o) {
  CKVOverlayPath p;
  for (const auto& v : o) p.vertices.push_back({v.x, v.y, 0});
  p.vertices.push_back({o[0].x, o[0].y, 0});
  return p;
}

}  // namespace kvbench
