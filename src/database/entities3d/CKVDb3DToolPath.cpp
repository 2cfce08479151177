/*
 * Keeps a tool path as a list of points with six values each, and draws, transforms and stores it.
 * The first three values are the position; the transforms change the first two and leave the rest
 * alone. FreshBox computes the box on demand and keeps it in box_ until boxStale_ is set, so
 * methods that edit points_ call PointsChanged, except CopyFrom, which copies the box along with
 * its flag. Picking works through the 3D test only.
 */
#include "database/entities3d/CKVDb3DToolPath.h"

#include <limits>

#include "display/IKVDisplay.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"
#include "geometry/solid/CKVGe3DPointList.h"

namespace {

// One point in the record: the KVGe6DPoint fields in order, without padding.
#pragma pack(push, 1)
struct PointRecord {
  double v[6];
  int16_t flag;
  int32_t reserved[4];
  int16_t last;
};
#pragma pack(pop)
// 6 * 8 + 2 + 4 * 4 + 2 = 68 bytes. With the usual alignment instead of packing it would be 72,
// and stored paths would no longer match.
static_assert(sizeof(PointRecord) == 68, "tool-path point record");

// Copies field by field, so the record does not depend on how KVGe6DPoint is laid out in memory.
PointRecord ToRecord(const KVGe6DPoint& p) {
  PointRecord r{};
  for (int i = 0; i < 6; ++i) r.v[i] = p.v[i];
  r.flag = p.flag;
  for (int i = 0; i < 4; ++i) r.reserved[i] = p.reserved[i];
  r.last = p.last;
  return r;
}

KVGe6DPoint FromRecord(const PointRecord& r) {
  KVGe6DPoint p;
  for (int i = 0; i < 6; ++i) p.v[i] = r.v[i];
  p.flag = r.flag;
  for (int i = 0; i < 4; ++i) p.reserved[i] = r.reserved[i];
  p.last = r.last;
  return p;
}

}  // namespace

void CKVDb3DToolPath::CopyFrom(const CKVDb3DToolPath& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  points_ = other.points_;
  showDirect_ = other.showDirect_;
  boxStale_ = other.boxStale_;
  box_ = other.box_;
}

// Record: head, show direction, the points, attachments, end byte.
bool CKVDb3DToolPath::Write(IKVStream* stream) const {
  // The count is stored in 32 bits, so a longer list is refused before a byte is written.
  if (stream == nullptr || points_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return false;
  std::vector<PointRecord> records;
  records.reserve(points_.size());
  for (const KVGe6DPoint& p : points_) records.push_back(ToRecord(p));
  return WriteHead(stream) && KV::PutBool(stream, showDirect_) &&
         KV::Put(stream, static_cast<int32_t>(points_.size())) &&
         KV::PutArray(stream, records.data(), records.size()) && WriteAttachments(stream) &&
         WriteEnd(stream);
}

// The count is checked against the bytes that remain before the points are read.
bool CKVDb3DToolPath::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  bool show = false;
  int32_t n = 0;
  std::vector<PointRecord> records;
  // Flag, count and points are read into locals first, so a record that ends inside them leaves
  // the old points in place.
  if (!KV::GetBool(stream, show) || !KV::Get(stream, n) || !KV::GetArray(stream, records, n))
    return false;
  showDirect_ = show;
  points_.clear();
  points_.reserve(records.size());
  for (const PointRecord& r : records) points_.push_back(FromRecord(r));
  // Must come before the attachments are read: the points are already new, even if the rest of the
  // record fails.
  PointsChanged();
  return ReadAttachments(stream) && ReadEnd(stream);
}

void CKVDb3DToolPath::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                           short mode) {
  if (display == nullptr || points_.empty()) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  display->StartDrawing(0, drawWith);
  display->Draw3DToolPath(points_.data(), GetCount(), showDirect_, dx, dy, 0.0);
  display->FinishDrawing();
  const KVGe6DPoint& first = points_.front();
  // The label takes x and y of the first point plus the offset, but stands at height 0 whatever
  // the point's own z.
  DrawOrderLabelAt(display, KVGe3DPoint(first.v[0] + dx, first.v[1] + dy, 0.0), drawWith);
}

template <class Transform>
void CKVDb3DToolPath::TransformPositions(Transform&& transform) {
  // Both new coordinates are computed from the old pair before either is written; a rotation needs
  // this, since each result depends on both.
  for (KVGe6DPoint& p : points_) {
    const KVGePoint moved = transform(KVGePoint(p.v[0], p.v[1]));
    p.v[0] = moved.x;
    p.v[1] = moved.y;
  }
  PointsChanged();
}

void CKVDb3DToolPath::Move(double dx, double dy) {
  TransformPositions([&](const KVGePoint& p) { return KVGePoint(p.x + dx, p.y + dy); });
}

// Rotating, scaling and mirroring change x and y of every position, as moving does.
void CKVDb3DToolPath::Rotate(const KVGePoint& base, double angle) {
  TransformPositions([&](const KVGePoint& p) { return KV::geom::RotatePoint(p, base, angle); });
}

void CKVDb3DToolPath::Scale(const KVGePoint& base, double sx, double sy) {
  TransformPositions([&](const KVGePoint& p) { return KV::geom::ScalePoint(p, base, sx, sy); });
}

void CKVDb3DToolPath::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  TransformPositions([&](const KVGePoint& p) { return KV::geom::MirrorPoint(p, p1, p2); });
}

// Returns false for an empty path, which has no box. Otherwise the points are scanned only if the
// box is stale: after a Move, GetBound computes it and a following Get3DBound reuses it. Though
// const, it updates the cached members.
bool CKVDb3DToolPath::FreshBox() const {
  if (points_.empty()) return false;
  if (boxStale_) {
    const std::vector<KVGe3DPoint> positions = Positions();
    box_ = KV::geom::PointArrayBox(positions.data(), positions.size());
    boxStale_ = false;
  }
  return true;
}

IKVBound* CKVDb3DToolPath::GetBound() const {
  if (!FreshBox()) return nullptr;
  return new IKVBound(box_.xmin, box_.xmax, box_.ymin, box_.ymax);
}

IKVBound* CKVDb3DToolPath::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKVBound* CKVDb3DToolPath::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDb3DToolPath::Get3DBound() const {
  if (!FreshBox()) return nullptr;
  return new IKV3DBound(box_.xmin, box_.xmax, box_.ymin, box_.ymax, box_.zmin, box_.zmax);
}

bool CKVDb3DToolPath::IsOn(const KVGePoint&, double) const { return false; }

bool CKVDb3DToolPath::IsIntersectBound(IKVBound* box) const {
  KV::db::Owned<IKVBound> own(GetBound());
  return own && box != nullptr && own->IsIntersectBound(box);
}

bool CKVDb3DToolPath::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                             double tol) const {
  if (points_.empty()) return false;
  const std::vector<KVGe3DPoint> positions = Positions();
  return KV::IsPointOnPointList3D(matrix, zmin, zmax, &positions, pt, tol);
}

bool CKVDb3DToolPath::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                         IKVBound* box) const {
  if (points_.empty()) return false;
  const std::vector<KVGe3DPoint> positions = Positions();
  return KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &positions, box);
}

std::vector<KVGe3DPoint> CKVDb3DToolPath::Positions() const {
  std::vector<KVGe3DPoint> positions;
  positions.reserve(points_.size());
  for (const KVGe6DPoint& p : points_) positions.emplace_back(p.v[0], p.v[1], p.v[2]);
  return positions;
}

void CKVDb3DToolPath::Add(const KVGe6DPoint& point) {
  points_.push_back(point);
  PointsChanged();
}

void CKVDb3DToolPath::InsertAt(long index, const KVGe6DPoint& point) {
  // The index is brought into range, not refused: with three points, -2 inserts at the front and 7
  // appends. An empty list takes the append branch for any index.
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) >= points_.size()) {
    Add(point);
    return;
  }
  points_.insert(points_.begin() + index, point);
  PointsChanged();
}

void CKVDb3DToolPath::SetAt(long index, const KVGe6DPoint& point) {
  // Unlike in InsertAt, an index outside the list is ignored, and the cached box is left as it
  // was.
  if (!InList(index)) return;
  points_[static_cast<size_t>(index)] = point;
  PointsChanged();
}

// A bad index gives a default point instead of reading outside the list.
KVGe6DPoint CKVDb3DToolPath::GetAt(long index) const {
  return InList(index) ? points_[static_cast<size_t>(index)] : KVGe6DPoint();
}

void CKVDb3DToolPath::RemoveAt(long index) {
  if (!InList(index)) return;
  points_.erase(points_.begin() + index);
  PointsChanged();
}

void CKVDb3DToolPath::Clear() {
  // With no points left FreshBox returns false, so GetBound and Get3DBound give null until a point
  // is added.
  points_.clear();
  PointsChanged();
}
