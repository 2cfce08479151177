#pragma once
// Everything one overlay operation works on: the subject, clip and result
// groups, the tolerance and the working lists of the computing stages.
#include <cstdint>
#include <vector>

#include "polygon/KVOverlayRecords.h"

class CKVOverlayGraph;
namespace KV {
struct KVOverlayVertexPosition;
struct KVOverlayRingMeasure;
}

class CKVOverlayEngine {
 public:
  static constexpr double kDefaultTolerance = 1e-4;
  static constexpr int kSubject = 0;
  static constexpr int kClip = 1;
  static constexpr int kResult = 2;

  CKVOverlayEngine() = default;
  ~CKVOverlayEngine() { Clear(); }
  CKVOverlayEngine(const CKVOverlayEngine&) = delete;
  CKVOverlayEngine& operator=(const CKVOverlayEngine&) = delete;

  // Input.
  void Reset();
  void Clear();
  int SelectGroup(int g);
  int BeginSubject(uint16_t kind) { return BeginGroup(kSubject, kind); }
  int BeginClip(uint16_t kind) { return BeginGroup(kClip, kind); }
  int BeginResult(uint16_t kind) { return BeginGroup(kResult, kind); }
  void SetContourLabel(int label) { contourLabel_ = label; }
  int BeginContour();
  int AddVertex(double x, double y);
  // As AddVertex for each point in turn.
  int AddVertices(const KVGePoint* points, size_t count);
  // The same for a whole ring, taken over without a copy when the contour is still empty.
  int AddVertices(KVOverlayRing&& points);
  int GetContourLabel(int index, int* out);
  int EndContour();
  // EndContour for a contour whose points' KV::RingSignedAreaAndBox is known.
  int EndContour(double signedArea, const KV::KVOverlayRingMeasure& box);
  int AddGroup();
  CKVOverlayGroup* GetGroup(int index);
  void RemoveAllGroups();
  size_t GroupCount() const { return groups_.size(); }

  // Stages.
  void PrepareInput(int group);
  void CopyGroup(int from, int to);
  void CombineGroups(int first, int second, int to);
  static void MergePaths(const KVOverlayPathList& a, const KVOverlayPathList& b, KVOverlayPathList& out);
  // The same, taking the paths over; a and b are left empty unless the count of
  // vertices is beyond the tags (then out is empty and a and b keep theirs).
  static void MergePaths(KVOverlayPathList&& a, KVOverlayPathList&& b, KVOverlayPathList& out);
  bool IntersectPaths(KVOverlayPathList& paths, double tol);
  // The same, and the vertex positions of the noded paths in the graph's node order.
  bool IntersectPaths(KVOverlayPathList& paths, double tol, std::vector<KV::KVOverlayVertexPosition>& order);
  void FacesToGroup(CKVOverlayGraph& graph, int group);
  void BuildOp1x();
  void BuildOp2x();
  void BuildOp7x();
  void BuildOp3x();
  void SplitGroupPaths(CKVOverlayGraph& graph, KVOverlayPathList& paths, int group, int first, int last);
  void SplitAllPaths(CKVOverlayGraph& graph, KVOverlayPathList& paths);
  void CopyPieces(const KVOverlayPathList& pieces, KVOverlayPathList& out) const;
  void PiecesToGroup(const KVOverlayPathList& paths, int group);

  // Ring nesting and face selection.
  void FindParentRings(const KVOverlayRingList& rings, std::vector<int32_t>& parents) const;
  void FindParentRingsStrict(const KVOverlayRingList& rings, std::vector<int32_t>& parents);
  bool PathFacesToRings(KVOverlayRingList& out, CKVOverlayGraph& graph);
  bool PathRegionsToRings(KVOverlayRingList& out);
  void OutlineRings(const CKVOverlayGraph& graph, KVOverlayRingList& out, double minArea);
  void SelectUncoveredFaces(CKVOverlayGraph& graph, const KVOverlayPathList& pieces, KVOverlayRingList& out,
                            const KVOverlayRingList* boundaries);
  int BufferPath(KVOverlayRingList& out, CKVOverlayGraph& graph, int kind, int32_t unused, double r, double f);

  double tolerance = kDefaultTolerance;
  // Runs the intersection stage as written instead of its fast form (tests compare them).
  bool literalStages = false;
  int orientationSign = -1;
  KVOverlayRingList ringsA;
  KVOverlayRingList ringsB;
  KVOverlayPathList subjectPaths;
  KVOverlayPathList clipPaths;
  KVOverlayPathList resultPaths;
  KVOverlayPathList combinedPaths;
  KVOverlayPathList pathContours;

  int CurrentGroup() const { return currentGroup_; }
  int ContourLabel() const { return contourLabel_; }

 private:
  int BeginGroup(int g, uint16_t kind);
  CKVOverlayContour* LastContour();
  // The rest of EndContour once the points are measured.
  int EndAreaContour(CKVOverlayGroup& group, double area, KV::KVOverlayRingMeasure box);
  KVOverlayPathList& WorkingPaths(int group);

  int contourLabel_ = 0;
  int currentGroup_ = -1;
  std::vector<CKVOverlayGroup> groups_;
};
