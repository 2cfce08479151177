#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "database/netcorrect/KVNetTriangleIndex.h"
#include "database/netcorrect/KVNetTriangulation.h"
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVWinTypes.h"

class IKVDisplay;
class IKVSymbol;

class CKVTriangleNetCorrect {
 public:
  static constexpr long kMaxPoints = 10001;
  // One third in single precision, the factor of the centroids.
  static constexpr float kThird = 0.33333334f;
  static constexpr COLORREF kNominalColour = KV_RGB(0, 0, 255);
  static constexpr COLORREF kMeasuredColour = KV_RGB(255, 0, 255);

  CKVTriangleNetCorrect();

  bool AddPoint(float x, float y, float mx, float my);
  KVGePointf GetPointAt(long i) const;
  KVGePointf GetPointExAt(long i) const;
  bool SetPointExAt(long i, KVGePointf p);
  long GetPointCount() const { return static_cast<long>(nominal_.size()) - 1; }
  bool Clear();
  void Build();
  void Transform(KVGePointf& p) const;
  void Refresh(IKVDisplay* display, HDC hdc, IKVSymbol* symbol) const;
  void GetRefreshOffset(KVGePoint& offset) const;

  long GetTriangleCount() const { return static_cast<long>(triangles_.size()); }
  // The corners of triangle t (0-based) as point slots; all 0 for a bad t.
  KV::db::NetTriangle GetTriangle(long t) const {
    return t >= 0 && t < GetTriangleCount() ? triangles_[static_cast<size_t>(t)].corners
                                            : KV::db::NetTriangle();
  }
  // The triangle that maps p: the first that holds it, else the one with
  // the nearest centroid; -1 without a triangle of any area. With
  // useIndex false every triangle is tried in turn (same answer).
  long FindTriangle(const KVGePointf& p, bool useIndex = true) const;

 private:
  struct Triangle {
    KV::db::NetTriangle corners;
    double cx = 0.0;
    double cy = 0.0;
    bool hasArea = false;
  };
  struct PointKey {
    float x, y;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y; }
  };
  struct PointHash {
    size_t operator()(const PointKey& k) const;
  };

  bool IsIndex(long i) const { return i >= 0 && i < GetPointCount(); }
  bool Holds(const Triangle& t, const KVGePointf& p) const;
  long NearestCentroid(const KVGePointf& p) const;

  // Slot 0 is never used: public index i is slot i + 1.
  std::vector<KVGePoint> nominal_;
  std::vector<KVGePoint> measured_;
  std::unordered_set<PointKey, PointHash> taken_;
  std::vector<Triangle> triangles_;
  KV::db::NetTriangleIndex index_;
};
