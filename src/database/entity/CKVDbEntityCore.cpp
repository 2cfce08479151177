/*
 * Implements the state and helpers that entity implementations share. Records are built from three
 * pieces, head, attachments and end byte, and each reader must consume its fields in the order its
 * writer put them. The arrangement drives both the drawing of array copies and the growth of
 * boxes: it is first given the limits of the original box, then asked for regions or for the total
 * extent. Attribute list and arrangement are optional, and a null pointer means that the entity
 * has none.
 */
#include "database/entity/CKVDbEntityCore.h"

#include "database/layers/IKVLayer.h"
#include "display/IKVDisplay.h"
#include "display/KVDrawOrderID.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"

namespace KV::db {

namespace {
constexpr uint8_t kEndByte = 1;
constexpr double kFlatStep = 0.3;
}  // namespace

// Calling this changes what is stored: once created, even an untouched arrangement is written by
// WriteAttachments and cloned by CopyCoreFrom.
IKVArrange* CKVDbEntityCore::GetArrange() {
  if (!arrange_) arrange_.reset(new IKVArrange());
  return arrange_.get();
}

IKVAttribute* CKVDbEntityCore::GetAttribute() {
  if (!attribute_) attribute_.reset(new IKVAttribute());
  return attribute_.get();
}

IKVSymbol* CKVDbEntityCore::ResolveSymbol(IKVLayer* layer, bool specialShow, IKVSymbol* symbol,
                                          short mode) {
  IKVSymbol* resolved = symbol;
  if (resolved == nullptr && layer != nullptr) resolved = layer->GetSymbol();
  // Comes last so that in mode 0 the special symbol replaces even a symbol passed by the caller.
  if (specialShow && mode == 0 && layer != nullptr) resolved = layer->GetSpecialSymbol();
  return resolved;
}

bool CKVDbEntityCore::WriteHead(IKVStream* stream) const {
  return KV::Put(stream, orderId_) && KV::PutBool(stream, specialShow_);
}

bool CKVDbEntityCore::ReadHead(IKVStream* stream) {
  int32_t orderId = 0;
  bool special = false;
  // Both values are read into locals first, so a short record leaves the entity's head unchanged.
  if (!KV::Get(stream, orderId) || !KV::GetBool(stream, special)) return false;
  orderId_ = orderId;
  specialShow_ = special;
  return true;
}

bool CKVDbEntityCore::WriteAttachments(IKVStream* stream) const {
  bool ok = KV::PutBool(stream, attribute_ != nullptr);
  if (ok && attribute_) ok = attribute_->Write(stream);
  ok = ok && KV::PutBool(stream, arrange_ != nullptr);
  if (ok && arrange_) ok = arrange_->Write(stream);
  return ok;
}

// A failure in the arrangement part leaves the attribute list already replaced or released, so the
// entity may be half read after false.
bool CKVDbEntityCore::ReadAttachments(IKVStream* stream) {
  bool present = false;
  if (!KV::GetBool(stream, present)) return false;
  if (!present) {
    attribute_.reset();
  } else if (!GetAttribute()->Read(stream)) {
    return false;
  }
  if (!KV::GetBool(stream, present)) return false;
  if (!present) {
    arrange_.reset();
    return true;
  }
  return GetArrange()->Read(stream);
}

bool CKVDbEntityCore::WriteEnd(IKVStream* stream) { return KV::Put(stream, kEndByte); }

bool CKVDbEntityCore::ReadEnd(IKVStream* stream) {
  uint8_t end = 0;
  return KV::Get(stream, end);
}

void CKVDbEntityCore::CopyCoreFrom(const CKVDbEntityCore& other) {
  if (&other == this) return;
  layer_ = other.layer_;
  orderId_ = other.orderId_;
  specialShow_ = other.specialShow_;
  attribute_.reset(other.attribute_ ? other.attribute_->Clone() : nullptr);
  arrange_.reset(other.arrange_ ? other.arrange_->Clone() : nullptr);
}

void CKVDbEntityCore::DrawOrderLabel(IKVDisplay* display, IKVLayer* layer, int32_t orderId,
                                     const KVGePoint& anchor, double dx, double dy,
                                     IKVSymbol* symbol) {
  DrawOrderLabelAt(display, layer, orderId, KVGe3DPoint(anchor.x + dx, anchor.y + dy, 0.0), symbol);
}

void CKVDbEntityCore::DrawOrderLabelAt(IKVDisplay* display, IKVLayer* layer, int32_t orderId,
                                       const KVGe3DPoint& at, IKVSymbol* symbol) {
  if (display == nullptr || symbol == nullptr || layer == nullptr) return;
  // Both tests must pass: a layer of another type gets no label even when it shows order numbers.
  if (!layer->GetIsShowOrderID() || layer->GetLayerType() != IKVLayer::KVLAYERNORMAL) return;
  KV::DrawOrderID(display, &at, orderId, symbol->GetColor());
}

bool CKVDbEntityCore::StartArrayWalk(IKVBound* box, double& x0, double& y0) const {
  if (!arrange_ || !arrange_->GetIsEnabled() || box == nullptr) return false;
  // The limits must be set before StartRegion. The region position it returns is the origin that
  // the walk subtracts: with x0 = 10, a next region at x = 35 and dx = 2, the copy is drawn at
  // offset 27.
  arrange_->SetOrginDataBound(box->GetXMin(), box->GetYMin(), box->GetXMax(), box->GetYMax());
  return arrange_->StartRegion(x0, y0);
}

// Kept out of the header because the DrawArrayCopies template there sees only a forward
// declaration of IKVDisplay.
void CKVDbEntityCore::StartArraySymbol(IKVDisplay* display) {
  display->StartDrawing(0, display->GetSimpleArraySymbol());
}

void CKVDbEntityCore::FinishArraySymbol(IKVDisplay* display) { display->FinishDrawing(); }

IKVBound* CKVDbEntityCore::GrowByArrangement(IKVBound* box) const {
  if (box == nullptr || !arrange_ || !arrange_->GetIsEnabled()) return box;
  arrange_->SetOrginDataBound(box->GetXMin(), box->GetYMin(), box->GetXMax(), box->GetYMax());
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  // Set takes both x limits before the y limits, unlike the two arrangement calls. When no extent
  // is available, the box keeps its original limits.
  if (arrange_->GetArrangeDataBound(xmin, ymin, xmax, ymax)) box->Set(xmin, xmax, ymin, ymax);
  return box;
}

IKV3DBound* CKVDbEntityCore::FlatBound3D(IKVBound* box) {
  if (box == nullptr) return nullptr;
  auto* out = new IKV3DBound(box->GetXMin(), box->GetXMax(), box->GetYMin(), box->GetYMax(),
                             0.0, 0.0);
  // Released only after its limits have been read; the caller must not use the box afterwards, and
  // owns the returned one.
  box->Release();
  return out;
}

std::vector<KVGe3DPoint> CKVDbEntityCore::FlatPoints(IKVGeCurve* curve) {
  std::vector<KVGe3DPoint> points;
  if (curve == nullptr) return points;
  Owned<IKVGePolyline> dense(curve->Densify(kFlatStep, true));
  if (!dense) return points;
  const long n = dense->GetCount();
  // A negative count is taken as 0, since its cast to size_t would ask for an enormous
  // reservation.
  points.reserve(static_cast<size_t>(n > 0 ? n : 0));
  for (long i = 0; i < n; ++i) {
    const KVGePoint p = dense->GetAt(i);
    points.emplace_back(p.x, p.y, 0.0);
  }
  return points;
}

}  // namespace KV::db
