#pragma once
// Correction of coordinates through a measured net: pairs of a nominal point
// and the point where it was measured. The nominal points are triangulated
// (Delaunay, Bowyer-Watson), and Transform maps a point by the affine map of
// its triangle that carries the nominal corners onto the measured ones.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

class CKVTriangleNetCorrect;
class IKVDisplay;
class IKVSymbol;

class KV_API IKVTriangleNetCorrect {
 public:
  // The most points a net holds.
  static constexpr long kMaxPoints = 10001;

  IKVTriangleNetCorrect();
  virtual ~IKVTriangleNetCorrect();
  IKVTriangleNetCorrect(const IKVTriangleNetCorrect&) = delete;
  IKVTriangleNetCorrect& operator=(const IKVTriangleNetCorrect&) = delete;

  // A point measured where it is meant to be.
  bool AddPoint(float x, float y);
  // False, and nothing stored, for a nominal point already in the net or a
  // net that is full.
  bool AddPoint(float x, float y, float mx, float my);
  // Nominal and measured point i; (0, 0) for an index outside the net.
  KVGePointf GetPointAt(long i);
  KVGePointf GetPointExAt(long i);
  // Takes effect at once, without a new Build.
  bool SetPointExAt(long i, KVGePointf p);
  long GetPointCount();
  bool Clear();
  // Triangulates the nominal points (at least three).
  void Build();
  // Replaces p by its corrected position.
  void Transform(KVGePointf& p);
  // Draws the nominal net in blue and the measured net in magenta, shifted
  // onto the first corner of the first triangle, on hdc; symbol is not used.
  void Refresh(IKVDisplay* display, HDC hdc, IKVSymbol* symbol);
  // The measured minus the nominal first corner of the first triangle; (0, 0) without one.
  void GetRefreshOffset(KVGePoint& offset);

  CKVTriangleNetCorrect* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVTriangleNetCorrect> impl_;
};
