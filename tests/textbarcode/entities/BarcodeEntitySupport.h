#pragma once
// Helpers of the barcode entity tests: curves as comparable corner lists,
// the engines' own output for the same parameters.
#include <string>
#include <vector>

#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/KVTransformRecord.h"

namespace bctest {

// Curves the test owns; released at the end.
struct Curves {
  Curves() = default;
  Curves(const Curves&) = delete;
  Curves& operator=(const Curves&) = delete;
  ~Curves() {
    for (IKVGeCurve* c : list) c->Release();
  }
  std::vector<IKVGeCurve*> list;
};

// Every vertex of every polyline, rounded to 1e-6, one curve a line.
inline std::string Outline(const std::vector<IKVGeCurve*>& curves) {
  std::string out;
  char buf[64];
  for (IKVGeCurve* curve : curves) {
    auto* line = dynamic_cast<IKVGePolyline*>(curve);
    if (line == nullptr) {
      out += "curve\n";
      continue;
    }
    for (long i = 0; i < line->GetCount(); ++i) {
      const KVGePoint p = line->GetAt(i);
      std::snprintf(buf, sizeof buf, "%.6f,%.6f ", p.x + 0.0, p.y + 0.0);
      out += buf;
    }
    out += "\n";
  }
  return out;
}

// The curves after every record replayed on them.
inline void Replay(std::vector<IKVGeCurve*>& curves,
                   const std::vector<KV::tb::KVTransformRecord>& records) {
  for (const auto& record : records) {
    for (IKVGeCurve* curve : curves) record.Replay(curve);
  }
}

inline void MoveAll(std::vector<IKVGeCurve*>& curves, double dx, double dy) {
  for (IKVGeCurve* curve : curves) curve->Move(dx, dy);
}

}  // namespace bctest
