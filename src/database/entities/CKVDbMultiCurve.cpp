/*
 * Implements an entity that holds a list of curves which are moved, drawn, saved and hit-tested as
 * one, with an optional fill. Draw lays the fill down first, then the outlines and one order
 * label, and repeats fill and outlines for each array copy. Geometric changes run over the whole
 * list, and hit tests stop at the first curve that answers. The list owns its curves, so Add and
 * SetAt take over the pointers they accept while GetAt only lends one.
 */
#include "database/entities/CKVDbMultiCurve.h"

#include <limits>

#include "database/entity/KVDbGeometryRecord.h"
#include "display/IKVDisplay.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"

namespace {
// A type byte and at least one byte of record per curve.
constexpr size_t kMinCurveBytes = 2;
}  // namespace

using KV::db::Owned;

void CKVDbMultiCurve::CopyFrom(const CKVDbMultiCurve& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  // Emptied only after the self-copy check above, which would otherwise let an entity wipe its own
  // curves before copying them.
  curves_.clear();
  for (const auto& curve : other.curves_) {
    Owned<IKVGeEntity> copy(curve->Clone());
    // The clone stays owned as an entity until the cast succeeds, then ownership moves to the
    // list. A clone that is not a curve is freed and left out.
    if (IKVGeCurve* c = KV::db::AsCurve(copy.get())) {
      copy.release();
      curves_.emplace_back(c);
    }
  }
  fill_ = other.fill_;
  fillColour_ = other.fillColour_;
}

// Record: head, the curves, attachments, fill flag, fill colour, end byte.
bool CKVDbMultiCurve::Write(IKVStream* stream) const {
  if (stream == nullptr || !WriteHead(stream)) return false;
  // The record stores the count as a signed 32-bit number, so a longer list is refused. The head
  // is already in the stream by then.
  if (curves_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!KV::Put(stream, static_cast<int32_t>(curves_.size()))) return false;
  for (const auto& curve : curves_)
    if (!KV::db::WriteTypedGeometry(stream, curve.get())) return false;
  return WriteAttachments(stream) && KV::PutBool(stream, fill_) && KV::Put(stream, fillColour_) &&
         WriteEnd(stream);
}

// The curves read before a failing one stay in the entity.
bool CKVDbMultiCurve::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  // The old curves go as soon as the head has been read, so a later failure does not bring them
  // back.
  curves_.clear();
  int32_t n = 0;
  if (!KV::GetCount(stream, n, kMinCurveBytes)) return false;
  for (int32_t i = 0; i < n; ++i) {
    Owned<IKVGeCurve> curve = KV::db::ReadTypedCurve(stream);
    if (!curve) return false;
    curves_.push_back(std::move(curve));
  }
  // Flag and colour are stored only once both have been read; until then the entity keeps its
  // former fill settings.
  bool fill = true;
  uint32_t colour = 0;
  if (!ReadAttachments(stream) || !KV::GetBool(stream, fill) || !KV::Get(stream, colour))
    return false;
  fill_ = fill;
  fillColour_ = colour;
  return ReadEnd(stream);
}

// The symbol takes the fill colour for the fill and gets its own colour back.
void CKVDbMultiCurve::DrawFill(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy) {
  if (!fill_) return;
  // The symbol is shared with the outlines drawn next, so its colour has to be put back on every
  // path. A return added before the last line would leave the outlines in the fill colour.
  const uint32_t own = symbol->GetColor();
  symbol->PutColor(fillColour_);
  // DrawPolygon takes an array of plain pointers, so one is built for the call. It owns nothing;
  // the curves still belong to curves_.
  std::vector<IKVGeCurve*> curves;
  curves.reserve(curves_.size());
  for (const auto& curve : curves_) curves.push_back(curve.get());
  display->StartDrawing(0, symbol);
  display->DrawPolygon(curves.data(), static_cast<long>(curves.size()), dx, dy, 0.0);
  display->FinishDrawing();
  symbol->PutColor(own);
}

// Takes the symbol as a parameter because the original and its array copies are outlined with
// different ones.
void CKVDbMultiCurve::DrawOutlines(IKVDisplay* display, IKVSymbol* symbol, double dx,
                                   double dy) const {
  display->StartDrawing(0, symbol);
  for (const auto& curve : curves_) display->Draw(curve.get(), dx, dy, 0.0);
  display->FinishDrawing();
}

void CKVDbMultiCurve::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                           short mode) {
  if (display == nullptr) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  // The fill goes first so that the outlines lie on top of it.
  DrawFill(display, drawWith, dx, dy);
  DrawOutlines(display, drawWith, dx, dy);
  // The label sits at the start of the first curve, so an empty list has no place for one.
  if (!curves_.empty()) DrawOrderLabel(display, curves_[0]->GetStartPoint(), dx, dy, drawWith);
  Owned<IKVBound> box(GetBound());
  // Each copy is filled like the original but outlined with the display's simple array symbol, and
  // the label is not repeated.
  WalkArrayCopies(box.get(), dx, dy, [&](double x, double y) {
    DrawFill(display, drawWith, x, y);
    DrawOutlines(display, display->GetSimpleArraySymbol(), x, y);
  });
}

void CKVDbMultiCurve::Move(double dx, double dy) {
  for (auto& curve : curves_) curve->Move(dx, dy);
}

void CKVDbMultiCurve::Rotate(const KVGePoint& base, double angle) {
  for (auto& curve : curves_) curve->Rotate(base, angle);
}

void CKVDbMultiCurve::Scale(const KVGePoint& base, double sx, double sy) {
  for (auto& curve : curves_) curve->Scale(base, sx, sy);
}

void CKVDbMultiCurve::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (auto& curve : curves_) curve->Mirror(p1, p2);
}

// Builds one box from the boxes of the single curves and passes it to the caller to free.
IKVBound* CKVDbMultiCurve::GetBound() const {
  return KV::db::UnionOfBoxes<IKVBound>(curves_,
                                        [](const Owned<IKVGeCurve>& c) { return c->GetBound(); });
}

IKVBound* CKVDbMultiCurve::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKVBound* CKVDbMultiCurve::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDbMultiCurve::Get3DBound() const { return FlatBound3D(GetArrayBound()); }

// Asks each curve in turn, so the filled area between curves is not itself tested, even when fill_
// is on.
bool CKVDbMultiCurve::IsOn(const KVGePoint& pt, double tol) const {
  for (const auto& curve : curves_)
    if (curve->IsOn(pt, tol)) return true;
  return false;
}

bool CKVDbMultiCurve::IsIntersectBound(IKVBound* box) const {
  if (box == nullptr) return false;
  for (const auto& curve : curves_)
    if (curve->IsIntersectBound(box)) return true;
  return false;
}

bool CKVDbMultiCurve::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                             double tol) const {
  for (const auto& curve : curves_) {
    // A curve that yields no points is passed over, and the search goes on with the next one.
    const std::vector<KVGe3DPoint> points = FlatPoints(curve.get());
    if (!points.empty() && KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol))
      return true;
  }
  return false;
}

bool CKVDbMultiCurve::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                         IKVBound* box) const {
  for (const auto& curve : curves_) {
    const std::vector<KVGe3DPoint> points = FlatPoints(curve.get());
    if (!points.empty() && KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box))
      return true;
  }
  return false;
}

// Takes ownership of the curve and appends it; null is ignored, so the loops can use each entry
// unchecked.
void CKVDbMultiCurve::Add(IKVGeCurve* curve) {
  if (curve != nullptr) curves_.emplace_back(curve);
}

// Erasing frees the curve and moves later ones down: after removing index 1 of 3, the old index 2
// becomes 1. An index outside the list does nothing.
void CKVDbMultiCurve::RemoveAt(long index) {
  if (InList(index)) curves_.erase(curves_.begin() + index);
}

// Frees the curve held at the index and takes the new one. With a bad index nothing is taken over,
// and the caller still owns the curve.
void CKVDbMultiCurve::SetAt(long index, IKVGeCurve* curve) {
  if (!InList(index) || curve == nullptr) return;
  auto& held = curves_[static_cast<size_t>(index)];
  // Setting the same pointer again must not reach reset, which would free the curve being kept.
  if (held.get() != curve) held.reset(curve);
}

// The pointer is lent and dies with its entry, for example on RemoveAt, Clear or Read. An index
// outside the list gives null.
IKVGeCurve* CKVDbMultiCurve::GetAt(long index) const {
  return InList(index) ? curves_[static_cast<size_t>(index)].get() : nullptr;
}
