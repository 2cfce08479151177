#pragma once
// Boxes over runs of consecutive pieces of a curve, so that a walk looking for
// the first piece whose box holds a point (within a tolerance) visits only
// the runs that may hold it, still in the pieces' order.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::geom {

class PieceBoxes {
 public:
  struct Box {
    double xmin, xmax, ymin, ymax;
  };
  // Pieces per run at the lowest level.
  static constexpr size_t kRun = 8;

  // boxes[i]: the limits piece i's own test compares with. A box with a NaN
  // limit holds no point (every comparison with it fails).
  void Build(const std::vector<Box>& boxes);
  bool Empty() const { return levels_.empty(); }
  void Clear() { levels_.clear(); }

  // Calls visit(i), in order, for the pieces of every run whose box holds pt
  // within tol as the pieces' own test compares (pt.x >= xmin - tol, ...),
  // until a visit returns true; whether one did. A run's limits lie outside
  // those of its pieces, and rounding keeps that order, so a run that fails
  // holds no piece that passes.
  template <class Visit>
  bool FirstWhere(const KVGePoint& pt, double tol, Visit&& visit) const;

 private:
  struct Node {
    Box box;
    bool any = false;  // some piece below has a box without NaN
  };
  static bool Holds(const Node& n, const KVGePoint& pt, double tol) {
    return n.any && pt.x >= n.box.xmin - tol && pt.x <= n.box.xmax + tol &&
           pt.y >= n.box.ymin - tol && pt.y <= n.box.ymax + tol;
  }

  size_t pieces_ = 0;
  std::vector<std::vector<Node>> levels_;  // runs of kRun pieces, then pairs up to one
};

template <class Visit>
bool PieceBoxes::FirstWhere(const KVGePoint& pt, double tol, Visit&& visit) const {
  if (levels_.empty()) return false;
  // Depth first, left before right; at most two entries per level wait.
  std::vector<std::pair<size_t, size_t>> stack;  // (level, index)
  stack.reserve(2 * levels_.size() + 2);
  stack.emplace_back(levels_.size() - 1, 0);
  while (!stack.empty()) {
    const auto [level, index] = stack.back();
    stack.pop_back();
    if (!Holds(levels_[level][index], pt, tol)) continue;
    if (level == 0) {
      const size_t end = std::min(pieces_, (index + 1) * kRun);
      for (size_t i = index * kRun; i < end; ++i) {
        if (visit(i)) return true;
      }
      continue;
    }
    const std::vector<Node>& below = levels_[level - 1];
    if (2 * index + 1 < below.size()) stack.emplace_back(level - 1, 2 * index + 1);
    stack.emplace_back(level - 1, 2 * index);
  }
  return false;
}

}  // namespace KV::geom
