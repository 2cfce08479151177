#pragma once
// One entity during a path sort: its box and reference point in the sort's
// (u, v) frame, its place in bands, rows and cells, and the items its box
// encloses.
#include <cstdint>
#include <vector>

namespace KV::db {

struct SortItem {
  int32_t index = 0;  // position of the entity in the input list
  double umin = 0.0;
  double vmin = 0.0;
  double umax = 0.0;
  double vmax = 0.0;
  int32_t band = -1;
  int32_t row = -1;
  int32_t cell = -1;
  double area = 0.0;
  // The sort key: band, row and cell keys compared in this order.
  int64_t bandKey = 0;
  int64_t rowKey = 0;
  int64_t cellKey = 0;
  double refU = 0.0;
  double refV = 0.0;
  // Items (positions in the item list) whose boxes this item's box encloses.
  std::vector<int32_t> children;
  int32_t number = -1;  // inner-first numbering

  double UExtent() const { return umax - umin; }
  double VExtent() const { return vmax - vmin; }
  // Edges included.
  bool Encloses(const SortItem& other) const {
    return umin <= other.umin && other.umax <= umax && vmin <= other.vmin && other.vmax <= vmax;
  }
};

}  // namespace KV::db
