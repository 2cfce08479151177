// Dividing the drawing into table regions: candidates, nesting into closed
// contours, regions along the division axis, and the first region brought
// to the origin offset.
#include <algorithm>

#include "database/entities/IKVDbCurve.h"
#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVSystemTable.h"
#include "document/region/CKVTableRegionManager.h"
#include "document/region/KVRegionShapes.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

// Gives 0 for an entity that is not a curve or has no geometry, so such an entity joins a region
// without adding to its length.
double CurveLength(IKVDbEntity* entity) {
  if (entity->GetType() != IKVDbEntity::KVDBCURVE) return 0.0;
  auto* curve = dynamic_cast<IKVDbCurve*>(entity);
  IKVGeCurve* geometry = curve != nullptr ? curve->GetGeCurve() : nullptr;
  return geometry != nullptr ? geometry->GetLength() : 0.0;
}

}  // namespace

// False when an entity is longer along the division axis than the usable length.
bool CKVTableRegionManager::CollectCandidates(std::vector<Candidate>& candidates) const {
  // The origin offset is taken off the length, since the first region is later brought to origin_.
  // With a length of 1000 and an origin of 10, an entity may reach over 990.
  const double usable = length_ - origin_;
  IKVSystemTable* drawing = document_->GetDatabase()->GetSystemTable();
  for (long i = 0; i < drawing->GetCount(); ++i) {
    IKVDbEntity* entity = drawing->GetEntity(i);
    IKVLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
    // OffsetData applies the same layer test. An entity without a box is skipped only here, so it
    // joins no region but still moves with the drawing.
    if (layer == nullptr || layer->GetLayerType() != IKVLayer::KVLAYERNORMAL) continue;
    const KV::db::Owned<IKVBound> box(entity->GetBound());
    if (!box) continue;
    Candidate c;
    c.entity = entity;
    c.id = drawing->GetID(i);
    box->Get(c.minX, c.maxX, c.minY, c.maxY);
    // Every direction other than 0 divides along y, with the same length check.
    if (MaxAlong(c) - MinAlong(c) > usable) {
      // One entity that is too long fails the whole division, so the caller gets no partial list.
      candidates.clear();
      return false;
    }
    candidates.push_back(std::move(c));
  }
  return true;
}

// Old regions go first, so a division that fails leaves none behind. The rest depends on its
// order: nesting removes inner entities, sorting lines up what remains, the loop fills regions
// greedily, and only then is the drawing moved.
int CKVTableRegionManager::DivisionRegion() {
  if (document_ == nullptr) return kNothingToDivide;
  active_ = 0;
  regions_.clear();
  std::vector<Candidate> candidates;
  if (!CollectCandidates(candidates)) return kEntityTooLong;
  if (candidates.empty()) return kNothingToDivide;
  NestInnerEntities(candidates);
  // With rising minima, the first candidate without a flag marks the start of its region. The
  // stable sort keeps table order between equal minima.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& a, const Candidate& b) { return MinAlong(a) < MinAlong(b); });

  const double usable = length_ - origin_;
  // Adds a candidate to a region, the entities nested in it ahead of its own id, and flags it so
  // that no later region takes it again.
  const auto take = [&](KVRegionData& region, Candidate& c) {
    for (const auto& inner : c.nested) region.ids.Add(inner.first);
    region.ids.Add(c.id);
    region.length += CurveLength(c.entity);
    c.flag = 1;
  };
  // With a usable length of 990 and candidates at 0-400, 300-900 and 800-1200, the first region
  // has the limit 990 and takes the first two. The third ends at 1200, so it opens a second region
  // with the limit 1790.
  for (size_t s = 0; s < candidates.size(); ++s) {
    Candidate& first = candidates[s];
    if (first.flag != 0) continue;
    KVRegionData region;
    region.minX = first.minX, region.maxX = first.maxX;
    region.minY = first.minY, region.maxY = first.maxY;
    take(region, first);
    const double limit = MinAlong(region) + usable;
    for (size_t t = s + 1; t < candidates.size(); ++t) {
      Candidate& d = candidates[t];
      // Goes on instead of stopping, because a later but shorter candidate may still end within
      // the limit.
      if (d.flag != 0 || MaxAlong(d) > limit) continue;
      take(region, d);
      // The region's minimum along the axis stays the first candidate's.
      region.maxX = std::max(region.maxX, d.maxX);
      region.maxY = std::max(region.maxY, d.maxY);
      if (AlongX()) {
        region.minY = std::min(region.minY, d.minY);
      } else {
        region.minX = std::min(region.minX, d.minX);
      }
    }
    regions_.push_back(std::move(region));
  }

  // At least one region exists here, as the candidates were not empty. With an origin of 10 and a
  // first minimum of 250, the offset is -240.
  double offset = origin_ - MinAlong(regions_.front());
  // A single region that already lies between 0 and length_ stays where it is.
  if (regions_.size() == 1 && MinAlong(regions_.front()) >= 0.0 &&
      MaxAlong(regions_.front()) <= length_) {
    offset = 0.0;
  }
  // Entities and stored boxes must shift by the same offset, or the regions would no longer lie
  // over their contents.
  OffsetData(offset);
  OffsetRegions(offset);
  for (size_t r = 0; r < regions_.size(); ++r) regions_[r].index = static_cast<int16_t>(r);
  BuildRegionColors(regions_.size());
  return kDivided;
}

// An entity inside a closed contour (box within its box, every point of its
// shape inside or on the contour) follows the contour into its region.
void CKVTableRegionManager::NestInnerEntities(std::vector<Candidate>& candidates) const {
  // Runs from the back, so erasing entry i shifts only entries already handled. Of two contours
  // with the same shape, the later one goes into the earlier, which then no longer meets it.
  for (size_t i = candidates.size(); i-- > 0;) {
    Candidate& inner = candidates[i];
    IKVBound box(inner.minX, inner.maxX, inner.minY, inner.maxY);
    const KV::db::Owned<IKVGePolyline> shape = KV::doc::ShapeOf(inner.entity, &box);
    for (size_t j = 0; j < candidates.size(); ++j) {
      if (j == i) continue;
      Candidate& outer = candidates[j];
      // The cheap box test comes first and spares most pairs the contour and the point test;
      // touching edges count as inside.
      if (!(outer.minX <= inner.minX && inner.maxX <= outer.maxX && outer.minY <= inner.minY &&
            inner.maxY <= outer.maxY)) {
        continue;
      }
      // The flag is set even when there is no closed curve, so an open entity is asked only once.
      if (!outer.contourMade) {
        outer.contourMade = true;
        if (IKVGeCurve* curve = KV::doc::ClosedCurveOf(outer.entity)) {
          outer.contour.reset(curve->Densify(KV::doc::kRegionDensifyStep, true));
        }
      }
      if (!outer.contour || !KV::doc::AllInside(shape.get(), outer.contour.get())) continue;
      // Nested lists are flattened: if a hole already sits in a part and the part goes into a
      // frame, the frame receives the hole and then the part.
      outer.nested.insert(outer.nested.end(), inner.nested.begin(), inner.nested.end());
      outer.nested.emplace_back(inner.id, inner.entity);
      candidates.erase(candidates.begin() + static_cast<long>(i));
      // The erase has invalidated the references to inner and outer, so the search must end here.
      break;
    }
  }
}
