#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "database/sorting/KVSortItem.h"

class IKVDbEntity;
class IKVProcess;

class CKVSortEntityPath {
 public:
  // "Calculate Geometry Topo", shown while the passes run.
  static constexpr unsigned kProgressMessageId = 61416;

  void PutXYFirstFlag(short flag) { xyFirst_ = flag; }
  void PutStartPosFlag(short flag) { startPos_ = flag; }
  void PutRunSDir(bool serpentine) { serpentine_ = serpentine; }
  void PutFirstInner(bool innerFirst) { innerFirst_ = innerFirst; }
  void PutBlockLength(double length) { blockLength_ = length; }
  double GetBlockLength() const { return blockLength_; }
  void SortEntityData(const std::vector<IKVDbEntity*>& entities, std::vector<long>& order);

 private:
  // Pass 1: one item per entity with a box, and the enclosures.
  void MakeItems(const std::vector<IKVDbEntity*>& entities);
  void FindEnclosures();
  // Pass 2: block length, bands and rows.
  void ComputeBlockLength();
  void AssignBands();
  void AssignRows();
  // Pass 3: the chain of every cell.
  void ChainCells();
  void ChainCell(size_t first, size_t last);
  // Pass 4: keys, then the inner-first order.
  void AssignKeys();
  void PutInnerFirst();
  // Start positions 2 and other run the bands from high u to low u.
  bool FromHighU() const { return startPos_ != 0 && startPos_ != 1; }
  // Stable sort of list_[first, last) by less on the items.
  template <class ItemLess>
  void SortList(size_t first, size_t last, ItemLess less);

  int16_t xyFirst_ = 0;
  int16_t startPos_ = 0;
  bool serpentine_ = true;
  bool innerFirst_ = true;
  double blockLength_ = 0.0;

  // One call's working state.
  std::vector<KV::db::SortItem> items_;
  // Positions in items_, in the order the current pass left them.
  std::vector<int32_t> list_;
  int32_t bands_ = 0;
};
