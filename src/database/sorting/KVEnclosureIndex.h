#pragma once
// Finds, for an item of a list, the first later item whose box encloses its
// box: the same answer as scanning the later items in order, from a grid
// per size class (a box is kept in the few cells of the finest class whose
// cells are at least as large as the box), so a query looks at the cell of
// the item's centre in each class only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "database/sorting/KVSortItem.h"

namespace KV::db {

class EnclosureIndex {
 public:
  // list: positions into items, in the order "later" refers to.
  EnclosureIndex(const std::vector<SortItem>& items, const std::vector<int32_t>& list);

  // The first k > at (a place in list) whose item encloses the item at k; -1 when none.
  int32_t FirstEncloser(int32_t at) const;

 private:
  static constexpr int32_t kFinestLevel = 20;

  int32_t LevelOf(const SortItem& item) const;
  int64_t CellOf(double value, double origin, int32_t level) const;
  static uint64_t Key(int32_t level, int64_t cu, int64_t cv);
  bool EnclosesAt(int32_t k, int32_t at) const;

  const std::vector<SortItem>& items_;
  const std::vector<int32_t>& list_;
  double u0_ = 0.0;
  double v0_ = 0.0;
  double side_ = 0.0;
  uint32_t levelMask_ = 0;  // the levels that hold a box
  // Places in list, ascending, per cell of a level.
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
  // Places of items with coordinates that are not finite, checked for every query.
  std::vector<int32_t> loose_;
};

}  // namespace KV::db
