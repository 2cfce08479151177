#pragma once
// Small builders for the overlay tests: rings and paths from point lists,
// paths as readable text.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "polygon/KVOverlayRecords.h"

namespace polytest {

inline KVOverlayRing Ring(std::initializer_list<KVGePoint> points) { return KVOverlayRing(points); }

inline CKVOverlayPath Path(std::initializer_list<KVGePoint> points) {
  CKVOverlayPath path;
  for (const auto& p : points) path.vertices.push_back({p.x, p.y, 0});
  return path;
}

inline std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// "(x,y)tag (x,y)tag ..."
inline std::string Text(const CKVOverlayPath& path) {
  std::string out;
  for (const auto& v : path.vertices) {
    if (!out.empty()) out += ' ';
    out += "(" + Num(v.x) + "," + Num(v.y) + ")" + std::to_string(v.tag);
  }
  return out;
}

inline std::string Text(const KVOverlayRing& ring) {
  std::string out;
  for (const auto& p : ring) {
    if (!out.empty()) out += ' ';
    out += "(" + Num(p.x) + "," + Num(p.y) + ")";
  }
  return out;
}

}  // namespace polytest
