/*
 * Turns overlay callbacks into text that tests can compare with an expected string. Each logging
 * override formats its arguments and hands them to Line, so the log keeps the order of the calls
 * and grows across runs.
 */
#pragma once
// A receiver that writes down every call it gets, one call per line.
#include <string>

#include "polygon/CKVOverlayReceiver.h"
#include "polygon/OverlayTestSupport.h"

namespace polytest {

class RecordingReceiver : public CKVOverlayReceiver {
 public:
  std::string log;

  void BeginOutput(int kind, int count) override { Line("BeginOutput " + std::to_string(kind) + " " + std::to_string(count)); }
  void BeginPolygon() override { Line("BeginPolygon"); }
  // Num prints up to ten significant digits without trailing zeros, so 25.0 is logged as "25".
  void BeginOuterRing(double area) override { Line("BeginOuterRing " + Num(area)); }
  void AddSubjectLabel(int label) override { Line("SubjectLabel " + std::to_string(label)); }
  void AddClipLabel(int label) override { Line("ClipLabel " + std::to_string(label)); }
  void BeginHoleRing(double area) override { Line("BeginHoleRing " + Num(area)); }
  void BeginPart() override { Line("BeginPart"); }
  void AddPoint(double x, double y) override { Line("(" + Num(x) + "," + Num(y) + ")"); }
  void Reserved1(int32_t, int32_t) override { Line("Reserved1"); }
  void EndPart() override { Line("EndPart"); }
  void EndHoleRing() override { Line("EndHoleRing"); }
  void EndOuterRing() override { Line("EndOuterRing"); }
  void EndPolygon() override { Line("EndPolygon"); }
  void EndOutput() override { Line("EndOutput"); }
  // Adds no line; the pointer refers to this object's own log and is valid only while the receiver
  // lives.
  void* GetResult() override { return &log; }
  void Reserved2(int) override { Line("Reserved2"); }

 private:
  void Line(const std::string& s) { log += s + "\n"; }
};

}  // namespace polytest
