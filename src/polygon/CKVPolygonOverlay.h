/*
 * Owns the engine and passes the filling calls on to it, keeping the buffer settings and the stage
 * switch beside it. Execute runs the stages and ends in Output, whose private helpers turn engine
 * data into receiver calls.
 */
#pragma once
// The one implementation of the overlay interface, over its engine.
#include <memory>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/IKVPolygonOverlay.h"

class CKVPolygonOverlay : public IKVPolygonOverlay {
 public:
  CKVPolygonOverlay();
  ~CKVPolygonOverlay() override;

  void SetTolerance(int kind, int32_t word, double distance, double t) override;
  void SetPrecision(double t) override;
  void AddPathContour() override;
  void AddPathVertex(double x, double y) override;
  void DropEmptyPathContour() override;
  void OutputRingLists(CKVOverlayReceiver* receiver) override;
  void OutputPathFaces(CKVOverlayReceiver* receiver) override;
  void OutputPathBuffer(CKVOverlayReceiver* receiver) override;
  void OutputPathRegions(CKVOverlayReceiver* receiver) override;
  void Reset() override;
  void BeginSubject(uint16_t kind) override;
  void BeginClip(uint16_t kind) override;
  void SetContourLabel(int label) override;
  int BeginContour() override;
  int AddVertex(double x, double y) override;
  int EndContour() override;
  void Clear() override;
  bool Execute(int op, CKVOverlayReceiver* receiver, int flag) override;
  bool Output(int op, CKVOverlayReceiver* receiver, int flag) override;

  // Runs the stages as written instead of their fast forms (tests compare them).
  void SetLiteralStages(bool literal) { literal_ = literal; }
  // May be null. The engine stays owned by this object, and a caller using it directly has to make
  // its own null test.
  CKVOverlayEngine* Engine() { return engine_.get(); }

 private:
  // These four helpers dereference engine_ untested, so their callers check it first.
  void OutputAreas(int op, CKVOverlayReceiver* receiver, int flag);
  void OutputOthers(int op, CKVOverlayReceiver* receiver);
  void HoleRings(const std::vector<int32_t>& children, KVOverlayRingList& out);
  void EmitNested(CKVOverlayReceiver* receiver, bool evenOdd);

  std::unique_ptr<CKVOverlayEngine> engine_;
  // SetTolerance stores these three even without an engine; OutputPathBuffer hands them to
  // BufferPath.
  int32_t bufferKind_ = 0;
  int32_t bufferWord_ = 0;  // kept, never read
  double bufferDistance_ = 0.0;
  bool literal_ = false;
};
