/*
 * Gives the rectangular working area its pixel test and its clone, which is null when memory runs
 * out.
 */
#include "image/editor/CWorkingArea.h"

#include <new>

namespace KV {

int CRectWorkingArea::PointInSelection(const POINT& p) {
  return p.x >= m_rect.left && p.x < m_rect.right && p.y >= m_rect.top && p.y < m_rect.bottom
             ? 1
             : 0;
}

CWorkingArea* CRectWorkingArea::Clone() { return new (std::nothrow) CRectWorkingArea(*this); }

}  // namespace KV
