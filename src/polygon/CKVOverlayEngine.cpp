/*
 * Collects the rings of an overlay operation in groups and turns them into numbered working paths
 * for the intersection stage. Reset makes the groups, one is begun or selected, and each ring then
 * goes through BeginContour, added vertices and EndContour, which drops empty rings and orients
 * areas. PrepareInput copies a group's rings to its path list, MergePaths joins two lists, and
 * IntersectPaths works on the joined list in place. The input calls share currentGroup_, whose
 * last contour is the one being built.
 */
#include "polygon/CKVOverlayEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "polygon/KVOverlayList.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRingMeter.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace ol = KV::overlaylist;

// After Clear alone there are no groups for the input calls to write to. The three added here get
// the indices 0, 1 and 2 that kSubject, kClip and kResult name. tolerance, literalStages and
// orientationSign keep their values.
void CKVOverlayEngine::Reset() {
  Clear();
  for (int i = 0; i < 3; ++i) AddGroup();
}

void CKVOverlayEngine::Clear() {
  RemoveAllGroups();
  ol::RemoveAll(ringsA);
  ol::RemoveAll(ringsB);
  ol::RemoveAll(subjectPaths);
  ol::RemoveAll(clipPaths);
  ol::RemoveAll(resultPaths);
  ol::RemoveAll(combinedPaths);
  ol::RemoveAll(pathContours);
  currentGroup_ = -1;
  contourLabel_ = 0;
}

int CKVOverlayEngine::SelectGroup(int g) {
  // An index outside 0 to 2 deselects: 3 gives -1, and later vertices are refused instead of
  // landing in the group chosen before.
  currentGroup_ = (g >= 0 && g <= 2) ? g : -1;
  return currentGroup_;
}

int CKVOverlayEngine::BeginGroup(int g, uint16_t kind) {
  currentGroup_ = g;
  if (CKVOverlayGroup* group = GetGroup(g)) {
    // Beginning a group again discards its contours; SelectGroup returns to a group without losing
    // them.
    ol::RemoveAll(group->contours);
    group->kind = kind;
  }
  return g;
}

int CKVOverlayEngine::BeginContour() {
  CKVOverlayGroup* group = currentGroup_ >= 0 && currentGroup_ <= 2 ? GetGroup(currentGroup_) : nullptr;
  if (group == nullptr) return 0;
  CKVOverlayContour contour;
  // The label is taken now, so SetContourLabel has to come before BeginContour.
  contour.label = contourLabel_;
  group->contours.push_back(std::move(contour));
  return static_cast<int>(group->contours.size()) - 1;
}

// Nothing marks a contour as closed: after EndContour it is still the last one and would take more
// vertices. When EndContour drops a ring, the one before it becomes last, so BeginContour must
// come before the next ring's points.
CKVOverlayContour* CKVOverlayEngine::LastContour() {
  CKVOverlayGroup* group = GetGroup(currentGroup_);
  if (group == nullptr || group->contours.empty()) return nullptr;
  return &group->contours.back();
}

int CKVOverlayEngine::AddVertex(double x, double y) {
  // Without a current group holding a contour there is nothing to add to.
  CKVOverlayContour* contour = LastContour();
  if (contour == nullptr) return 0;
  contour->points.emplace_back(x, y);
  // A stored measure describes the points as EndContour saw them; a further point makes it stale.
  if (contour->measure.Any()) contour->measure = KVOverlayContourMeasure();
  return 1;
}

int CKVOverlayEngine::AddVertices(const KVGePoint* points, size_t count) {
  CKVOverlayContour* contour = LastContour();
  if (contour == nullptr) return 0;
  // The source range must not lie in this contour's own points, since insert may move them while
  // it reads.
  contour->points.insert(contour->points.end(), points, points + count);
  if (contour->measure.Any()) contour->measure = KVOverlayContourMeasure();
  return 1;
}

int CKVOverlayEngine::AddVertices(KVOverlayRing&& points) {
  CKVOverlayContour* contour = LastContour();
  if (contour == nullptr) return 0;
  if (!contour->points.empty()) return AddVertices(points.data(), points.size());
  contour->points = std::move(points);
  if (contour->measure.Any()) contour->measure = KVOverlayContourMeasure();
  return 1;
}

int CKVOverlayEngine::GetContourLabel(int index, int* out) {
  // A bad group or index writes nothing.
  CKVOverlayGroup* group = GetGroup(currentGroup_);
  const CKVOverlayContour* contour = group ? ol::At(group->contours, index) : nullptr;
  if (contour == nullptr || out == nullptr) return 0;
  *out = contour->label;
  return 1;
}

int CKVOverlayEngine::EndContour() {
  CKVOverlayGroup* group = GetGroup(currentGroup_);
  if (group == nullptr || group->contours.empty()) return 1;
  CKVOverlayContour& contour = group->contours.back();
  if (contour.points.empty()) {
    ol::RemoveContourAt(group->contours, static_cast<long>(group->contours.size()) - 1);
    return 1;
  }
  if (group->kind != CKVOverlayGroup::kAreas) return 1;
  auto& p = contour.points;
  KV::KVOverlayRingMeasure box;
  const double area = KV::MeasureRing(p.data(), p.size(), &box);
  return EndAreaContour(*group, area, box);
}

// The caller's area must be that of the points as now stored, sign included, because it decides
// whether the ring is dropped or reversed.
int CKVOverlayEngine::EndContour(double signedArea, const KV::KVOverlayRingMeasure& box) {
  CKVOverlayGroup* group = GetGroup(currentGroup_);
  if (group == nullptr || group->contours.empty() || group->contours.back().points.empty() ||
      group->kind != CKVOverlayGroup::kAreas)
    return EndContour();
  return EndAreaContour(*group, signedArea, box);
}

int CKVOverlayEngine::EndAreaContour(CKVOverlayGroup& group, double area, KV::KVOverlayRingMeasure box) {
  CKVOverlayContour& contour = group.contours.back();
  auto& p = contour.points;
  // Only an exact zero drops the ring; a sliver with a tiny area stays.
  if (area == 0.0) {
    ol::RemoveContourAt(group.contours, static_cast<long>(group.contours.size()) - 1);
    return 1;
  }
  // With the default orientationSign of -1, an area of 50 gives -50, so the ring is reversed and
  // ends with a signed area of about -50; an area of -50 gives 50 and the ring stays as it is.
  if (orientationSign * area < 0) {
    // The reversed ring's measure.
    std::reverse(p.begin(), p.end());
    area = KV::MeasureRing(p.data(), p.size(), &box);
  }
  // Kept for the classification and the output, which measure the same points.
  KVOverlayContourMeasure& m = contour.measure;
  m = KVOverlayContourMeasure();
  m.signedArea = area;
  m.hasSignedArea = true;
  m.measured = true;
  m.area = std::fabs(area);
  m.minX = box.minX;
  m.minY = box.minY;
  m.maxX = box.maxX;
  m.maxY = box.maxY;
  return 1;
}

// groups_ may reallocate as it grows, so a pointer obtained from GetGroup earlier must not be used
// after this call.
int CKVOverlayEngine::AddGroup() {
  groups_.emplace_back();
  return static_cast<int>(groups_.size()) - 1;
}

CKVOverlayGroup* CKVOverlayEngine::GetGroup(int index) { return ol::At(groups_, index); }

void CKVOverlayEngine::RemoveAllGroups() {
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) ol::RemoveAll(it->contours);
  ol::RemoveAll(groups_);
}

KVOverlayPathList& CKVOverlayEngine::WorkingPaths(int group) {
  if (group == kSubject) return subjectPaths;
  if (group == kClip) return clipPaths;
  return resultPaths;
}

namespace {

// A ring's points read as working-path vertices of tag 0, so that a path is
// written in one pass (no zeroing before).
class PathVertexReader {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = KVOverlayPathVertex;
  using difference_type = std::ptrdiff_t;
  using pointer = const KVOverlayPathVertex*;
  using reference = KVOverlayPathVertex;

  explicit PathVertexReader(const KVGePoint* p) : p_(p) {}
  KVOverlayPathVertex operator*() const { return {p_->x, p_->y, 0}; }
  PathVertexReader& operator++() {
    ++p_;
    return *this;
  }
  PathVertexReader operator++(int) {
    PathVertexReader before = *this;
    ++p_;
    return before;
  }
  bool operator==(const PathVertexReader& o) const { return p_ == o.p_; }
  bool operator!=(const PathVertexReader& o) const { return p_ != o.p_; }
  difference_type operator-(const PathVertexReader& o) const { return p_ - o.p_; }

 private:
  const KVGePoint* p_;
};

}  // namespace

void CKVOverlayEngine::PrepareInput(int group) {
  KVOverlayPathList& paths = WorkingPaths(group);
  // Cleared before the group is checked, so a missing group leaves an empty list, not the paths of
  // an earlier run.
  paths.clear();
  const CKVOverlayGroup* g = GetGroup(group);
  if (g == nullptr) return;
  paths.resize(g->contours.size());
  for (size_t c = 0; c < g->contours.size(); ++c) {
    const KVOverlayRing& points = g->contours[c].points;
    paths[c].vertices.assign(PathVertexReader(points.data()), PathVertexReader(points.data() + points.size()));
  }
}

void CKVOverlayEngine::CopyGroup(int from, int to) {
  CKVOverlayGroup* target = GetGroup(to);
  if (target == nullptr) return;
  // Gathering the copies apart lets from and to be the same group; a missing source empties the
  // target. The target keeps its own kind, and the measures are not carried over.
  std::vector<CKVOverlayContour> copies;
  if (const CKVOverlayGroup* source = GetGroup(from))
    for (const auto& c : source->contours) {
      CKVOverlayContour copy;
      copy.label = c.label;
      copy.points = c.points;
      copies.push_back(std::move(copy));
    }
  target->contours = std::move(copies);
}

void CKVOverlayEngine::CombineGroups(int first, int second, int to) {
  CKVOverlayGroup* target = GetGroup(to);
  if (target == nullptr) return;
  std::vector<CKVOverlayContour> copies;
  // The contours of first come before those of second, and the target may be either of them, as it
  // is replaced only after both are read.
  for (int g : {first, second})
    if (const CKVOverlayGroup* source = GetGroup(g))
      for (const auto& c : source->contours) {
        CKVOverlayContour copy;
        copy.label = c.label;
        copy.points = c.points;
        copies.push_back(std::move(copy));
      }
  target->contours = std::move(copies);
}

namespace {

bool MergedCountFitsTags(const KVOverlayPathList& a, const KVOverlayPathList& b) {
  // A 64-bit sum keeps the total from wrapping before it is checked against the 32-bit tags.
  uint64_t total = 0;
  for (const auto* list : {&a, &b})
    for (const auto& p : *list) total += p.vertices.size();
  return KV::VertexCountFitsTags(total);
}

}  // namespace

// Tags run on from 1 across both lists: with one path of 4 vertices in a and one of 3 in b, they
// are 1 to 4 and 5 to 7. out must be a different list from a and b, as it is cleared before they
// are read.
void CKVOverlayEngine::MergePaths(const KVOverlayPathList& a, const KVOverlayPathList& b, KVOverlayPathList& out) {
  out.clear();
  if (!MergedCountFitsTags(a, b)) return;
  out.reserve(a.size() + b.size());
  int32_t tag = 0;
  for (const auto* list : {&a, &b})
    for (const auto& p : *list) {
      out.push_back(p);
      for (auto& v : out.back().vertices) v.tag = ++tag;
    }
}

void CKVOverlayEngine::MergePaths(KVOverlayPathList&& a, KVOverlayPathList&& b, KVOverlayPathList& out) {
  out.clear();
  if (!MergedCountFitsTags(a, b)) return;
  out.reserve(a.size() + b.size());
  int32_t tag = 0;
  for (auto* list : {&a, &b}) {
    for (auto& p : *list) {
      for (auto& v : p.vertices) v.tag = ++tag;
      out.push_back(std::move(p));
    }
    // The moved-from paths are still elements of the list until this drops them.
    list->clear();
  }
}

bool CKVOverlayEngine::IntersectPaths(KVOverlayPathList& paths, double tol) {
  return literalStages ? KV::IntersectPathsLiteral(paths, tol) : KV::IntersectPaths(paths, tol);
}

// order describes the paths as this call leaves them, so a later change to paths makes it stale.
bool CKVOverlayEngine::IntersectPaths(KVOverlayPathList& paths, double tol, std::vector<KV::KVOverlayVertexPosition>& order) {
  return literalStages ? KV::IntersectPathsLiteral(paths, tol, order) : KV::IntersectPaths(paths, tol, order);
}
