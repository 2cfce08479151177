#pragma once
// Point in ring with the ring's edges indexed by y: the same answers as
// KV::PointInRing, testing only the edges whose y range can hold the point.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "polygon/KVOverlayRecords.h"

namespace KV {

class KVOverlayRingIndex {
 public:
  explicit KVOverlayRingIndex(const KVOverlayRing& ring);
  int PointInRing(double px, double py) const;

 private:
  const KVOverlayRing& ring_;
  double minY_ = 0, maxY_ = 0, bucketHeight_ = 0;
  int32_t buckets_ = 0;
  std::vector<uint32_t> start_;  // bucket b holds edges[start_[b] .. start_[b + 1])
  std::vector<uint32_t> edges_;
};

// Builds an index for a ring the second time it is asked about (small rings
// are tested directly). The rings must stay unchanged while the cache lives.
class KVOverlayRingIndexCache {
 public:
  int PointInRing(const KVOverlayRing& ring, double px, double py);

 private:
  struct Entry {
    int queries = 0;
    std::unique_ptr<KVOverlayRingIndex> index;
  };
  std::unordered_map<const KVGePoint*, Entry> entries_;
};

}  // namespace KV
