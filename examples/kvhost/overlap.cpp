// kvhost overlap FILE: the area the first two closed curves of a document
// share (in drawing order, members of groups and multi-curves included),
// each curve flattened to a polyline first.
#include <cstdio>
#include <vector>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

constexpr double kFlattenStep = 0.05;  // millimetres along the curve
constexpr double kClosedTolerance = 1e-3;

// Collects up to `wanted` flattened closed curves of one entity, in order.
void CollectClosed(IKVDbEntity* entity, size_t wanted, std::vector<IKVGePolyline*>& rings) {
  auto take = [&](IKVGeCurve* curve) {
    if (rings.size() >= wanted || curve == nullptr || !curve->IsClose(kClosedTolerance)) return;
    if (IKVGePolyline* ring = curve->Densify(kFlattenStep, true)) rings.push_back(ring);
  };
  if (auto* curve = dynamic_cast<IKVDbCurve*>(entity)) {
    take(curve->GetGeCurve());
  } else if (auto* multi = dynamic_cast<IKVDbMultiCurve*>(entity)) {
    for (long i = 0; i < multi->GetCount(); ++i) take(multi->GetAt(i));
  } else if (IKVDbGroup* group = KV::db::AsGroup(entity)) {
    for (long i = 0; i < group->GetCount() && rings.size() < wanted; ++i) {
      if (IKVDbEntity* member = group->GetElement(i)) CollectClosed(member, wanted, rings);
    }
  }
}

int Run(int, char** argv) {
  DocumentSession session;
  if (!session.Open(argv[0])) return 1;
  IKVSystemTable* drawing = session.Document()->GetDatabase()->GetSystemTable();
  std::vector<IKVGePolyline*> rings;
  for (long i = 0; i < drawing->GetCount() && rings.size() < 2; ++i) {
    if (IKVDbEntity* entity = drawing->GetEntity(i)) CollectClosed(entity, 2, rings);
  }
  int result = 0;
  if (rings.size() < 2) {
    std::fprintf(stderr, "kvhost: %s holds %zu closed curves, the overlap needs two\n", argv[0],
                 rings.size());
    result = 1;
  } else {
    const double area = KV::CalOverlapArea(rings[0], rings[1]);
    if (area < 0.0) {
      std::fprintf(stderr, "kvhost: the curves of %s are out of the overlay's range\n", argv[0]);
      result = 1;
    } else {
      std::printf("overlap: %.6f\n", area);
    }
  }
  for (IKVGePolyline* ring : rings) ring->Release();
  return result;
}

}  // namespace

KVHOST_VERB("overlap", "overlap FILE", 1, 1, Run);

}  // namespace kvhost
