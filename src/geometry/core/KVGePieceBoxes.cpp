/*
 * Builds levels of joined boxes: runs of kRun pieces at the bottom, then pairs of nodes up to a
 * single root, replacing earlier levels.
 */
#include "geometry/core/KVGePieceBoxes.h"

#include <algorithm>

namespace KV::geom {

namespace {
bool HasNaN(const PieceBoxes::Box& b) {
  return std::isnan(b.xmin) || std::isnan(b.xmax) || std::isnan(b.ymin) || std::isnan(b.ymax);
}
}  // namespace

void PieceBoxes::Build(const std::vector<Box>& boxes) {
  levels_.clear();
  pieces_ = boxes.size();
  if (boxes.empty()) return;
  auto join = [](Node& into, const Node& n) {
    // A node without a usable box is skipped, so its default limits do not widen the join.
    if (!n.any) return;
    if (!into.any) {
      into = n;
      return;
    }
    into.box.xmin = std::min(into.box.xmin, n.box.xmin);
    into.box.xmax = std::max(into.box.xmax, n.box.xmax);
    into.box.ymin = std::min(into.box.ymin, n.box.ymin);
    into.box.ymax = std::max(into.box.ymax, n.box.ymax);
  };
  // Rounded up so that a last, shorter run gets its own node.
  std::vector<Node> runs((boxes.size() + kRun - 1) / kRun);
  for (size_t i = 0; i < boxes.size(); ++i) {
    // A piece whose box has a NaN limit never passes its own test.
    if (!HasNaN(boxes[i])) join(runs[i / kRun], Node{boxes[i], true});
  }
  levels_.push_back(std::move(runs));
  while (levels_.back().size() > 1) {
    // This reference ends with the push_back below, which may move levels_, so up is filled first.
    const std::vector<Node>& below = levels_.back();
    // Five nodes give 3, then 2, then 1.
    std::vector<Node> up((below.size() + 1) / 2);
    for (size_t i = 0; i < below.size(); ++i) join(up[i / 2], below[i]);
    levels_.push_back(std::move(up));
  }
}

}  // namespace KV::geom
