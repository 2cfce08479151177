#pragma once
// Gathers the rings it receives (outer and hole rings alike) as point lists.
#include "polygon/CKVOverlayReceiver.h"
#include "polygon/KVOverlayRecords.h"

class CKVOverlayRingCollector : public CKVOverlayReceiver {
 public:
  void BeginOutput(int kind, int count) override;
  void BeginPolygon() override;
  void BeginOuterRing(double area) override;
  void AddSubjectLabel(int) override {}
  void AddClipLabel(int) override {}
  void BeginHoleRing(double area) override;
  void BeginPart() override {}
  void AddPoint(double x, double y) override;
  void Reserved1(int32_t, int32_t) override {}
  void EndPart() override {}
  void EndHoleRing() override;
  void EndOuterRing() override;
  void EndPolygon() override {}
  void EndOutput() override {}
  // The result list while active, else null.
  void* GetResult() override;
  void Reserved2(int) override {}

  virtual bool Attach(KVOverlayRingList* result);
  virtual void AddPointEx(double x, double y, uint64_t extra);

 private:
  void EndRing();

  KVOverlayRingList* result_ = nullptr;  // owned by the caller
  KVOverlayRing current_;
  bool active_ = false;
};
