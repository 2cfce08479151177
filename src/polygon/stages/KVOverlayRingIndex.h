#pragma once
// Point in ring with the ring's edges indexed: the same answers as
// KV::PointInRing. A point at no vertex's height is answered through a tree
// over the gaps between vertex heights: each node holds the edges spanning
// its gaps sorted by their least x, so the edges wholly to the right of the
// point are counted by bisection and only those near it are tested; a point
// at a vertex's height tests the edges of its y bucket. The tree is built
// only when the buckets are full enough to need it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "polygon/KVOverlayRecords.h"

namespace KV {

class KVOverlayRingIndex {
 public:
  explicit KVOverlayRingIndex(const KVOverlayRing& ring);
  int PointInRing(double px, double py);

 private:
  struct Spanning {
    double minX, maxX;
    uint32_t edge;
  };
  int32_t BucketOf(double py) const;
  int BucketPointInRing(double px, double py) const;
  void BuildGapTree();
  int GapPointInRing(double px, double py) const;

  const KVOverlayRing& ring_;
  double minY_ = 0, maxY_ = 0, bucketScale_ = 0;
  int32_t buckets_ = 0;
  std::vector<uint32_t> start_;  // bucket b holds edges[start_[b] .. start_[b + 1])
  std::vector<uint32_t> edges_;
  // Gap tree: vertex heights, and per node the spanning edges and their widest x extent.
  bool gapTree_ = false;
  double gapLimit_ = 0, gapSlack_ = 0;  // the queries it takes and its slack
  bool gapTreeTried_ = false;
  size_t work_ = 0;  // edges tested in full buckets so far
  std::vector<double> heights_;
  size_t leaves_ = 0;
  std::vector<uint32_t> nodeStart_;  // node n holds spans_[nodeStart_[n] .. nodeStart_[n + 1])
  std::vector<Spanning> spans_;
  std::vector<double> width_;
};

// KV::PointInRing of each of count points against the ring, into answers,
// in one pass over the ring's edges: each edge tests only the points at its
// heights (the points sorted by height), as PointInRing's edge tests would.
// False, with the answers unfinished, where a height is not finite or the
// edges so far have tested more than count points and testsPerEdge points an
// edge (looked at every few edges: the pass gives up early on a ring whose
// edges each span many points).
bool PointsInRing(const KVOverlayRing& ring, const KVGePoint* points, size_t count, int* answers,
                  size_t testsPerEdge);

// Builds an index for a ring once it has been asked about a few times (small
// rings are always tested directly). The rings must stay unchanged while the cache lives.
class KVOverlayRingIndexCache {
 public:
  int PointInRing(const KVOverlayRing& ring, double px, double py);
  // Announces that many queries about the ring follow (the index is built at the next one if they are many).
  void ExpectQueries(const KVOverlayRing& ring, size_t count);

 private:
  struct Entry {
    int queries = 0;
    std::unique_ptr<KVOverlayRingIndex> index;
  };
  std::unordered_map<const KVGePoint*, Entry> entries_;
};

}  // namespace KV
