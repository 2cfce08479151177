/*
 * Offers two input routes: labelled contours in a subject and a clip group, consumed by Execute,
 * and bare path contours, consumed by the OutputPath calls.
 */
#pragma once
// The interface of the polygon overlay engine: fill the subject and clip
// groups, run one two-digit operation, receive the result.
#include <cstdint>

class CKVOverlayReceiver;

class IKVPolygonOverlay {
 public:
  IKVPolygonOverlay() = default;
  // Virtual, so deleting through the interface runs the implementation's destructor.
  virtual ~IKVPolygonOverlay() = default;
  IKVPolygonOverlay(const IKVPolygonOverlay&) = delete;
  IKVPolygonOverlay& operator=(const IKVPolygonOverlay&) = delete;

  virtual void SetTolerance(int kind, int32_t word, double distance, double t) = 0;
  virtual void SetPrecision(double t) = 0;
  virtual void AddPathContour() = 0;
  virtual void AddPathVertex(double x, double y) = 0;
  virtual void DropEmptyPathContour() = 0;
  virtual void OutputRingLists(CKVOverlayReceiver* receiver) = 0;
  virtual void OutputPathFaces(CKVOverlayReceiver* receiver) = 0;
  virtual void OutputPathBuffer(CKVOverlayReceiver* receiver) = 0;
  virtual void OutputPathRegions(CKVOverlayReceiver* receiver) = 0;
  virtual void Reset() = 0;
  // KV::CalOverlapArea shows the order: begin the group, set the label, begin the contour, add
  // vertices, end it, then the same for the clip.
  virtual void BeginSubject(uint16_t kind) = 0;
  virtual void BeginClip(uint16_t kind) = 0;
  virtual void SetContourLabel(int label) = 0;
  virtual int BeginContour() = 0;
  virtual int AddVertex(double x, double y) = 0;
  virtual int EndContour() = 0;
  virtual void Clear() = 0;
  virtual bool Execute(int op, CKVOverlayReceiver* receiver, int flag) = 0;
  // CKVPolygonOverlay ends Execute with this call, so calling it again afterwards finds the engine
  // already cleared.
  virtual bool Output(int op, CKVOverlayReceiver* receiver, int flag) = 0;
};
