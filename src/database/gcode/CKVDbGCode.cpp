/*
 * Implements an entity that shows a set of G-code elements through the curves some of them carry.
 * Drawing, transforming, bounds and hit tests all go through ForEachCurve, so elements without a
 * curve take no part in them. The arrangement, when there is one, adds repeated copies to the
 * drawing and widens the array bound, but it is told the bound of the plain curves before it is
 * asked for either. Reading hands the end of the record to the set reader as a continuation,
 * because that reader needs to see whether what follows makes sense.
 */
#include "database/gcode/CKVDbGCode.h"

#include <vector>

#include "database/gcode/CKVGeGCodeSet.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeRotPolyline.h"
#include "database/gcode/KVGCodePage.h"
#include "display/IKVDisplay.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"

namespace {

using KV::db::Owned;

// One maker for the whole program, null until SetGCodePageMaker is called. Pages already made are
// kept when it changes.
KV::db::GCodePageMaker g_pageMaker = nullptr;

// The curve an element shows: that of a curve or a rotary-polyline element.
IKVGeCurve* CurveOf(IKVGeGCode* element) {
  switch (element->GetType()) {
    case KVGCODECURVE:
      // The type code alone is not relied on: an element that reports this type but is of another
      // class gives null and is skipped.
      if (auto* e = dynamic_cast<IKVGCodeCurve*>(element)) return e->GetGeCurve();
      return nullptr;
    case KVGCODEROTPOLYLINE:
      if (auto* e = dynamic_cast<IKVGCodeRotPolyline*>(element)) return e->GetCurve();
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

namespace KV::db {
void SetGCodePageMaker(GCodePageMaker make) { g_pageMaker = make; }
GCodePageMaker GetGCodePageMaker() { return g_pageMaker; }
}  // namespace KV::db

CKVDbGCode::CKVDbGCode(IKVDbGCode* facade) : facade_(facade) {
  arrange_.reset(new IKVArrange());
  attribute_.reset(new IKVAttribute());
}

CKVDbGCode::~CKVDbGCode() = default;

IKVPropertyEdit* CKVDbGCode::GetPropertyEdit() { return facade_; }

IKVPropertyEdit* CKVDbGCode::Page() {
  if (!page_) {
    IKVPropertyEdit* made = g_pageMaker ? g_pageMaker(facade_) : nullptr;
    // Without a maker, or when it returns null, a plain IKVPropertyEdit stands in, so callers get
    // a page in either case.
    page_.reset(made ? made : new IKVPropertyEdit());
  }
  return page_.get();
}

void CKVDbGCode::SetHasArrange(bool on) {
  // Switching on what is already on keeps the present arrangement and its settings instead of
  // replacing it with a new one.
  if (on == (arrange_ != nullptr)) return;
  arrange_.reset(on ? new IKVArrange() : nullptr);
}

template <class F>
void CKVDbGCode::ForEachCurve(F&& f) const {
  const CKVGeGCodeSet& set = *set_.GetImpl();
  for (const Owned<IKVGeGCode>& element : set.elements)
    if (IKVGeCurve* curve = CurveOf(element.get())) f(curve);
}

template <class Test>
bool CKVDbGCode::AnyCurve(Test&& test) const {
  bool hit = false;
  // The walk visits the remaining curves after a hit, but the short circuit stops test from being
  // called again.
  ForEachCurve([&](IKVGeCurve* curve) { hit = hit || test(curve); });
  return hit;
}

// A copy holds every element and every function (of its own class, with its
// id and status) of the other.
void CKVDbGCode::CopyFrom(const CKVDbGCode& other) {
  if (&other == this) return;
  // facade_ and page_ are not copied: the page was made for this entity's own facade.
  set_.GetImpl()->CopyFrom(*other.set_.GetImpl());
  CopyCoreFrom(other);
  execToolOffset_ = other.execToolOffset_;
  workCoordId_ = other.workCoordId_;
  inBuffer_ = other.inBuffer_;
}

// Record: head, the element set, attribute list and arrangement behind
// presence bytes, f64 offset x and y, i16 work-coordinate id; no end byte.
bool CKVDbGCode::Write(IKVStream* stream) const {
  // The order must match ReadHead, the set reader and ReadTail. The chain stops at the first
  // failure, with what was already written left in the stream. inBuffer_ is not part of the
  // record.
  return stream != nullptr && WriteHead(stream) &&
         set_.GetImpl()->Write(stream) && WriteAttachments(stream) &&
         KV::Put(stream, execToolOffset_.x) && KV::Put(stream, execToolOffset_.y) &&
         KV::Put(stream, workCoordId_);
}

// The elements and functions read are appended to those the entity holds.
bool CKVDbGCode::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  // ReadTail may run more than once in one Read: when it fails after a set with functions, the
  // reader goes back and tries the form with a status.
  return set_.GetImpl()->ReadThen(stream, [this, stream] { return ReadTail(stream); });
}

bool CKVDbGCode::ReadTail(IKVStream* stream) {
  bool present = false;
  Owned<IKVAttribute> attribute;
  Owned<IKVArrange> arrange;
  if (!KV::GetBool(stream, present)) return false;
  if (present) {
    attribute.reset(new IKVAttribute());
    if (!attribute->Read(stream)) return false;
  }
  if (!KV::GetBool(stream, present)) return false;
  if (present) {
    arrange.reset(new IKVArrange());
    if (!arrange->Read(stream)) return false;
  }
  KVGePoint offset;
  int16_t id = 0;
  if (!KV::Get(stream, offset.x) || !KV::Get(stream, offset.y) || !KV::Get(stream, id))
    return false;
  // Members are assigned only from here on, so a failed try leaves them alone. A presence byte of
  // false leaves its local null, which drops the attribute list or arrangement held before.
  attribute_ = std::move(attribute);
  arrange_ = std::move(arrange);
  execToolOffset_ = offset;
  workCoordId_ = id;
  return true;
}

void CKVDbGCode::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode) {
  if (display == nullptr) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  display->StartDrawing(0, drawWith);
  ForEachCurve([&](IKVGeCurve* curve) { display->Draw(curve, dx, dy, 0.0); });
  display->FinishDrawing();
  // GetBound hands over a new box, which Owned releases at the end of Draw.
  Owned<IKVBound> box(GetBound());
  if (!box || !arrange_) return;
  // The existence of the arrangement enables the copies; they stand at the
  // arrangement's offsets alone.
  arrange_->SetOrginDataBound(box->GetXMin(), box->GetYMin(), box->GetXMax(), box->GetYMax());
  double x = 0.0, y = 0.0;
  if (!arrange_->StartRegion(x, y)) return;
  display->StartDrawing(0, display->GetSimpleArraySymbol());
  while (arrange_->NextRegion(x, y))
    ForEachCurve([&](IKVGeCurve* curve) { display->Draw(curve, x, y, 0.0); });
  display->FinishDrawing();
}

// Moves the curves themselves; the tool offset and the arrangement stay as they are. Rotate, Scale
// and Mirror work the same way.
void CKVDbGCode::Move(double dx, double dy) {
  ForEachCurve([&](IKVGeCurve* curve) { curve->Move(dx, dy); });
}

void CKVDbGCode::Rotate(const KVGePoint& base, double angle) {
  ForEachCurve([&](IKVGeCurve* curve) { curve->Rotate(base, angle); });
}

void CKVDbGCode::Scale(const KVGePoint& base, double sx, double sy) {
  ForEachCurve([&](IKVGeCurve* curve) { curve->Scale(base, sx, sy); });
}

void CKVDbGCode::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  ForEachCurve([&](IKVGeCurve* curve) { curve->Mirror(p1, p2); });
}

IKVBound* CKVDbGCode::GetBound() const {
  std::vector<IKVGeCurve*> curves;
  ForEachCurve([&](IKVGeCurve* curve) { curves.push_back(curve); });
  return KV::db::UnionOfBoxes<IKVBound>(curves, [](IKVGeCurve* c) { return c->GetBound(); });
}

IKVBound* CKVDbGCode::GetArrayBound() const {
  IKVBound* box = GetBound();
  if (box == nullptr || !arrange_) return box;
  arrange_->SetOrginDataBound(box->GetXMin(), box->GetYMin(), box->GetXMax(), box->GetYMax());
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  // Set takes both x values first, unlike the calls around it: an array from (0, 0) to (30, 20)
  // becomes Set(0, 30, 0, 20). When the arrangement gives no bound, the box of the plain curves is
  // returned.
  if (arrange_->GetArrangeDataBound(xmin, ymin, xmax, ymax)) box->Set(xmin, xmax, ymin, ymax);
  return box;
}

IKVBound* CKVDbGCode::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDbGCode::Get3DBound() const { return FlatBound3D(GetArrayBound()); }

bool CKVDbGCode::IsOn(const KVGePoint& pt, double tol) const {
  // Only the curves themselves are tested, not the copies the arrangement draws.
  return AnyCurve([&](IKVGeCurve* curve) { return curve->IsOn(pt, tol); });
}

bool CKVDbGCode::IsIntersectBound(IKVBound* box) const {
  return box != nullptr && AnyCurve([&](IKVGeCurve* curve) { return curve->IsIntersectBound(box); });
}

// The entity is not hit in 3D: this test and the next answer false for any input.
bool CKVDbGCode::IsOn3D(double (&)[16], double, double, const KVGePoint&, double) const {
  return false;
}

bool CKVDbGCode::IsIntersectBound3D(double (&)[16], double, double, IKVBound*) const {
  return false;
}
