#pragma once
// Curvature segmentation of a polyline: corners where the direction turns
// by more than the corner angle, and between them pieces whose points fall
// into the same radius class; boundaries then move to the sharper turn and
// short, nearly straight pieces merge into their longer neighbour.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/paths/IKVCurvePath.h"

class IKVGePolyline;

namespace KV::paths {

struct CurvationSettings {
  std::vector<double> thresholds{100.0};  // radii, ascending
  uint16_t cornerAngle = 30;              // degrees
  double straightValue = 10000.0;
  double shortLength = 15.0;
};

using CurvationEntry = IKVCurvePath::CurvationStruct;

// The first threshold the radius does not exceed and its index; else the
// straight value and the number of thresholds.
void ClassifyRadius(const CurvationSettings& settings, double radius, double& value, uint16_t& klass);

// The table of the polyline's points.
std::vector<CurvationEntry> CurvationTable(const std::vector<KVGePoint>& points, const CurvationSettings& settings);

}  // namespace KV::paths
