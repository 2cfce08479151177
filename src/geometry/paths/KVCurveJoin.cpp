/*
 * Joins entities whose ends touch into continuous paths, for planar curves and for 3D polylines
 * and Beziers. CombineDbCurve reads the two ends of each entity, FindCurveChains sorts and links
 * them and walks the links into chains, and AssembleEach adds the entity built for a chain to the
 * output. Chains name entities by their input index, so the entity, end and curve lists must stay
 * parallel. Geometry is reversed and joined on clones.
 */
#include "geometry/paths/KVCurveJoin.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include "database/entities/IKVDbCurve.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "foundation/lists/IKVSet.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/paths/KVMergeSort.h"
#include "geometry/paths/KVPathJoints.h"
#include "geometry/paths/KVPathProgress.h"

namespace KV::paths {
namespace {

constexpr unsigned kCombineMessage = 61415;  // "Combine Curve"
// The walk tests for a cancel at its refreshes. Assembly only refreshes, so once begun it runs
// through the chains it was given.
constexpr size_t kWalkRefresh = 500;
constexpr size_t kAssemblyRefresh = 100;

// Differences below tol count as equal, which is not transitive: with tol 0.1, 0 equals 0.06 and
// 0.06 equals 0.12, yet 0 sorts before 0.12.
int CompareAxis(double a, double b, double tol) {
  const double d = a - b;
  if (std::fabs(d) >= tol) return d > 0 ? 1 : -1;
  return 0;
}

// The limits are strict, matching equality in CompareAxis, so a tol of 0 links nothing.
bool Touch(const EndpointRecord& a, const EndpointRecord& b, double tol, bool space) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && (!space || std::fabs(a.z - b.z) < tol);
}

// Records are made in entity order: 2i is the start of entity i, 2i + 1 its end.
std::vector<EndpointRecord> MakeRecords(const std::vector<EntityEnds>& ends, double tol) {
  std::vector<EndpointRecord> records(2 * ends.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    for (int e = 0; e < 2; ++e) {
      EndpointRecord& r = records[2 * i + static_cast<size_t>(e)];
      const double* p = e == 0 ? ends[i].start : ends[i].end;
      r.index = static_cast<int32_t>(i);
      r.x = p[0];
      r.y = p[1];
      r.z = p[2];
      r.end = e == 1;
      r.tol = tol;
      // Entity 3 owns records 6 and 7, and each names the other as its partner.
      r.partner = static_cast<int32_t>(2 * i + static_cast<size_t>(1 - e));
    }
  }
  return records;
}

// Both ends are marked together, because an entity already in a path must not be entered again
// from its other end.
void MarkUsed(std::vector<EndpointRecord>& records, int32_t r) {
  records[static_cast<size_t>(r)].used = true;
  records[static_cast<size_t>(records[static_cast<size_t>(r)].partner)].used = true;
}

// The path through the first unused record s: forward from s, then
// backward from its link with the reversed flags inverted.
CurveChain WalkFrom(std::vector<EndpointRecord>& records, int32_t s) {
  CurveChain forward;
  CurveChain backward;
  int32_t r = s;
  // Entering an entity at its end record means travelling it reversed. Each step crosses to the
  // partner record and follows the link from there. A closed loop comes back to a used record and
  // stops.
  do {
    const EndpointRecord& rec = records[static_cast<size_t>(r)];
    forward.push_back({rec.index, rec.end});
    MarkUsed(records, r);
    r = records[static_cast<size_t>(rec.partner)].link;
  } while (r >= 0 && !records[static_cast<size_t>(r)].used);
  // Collects what lies before s. Here r is the end where the path leaves the entity, so the flag
  // is the opposite: an entity linked to s by its end runs forward. After a closed loop this link
  // is already used and nothing is added.
  r = records[static_cast<size_t>(s)].link;
  while (r >= 0 && !records[static_cast<size_t>(r)].used) {
    const EndpointRecord& rec = records[static_cast<size_t>(r)];
    backward.push_back({rec.index, !rec.end});
    MarkUsed(records, r);
    r = records[static_cast<size_t>(rec.partner)].link;
  }
  // The elements were collected walking away from s, so their order is turned round before the
  // forward part follows.
  std::reverse(backward.begin(), backward.end());
  backward.insert(backward.end(), forward.begin(), forward.end());
  return backward;
}

// Reverses the copy, so the entity's own curve keeps its direction. The caller owns the result,
// which is null when the entity has no curve.
IKVGeCurve* CurveClone(IKVDbCurve* entity, bool reversed) {
  IKVGeCurve* g = entity->GetGeCurve();
  if (!g) return nullptr;
  auto* copy = static_cast<IKVGeCurve*>(g->Clone());
  if (copy && reversed) copy->Reverse();
  return copy;
}

// A one-element path: a copy with its gap closed and degenerate parts removed.
IKVDbEntity* SingleCurve(IKVDbCurve* entity, double tol) {
  auto* copy = static_cast<IKVDbCurve*>(entity->Clone());
  IKVGeCurve* g = copy->GetGeCurve();
  // Only the gap closing decides about the reset below; removing degenerate parts does not trigger
  // it.
  const bool changed = CloseCurveGap(g, tol);
  RemoveDegenerateParts(g);
  if (changed) {
    copy->InitTechnicsData();
    copy->Clear();
  }
  return copy;
}

// The result is a clone of the first entity that has geometry, given the joined curve. Elements
// without geometry are skipped, and null comes back when none has any.
IKVDbEntity* JoinedCurves(const std::vector<IKVDbCurve*>& curves, const CurveChain& chain, double tol) {
  IKVDbCurve* first = nullptr;
  KV::geom::Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
  for (const PathElement& element : chain) {
    IKVDbCurve* entity = curves[static_cast<size_t>(element.index)];
    if (!entity) continue;
    KV::geom::Owned<IKVGeCurve> piece(CurveClone(entity, element.reversed));
    if (!piece) continue;
    if (!first) {
      first = entity;
      // Released because the path takes this piece over. AppendCurveToPath below gets a piece that
      // this loop still owns.
      path->AddCurve(piece.release());
    } else {
      AppendCurveToPath(path.get(), piece.get());
    }
  }
  if (!first) return nullptr;
  CloseCurveGap(path.get(), tol);
  auto* joined = static_cast<IKVDbCurve*>(first->Clone());
  // A path with one member is stored as that plain curve, cloned because the path still owns its
  // member. A longer path is handed over whole.
  if (path->GetCount() == 1)
    joined->SetGeCurve(static_cast<IKVGeCurve*>(path->GetCurve(0)->Clone()));
  else
    joined->SetGeCurve(path.release());
  joined->InitTechnicsData();
  joined->Clear();
  return joined;
}

template <class Entity>
void ResetTechnics(IKVDbEntity* entity) {
  // Another entity type is left alone, which lets the caller try both types in turn.
  if (auto* e = dynamic_cast<Entity*>(entity)) {
    e->InitTechnicsData();
    e->Clear();
  }
}

IKVDbEntity* SingleCurve3D(IKVDbEntity* entity, double tol) {
  IKVDbEntity* copy = entity->Clone();
  const bool changed = CloseEntity3DGap(copy, tol);
  if (auto* poly = dynamic_cast<IKVDb3DPolyline*>(copy)) RemoveOverlapPoints3D(poly->GetGeCurve());
  if (auto* bez = dynamic_cast<IKVDb3DBezier*>(copy)) RemoveDegenerateSegments3D(bez->GetGeCurve());
  if (changed) {
    ResetTechnics<IKVDb3DPolyline>(copy);
    ResetTechnics<IKVDb3DBezier>(copy);
  }
  return copy;
}

// Appends one element's 3D curve to the chain (the first one starts it).
void AddToChain3D(IKVGe3DBezier* chain, IKVDbEntity* entity, bool reversed, bool isFirst) {
  if (auto* poly = dynamic_cast<IKVDb3DPolyline*>(entity)) {
    IKVGe3DPolyline* g = poly->GetGeCurve();
    if (!g) return;
    // Rewrites the polyline as Bezier control points, three more for each point. The inner control
    // points lie on the segment's ends, which keeps it straight. Points A and B with start A give
    // A, then A A A, then A B B. The loop runs only when the start point was added, so the tail
    // lookup finds a point.
    if (isFirst) {
      if (g->GetCount() > 0) chain->Add(g->GetStartPoint());
      for (long i = 0; i < g->GetCount(); ++i) {
        const KVGe3DPoint tail = chain->GetAt(chain->GetCount() - 1);
        const KVGe3DPoint p = g->GetAt(i);
        chain->Add(tail);
        chain->Add(p);
        chain->Add(p);
      }
      if (reversed) chain->Reverse();
      return;
    }
    // Reversed as a clone, since g belongs to the source entity.
    KV::geom::Owned<IKVGe3DPolyline> copy(static_cast<IKVGe3DPolyline*>(g->Clone()));
    if (reversed) copy->Reverse();
    AppendPolylineToBezier3D(chain, copy.get());
  } else if (auto* bez = dynamic_cast<IKVDb3DBezier*>(entity)) {
    IKVGe3DBezier* g = bez->GetGeCurve();
    if (!g) return;
    if (isFirst) {
      chain->Clonefrom(g);
      if (reversed) chain->Reverse();
      return;
    }
    KV::geom::Owned<IKVGe3DBezier> copy(static_cast<IKVGe3DBezier*>(g->Clone()));
    if (reversed) copy->Reverse();
    AppendBezier3D(chain, copy.get());
  }
  // Any other 3D entity adds nothing (a first one leaves the chain empty).
}

// The result is a 3D Bezier entity even when the elements are polylines. It takes only the layer
// from the first element, whereas JoinedCurves clones an entity.
IKVDbEntity* JoinedCurves3D(const std::vector<IKVDbEntity*>& entities, const CurveChain& chain, double tol) {
  KV::geom::Owned<IKVGe3DBezier> joined(new IKVGe3DBezier());
  for (size_t k = 0; k < chain.size(); ++k)
    AddToChain3D(joined.get(), entities[static_cast<size_t>(chain[k].index)], chain[k].reversed, k == 0);
  CloseBezier3DGap(joined.get(), tol);
  RemoveDegenerateSegments3D(joined.get());
  auto* result = new IKVDb3DBezier();
  result->PutLayer(entities[static_cast<size_t>(chain.front().index)]->GetLayer());
  result->SetGeCurve(joined.release());
  result->InitTechnicsData();
  result->Clear();
  return result;
}

// A chain that assembles to null adds nothing to out.
void AssembleEach(const std::vector<CurveChain>& chains, IKVSet* out, PathProgress& progress,
                  const std::function<IKVDbEntity*(const CurveChain&)>& assemble) {
  for (size_t k = 0; k < chains.size(); ++k) {
    if (IKVDbEntity* entity = assemble(chains[k])) out->Add(entity);
    if ((k + 1) % kAssemblyRefresh == 0) progress.Refresh();
  }
}

}  // namespace

// False means cancelled: chains then holds the paths found so far, none if the cancel came before
// the walk. Paths start from the first unused end in sorted order, so they need not follow the
// input order.
bool FindCurveChains(const std::vector<EntityEnds>& ends, double tol, bool space, PathProgress& progress,
                     std::vector<CurveChain>& chains) {
  std::vector<EndpointRecord> records = MakeRecords(ends, tol);
  progress.ShowMessage();
  if (progress.Cancelled()) return false;

  // The comparison is not transitive: a merge sort of our own finishes
  // whatever it answers.
  std::vector<int32_t> sorted(records.size());
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<int32_t>(i);
  MergeSort(sorted, [&records, space](int32_t ia, int32_t ib) {
    const EndpointRecord& a = records[static_cast<size_t>(ia)];
    const EndpointRecord& b = records[static_cast<size_t>(ib)];
    int c = CompareAxis(a.x, b.x, a.tol);
    if (c == 0) c = CompareAxis(a.y, b.y, a.tol);
    if (c == 0 && space) c = CompareAxis(a.z, b.z, a.tol);
    return c;
  });
  if (progress.RefreshAndCancelled()) return false;

  // Pairing from the back: only neighbours in the sorted order link.
  for (size_t j = sorted.size(); j-- > 1;) {
    EndpointRecord& a = records[static_cast<size_t>(sorted[j])];
    EndpointRecord& b = records[static_cast<size_t>(sorted[j - 1])];
    if (Touch(a, b, tol, space)) {
      a.link = sorted[j - 1];
      b.link = sorted[j];
      // This second step down skips the record just linked, so a record gets at most one link.
      // With three ends at one point, at sorted positions 0 to 2, position 2 links with 1 and 0
      // stays free.
      if (j-- == 1) break;
    }
  }

  // Used flags are only ever set, so the first unused record never lies
  // before the previous one: the scan resumes where it stopped.
  size_t cursor = 0;
  for (;;) {
    while (cursor < sorted.size() && records[static_cast<size_t>(sorted[cursor])].used) ++cursor;
    if (cursor == sorted.size()) return true;
    chains.push_back(WalkFrom(records, sorted[cursor]));
    if (chains.size() % kWalkRefresh == 0 && progress.RefreshAndCancelled()) return false;
  }
}

void CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress) {
  if (!in || !out) return;
  const long n = in->GetCount();
  std::vector<IKVDbEntity*> entities(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) entities[static_cast<size_t>(i)] = dynamic_cast<IKVDbEntity*>(in->GetAt(i));
  // The first entity alone decides whether the whole set is joined in space or in the plane.
  const bool space = n > 0 && entities[0] && entities[0]->GetType() >= IKVDbEntity::KVDB3DPOLYLINE;

  PathProgress progress(showProgress, kCombineMessage, true);
  std::vector<EntityEnds> ends(entities.size());
  // Filled in the planar case only. An entity that is no IKVDbCurve stays null here and adds
  // nothing to the output.
  std::vector<IKVDbCurve*> curves(entities.size(), nullptr);
  for (size_t i = 0; i < entities.size(); ++i) {
    // An entity without geometry keeps its default ends rather than being dropped, so index i
    // means the same entity in the records and chains.
    EntityEnds& e = ends[i];
    auto set = [&e](const KVGe3DPoint& s, const KVGe3DPoint& t) {
      e.start[0] = s.x, e.start[1] = s.y, e.start[2] = s.z;
      e.end[0] = t.x, e.end[1] = t.y, e.end[2] = t.z;
    };
    if (space) {
      if (auto* poly = dynamic_cast<IKVDb3DPolyline*>(entities[i])) {
        if (IKVGe3DPolyline* g = poly->GetGeCurve()) set(g->GetStartPoint(), g->GetEndPoint());
      } else if (auto* bez = dynamic_cast<IKVDb3DBezier*>(entities[i])) {
        if (IKVGe3DBezier* g = bez->GetGeCurve()) set(g->GetStartPoint(), g->GetEndPoint());
      }
    } else if ((curves[i] = dynamic_cast<IKVDbCurve*>(entities[i])) != nullptr) {
      if (IKVGeCurve* g = curves[i]->GetGeCurve()) {
        const KVGePoint s = g->GetStartPoint();
        const KVGePoint t = g->GetEndPoint();
        set(KVGe3DPoint(s.x, s.y, 0), KVGe3DPoint(t.x, t.y, 0));
      }
    }
  }

  std::vector<CurveChain> chains;
  FindCurveChains(ends, tol, space, progress, chains);  // a cancel still assembles what was found

  if (space) {
    AssembleEach(chains, out, progress, [&](const CurveChain& chain) -> IKVDbEntity* {
      IKVDbEntity* first = entities[static_cast<size_t>(chain.front().index)];
      if (!first) return nullptr;
      return chain.size() == 1 ? SingleCurve3D(first, tol) : JoinedCurves3D(entities, chain, tol);
    });
  } else {
    AssembleEach(chains, out, progress, [&](const CurveChain& chain) -> IKVDbEntity* {
      if (chain.size() == 1) {
        IKVDbCurve* curve = curves[static_cast<size_t>(chain.front().index)];
        return curve ? SingleCurve(curve, tol) : nullptr;
      }
      return JoinedCurves(curves, chain, tol);
    });
  }
}

}  // namespace KV::paths
