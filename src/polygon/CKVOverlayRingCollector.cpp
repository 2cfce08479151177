/*
 * Copies the points between a ring's begin and end calls into the attached list, one entry for
 * each non-empty ring, outer and hole rings mixed in order of arrival.
 */
#include "polygon/CKVOverlayRingCollector.h"

void CKVOverlayRingCollector::BeginOutput(int, int) { active_ = true; }
void CKVOverlayRingCollector::BeginPolygon() { active_ = true; }

void CKVOverlayRingCollector::BeginOuterRing(double) {
  if (active_) current_.clear();
}

void CKVOverlayRingCollector::BeginHoleRing(double) {
  if (active_) current_.clear();
}

void CKVOverlayRingCollector::AddPoint(double x, double y) {
  if (active_) current_.emplace_back(x, y);
}

void CKVOverlayRingCollector::AddPointEx(double x, double y, uint64_t) { AddPoint(x, y); }

void CKVOverlayRingCollector::EndRing() {
  // current_ is copied but not cleared, so a ring ended twice is stored twice; an empty ring or a
  // missing list stores nothing.
  if (active_ && !current_.empty() && result_ != nullptr) result_->push_back(current_);
}

void CKVOverlayRingCollector::EndHoleRing() { EndRing(); }
void CKVOverlayRingCollector::EndOuterRing() { EndRing(); }

void* CKVOverlayRingCollector::GetResult() { return active_ ? result_ : nullptr; }

bool CKVOverlayRingCollector::Attach(KVOverlayRingList* result) {
  result_ = result;
  return true;
}
