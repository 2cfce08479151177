#pragma once
// Number parsing from narrow and UTF-16 text, flag conversions and the
// direction angle of a segment.
#include <cstdint>

#include "platform/KVExport.h"

namespace KV {

// The standard decimal conversions: leading white space, sign, digits,
// point, exponent; 0 when nothing fits. Independent of the C locale.
KV_API double _atof(const char* text);
KV_API double _atof(const char16_t* text);
KV_API int _atoi(const char* text);
KV_API int _atoi(const char16_t* text);
// The 32-bit range of the original long; beyond it the value is clamped.
KV_API long _atol(const char* text);
KV_API long _atol(const char16_t* text);

KV_API bool itob(int value);
KV_API bool itob(short value);
KV_API short btoi(bool value);

// Angle of (x2 - x1, y2 - y1) against the x axis, above -pi up to pi; 0.0
// for a segment shorter than 1e-10.
KV_API double GetDirectRadian(double x1, double y1, double x2, double y2);
// The same in degrees.
KV_API double GetDirectDegree(double x1, double y1, double x2, double y2);

}  // namespace KV
