/*
 * Takes an overlay operation from filled groups to receiver calls, and turns separately gathered
 * path contours into rings. Execute picks the stages by operation number, builds the result group
 * and classifies it against the inputs; Output then selects contours, emits them and clears the
 * engine. Labels carry the selection from one half to the other: a result contour with label 0 is
 * not emitted. The path methods work through the engine's ringsB list instead, and OutputAreas
 * joins that route for some flags.
 */
#include "polygon/CKVPolygonOverlay.h"

#include <new>

#include "polygon/CKVOverlayReceiver.h"
#include "polygon/CKVOverlayRingAreaSum.h"
#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/KVOverlayClassify.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace {
constexpr double kMinHoleArea = 0.01;
constexpr double kBufferFactor = 0.1;
}  // namespace

// If the engine object cannot be allocated, engine_ stays null, and the public methods test for
// that before using it.
CKVPolygonOverlay::CKVPolygonOverlay() : engine_(new (std::nothrow) CKVOverlayEngine()) {}

CKVPolygonOverlay::~CKVPolygonOverlay() {
  if (engine_) engine_->Clear();
}

// The buffer values wait here for OutputPathBuffer; t goes to the engine as the same tolerance
// that SetPrecision sets, so the later call wins.
void CKVPolygonOverlay::SetTolerance(int kind, int32_t word, double distance, double t) {
  bufferKind_ = kind;
  bufferWord_ = word;
  bufferDistance_ = distance;
  if (!engine_) return;
  engine_->tolerance = t;
  engine_->ringsA.clear();
  engine_->ringsB.clear();
}

// Discards the path contours gathered so far, so it has to come before the first AddPathContour.
void CKVPolygonOverlay::SetPrecision(double t) {
  if (!engine_) return;
  engine_->tolerance = t;
  engine_->pathContours.clear();
}

void CKVPolygonOverlay::AddPathContour() {
  if (engine_) engine_->pathContours.emplace_back();
}

void CKVPolygonOverlay::AddPathVertex(double x, double y) {
  // Without a path there is nothing to add to.
  if (engine_ && !engine_->pathContours.empty()) engine_->pathContours.back().vertices.push_back({x, y, 0});
}

void CKVPolygonOverlay::DropEmptyPathContour() {
  if (engine_ && !engine_->pathContours.empty() && engine_->pathContours.back().vertices.empty())
    engine_->pathContours.pop_back();
}

void CKVPolygonOverlay::Reset() {
  if (engine_) engine_->Reset();
}
void CKVPolygonOverlay::BeginSubject(uint16_t kind) {
  if (engine_) engine_->BeginSubject(kind);
}
void CKVPolygonOverlay::BeginClip(uint16_t kind) {
  if (engine_) engine_->BeginClip(kind);
}
void CKVPolygonOverlay::SetContourLabel(int label) {
  if (engine_) engine_->SetContourLabel(label);
}
int CKVPolygonOverlay::BeginContour() { return engine_ ? engine_->BeginContour() : 0; }
int CKVPolygonOverlay::AddVertex(double x, double y) { return engine_ ? engine_->AddVertex(x, y) : 0; }
int CKVPolygonOverlay::EndContour() { return engine_ ? engine_->EndContour() : 1; }
void CKVPolygonOverlay::Clear() {
  if (engine_) engine_->Clear();
}

bool CKVPolygonOverlay::Execute(int op, CKVOverlayReceiver* receiver, int flag) {
  CKVOverlayEngine* e = engine_.get();
  // With fewer than three groups no stage runs; Output then emits nothing and just clears.
  if (e == nullptr || e->GroupCount() < 3) return Output(op, receiver, flag);
  CKVOverlayGroup& subject = *e->GetGroup(CKVOverlayEngine::kSubject);
  CKVOverlayGroup& clip = *e->GetGroup(CKVOverlayEngine::kClip);
  CKVOverlayGroup& result = *e->GetGroup(CKVOverlayEngine::kResult);
  auto prepare = [&]() {
    e->PrepareInput(CKVOverlayEngine::kSubject);
    e->PrepareInput(CKVOverlayEngine::kClip);
  };
  // Looks at result when called, so it must be asked after the build or copy step has filled it.
  auto ready = [&](const CKVOverlayGroup& g) { return !result.contours.empty() && !g.contours.empty(); };
  const bool literal = literal_;
  e->literalStages = literal;
  if (op >= 11 && op <= 14) {
    prepare();
    e->BeginResult(CKVOverlayGroup::kAreas);
    e->BuildOp1x();
    // Flags -1 and 0 classify and later go straight to the receiver, 2 classifies but leaves by
    // the path route, and 1 skips classification. OutputAreas renumbers the labels for -1 and 1.
    if (flag == -1 || flag == 0 || flag == 2) {
      if (ready(subject)) KV::ClassifyOp1x(*e, result, subject, 0, literal);
      if (ready(clip)) KV::ClassifyOp1x(*e, result, clip, 1, literal);
    }
  } else if (op >= 21 && op <= 23) {
    prepare();
    e->BeginResult(CKVOverlayGroup::kLines);
    e->BuildOp2x();
    if (ready(subject)) KV::ClassifyLines(result, subject, 0);
    if (ready(clip)) KV::ClassifyOp2xClip(result, clip, 1);
  } else if (op == 31 || op == 32) {
    prepare();
    e->BeginResult(CKVOverlayGroup::kAreas);
    e->BuildOp3x();
    e->CopyGroup(CKVOverlayEngine::kSubject, CKVOverlayEngine::kResult);
    if (ready(clip)) KV::ClassifyOp3x(result, clip, 1);
  } else if (op >= 41 && op <= 43) {
    // Operations 41 to 61 start from a plain copy of the subject group: no PrepareInput, no build
    // stage, and classification against the clip alone.
    e->BeginResult(CKVOverlayGroup::kPoints);
    e->CopyGroup(CKVOverlayEngine::kSubject, CKVOverlayEngine::kResult);
    if (ready(clip)) KV::ClassifyOp4x(result, clip, 1);
  } else if (op == 51 || op == 52) {
    e->BeginResult(CKVOverlayGroup::kAreas);
    e->CopyGroup(CKVOverlayEngine::kSubject, CKVOverlayEngine::kResult);
    if (ready(clip)) KV::ClassifyOp5x(result, clip, 1);
  } else if (op == 61) {
    e->BeginResult(CKVOverlayGroup::kPoints);
    e->CopyGroup(CKVOverlayEngine::kSubject, CKVOverlayEngine::kResult);
    if (ready(clip)) KV::ClassifyOp6x(*e, result, clip, 1);
  } else if (op >= 71 && op <= 74) {
    prepare();
    e->BeginResult(CKVOverlayGroup::kLines);
    e->BuildOp7x();
    if (ready(subject)) KV::ClassifyLines(result, subject, 0);
    if (ready(clip)) KV::ClassifyLines(result, clip, 1);
  } else if (op >= 81 && op <= 83) {
    prepare();
    e->BeginResult(CKVOverlayGroup::kPoints);
    e->CombineGroups(CKVOverlayEngine::kSubject, CKVOverlayEngine::kClip, CKVOverlayEngine::kResult);
    if (ready(subject)) KV::ClassifyOp8x(*e, result, subject, 0);
    if (ready(clip)) KV::ClassifyOp8x(*e, result, clip, 1);
  }
  return Output(op, receiver, flag);
}

namespace {

void EmitPoints(CKVOverlayReceiver* r, const KVOverlayRing& pts) {
  for (const auto& p : pts) r->AddPoint(p.x, p.y);
}

// Sends one contour as a polygon. Labels follow EndPolygon, and normalising them edits the
// contour's own lists, hence the non-const reference; labels of 0 or below are not sent.
void EmitItem(CKVOverlayReceiver* r, CKVOverlayContour& c, double area, const KVOverlayRingList* holes) {
  // A ring area sum takes each ring's points in one call: the same sum.
  auto* const sum = dynamic_cast<CKVOverlayRingAreaSum*>(r);
  auto points = [&](const KVOverlayRing& pts) {
    if (sum != nullptr)
      sum->AddPoints(pts.data(), pts.size());
    else
      EmitPoints(r, pts);
  };
  r->BeginPolygon();
  r->BeginOuterRing(area);
  points(c.points);
  r->EndOuterRing();
  if (holes != nullptr)
    for (const auto& h : *holes) {
      r->BeginHoleRing(KV::RingSignedArea(h));
      points(h);
      r->EndHoleRing();
    }
  r->EndPolygon();
  KV::NormaliseLabelList(c.subjectLabels);
  for (int32_t l : c.subjectLabels)
    if (l > 0) r->AddSubjectLabel(l);
  KV::NormaliseLabelList(c.clipLabels);
  for (int32_t l : c.clipLabels)
    if (l > 0) r->AddClipLabel(l);
}

}  // namespace

// Rebuilds the child contours as outlines through a temporary graph, so out need not hold one ring
// per child. IntersectPaths comes first because the graph's numbering joins vertices only at
// exactly equal coordinates, so a crossing needs a vertex on both paths beforehand. The 0 tags are
// overwritten by that numbering.
void CKVPolygonOverlay::HoleRings(const std::vector<int32_t>& children, KVOverlayRingList& out) {
  CKVOverlayEngine& e = *engine_;
  const CKVOverlayGroup& result = *e.GetGroup(CKVOverlayEngine::kResult);
  KVOverlayPathList paths;
  for (int32_t c : children) {
    CKVOverlayPath p;
    for (const auto& pt : result.contours[static_cast<size_t>(c)].points) p.vertices.push_back({pt.x, pt.y, 0});
    paths.push_back(std::move(p));
  }
  e.IntersectPaths(paths, e.tolerance);
  CKVOverlayGraph graph(e.tolerance);
  graph.RunPipelineD(paths);
  e.OutlineRings(graph, out, kMinHoleArea);
  paths.clear();
  graph.Clear();
}

// Returns true whether or not the operation is known, and clears the engine whenever there is one,
// so a result can be fetched once.
bool CKVPolygonOverlay::Output(int op, CKVOverlayReceiver* receiver, int flag) {
  if (!engine_) return true;
  const bool known = (op >= 11 && op <= 14) || (op >= 21 && op <= 23) || op == 31 || op == 32 || (op >= 41 && op <= 43) ||
                     op == 51 || op == 52 || op == 61 || (op >= 71 && op <= 74) || (op >= 81 && op <= 83);
  if (known && engine_->GroupCount() >= 3 && receiver != nullptr) {
    if (op <= 14)
      OutputAreas(op, receiver, flag);
    else
      OutputOthers(op, receiver);
  }
  engine_->Clear();
  return true;
}

void CKVPolygonOverlay::OutputAreas(int op, CKVOverlayReceiver* receiver, int flag) {
  CKVOverlayEngine& e = *engine_;
  CKVOverlayGroup& result = *e.GetGroup(CKVOverlayEngine::kResult);
  const bool receiverPath = flag == -1 || flag == 0;
  if (!receiverPath) {
    e.ringsA.clear();
    e.ringsB.clear();
    e.subjectPaths.clear();
    e.clipPaths.clear();
    e.resultPaths.clear();
    e.combinedPaths.clear();
    e.pathContours.clear();
  }
  KV::KVOverlaySelectionList list;
  if (!result.contours.empty()) KV::SelectOp1x(op, result, list, literal_);
  // Indexed by contour, not by list position: parent is a contour index, and a negative one means
  // no parent.
  std::vector<std::vector<int32_t>> holes(result.contours.size());
  if (!result.contours.empty()) {
    for (size_t i = list.size(); i-- > 0;)
      if (list[i].parent >= 0) holes[static_cast<size_t>(list[i].parent)].push_back(list[i].contour);
    // The label becomes the list position plus one: position 0 gets label 1, so the label 0 tests
    // below drop no selected contour.
    if (flag == -1 || flag == 1)
      for (size_t i = 0; i < list.size(); ++i) result.contours[static_cast<size_t>(list[i].contour)].label = static_cast<int32_t>(i) + 1;
  }
  if (receiverPath) {
    // An empty result makes no receiver call here, unlike OutputOthers, which still sends
    // BeginOutput with count 0 and then EndOutput.
    if (result.contours.empty()) return;
    int count = 0;
    for (const auto& rec : list)
      if (result.contours[static_cast<size_t>(rec.contour)].label != 0) ++count;
    receiver->BeginOutput(CKVOverlayGroup::kAreas, count);
    for (size_t i = list.size(); i-- > 0;) {
      CKVOverlayContour& c = result.contours[static_cast<size_t>(list[i].contour)];
      if (c.label == 0) continue;
      KVOverlayRingList rings;
      const auto& children = holes[static_cast<size_t>(list[i].contour)];
      if (!children.empty()) HoleRings(children, rings);
      // Reuses the area kept when the contour ended, if there is one. The outer ring's area goes
      // out negated, hole areas as RingSignedArea gives them.
      const double signedArea = c.measure.hasSignedArea ? c.measure.signedArea : KV::RingSignedArea(c.points);
      EmitItem(receiver, c, -signedArea, children.empty() ? nullptr : &rings);
    }
    receiver->EndOutput();
    return;
  }
  if (!result.contours.empty()) {
    // Besides emptying pathContours this sets the tolerance to 0, which HoleRings below then uses.
    SetPrecision(0.0);
    for (size_t i = list.size(); i-- > 0;) {
      const CKVOverlayContour& c = result.contours[static_cast<size_t>(list[i].contour)];
      if (c.label == 0) continue;
      AddPathContour();
      for (const auto& p : c.points) AddPathVertex(p.x, p.y);
      const auto& children = holes[static_cast<size_t>(list[i].contour)];
      if (children.empty()) continue;
      KVOverlayRingList rings;
      HoleRings(children, rings);
      for (const auto& ring : rings) {
        // Holes become path contours with no mark of their own; the even-odd nesting in EmitNested
        // tells them from outer rings again.
        AddPathContour();
        for (const auto& p : ring) AddPathVertex(p.x, p.y);
      }
    }
  }
  // The points have been copied into pathContours by now; result must not be used once its group
  // is removed.
  e.RemoveAllGroups();
  e.SetContourLabel(0);
  e.SelectGroup(-1);
  OutputPathRegions(receiver);
}

void CKVPolygonOverlay::OutputOthers(int op, CKVOverlayReceiver* receiver) {
  CKVOverlayEngine& e = *engine_;
  CKVOverlayGroup& result = *e.GetGroup(CKVOverlayEngine::kResult);
  // 23 gives family 2 and 81 family 8. The contours go out with area 0.0 and no holes; the list
  // that SelectOp3x and SelectOp5x receive is ignored, and labels alone decide.
  const int family = op / 10;
  int kind = CKVOverlayGroup::kAreas;
  if (!result.contours.empty()) {
    KV::KVOverlaySelectionList unused;
    switch (family) {
      case 2: KV::SelectOp2x(op, result); break;
      case 3: KV::SelectOp3x(op, result, unused); break;
      case 4: KV::SelectOp4x(op, result); break;
      case 5: KV::SelectOp5x(op, result, unused); break;
      case 6: KV::SelectOp6x(op, result); break;
      case 7: KV::SelectOp7x(op, result); break;
      default: KV::SelectOp8x(op, result); break;
    }
  }
  if (family == 2 || family == 7) kind = CKVOverlayGroup::kLines;
  if (family == 4 || family == 6 || family == 8) kind = CKVOverlayGroup::kPoints;
  int count = 0;
  for (const auto& c : result.contours)
    if (c.label != 0) ++count;
  receiver->BeginOutput(kind, count);
  for (auto& c : result.contours)
    if (c.label != 0) EmitItem(receiver, c, 0.0, nullptr);
  receiver->EndOutput();
}

// Emits ringsB as outer rings with holes. With evenOdd the depth decides: if ring 0 holds 1 and 1
// holds 2, the depths are 0, 1 and 2, so 0 goes out with hole 1, and 2 starts its own polygon.
// Without it, a ring whose parent has a parent is not sent, nor are BeginPolygon and EndPolygon.
// The rings are read from the engine's own list, so the receiver must not change the engine
// meanwhile.
void CKVPolygonOverlay::EmitNested(CKVOverlayReceiver* receiver, bool evenOdd) {
  CKVOverlayEngine& e = *engine_;
  const KVOverlayRingList& rings = e.ringsB;
  const size_t n = rings.size();
  std::vector<int32_t> parents(n, -1);
  e.FindParentRings(rings, parents);
  std::vector<std::vector<int32_t>> children(n);
  // Filled before parents are cut below, so it keeps the original nesting; counting down puts the
  // highest index first among the holes.
  for (size_t i = n; i-- > 0;)
    if (parents[i] >= 0) children[static_cast<size_t>(parents[i])].push_back(static_cast<int32_t>(i));
  if (evenOdd) {
    std::vector<int32_t> depth(n, -1);
    for (size_t i = 0; i < n; ++i) {
      int32_t d = 0;
      // d counts the ancestors; its bound ends the walk even if the parents formed a loop.
      for (int32_t p = parents[i]; p >= 0 && d <= static_cast<int32_t>(n); p = parents[static_cast<size_t>(p)]) ++d;
      depth[i] = d;
    }
    for (size_t i = 0; i < n; ++i)
      if (depth[i] % 2 == 0) parents[i] = -1;
  }
  int count = 0;
  for (size_t i = 0; i < n; ++i)
    if (parents[i] == -1) ++count;
  receiver->BeginOutput(CKVOverlayGroup::kAreas, count);
  for (size_t i = 0; i < n; ++i) {
    if (parents[i] != -1) continue;
    if (evenOdd) receiver->BeginPolygon();
    receiver->BeginOuterRing(0.0);
    EmitPoints(receiver, rings[i]);
    receiver->EndOuterRing();
    for (int32_t c : children[i]) {
      receiver->BeginHoleRing(0.0);
      EmitPoints(receiver, rings[static_cast<size_t>(c)]);
      receiver->EndHoleRing();
    }
    if (evenOdd) receiver->EndPolygon();
  }
  receiver->EndOutput();
}

void CKVPolygonOverlay::OutputRingLists(CKVOverlayReceiver* receiver) {
  if (!engine_ || receiver == nullptr) return;
  // ringsA is copied behind ringsB and both stay filled afterwards; SetTolerance empties them.
  for (const auto& r : engine_->ringsA) engine_->ringsB.push_back(r);
  if (engine_->ringsB.empty()) return;
  EmitNested(receiver, false);
}

// Sends faces as polygons, including a face that lies inside another and so also helps to form
// that one's holes. Rings and faces are matched by index, so ringsB must start with one ring per
// face, in face order.
void CKVPolygonOverlay::OutputPathFaces(CKVOverlayReceiver* receiver) {
  if (!engine_ || receiver == nullptr) return;
  CKVOverlayEngine& e = *engine_;
  CKVOverlayGraph graph(e.tolerance);
  e.PathFacesToRings(e.ringsB, graph);
  if (e.ringsB.empty()) return;
  // The count and the nesting are taken now because the loop reuses ringsB as scratch space for
  // one face's parts.
  const size_t n = e.ringsB.size();
  std::vector<int32_t> parents(n, -1);
  e.FindParentRings(e.ringsB, parents);
  std::vector<std::vector<int32_t>> children(n);
  for (size_t i = n; i-- > 0;)
    if (parents[i] >= 0) children[static_cast<size_t>(parents[i])].push_back(static_cast<int32_t>(i));
  receiver->BeginOutput(CKVOverlayGroup::kAreas, static_cast<int>(n));
  const auto& faces = graph.Faces();
  for (size_t i = 0; i < n && i < faces.size(); ++i) {
    receiver->BeginPolygon();
    e.ringsB.clear();
    graph.FaceEdgePoints(faces[i].get(), e.ringsB);
    receiver->BeginOuterRing(0.0);
    for (const auto& part : e.ringsB) {
      receiver->BeginPart();
      EmitPoints(receiver, part);
      receiver->EndPart();
    }
    receiver->EndOuterRing();
    if (!children[i].empty()) {
      KVOverlayPathList temp;
      for (int32_t c : children[i]) {
        KVOverlayRingList parts;
        graph.FaceEdgePoints(faces[static_cast<size_t>(c)].get(), parts);
        CKVOverlayPath p;
        for (const auto& part : parts)
          for (const auto& pt : part) p.vertices.push_back({pt.x, pt.y, 0});
        temp.push_back(std::move(p));
      }
      e.ringsB.clear();
      // A separate graph, since the loop is still walking the faces of the first.
      CKVOverlayGraph second(e.tolerance);
      KVOverlayRingList outline;
      e.IntersectPaths(temp, e.tolerance);
      second.RunPipelineD(temp);
      e.OutlineRings(second, outline, kMinHoleArea);
      temp.clear();
      second.Clear();
      for (const auto& ring : outline) {
        receiver->BeginHoleRing(0.0);
        EmitPoints(receiver, ring);
        receiver->EndHoleRing();
      }
    }
    receiver->EndPolygon();
  }
  receiver->EndOutput();
  e.ringsB.clear();
  graph.Clear();
  Clear();
}

void CKVPolygonOverlay::OutputPathBuffer(CKVOverlayReceiver* receiver) {
  if (!engine_ || receiver == nullptr) return;
  CKVOverlayEngine& e = *engine_;
  CKVOverlayGraph graph(e.tolerance);
  // Uses what SetTolerance stored, or kind 0 and distance 0.0 if it was not called. The rings land
  // in ringsB, so the graph can be cleared before they are emitted.
  e.BufferPath(e.ringsB, graph, bufferKind_, bufferWord_, bufferDistance_, kBufferFactor);
  graph.Clear();
  if (e.ringsB.empty()) return;
  EmitNested(receiver, true);
  e.ringsA.clear();
  e.ringsB.clear();
  Clear();
}

void CKVPolygonOverlay::OutputPathRegions(CKVOverlayReceiver* receiver) {
  if (!engine_ || receiver == nullptr) return;
  CKVOverlayEngine& e = *engine_;
  e.PathRegionsToRings(e.ringsB);
  // With no rings the receiver hears nothing and the engine is not cleared here; on the way from
  // OutputAreas, Output still clears it.
  if (e.ringsB.empty()) return;
  EmitNested(receiver, true);
  Clear();
}
