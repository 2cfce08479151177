#include "geometry/paths/KVNesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "database/entities/IKVDbCurve.h"
#include "foundation/lists/IKVSet.h"
#include "foundation/lists/IKVSetLong.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/KVMergeSort.h"
#include "geometry/paths/KVPathProgress.h"
#include "geometry/tools/KVPlaneGeometry.h"

namespace KV::paths {
namespace {

constexpr unsigned kNestMessage = 61416;  // "Calculate Geometry Topo"
constexpr long kRefreshEvery = 16;
constexpr double kClosedTol = 0.2;
constexpr double kFlattenStep = 0.35;
constexpr double kMargin = 0.01;
constexpr double kAreaScale = 1000.0;
constexpr size_t kLeafSize = 8;

struct NestRecord {
  int32_t index = 0;
  KVGePoint start, end;
  NestBox box;
  double area = 0.0;
  bool closed = false;
  KV::geom::Owned<IKVGePolyline> outline;
  int32_t parent = -1;  // sorted position of the direct container
};

NestRecord MakeRecord(int32_t index, IKVDbCurve* entity) {
  NestRecord r;
  r.index = index;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  r.box = {nan, nan, nan, nan};  // a record without a curve holds nothing and is held by nothing
  IKVGeCurve* g = entity ? entity->GetGeCurve() : nullptr;
  if (!g) return r;
  r.closed = g->IsClose(kClosedTol);
  r.outline.reset(g->Densify(kFlattenStep, true));
  if (KV::geom::Owned<IKVBound> box{g->GetBound()}) box->Get(r.box.xmin, r.box.xmax, r.box.ymin, r.box.ymax);
  r.start = g->GetStartPoint();
  r.end = g->GetEndPoint();
  if (r.closed && r.outline && r.outline->GetCount() > 3) {
    const std::vector<KVGePoint>& p = r.outline->GetImpl()->Points();
    double a = 0.0;
    for (size_t j = 0; j + 1 < p.size(); ++j) a += (p[j].x + p[j + 1].x) * (p[j].y - p[j + 1].y) / 2;
    r.area = std::fabs(a);
  }
  return r;
}

bool BoxHolds(const NestBox& c, const NestBox& r) {
  return r.xmin - c.xmin >= kMargin && r.xmax - c.xmax <= -kMargin && r.ymin - c.ymin >= kMargin &&
         r.ymax - c.ymax <= -kMargin;
}

// The closed records' boxes in a k-d tree over (xmin, ymin, xmax, ymax);
// each node knows the range of each key and of the sorted positions below it.
class ContainerIndex {
 public:
  ContainerIndex(const std::vector<NestRecord>& records, const std::vector<int32_t>& order) {
    for (size_t pos = 0; pos < order.size(); ++pos) {
      const NestRecord& r = records[static_cast<size_t>(order[pos])];
      const NestBox& b = r.box;
      if (!r.closed || std::isnan(b.xmin) || std::isnan(b.ymin) || std::isnan(b.xmax) || std::isnan(b.ymax))
        continue;
      items_.push_back({{b.xmin, b.ymin, b.xmax, b.ymax}, static_cast<int32_t>(pos)});
    }
    if (!items_.empty()) Build(0, items_.size(), 0);
  }

  // The least sorted position above after whose record passes holds(); -1.
  template <class Holds>
  int32_t FirstHolder(const NestBox& r, int32_t after, Holds holds) {
    if (nodes_.empty()) return -1;
    heap_ = {};
    heap_.push({nodes_[0].minPos, 0, false});
    while (!heap_.empty()) {
      const Entry e = heap_.top();
      heap_.pop();
      if (e.isItem) {
        if (holds(e.key)) return e.key;
        continue;
      }
      const Node& node = nodes_[static_cast<size_t>(e.ref)];
      if (node.maxPos <= after || Pruned(node, r)) continue;
      if (node.left < 0) {
        for (size_t k = node.begin; k < node.end; ++k) {
          const Item& item = items_[k];
          if (item.pos > after && BoxHolds({item.key[0], item.key[1], item.key[2], item.key[3]}, r))
            heap_.push({item.pos, 0, true});
        }
      } else {
        heap_.push({nodes_[static_cast<size_t>(node.left)].minPos, node.left, false});
        heap_.push({nodes_[static_cast<size_t>(node.right)].minPos, node.right, false});
      }
    }
    return -1;
  }

 private:
  struct Item {
    double key[4];
    int32_t pos;
  };
  struct Node {
    double lo[4], hi[4];
    int32_t minPos, maxPos;
    size_t begin, end;
    int32_t left = -1, right = -1;
  };
  struct Entry {
    int32_t key;  // least sorted position below a node, or an item's position
    int32_t ref;
    bool isItem;
    bool operator<(const Entry& o) const {  // the heap's top is the least key, items first
      return key != o.key ? key > o.key : isItem < o.isItem;
    }
  };

  // No item below can hold r: subtraction is monotonic, so the node's
  // extreme keys decide for all of them.
  static bool Pruned(const Node& n, const NestBox& r) {
    return r.xmin - n.lo[0] < kMargin || r.ymin - n.lo[1] < kMargin || r.xmax - n.hi[2] > -kMargin ||
           r.ymax - n.hi[3] > -kMargin;
  }

  int32_t Build(size_t begin, size_t end, int axis) {
    const int32_t id = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    Node n;
    n.begin = begin;
    n.end = end;
    for (int d = 0; d < 4; ++d) {
      n.lo[d] = std::numeric_limits<double>::infinity();
      n.hi[d] = -n.lo[d];
    }
    n.minPos = std::numeric_limits<int32_t>::max();
    n.maxPos = -1;
    for (size_t k = begin; k < end; ++k) {
      for (int d = 0; d < 4; ++d) {
        n.lo[d] = std::min(n.lo[d], items_[k].key[d]);
        n.hi[d] = std::max(n.hi[d], items_[k].key[d]);
      }
      n.minPos = std::min(n.minPos, items_[k].pos);
      n.maxPos = std::max(n.maxPos, items_[k].pos);
    }
    if (end - begin > kLeafSize) {
      const size_t mid = begin + (end - begin) / 2;
      std::nth_element(items_.begin() + static_cast<long>(begin), items_.begin() + static_cast<long>(mid),
                       items_.begin() + static_cast<long>(end),
                       [axis](const Item& a, const Item& b) { return a.key[axis] < b.key[axis]; });
      n.left = Build(begin, mid, (axis + 1) % 4);
      n.right = Build(mid, end, (axis + 1) % 4);
    }
    nodes_[static_cast<size_t>(id)] = n;
    return id;
  }

  std::vector<Item> items_;
  std::vector<Node> nodes_;
  std::priority_queue<Entry> heap_;
};

}  // namespace

int16_t LevelOfDepth(int32_t depth) {
  if (depth <= 0) return 0;
  return depth % 2 == 1 ? 2 : 1;
}

void CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress) {
  if (!curves || !levels) return;
  PathProgress progress(showProgress, kNestMessage, false);
  const long n = curves->GetCount();
  std::vector<NestRecord> records;
  records.reserve(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    if (i % kRefreshEvery == 0) progress.Refresh();
    records.push_back(MakeRecord(static_cast<int32_t>(i), dynamic_cast<IKVDbCurve*>(curves->GetAt(i))));
  }

  // Areas closer than 0.001 compare equal, which is not transitive: a merge
  // sort of our own finishes whatever the comparison answers.
  std::vector<int32_t> order(records.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  MergeSort(order, [&records](int32_t a, int32_t b) {
    const double t = std::trunc((records[static_cast<size_t>(a)].area - records[static_cast<size_t>(b)].area) * kAreaScale);
    return t < 0 ? -1 : t > 0 ? 1 : 0;
  });

  // The first holder in sorted order is the direct parent; the index gives
  // the same one as a scan of every later record.
  ContainerIndex index(records, order);
  for (size_t i = 0; i < order.size(); ++i) {
    if (static_cast<long>(i) % kRefreshEvery == 0) progress.Refresh();
    NestRecord& r = records[static_cast<size_t>(order[i])];
    r.parent = index.FirstHolder(r.box, static_cast<int32_t>(i), [&](int32_t pos) {
      if (mode == 0) return true;
      const NestRecord& c = records[static_cast<size_t>(order[static_cast<size_t>(pos)])];
      return KV::PolygonIncludePoint(c.outline.get(), r.start.x, r.start.y) > 0;
    });
  }

  // A parent stands later in the sorted order, so depths fill from the back.
  std::vector<int32_t> depth(order.size(), 0);
  for (size_t i = order.size(); i-- > 0;) {
    const int32_t parent = records[static_cast<size_t>(order[i])].parent;
    depth[i] = parent < 0 ? 0 : depth[static_cast<size_t>(parent)] + 1;
  }
  std::vector<int16_t> levelOf(records.size(), 0);
  for (size_t i = 0; i < order.size(); ++i) levelOf[static_cast<size_t>(order[i])] = LevelOfDepth(depth[i]);
  levels->RemoveAll();
  for (int16_t level : levelOf) levels->Add(level);
}

}  // namespace KV::paths
