#pragma once
// Plain value types passed by value and stored in arrays and records.
#include <cstddef>
#include <cstdint>

#include "platform/KVExport.h"

struct KV_API KVGePoint {
  double x = 0.0;
  double y = 0.0;
  KVGePoint() = default;
  KVGePoint(double px, double py) : x(px), y(py) {}
};

struct KV_API KVGePointf {
  float x = 0.0f;
  float y = 0.0f;
  KVGePointf() = default;
  KVGePointf(float px, float py) : x(px), y(py) {}
};

// 32 bytes in point-array records: x, y, z, the flag and six padding bytes.
struct KV_API KVGe3DPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int16_t flag = 0;
  uint8_t padding[6] = {0, 0, 0, 0, 0, 0};  // zeroed so raw records are deterministic
  KVGe3DPoint() = default;
  KVGe3DPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
};

struct KV_API KVGe3DPointf {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  KVGe3DPointf() = default;
  KVGe3DPointf(float px, float py, float pz) : x(px), y(py), z(pz) {}
};

// Tool-path point: six coordinates, a flag, four words carried along and a
// final word that starts as -1.
struct KV_API KVGe6DPoint {
  double v[6] = {0, 0, 0, 0, 0, 0};
  int16_t flag = 0;
  int32_t reserved[4] = {0, 0, 0, 0};
  int16_t last = -1;
  KVGe6DPoint() = default;
  KVGe6DPoint(double a, double b, double c, double d, double e, double f, int16_t pflag)
      : v{a, b, c, d, e, f}, flag(pflag) {}
};

struct KV_API KVGe6DPointf {
  float v[6] = {0, 0, 0, 0, 0, 0};
  KVGe6DPointf() = default;
  KVGe6DPointf(float a, float b, float c, float d, float e, float f) : v{a, b, c, d, e, f} {}
};

// Facet of a 3D surface: three corners, then the normal vector.
struct KV_API KVGeTriangleGrid {
  KVGe3DPoint pt[4];
};

// The record layouts of the 32-bit original.
static_assert(sizeof(KVGePoint) == 16, "KVGePoint record");
static_assert(sizeof(KVGePointf) == 8, "KVGePointf record");
static_assert(sizeof(KVGe3DPoint) == 32, "KVGe3DPoint record");
static_assert(sizeof(KVGe3DPointf) == 12, "KVGe3DPointf record");
static_assert(sizeof(KVGe6DPointf) == 24, "KVGe6DPointf record");
static_assert(offsetof(KVGe3DPoint, flag) == 24, "KVGe3DPoint flag");
static_assert(sizeof(KVGeTriangleGrid) == 128, "KVGeTriangleGrid record");
static_assert(offsetof(KVGe6DPoint, flag) == 48, "KVGe6DPoint flag");
static_assert(offsetof(KVGe6DPoint, reserved) == 52, "KVGe6DPoint words");
static_assert(offsetof(KVGe6DPoint, last) == 68, "KVGe6DPoint last word");
static_assert(sizeof(KVGe6DPoint) == 72, "KVGe6DPoint record");
