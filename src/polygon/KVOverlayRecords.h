#pragma once
// Records of the overlay engine: contours of the input and result groups,
// working paths whose vertices carry a tag, and plain point rings.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

// A ring or chain of points; a ring is closed when its last point repeats its first.
using KVOverlayRing = std::vector<KVGePoint>;
using KVOverlayRingList = std::vector<KVOverlayRing>;

struct KVOverlayPathVertex {
  double x = 0.0;
  double y = 0.0;
  int32_t tag = 0;
};

struct CKVOverlayPath {
  std::vector<KVOverlayPathVertex> vertices;
};
using KVOverlayPathList = std::vector<CKVOverlayPath>;

// What the area classification measured of a contour's points, kept for the
// selection that follows; a change of the points drops it.
struct KVOverlayContourMeasure {
  bool measured = false;
  double area = 0;  // absolute
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double perimeter = -1;  // below 0 until measured
  bool hasInnerPoint = false;
  KVGePoint innerPoint;
  bool hasSignedArea = false;  // RingSignedArea of the points, taken when the contour ended
  double signedArea = 0;
  bool Any() const { return measured || hasInnerPoint || hasSignedArea; }
};

struct CKVOverlayContour {
  int32_t label = 0;
  KVOverlayRing points;
  std::vector<int32_t> subjectLabels;  // labels of the subject contours covering it
  std::vector<int32_t> clipLabels;     // labels of the clip contours covering it
  KVOverlayContourMeasure measure;
};

struct CKVOverlayGroup {
  static constexpr uint16_t kNoKind = 0xFFFF;
  // Kinds the engine gives: 0 points, 1 lines, 2 areas.
  static constexpr uint16_t kPoints = 0;
  static constexpr uint16_t kLines = 1;
  static constexpr uint16_t kAreas = 2;
  std::vector<CKVOverlayContour> contours;
  uint16_t kind = kNoKind;
};

inline bool SamePoint(double ax, double ay, double bx, double by) { return ax == bx && ay == by; }
inline bool SamePoint(const KVGePoint& a, const KVGePoint& b) { return a.x == b.x && a.y == b.y; }
inline bool SamePoint(const KVOverlayPathVertex& a, const KVOverlayPathVertex& b) {
  return a.x == b.x && a.y == b.y;
}
