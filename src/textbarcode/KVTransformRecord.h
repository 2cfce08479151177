#pragma once
// The 40-byte transform record that text and barcode entities append for
// each move, rotate, scale or mirror since they were placed, and replay in
// order on their regenerated curves: i32 kind, 4 zero bytes, four f64.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

class IKVGeEntity;
class IKVStream;

namespace KV::tb {

struct KVTransformRecord {
  enum KIND : int32_t { KVMOVE = 0, KVROTATE = 1, KVSCALE = 2, KVMIRROR = 3 };

  int32_t kind = KVMOVE;
  double d1 = 0.0;  // move: dx; rotate, scale: centre x; mirror: first point x
  double d2 = 0.0;  // move: dy; rotate, scale: centre y; mirror: first point y
  double d3 = 0.0;  // rotate: angle; scale: factor x; mirror: second point x
  double d4 = 0.0;  // scale: factor y; mirror: second point y

  static KVTransformRecord Move(double dx, double dy);
  static KVTransformRecord Rotate(const KVGePoint& centre, double angle);
  static KVTransformRecord Scale(const KVGePoint& base, double sx, double sy);
  static KVTransformRecord Mirror(const KVGePoint& p1, const KVGePoint& p2);

  // Applies the edit to the geometry; other kinds change nothing.
  void Replay(IKVGeEntity* geometry) const;
  // The edit applied to a point.
  KVGePoint Apply(const KVGePoint& p) const;
  // The edit undone on a point; false (p unchanged) for a scale by 0 and
  // other kinds.
  bool Undo(KVGePoint& p) const;

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
};

constexpr size_t kTransformRecordBytes = 40;

// An i32 count, then the records; the count is checked against the bytes
// that remain.
bool WriteTransformRecords(IKVStream* stream, const std::vector<KVTransformRecord>& records);
bool ReadTransformRecords(IKVStream* stream, std::vector<KVTransformRecord>& records);

}  // namespace KV::tb
