/*
 * Holds one edit as a kind and four doubles whose meaning depends on that kind. The factories fill
 * the slots, and Replay, Apply and Undo read them back by the same layout, so a slot that changes
 * meaning must change in all of them and in stored data. Replay edits a whole geometry, while
 * Apply and Undo work on one point. Lists are stored as a count followed by the records.
 */
#include "textbarcode/KVTransformRecord.h"

#include <limits>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/core/KVGeMath.h"

namespace KV::tb {

KVTransformRecord KVTransformRecord::Move(double dx, double dy) {
  return {KVMOVE, dx, dy, 0.0, 0.0};
}

KVTransformRecord KVTransformRecord::Rotate(const KVGePoint& centre, double angle) {
  return {KVROTATE, centre.x, centre.y, angle, 0.0};
}

KVTransformRecord KVTransformRecord::Scale(const KVGePoint& base, double sx, double sy) {
  return {KVSCALE, base.x, base.y, sx, sy};
}

KVTransformRecord KVTransformRecord::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  return {KVMIRROR, p1.x, p1.y, p2.x, p2.y};
}

void KVTransformRecord::Replay(IKVGeEntity* geometry) const {
  if (geometry == nullptr) return;
  switch (kind) {
    case KVMOVE: geometry->Move(d1, d2); break;
    case KVROTATE: geometry->Rotate(KVGePoint(d1, d2), d3); break;
    case KVSCALE: geometry->Scale(KVGePoint(d1, d2), d3, d4); break;
    case KVMIRROR: geometry->Mirror(KVGePoint(d1, d2), KVGePoint(d3, d4)); break;
    default: break;
  }
}

KVGePoint KVTransformRecord::Apply(const KVGePoint& p) const {
  switch (kind) {
    case KVMOVE: return KVGePoint(p.x + d1, p.y + d2);
    case KVROTATE: return KV::geom::RotatePoint(p, KVGePoint(d1, d2), d3);
    case KVSCALE: return KV::geom::ScalePoint(p, KVGePoint(d1, d2), d3, d4);
    case KVMIRROR: return KV::geom::MirrorPoint(p, KVGePoint(d1, d2), KVGePoint(d3, d4));
    default: return p;
  }
}

// To take back several records, call this on them from last to first, since each one undoes only
// its own step.
bool KVTransformRecord::Undo(KVGePoint& p) const {
  switch (kind) {
    case KVMOVE: p = KVGePoint(p.x - d1, p.y - d2); return true;
    case KVROTATE: p = KV::geom::RotatePoint(p, KVGePoint(d1, d2), -d3); return true;
    case KVSCALE:
      // A zero factor flattens an axis, so the old coordinate is gone and the reciprocal below
      // would be infinite. Otherwise, with base x 10 and factor 2, x 13 went to 16 and comes back
      // as 10 + 6 * 0.5 = 13.
      if (d3 == 0.0 || d4 == 0.0) return false;
      p = KV::geom::ScalePoint(p, KVGePoint(d1, d2), 1.0 / d3, 1.0 / d4);
      return true;
    // A reflection is its own inverse, so applying it again restores the point.
    case KVMIRROR: p = Apply(p); return true;
    default: return false;
  }
}

// The fields go out one at a time in the order Read takes them: 4 + 4 + 4 * 8 = 40 bytes, which
// must stay equal to kTransformRecordBytes.
bool KVTransformRecord::Write(IKVStream* stream) const {
  const uint32_t unused = 0;
  return KV::Put(stream, kind) && KV::Put(stream, unused) && KV::Put(stream, d1) &&
         KV::Put(stream, d2) && KV::Put(stream, d3) && KV::Put(stream, d4);
}

// Reads into a local record so that a failure part way leaves this one unchanged. The kind is not
// checked here; an unknown one is kept, and Replay and Apply then do nothing with it.
bool KVTransformRecord::Read(IKVStream* stream) {
  KVTransformRecord r;
  uint32_t unused = 0;
  if (!(KV::Get(stream, r.kind) && KV::Get(stream, unused) && KV::Get(stream, r.d1) &&
        KV::Get(stream, r.d2) && KV::Get(stream, r.d3) && KV::Get(stream, r.d4))) {
    return false;
  }
  *this = r;
  return true;
}

bool WriteTransformRecords(IKVStream* stream, const std::vector<KVTransformRecord>& records) {
  // The count is stored as a signed 32-bit number, so a longer list could not be represented.
  if (records.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!KV::Put(stream, static_cast<int32_t>(records.size()))) return false;
  for (const KVTransformRecord& r : records) {
    if (!r.Write(stream)) return false;
  }
  return true;
}

bool ReadTransformRecords(IKVStream* stream, std::vector<KVTransformRecord>& records) {
  int32_t n = 0;
  // With 100 bytes left, a count of 3 is refused because it needs 120.
  if (!KV::GetCount(stream, n, kTransformRecordBytes)) return false;
  std::vector<KVTransformRecord> read;
  for (int32_t i = 0; i < n; ++i) {
    KVTransformRecord r;
    if (!r.Read(stream)) return false;
    read.push_back(r);
  }
  // The caller's list is replaced only once every record has been read.
  records = std::move(read);
  return true;
}

}  // namespace KV::tb
