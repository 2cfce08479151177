// The machining order of the regions: every region's entities sorted by
// path, grouped into closed contours with the entities inside them, and
// numbered so that a group's inner entities come before its contour.
#include <algorithm>

#include "database/entity/IKVDbEntity.h"
#include "database/sorting/IKVSortEntityPath.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/region/CKVTableRegionManager.h"
#include "document/region/KVRegionShapes.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// Whether entity lies in the contour whose box is box and whose densified
// points are polygon.
bool InContour(IKVDbEntity* entity, IKVBound* box, IKVGePolyline* polygon) {
  const KV::db::Owned<IKVBound> own(entity->GetBound());
  if (!own || !box->IsIncludeBound(own.get(), 0.0)) return false;
  const KV::db::Owned<IKVGePolyline> shape = KV::doc::ShapeOf(entity, own.get());
  return KV::doc::AllInside(shape.get(), polygon);
}

// Groups [first, last] of the sorted list in ascending order: a closed curve
// with the entities just before it that lie inside it, or one entity.
std::vector<std::pair<size_t, size_t>> GroupsOf(const std::vector<IKVDbEntity*>& sorted) {
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t end = sorted.size(); end > 0;) {
    const size_t last = end - 1;
    size_t first = last;
    if (IKVGeCurve* contour = KV::doc::ClosedCurveOf(sorted[last])) {
      const KV::db::Owned<IKVGePolyline> polygon(contour->Densify(KV::doc::kRegionDensifyStep, true));
      const KV::db::Owned<IKVBound> box(sorted[last]->GetBound());
      while (polygon && box && first > 0 && InContour(sorted[first - 1], box.get(), polygon.get())) {
        --first;
      }
    }
    groups.emplace_back(first, last);
    end = first;
  }
  std::reverse(groups.begin(), groups.end());
  return groups;
}

}  // namespace

void CKVTableRegionManager::AutoSort(IKVSortEntityPath* sorter) {
  if (document_ == nullptr) return;
  IKVSortEntityPath fallback;
  fallback.PutXYFirstFlag(0);
  fallback.PutRunSDir(true);
  fallback.PutFirstInner(true);
  fallback.PutBlockLength(0.0);
  IKVSortEntityPath* used = sorter != nullptr ? sorter : &fallback;
  IKVShapeTable* shapes = document_->GetDatabase()->GetShapeTable();
  long counter = 0;
  for (KVRegionData& region : regions_) {
    if (region.ids.GetCount() == 0) continue;
    // Ids whose entity is gone are left out of the region.
    std::vector<IKVDbEntity*> entities;
    std::vector<long> ids;
    for (long k = 0; k < region.ids.GetCount(); ++k) {
      const long id = region.ids.GetAt(k);
      if (IKVDbEntity* entity = shapes->FindObject(id)) {
        entities.push_back(entity);
        ids.push_back(id);
      }
    }
    std::vector<IKVDbEntity*> sorted(entities.size());
    std::vector<long> sortedIds(entities.size());
    if (!entities.empty()) {
      std::vector<long> positions;
      used->SortEntityData(entities, positions);
      for (size_t k = 0; k < entities.size(); ++k) {
        sorted[static_cast<size_t>(positions[k])] = entities[k];
        sortedIds[static_cast<size_t>(positions[k])] = ids[k];
      }
    }
    for (const auto& [first, last] : GroupsOf(sorted)) {
      for (size_t k = first; k < last; ++k) sorted[k]->SetOrderID(++counter);
      // A group of 100 or more inner entities takes as many blocks as its
      // contour needs to come after them.
      const long inner = static_cast<long>(last - first);
      counter = (counter - inner) + kOrderBlock * (inner / kOrderBlock + 1);
      sorted[last]->SetOrderID(counter);
    }
    region.ids.RemoveAll();
    for (const long id : sortedIds) region.ids.Add(id);
  }
  document_->GetDatabase()->SortByOrderID();
}
