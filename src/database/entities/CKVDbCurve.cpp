/*
 * Implements a drawing entity made of one main curve, a list of tagged technics curves, a travel
 * direction and an entry parameter along the curve. Move, Rotate and Mirror apply to the main
 * curve and the tagged ones alike, so the two stay aligned. Draw decides whether the main curve
 * shows, paints the technics curves, and then adds the entry and direction marks, the order label
 * and the array copies. Many methods use curve_ without a check, so it has to stay non-null; the
 * constructor, Read and SetGeCurve keep it that way.
 */
#include "database/entities/CKVDbCurve.h"

#include "database/entities/IKVDbCurve.h"
#include "database/entity/KVDbGeometryRecord.h"
#include "database/layers/IKVLayer.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/settings/IKVGeTol.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/util/KVNumberFunctions.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVHitTest.h"

namespace {

using KV::db::Owned;

// Settings of the knife-gap offset in the entity's attribute list.
constexpr const char* kLeadSection = "lead";
constexpr const char* kKnifeGapOnKey = "bKnifeGapOffset";
constexpr const char* kKnifeGapKey = "KnifeGapOffset";
constexpr size_t kAttributeValueSize = 100;
// Technics marks only on curves larger than this many pixels one way.
constexpr double kMarkMinPixels = 20.0;
constexpr double kPi = 3.14159265358979323846;

// The entry mark: a small filled square in cyan, then a larger square frame.
constexpr float kEntryInnerSize = 2.0f;
constexpr uint32_t kEntryInnerColour = 0x00FFFF;
constexpr float kEntryOuterSize = 3.0f;
constexpr uint32_t kEntryOuterColour = 0x0A140A;
constexpr uint32_t kArrowColour = 0x0000FF;
// Curve parameter units, not pixels: a lead whose total parameter is 1.0 gets its arrow at 0.5 -
// 0.2 = 0.3, a little before its middle.
constexpr double kLeadArrowBack = 0.2;

// Each mark has its own StartDrawing and FinishDrawing pair, so the caller can change the size,
// type and colour of one symbol between marks.
void DrawMark(IKVDisplay* display, IKVSymbol* symbol, KVGePoint& at, double dx, double dy) {
  display->StartDrawing(0, symbol);
  display->DrawPoint(&at, dx, dy, 0.0);
  display->FinishDrawing();
}

}  // namespace

// Serves both a new entity and a failed Read, so that neither is left with an empty curve_.
Owned<IKVGeCurve> CKVDbCurve::DefaultCurve() {
  auto* line = new IKVGePolyline();
  line->Add(KVGePoint(0.0, 0.0));
  line->Add(KVGePoint(1.0, 1.0));
  return Owned<IKVGeCurve>(line);
}

CKVDbCurve::CKVDbCurve() : curve_(DefaultCurve()) {}

void CKVDbCurve::CopyFrom(const CKVDbCurve& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  if (other.curve_) {
    // Clone returns the base type, so the copy is held as an entity until AsCurve accepts it.
    // release() then lets curve_ become the sole owner. If the cast fails, the first owner frees
    // the copy and the old curve stays.
    Owned<IKVGeEntity> copy(other.curve_->Clone());
    if (IKVGeCurve* curve = KV::db::AsCurve(copy.get())) {
      copy.release();
      curve_.reset(curve);
    }
  }
  tagged_.CopyFrom(other.tagged_);
  forward_ = other.forward_;
  importParam_ = other.importParam_;
}

// Record: head, typed geometry, attachments, direction, import parameter,
// end of technics, the tagged list, end byte.
bool CKVDbCurve::Write(IKVStream* stream) const {
  // The chain stops at the first failure, and whatever was written before it remains in the
  // stream. A false result means the record is incomplete.
  if (stream == nullptr || !WriteHead(stream) ||
      !KV::db::WriteTypedGeometry(stream, curve_.get()) || !WriteAttachments(stream) ||
      !KV::PutBool(stream, forward_) || !KV::Put(stream, importParam_) || !WriteEnd(stream))
    return false;
  return tagged_.Write(stream) && WriteEnd(stream);
}

// Follows the order of Write and replaces the members in stages: the curve first, then direction
// and parameter, the tagged list last. A false result can therefore leave a new curve beside the
// old direction and parameter.
bool CKVDbCurve::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  Owned<IKVGeCurve> curve = KV::db::ReadTypedCurve(stream);
  if (!curve) {
    // A geometry that cannot be read leaves the default curve, never none.
    curve_ = DefaultCurve();
    return false;
  }
  curve_ = std::move(curve);
  // Locals keep forward_ and importParam_ as they were unless both values and the first end marker
  // have been read.
  bool forward = true;
  double param = 0.0;
  if (!ReadAttachments(stream) || !KV::GetBool(stream, forward) || !KV::Get(stream, param) ||
      !ReadEnd(stream))
    return false;
  forward_ = forward;
  importParam_ = param;
  return tagged_.Read(stream) && ReadEnd(stream);
}

// With an attribute list, the curve itself shows only when the knife-gap
// offset is switched on and not 0, or when there are no technics curves.
bool CKVDbCurve::DrawsMainCurve() const {
  if (!attribute_) return true;
  // The values are read through a bounded buffer.
  char value[kAttributeValueSize];
  attribute_->Get(kLeadSection, kKnifeGapOnKey, "0", value, sizeof value);
  // A switch of "1" with an offset of "0.15" shows the curve, and "1" with "0" hides it without a
  // look at the tagged list. A switch of "0" leaves the choice to that list.
  if (KV::_atoi(value) != 0) {
    attribute_->Get(kLeadSection, kKnifeGapKey, "0", value, sizeof value);
    return KV::_atof(value) != 0.0;
  }
  return tagged_.IsEmpty();
}

void CKVDbCurve::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode) {
  if (display == nullptr || !curve_) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  Owned<IKVBound> box(curve_->GetBound());
  if (!box) return;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  // Without a transform the scale is 0, so both pixel sizes come out as 0 and the marks are
  // skipped, while the rest still draws. At 2 pixels per unit a curve 15 units wide measures 30
  // pixels, which passes the limit of 20.
  const double perUnit = transform ? transform->ToPoints(1.0) : 0.0;
  const double widthPx = box->GetWidth() * perUnit;
  const double heightPx = box->GetHeight() * perUnit;
  const bool main = DrawsMainCurve();
  const bool openGL = display->GetType() == IKVDisplay::KVOPENGLDISPLAY;
  // Shared by two call sites because the place of the main curve in the painting order depends on
  // the display type.
  auto drawMain = [&] {
    display->StartDrawing(0, drawWith);
    display->Draw(curve_.get(), dx, dy, 0.0);
    display->FinishDrawing();
  };
  if (openGL && main) drawMain();
  IKVGeCurve* lead = nullptr;
  if (!tagged_.IsEmpty()) {
    // In mode 1 the technics curves take the resolved symbol. In other modes they get the
    // display's technics symbol only if the main curve is drawn too; when it is hidden they take
    // over its symbol.
    IKVSymbol* technics = mode == 1 ? drawWith : main ? display->GetTechnicPathSymbol() : drawWith;
    display->StartDrawing(0, technics);
    for (const auto& t : tagged_.Entries()) {
      display->Draw(t.geometry.get(), dx, dy, 1.0);
      // The first entry with the lead tag that really is a curve wins. The pointer is only
      // borrowed from tagged_ and is used for the arrow below.
      if (lead == nullptr && t.tag == IKVDbCurve::kLeadTag) lead = KV::db::AsCurve(t.geometry.get());
    }
    display->FinishDrawing();
  }
  // Under GDI the curve lies on top of its technics curves.
  if (!openGL && main) drawMain();
  if (layer_ && layer_->GetIsShowTechnics() && (widthPx > kMarkMinPixels || heightPx > kMarkMinPixels))
    DrawTechnicsMarks(display, lead, dx, dy);
  // A closed curve is labelled at the centre of its box, an open one at its start point.
  const bool closed = curve_->IsClose(IKVGeTol::g_fClosedTol);
  DrawOrderLabel(display, closed ? box->GetCenter() : curve_->GetStartPoint(), dx, dy, drawWith);
  DrawArrayCopies(display, box.get(), dx, dy,
                  [&](double x, double y) { display->Draw(curve_.get(), x, y, 0.0); });
}

// The entry point and the direction of travel; the only place where drawing
// changes the entity (the stored parameter is clamped into the curve's range).
void CKVDbCurve::DrawTechnicsMarks(IKVDisplay* display, IKVGeCurve* lead, double dx, double dy) {
  const double total = curve_->GetTotalParam();
  // The result is kept in the member, not just used here: with a total of 4, a stored 6 becomes 4
  // and a stored -1 becomes 0.
  if (importParam_ > total) importParam_ = total;
  if (importParam_ < 0.0) importParam_ = 0.0;
  const bool closed = curve_->IsClose(IKVGeTol::g_fClosedTol);
  const KV::db::TechnicsParams at = KV::db::EntryAndArrow(closed, forward_, importParam_, total, 1.0);
  KVGePoint entry;
  // If the curve yields no point for the parameter, neither the entry mark nor the arrow is drawn.
  if (!curve_->GetPointByParam(at.entry, entry)) return;
  Owned<IKVSymbol> mark(new IKVSymbol());
  mark->PutPointSize(kEntryInnerSize);
  mark->PutPointType(IKVSymbol::KVPOINTFILLSQUARE);
  mark->PutColor(kEntryInnerColour);
  DrawMark(display, mark.get(), entry, dx, dy);
  mark->PutPointSize(kEntryOuterSize);
  mark->PutPointType(IKVSymbol::KVPOINTSQUARE);
  mark->PutColor(kEntryOuterColour);
  DrawMark(display, mark.get(), entry, dx, dy);
  // The arrow goes on the lead curve if there is one, otherwise on the main curve at the parameter
  // computed above.
  IKVGeCurve* along = lead ? lead : curve_.get();
  const double param = lead ? lead->GetTotalParam() / 2.0 - kLeadArrowBack : at.arrow;
  KVGePoint arrow;
  if (!along->GetPointByParam(param, arrow)) return;
  double angle = along->GetTangentByParam(param);
  // Travel against the curve's own direction turns the arrow by half a turn, in radians. An arrow
  // on a lead follows the lead's tangent whatever forward_ says.
  if (!lead && !forward_) angle += kPi;
  mark->PutAngle(static_cast<float>(angle));
  mark->PutPointType(IKVSymbol::KVPOINTARROW);
  mark->PutColor(kArrowColour);
  DrawMark(display, mark.get(), arrow, dx, dy);
}

void CKVDbCurve::Move(double dx, double dy) {
  curve_->Move(dx, dy);
  for (const auto& t : tagged_.Entries()) t.geometry->Move(dx, dy);
}

void CKVDbCurve::Rotate(const KVGePoint& base, double angle) {
  curve_->Rotate(base, angle);
  for (const auto& t : tagged_.Entries()) t.geometry->Rotate(base, angle);
}

// Scaling invalidates the technics curves: they are dropped.
void CKVDbCurve::Scale(const KVGePoint& base, double sx, double sy) {
  curve_->Scale(base, sx, sy);
  tagged_.Clear();
}

void CKVDbCurve::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  curve_->Mirror(p1, p2);
  for (const auto& t : tagged_.Entries()) t.geometry->Mirror(p1, p2);
}

// The box passes to the caller, which must free it; Draw does so by holding it in an Owned.
IKVBound* CKVDbCurve::GetBound() const { return curve_->GetBound(); }

IKVBound* CKVDbCurve::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKV3DBound* CKVDbCurve::Get3DBound() const { return FlatBound3D(GetArrayBound()); }

// The technics curves are not arrayed, but they are drawn.
IKVBound* CKVDbCurve::GetExtendBound() const {
  // This box is enlarged in place and then handed to the caller, while the box of each technics
  // curve is freed at the end of its loop pass.
  IKVBound* box = GetArrayBound();
  if (box == nullptr) return nullptr;
  for (const auto& t : tagged_.Entries()) {
    Owned<IKVBound> part(t.geometry->GetBound());
    if (part) box->UnionBound(part.get());
  }
  return box;
}

bool CKVDbCurve::IsOn(const KVGePoint& pt, double tol) const { return curve_->IsOn(pt, tol); }

bool CKVDbCurve::IsIntersectBound(IKVBound* box) const {
  return box != nullptr && curve_->IsIntersectBound(box);
}

bool CKVDbCurve::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                        double tol) const {
  // A curve that yields no points counts as a miss, and the hit test is not called for it.
  const std::vector<KVGe3DPoint> points = FlatPoints(curve_.get());
  return !points.empty() && KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol);
}

bool CKVDbCurve::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                    IKVBound* box) const {
  const std::vector<KVGe3DPoint> points = FlatPoints(curve_.get());
  return !points.empty() && KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box);
}

// Takes ownership of the curve. Null is refused because curve_ must stay set, and the curve
// already held returns early because reset would free the very object it is meant to keep. The
// tagged list, direction and parameter are left alone.
void CKVDbCurve::SetGeCurve(IKVGeCurve* curve) {
  if (curve == nullptr || curve == curve_.get()) return;
  curve_.reset(curve);
}

// Resets only the direction and the entry parameter; the tagged curves stay.
void CKVDbCurve::InitTechnicsData() {
  forward_ = true;
  importParam_ = 0.0;
}

// Leaves the stored value untouched. On a closed curve with a total of 4, a stored 2.5 is returned
// as it is and a value outside 0 to 4 gives 0. An open curve ignores the stored value and gives 0
// when travelled forward, 4 when travelled backward. The result -1 stands for no curve.
double CKVDbCurve::GetImportPointParam() const {
  if (!curve_) return -1.0;
  const double total = curve_->GetTotalParam();
  if (curve_->IsClose(IKVGeTol::g_fClosedTol))
    return importParam_ >= 0.0 && importParam_ <= total ? importParam_ : 0.0;
  return forward_ ? 0.0 : total;
}

