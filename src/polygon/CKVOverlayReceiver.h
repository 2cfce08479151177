#pragma once
// The interface through which every overlay operation hands out its result:
// output runs of items, each with an outer ring, hole rings and labels.
#include <cstdint>

class CKVOverlayReceiver {
 public:
  virtual ~CKVOverlayReceiver() = default;
  // kind 2 areas, 1 lines, 0 points; count = the items announced.
  virtual void BeginOutput(int kind, int count) = 0;
  virtual void BeginPolygon() = 0;
  virtual void BeginOuterRing(double area) = 0;
  virtual void AddSubjectLabel(int label) = 0;
  virtual void AddClipLabel(int label) = 0;
  virtual void BeginHoleRing(double area) = 0;
  virtual void BeginPart() = 0;
  virtual void AddPoint(double x, double y) = 0;
  virtual void Reserved1(int32_t a, int32_t b) = 0;  // never called by the engine
  virtual void EndPart() = 0;
  virtual void EndHoleRing() = 0;
  virtual void EndOuterRing() = 0;
  virtual void EndPolygon() = 0;
  virtual void EndOutput() = 0;
  virtual void* GetResult() = 0;
  virtual void Reserved2(int value) = 0;  // never called by the engine
};
