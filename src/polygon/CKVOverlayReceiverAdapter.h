#pragma once
// Forwards to a target receiver, dropping the kind, the ring areas and the
// signs of the labels.
#include "polygon/CKVOverlayReceiver.h"

class CKVOverlayReceiverAdapter : public CKVOverlayReceiver {
 public:
  explicit CKVOverlayReceiverAdapter(CKVOverlayReceiver* target) : target_(target) {}

  void BeginOutput(int kind, int count) override;
  void BeginPolygon() override;
  void BeginOuterRing(double area) override;
  void AddSubjectLabel(int label) override;
  void AddClipLabel(int label) override;
  void BeginHoleRing(double area) override;
  void BeginPart() override;
  void AddPoint(double x, double y) override;
  void Reserved1(int32_t a, int32_t b) override;
  void EndPart() override;
  void EndHoleRing() override;
  void EndOuterRing() override;
  void EndPolygon() override;
  void EndOutput() override;
  void* GetResult() override;
  void Reserved2(int value) override;

 private:
  CKVOverlayReceiver* target_;  // not owned
};
