/*
 * Implements the axis-aligned box in the plane as a thin layer over one value of four limits.
 * Pointer arguments are checked here, and the arithmetic is left to the shared box and axis
 * helpers. The functions at the end carry values to and from the facade class, so that other
 * geometry code can work on plain values and create an object just where one must be handed out.
 */
#include "geometry/curves/CKVBound.h"

#include "geometry/core/KVGeEntityFacade.h"

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

CKVBound::CKVBound(double x1, double x2, double y1, double y2) { Set(x1, x2, y1, y2); }

// Write and Read answer the stream's result; a short record changes nothing.
bool CKVBound::Write(IKVStream* stream) const { return KV::Put(stream, box_); }

bool CKVBound::Read(IKVStream* stream) {
  KVGeBoxValue box;
  if (!KV::Get(stream, box)) return false;
  // Assigned after the whole record has been read, and without ordering the pairs.
  box_ = box;
  return true;
}

void CKVBound::Set(double x1, double x2, double y1, double y2) {
  box_ = KV::geom::SortedBox(x1, x2, y1, y2);
}

void CKVBound::Get(double& xmin, double& xmax, double& ymin, double& ymax) const {
  xmin = box_.xmin;
  xmax = box_.xmax;
  ymin = box_.ymin;
  ymax = box_.ymax;
}

KVGePoint CKVBound::GetCenter() const {
  return KVGePoint((box_.xmin + box_.xmax) / 2.0, (box_.ymin + box_.ymax) / 2.0);
}

bool CKVBound::IsIncludePoint(const KVGePoint* pt, double tol) const {
  return pt != nullptr && KV::geom::BoxIncludesPoint(box_, *pt, tol);
}

bool CKVBound::IsIncludeBound(const CKVBound* other, double tol) const {
  return other != nullptr && KV::geom::BoxIncludesBox(box_, other->box_, tol);
}

// A null box meets nothing.
bool CKVBound::IsIntersectBound(const CKVBound* other) const {
  return other != nullptr && KV::geom::BoxesIntersect(box_, other->box_);
}

void CKVBound::OffsetBound(double dx, double dy) { KV::geom::BoxOffset(box_, dx, dy); }

void CKVBound::ExpandBound(const KVGePoint* pt) {
  if (pt != nullptr) KV::geom::BoxExpand(box_, *pt);
}

void CKVBound::UnionBound(const CKVBound* other) {
  if (other != nullptr) KV::geom::BoxUnion(box_, other->box_);
}

void CKVBound::InflateBound(double dx, double dy) {
  KV::geom::InflateAxis(box_.xmin, box_.xmax, dx);
  KV::geom::InflateAxis(box_.ymin, box_.ymax, dy);
}

void CKVBound::Scale(const KVGePoint& base, double sx, double sy) {
  KV::geom::ScaleAxis(box_.xmin, box_.xmax, base.x, sx);
  KV::geom::ScaleAxis(box_.ymin, box_.ymax, base.y, sy);
}

// Lists the corners from (xmin, ymax) through (xmax, ymax), and repeats the first so that the line
// closes. A box of 0..4 by 0..3 gives (0,3), (4,3), (4,0), (0,0), (0,3). The caller owns the new
// polyline.
IKVGePolyline* CKVBound::ConvertToPolyline() const {
  auto* line = new IKVGePolyline();
  const KVGePoint corners[5] = {{box_.xmin, box_.ymax}, {box_.xmax, box_.ymax},
                                {box_.xmax, box_.ymin}, {box_.xmin, box_.ymin},
                                {box_.xmin, box_.ymax}};
  for (const KVGePoint& p : corners) line->Add(p);
  return line;
}

namespace KV::geom {
IKVBound* NewBound(const KVGeBoxValue& value) {
  auto* box = new IKVBound();
  box->GetImpl()->SetValue(value);
  return box;
}

// Null stands for no box; the value is not looked at when has is false.
IKVBound* NewBoundIf(bool has, const KVGeBoxValue& box) { return has ? NewBound(box) : nullptr; }

// The pointer leads into the box object itself: it shows later changes and must not outlive the
// box. Null gives null.
const KVGeBoxValue* BoxValueOf(IKVBound* box) {
  return box != nullptr ? &box->GetImpl()->Value() : nullptr;
}
}  // namespace KV::geom
