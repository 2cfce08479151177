#pragma once
// The logging display of the database tests with the 3D calls logged too:
// space points, polylines, Bezier chains, tool paths and triangle grids, and
// the point type and 3D direction of the symbol that marks are drawn in.
#include <string>
#include <vector>

#include "database/DbTestSupport.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"

namespace dbtest {

inline std::string Num3(const KVGe3DPoint& p) {
  return Num(p.x) + "," + Num(p.y) + "," + Num(p.z);
}

class Log3DDisplay : public LogDisplay {
 public:
  void StartDrawing(long hdc, IKVSymbol* symbol) override {
    current_ = symbol;
    LogDisplay::StartDrawing(hdc, symbol);
  }
  void Draw3DPoint(KVGe3DPoint* p, double dx, double dy, double dz) override {
    std::string what = "point3d " + Num3(*p);
    if (current_) {
      what += " t" + std::to_string(static_cast<int>(current_->GetPointType()));
      if (current_->GetPointType() == IKVSymbol::KVPOINTARROW)
        what += " d" + Num3(current_->Get3DDirect());
    }
    log.push_back(what + At3(dx, dy, dz));
  }
  void Draw3DPolyline(IKVGe3DPolyline* line, double dx, double dy, double dz) override {
    log.push_back("polyline3d " + std::to_string(line->GetCount()) + " from " +
                  Num3(line->GetAt(0)) + At3(dx, dy, dz));
  }
  void Draw3DBezier(IKVGe3DBezier* chain, double dx, double dy, double dz) override {
    log.push_back("bezier3d " + std::to_string(chain->GetCount()) + " from " +
                  Num3(chain->GetAt(0)) + At3(dx, dy, dz));
  }
  void Draw3DToolPath(KVGe6DPoint* points, long n, bool direction, double dx, double dy,
                      double dz) override {
    log.push_back("toolpath " + std::to_string(n) + (direction ? " shown" : "") + " from " +
                  Num3(KVGe3DPoint(points[0].v[0], points[0].v[1], points[0].v[2])) +
                  At3(dx, dy, dz));
  }
  void DrawTriangleGrid(KVGeTriangleGrid* facets, long n, double dx, double dy,
                        double dz) override {
    log.push_back("grid " + std::to_string(n) + " from " + Num3(facets[0].pt[0]) +
                  At3(dx, dy, dz));
  }

 private:
  static std::string At3(double dx, double dy, double dz) {
    return " @" + Num(dx) + "," + Num(dy) + "," + Num(dz);
  }
  IKVSymbol* current_ = nullptr;
};

// How many proper prefixes of bytes a fresh Entity reads (every one must fail).
template <class Entity>
size_t TruncationsThatRead(const std::vector<uint8_t>& bytes) {
  return kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
    Owned<Entity> fresh(new Entity());
    return fresh->Read(s);
  });
}

}  // namespace dbtest
