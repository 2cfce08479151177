/*
 * Keeps triangular facets in space together with a cached box of their corners, rebuilt only when
 * a box is asked for. Adding, replacing, removing, loading and clearing just raise the stale flag;
 * the box queries refuse an empty surface first and then have RefreshBox bring the cache up to
 * date. A move shifts corners and cache together, so it needs no rebuild. The record carries the
 * flag and the cached box ahead of the facets, and reading takes them back in that same order.
 */
#include "geometry/solid/CKVGe3DSurface.h"

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/CKV3DBound.h"
#include "geometry/curves/CKVBound.h"
#include "geometry/solid/CKVGe3DFacetReader.h"

namespace {

constexpr size_t kCornerCount = 3;
constexpr size_t kValuesPerFacet = 12;
constexpr size_t kFacetRecordSize = kValuesPerFacet * sizeof(double);
static_assert(kFacetRecordSize == 96, "facet record");

// One facet in the record: corners 1 to 3, then the normal, x y z each.
struct FacetRecord {
  double values[kValuesPerFacet];
};
static_assert(sizeof(FacetRecord) == kFacetRecordSize, "facet record");

}  // namespace

bool CKVGe3DSurface::Write(IKVStream* stream) const {
  // The count is stored as an int32, so a larger surface is refused before anything reaches the
  // stream.
  if (facets_.size() > static_cast<size_t>(INT32_MAX)) return false;
  std::vector<double> values;
  values.reserve(facets_.size() * kValuesPerFacet);
  for (const KVGeTriangleGrid& f : facets_) {
    // This loop takes all of pt, normal included, so a facet fills the twelve values that Read
    // expects; the box and move loops stop at kCornerCount instead.
    for (const KVGe3DPoint& p : f.pt) {
      values.push_back(p.x);
      values.push_back(p.y);
      values.push_back(p.z);
    }
  }
  return KV::PutBool(stream, stale_) && KV::Put(stream, box_) &&
         KV::Put(stream, static_cast<int32_t>(facets_.size())) &&
         KV::PutArray(stream, values.data(), values.size());
}

// The count is checked against the bytes that remain, and the facets are
// read in blocks, so a short or damaged record (also on a stream of unknown
// size) fails without a large allocation and leaves the surface as it was.
bool CKVGe3DSurface::Read(IKVStream* stream) {
  bool stale = true;
  KVGe3DBoxValue box;
  int32_t n = 0;
  if (!KV::GetBool(stream, stale) || !KV::Get(stream, box) ||
      !KV::GetCount(stream, n, kFacetRecordSize)) {
    return false;
  }
  std::vector<FacetRecord> records;
  if (!KV::GetArray(stream, records, n)) return false;
  std::vector<KVGeTriangleGrid> facets(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const double* v = records[i].values;
    for (KVGe3DPoint& p : facets[i].pt) {
      p.x = *v++;
      p.y = *v++;
      p.z = *v++;
    }
  }
  // Members change only from here on, once every read has succeeded.
  facets_ = std::move(facets);
  stale_ = stale;
  box_ = box;
  return true;
}

void CKVGe3DSurface::RefreshBox() {
  // An empty surface stays stale, so the first facet added later still gets its box computed.
  if (!stale_ || facets_.empty()) return;
  const KVGe3DPoint& p0 = facets_[0].pt[0];
  // Seeding with a real corner matters: starting from zeros would wrongly stretch the box to the
  // origin. Corners at x 5, 9 and 7 start as 5 to 5 and end as 5 to 9.
  KVGe3DBoxValue b{p0.x, p0.x, p0.y, p0.y, p0.z, p0.z};
  for (const KVGeTriangleGrid& f : facets_) {
    for (size_t c = 0; c < kCornerCount; ++c) {
      const KVGe3DPoint& p = f.pt[c];
      if (p.x < b.xmin) b.xmin = p.x;
      if (p.x > b.xmax) b.xmax = p.x;
      if (p.y < b.ymin) b.ymin = p.y;
      if (p.y > b.ymax) b.ymax = p.y;
      if (p.z < b.zmin) b.zmin = p.z;
      if (p.z > b.zmax) b.zmax = p.z;
    }
  }
  box_ = b;
  stale_ = false;
}

bool CKVGe3DSurface::Get3DBoundValue(KVGe3DBoxValue& box) {
  if (facets_.empty()) return false;
  RefreshBox();
  box = box_;
  return true;
}

IKV3DBound* CKVGe3DSurface::Get3DBound() {
  KVGe3DBoxValue box;
  return Get3DBoundValue(box) ? KV::geom::New3DBound(box) : nullptr;
}

bool CKVGe3DSurface::GetBoundValue(KVGeBoxValue& box) {
  if (facets_.empty()) return false;
  RefreshBox();
  box = KVGeBoxValue{box_.xmin, box_.xmax, box_.ymin, box_.ymax};
  return true;
}

bool CKVGe3DSurface::IsIntersectBound(const KVGeBoxValue& b) {
  KVGeBoxValue own;
  // The short circuit keeps own from being compared while unset, so an empty surface intersects
  // nothing.
  return GetBoundValue(own) && KV::geom::BoxesIntersect(own, b);
}

void CKVGe3DSurface::Move(double dx, double dy) {
  for (KVGeTriangleGrid& f : facets_) {
    // Only the three corners shift. The normal is a direction and must stay the same under a move,
    // as in LoadFile.
    for (size_t c = 0; c < kCornerCount; ++c) {
      f.pt[c].x += dx;
      f.pt[c].y += dy;
    }
  }
  // The cached box moves with the corners, stale or not.
  KV::geom::BoxOffset(box_, dx, dy);
}

bool CKVGe3DSurface::LoadFile(const std::string& path, double dx, double dy, double dz) {
  std::vector<KVGeTriangleGrid> read;
  if (!CKVGe3DFacetReader::ReadFile(path, read)) return false;
  for (KVGeTriangleGrid& f : read) {
    for (size_t c = 0; c < kCornerCount; ++c) {
      f.pt[c].x += dx;
      f.pt[c].y += dy;
      f.pt[c].z += dz;
    }
  }
  // Reached only after a successful read into the local list, so a failed load keeps both the
  // facets and the box state.
  facets_ = std::move(read);
  stale_ = true;
  return true;
}

void CKVGe3DSurface::Add(const KVGeTriangleGrid& f) {
  facets_.push_back(f);
  stale_ = true;
}

void CKVGe3DSurface::InsertAt(long i, const KVGeTriangleGrid& f) {
  // Out-of-range positions are clamped rather than refused, unlike in SetAt and RemoveAt. With 3
  // facets, -2 inserts at the front and 7 appends at index 3.
  if (i < 0) i = 0;
  if (i < GetCount()) {
    facets_.insert(facets_.begin() + i, f);
  } else {
    facets_.push_back(f);
  }
  stale_ = true;
}

void CKVGe3DSurface::SetAt(long i, const KVGeTriangleGrid& f) {
  if (!IsIndex(i)) return;
  facets_[static_cast<size_t>(i)] = f;
  stale_ = true;
}

KVGeTriangleGrid* CKVGe3DSurface::GetAt(long i) {
  return IsIndex(i) ? &facets_[static_cast<size_t>(i)] : nullptr;
}

void CKVGe3DSurface::RemoveAt(long i) {
  if (!IsIndex(i)) return;
  facets_.erase(facets_.begin() + i);
  stale_ = true;
}

void CKVGe3DSurface::Clear() {
  // box_ keeps its old values here, but the box queries return false for an empty surface before
  // looking at it.
  facets_.clear();
  stale_ = true;
}
