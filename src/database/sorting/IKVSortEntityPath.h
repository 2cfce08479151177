#pragma once
// Puts drawing entities into machining order: the drawing is cut into bands
// across a primary axis and every band into rows; the entities of each cell
// are chained by nearest neighbour from a start corner, bands may run as a
// serpentine, and an entity may be made to follow those it encloses.
#include <memory>
#include <vector>

#include "platform/KVExport.h"

class CKVSortEntityPath;
class IKVDbEntity;

class KV_API IKVSortEntityPath {
 public:
  IKVSortEntityPath();
  virtual ~IKVSortEntityPath();
  IKVSortEntityPath(const IKVSortEntityPath&) = delete;
  IKVSortEntityPath& operator=(const IKVSortEntityPath&) = delete;

  void Release();
  // 0: bands across x, rows along y; any other value: the axes swapped.
  void PutXYFirstFlag(short flag);
  // Start corner: 0 low u and v, 1 low u high v, 2 high u low v, other high u and v.
  void PutStartPosFlag(short flag);
  // Alternates the row direction from band to band.
  void PutRunSDir(bool serpentine);
  // Every entity follows the entities whose boxes it encloses.
  void PutFirstInner(bool innerFirst);
  // The band width; 0.0 asks for a computed one, which is then kept.
  void PutBlockLength(double length);
  // order[k] becomes the machining position (0-based) of entities[k]; an
  // empty list leaves order unchanged.
  void SortEntityData(const std::vector<IKVDbEntity*>& entities, std::vector<long>& order);

  CKVSortEntityPath* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVSortEntityPath> impl_;
};
