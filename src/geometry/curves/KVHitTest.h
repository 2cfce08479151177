#pragma once
// Hit tests of point lists: a point on a list, a list meeting a box, in the
// plane and through a 4x4 view matrix (column-major, translation in 12..14).
#include <cstddef>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKVBound;

namespace KV {

KV_API bool IsPointOnPointList(const std::vector<KVGePoint>& points, const KVGePoint& pt,
                               double tol);
KV_API bool IsPointListIntersectBound(IKVBound* box, const std::vector<KVGePoint>& points);
KV_API bool IsPointOnPointList3D(const double* matrix, double zmin, double zmax,
                                 const std::vector<KVGe3DPoint>* points, const KVGePoint& pt,
                                 double tol);
KV_API bool IsPointListIntersectBound3D(const double* matrix, double zmin, double zmax,
                                        const std::vector<KVGe3DPoint>* points, IKVBound* box);

}  // namespace KV
