/*
 * Lets geometry tests turn an entity into bytes, rebuild one from them, and compare points as
 * text. RecordOf and ReadAs are the two halves of a round trip, while MakeLine and PointsOf go
 * between point lists and polylines.
 */
#pragma once
// Helpers of the geometry tests: owned geometry, records as bytes.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"
#include "platform/text/KVNumbers.h"

namespace getest {

template <class T>
using Owned = KV::geom::Owned<T>;

inline std::vector<uint8_t> RecordOf(IKVGeEntity* geometry) {
  return kvtest::WriteBytes([geometry](IKVStream* s) { EXPECT_TRUE(geometry->Write(s)); });
}

// Reads bytes into a fresh object of the type; the object or null.
inline Owned<IKVGeEntity> ReadAs(IKVGeEntity::KVGEOTYPE type, const std::vector<uint8_t>& bytes) {
  Owned<IKVGeEntity> made(KV::CreateGeometry(type));
  // Bytes left over count as failure too, so a record longer than its reader expects is caught.
  const bool ok = kvtest::ReadBytes(bytes, [&made](IKVStream* s) {
    return made->Read(s) && s->GetRemaining() == 0;
  });
  if (!ok) made.reset();
  return made;
}

// The caller owns the new polyline and would normally put it into an Owned at once.
inline IKVGePolyline* MakeLine(const std::vector<KVGePoint>& points) {
  auto* line = new IKVGePolyline();
  for (const KVGePoint& p : points) line->Add(p);
  return line;
}

inline std::vector<KVGePoint> PointsOf(IKVGePolyline* line) {
  std::vector<KVGePoint> out;
  for (long i = 0; i < line->GetCount(); ++i) out.push_back(line->GetAt(i));
  return out;
}

// Six decimals are kept, so smaller differences do not show in a comparison.
inline std::string Text(const std::vector<KVGePoint>& points) {
  std::string out;
  for (const KVGePoint& p : points) {
    if (!out.empty()) out += ' ';
    out += '(' + kvp::FormatFixed(p.x, 6) + ',' + kvp::FormatFixed(p.y, 6) + ')';
  }
  return out;
}

inline double Distance(const KVGePoint& a, const KVGePoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The order is the one in which Get fills its four arguments.
inline std::vector<double> Limits(IKVBound* box) {
  double a, b, c, d;
  box->Get(a, b, c, d);
  return {a, b, c, d};
}

}  // namespace getest
