#pragma once
// The pixels of a bitmap image an edit may touch: a test per pixel and a
// rectangle around every selected pixel (left and top inside, right and
// bottom outside). The image holds one; a host may derive its own kind.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace KV {

class KV_API CWorkingArea {
 public:
  CWorkingArea() = default;
  CWorkingArea(const CWorkingArea&) = default;
  CWorkingArea& operator=(const CWorkingArea&) = default;
  // The image deletes its working area through this base.
  virtual ~CWorkingArea() = default;

  virtual int PointInSelection(const POINT& point) = 0;
  virtual RECT BoundingRectangle() = 0;
  virtual CWorkingArea* Clone() = 0;
};

class KV_API CRectWorkingArea : public CWorkingArea {
 public:
  explicit CRectWorkingArea(const RECT& rect) : m_rect(rect) {}
  CRectWorkingArea(const CRectWorkingArea&) = default;
  CRectWorkingArea& operator=(const CRectWorkingArea&) = default;

  int PointInSelection(const POINT& point) override;
  RECT BoundingRectangle() override { return m_rect; }
  CWorkingArea* Clone() override;

  RECT m_rect;
};

}  // namespace KV
