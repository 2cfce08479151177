#include "geometry/solid/IKVGe3DPoint.h"

#include <cmath>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/CKVBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/KVGeMath.h"

namespace {
// Record: x, y, z (f64) and the flag (i16), 26 bytes.
constexpr size_t kRecordSize = 3 * sizeof(double) + sizeof(int16_t);
static_assert(kRecordSize == 26, "3D point record");
}  // namespace

IKVGe3DPoint::IKVGe3DPoint(double x, double y, double z, short flag) : value_(x, y, z) {
  value_.flag = static_cast<int16_t>(flag);
}

IKVGe3DPoint::IKVGe3DPoint(KVGe3DPoint p) : value_(p) {}

IKVGe3DPoint::~IKVGe3DPoint() = default;

const char* IKVGe3DPoint::GetClassNameA() { return "IKVGe3DPoint"; }
void* IKVGe3DPoint::GetRawObject() { return this; }
void IKVGe3DPoint::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGe3DPoint::GetType() { return KVGE3DPOINT; }

IKVGeEntity* IKVGe3DPoint::Clone() { return new IKVGe3DPoint(value_); }

void IKVGe3DPoint::Clonefrom(IKVGeEntity* other) {
  if (other == nullptr || other->GetType() != KVGE3DPOINT) return;
  void* raw = other->GetRawObject();
  if (raw == nullptr || raw == this) return;
  value_ = static_cast<IKVGe3DPoint*>(raw)->value_;
}

bool IKVGe3DPoint::Write(IKVStream* stream) {
  return KV::Put(stream, value_.x) && KV::Put(stream, value_.y) && KV::Put(stream, value_.z) &&
         KV::Put(stream, value_.flag);
}

// A short record fails and leaves the point as it was.
bool IKVGe3DPoint::Read(IKVStream* stream) {
  KVGe3DPoint p;
  if (!KV::Get(stream, p.x) || !KV::Get(stream, p.y) || !KV::Get(stream, p.z) ||
      !KV::Get(stream, p.flag)) {
    return false;
  }
  value_ = p;
  return true;
}

IKVBound* IKVGe3DPoint::GetBound() {
  return KV::geom::NewBound(KV::geom::PointBox(KVGePoint(value_.x, value_.y)));
}

bool IKVGe3DPoint::IsOn(const KVGePoint& pt, double tol) {
  return KV::geom::Distance(KVGePoint(value_.x, value_.y), pt) <= tol;
}

bool IKVGe3DPoint::IsIntersectBound(IKVBound* box) {
  if (box == nullptr) return false;
  const KVGePoint p(value_.x, value_.y);
  return box->IsIncludePoint(&p, 0.0);
}

void IKVGe3DPoint::Move(double dx, double dy) {
  value_.x += dx;
  value_.y += dy;
}

void IKVGe3DPoint::Rotate(const KVGePoint& base, double angle) {
  const KVGePoint p = KV::geom::RotatePoint(KVGePoint(value_.x, value_.y), base, angle);
  value_.x = p.x;
  value_.y = p.y;
}

void IKVGe3DPoint::Scale(const KVGePoint& base, double sx, double sy) {
  const KVGePoint p = KV::geom::ScalePoint(KVGePoint(value_.x, value_.y), base, sx, sy);
  value_.x = p.x;
  value_.y = p.y;
}

void IKVGe3DPoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  const KVGePoint p = KV::geom::MirrorPoint(KVGePoint(value_.x, value_.y), p1, p2);
  value_.x = p.x;
  value_.y = p.y;
}

void IKVGe3DPoint::Set(double x, double y, double z) {
  value_.x = x;
  value_.y = y;
  value_.z = z;
}

void IKVGe3DPoint::Get(double& x, double& y, double& z) {
  x = value_.x;
  y = value_.y;
  z = value_.z;
}

double IKVGe3DPoint::GetX() { return value_.x; }
double IKVGe3DPoint::GetY() { return value_.y; }
double IKVGe3DPoint::GetZ() { return value_.z; }
KVGe3DPoint IKVGe3DPoint::GetPoint() { return value_; }

// A null argument answers 0.
double IKVGe3DPoint::DistanceTo(IKVGe3DPoint* other) {
  if (other == nullptr) return 0.0;
  const double dx = other->value_.x - value_.x;
  const double dy = other->value_.y - value_.y;
  const double dz = other->value_.z - value_.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
