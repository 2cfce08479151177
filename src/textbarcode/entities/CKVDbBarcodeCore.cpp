/*
 * Does the work the barcode entities share: owning the curves, keeping the content, and recording
 * edits so that they survive a regeneration. A derived class supplies a function that turns text
 * into curves; the core calls it, shifts the result to the insertion point and replays the
 * recorded edits in order. Drawing, bounds and hit tests work on the finished curves and never
 * call that function. A record is written and read in pieces, between which the derived class puts
 * its own fields, and read pieces wait in a StoredLead until TakeStored.
 */
#include "textbarcode/entities/CKVDbBarcodeCore.h"

#include "database/property/IKVPropertyEdit.h"
#include "display/IKVDisplay.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace KV::tb {

namespace {
// The data of a new barcode.
constexpr char16_t kDefaultData[] = u"123456";
}  // namespace

// --- Owned curves -------------------------------------------------------------

void KVOwnedCurves::Clear() {
  // The list owns its curves, and each is given up through Release, not delete.
  for (IKVGeCurve* curve : curves_) curve->Release();
  curves_.clear();
}

void KVOwnedCurves::CloneFrom(const KVOwnedCurves& other) {
  // Without this test a self-copy would clear the list and then clone nothing.
  if (&other == this) return;
  Clear();
  other.AppendClonesTo(curves_);
}

// Adds to what out already holds; the clones belong to the receiver, which has to release them.
void KVOwnedCurves::AppendClonesTo(std::vector<IKVGeCurve*>& out) const {
  out.reserve(out.size() + curves_.size());
  for (IKVGeCurve* curve : curves_) out.push_back(static_cast<IKVGeCurve*>(curve->Clone()));
}

// --- Barcode core ---------------------------------------------------------------

CKVDbBarcodeCore::CKVDbBarcodeCore() : content_(std::make_unique<CKVTextContext>()) {
  // Called for their effect, as the results are dropped: WriteLead refuses an entity whose
  // attribute_ or arrange_ is null.
  GetAttribute();
  GetArrange();
  content_->SetCommonText(kDefaultData);
}

CKVDbBarcodeCore::~CKVDbBarcodeCore() = default;

void CKVDbBarcodeCore::SetPropertyEdit(std::unique_ptr<IKVPropertyEdit> adapter) {
  propertyEdit_ = std::move(adapter);
}

void CKVDbBarcodeCore::SetContent(const CKVTextContext* context) {
  // A null context is ignored. Otherwise the entity takes a clone, and the curves stay as they are
  // until the next regeneration.
  if (context != nullptr) content_ = context->Clone();
}

bool CKVDbBarcodeCore::IsVariant() const { return content_ && content_->IsVariant(); }

// Rebuilds the curves from scratch. With insertion point (10, 5) and one recorded Move(3, 0), a
// generated point at (0, 0) goes to (10, 5) and ends at (13, 5).
bool CKVDbBarcodeCore::Regenerate(double x, double y, const Generate& generate) {
  curves_.Clear();
  insert_ = KVGePoint(x, y);
  std::string text;
  // When the content cannot give its text, the generator still runs, with an empty string.
  if (content_ && !content_->GetText(text)) text.clear();
  const bool made = generate(text, curves_.List());
  for (IKVGeCurve* curve : curves_.List()) curve->Move(x, y);
  // The order of the records counts: a turn followed by a move ends elsewhere than the same move
  // followed by the turn.
  for (const KVTransformRecord& record : records_) {
    for (IKVGeCurve* curve : curves_.List()) record.Replay(curve);
  }
  return made;
}

bool CKVDbBarcodeCore::FireNext(const Generate& generate) {
  if (!content_) return false;
  // The curves are rebuilt even when the content reports no next value, and the generator's own
  // result is dropped.
  const bool next = content_->FireNext();
  Regenerate(insert_.x, insert_.y, generate);
  return next;
}

void CKVDbBarcodeCore::CopyBarcodeFrom(const CKVDbBarcodeCore& other) {
  CopyCoreFrom(other);
  GetAttribute();
  GetArrange();
  insert_ = other.insert_;
  records_ = other.records_;
  if (other.content_) content_ = other.content_->Clone();
  // The curves are cloned as they stand, edits included, so copying needs no generator. The
  // records copied above serve the next regeneration.
  curves_.CloneFrom(other.curves_);
}

// --- Edits ----------------------------------------------------------------------

void CKVDbBarcodeCore::Apply(const KVTransformRecord& record) {
  // Kept for later regenerations and also carried out at once on the present curves, which spares
  // a rebuild.
  records_.push_back(record);
  for (IKVGeCurve* curve : curves_.List()) record.Replay(curve);
}

// The insertion point stays: the record is replayed on every regeneration.
void CKVDbBarcodeCore::Move(double dx, double dy) { Apply(KVTransformRecord::Move(dx, dy)); }

void CKVDbBarcodeCore::Rotate(const KVGePoint& base, double angle) {
  Apply(KVTransformRecord::Rotate(base, angle));
}

void CKVDbBarcodeCore::Scale(const KVGePoint& base, double sx, double sy) {
  Apply(KVTransformRecord::Scale(base, sx, sy));
}

void CKVDbBarcodeCore::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  Apply(KVTransformRecord::Mirror(p1, p2));
}

// --- Drawing, bounds, hit tests ---------------------------------------------------

void CKVDbBarcodeCore::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                            short mode) {
  if (display == nullptr) return;
  // The symbol to draw with is settled from the caller's symbol and the mode; a null result draws
  // nothing.
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr || curves_.Empty()) return;
  std::vector<IKVGeCurve*>& curves = curves_.List();
  const long count = static_cast<long>(curves.size());
  // Bars and text go to one polygon call and are filled as one area.
  auto drawCopy = [&](IKVSymbol* with, double x, double y) {
    display->StartDrawing(0, with);
    display->DrawPolygon(curves.data(), count, x, y, 0);
    display->FinishDrawing();
  };
  drawCopy(drawWith, dx, dy);
  // GetBound hands over a new box, and the Owned wrapper releases it when Draw ends.
  KV::db::Owned<IKVBound> box(GetBound());
  WalkArrayCopies(box.get(), dx, dy, [&](double x, double y) {
    // The array copies take the display's own array symbol, not the one the original was drawn
    // with.
    drawCopy(display->GetSimpleArraySymbol(), x, y);
  });
  if (box) DrawOrderLabel(display, box->GetCenter(), dx, dy, drawWith);
}

IKVBound* CKVDbBarcodeCore::GetBound() const {
  return KV::db::UnionOfBoxes<IKVBound>(curves_.List(),
                                        [](IKVGeCurve* curve) { return curve->GetBound(); });
}

// GetBound covers the single barcode; this one passes that box on to be grown by the arrangement.
IKVBound* CKVDbBarcodeCore::GetArrayBound() const { return GrowByArrangement(GetBound()); }

bool CKVDbBarcodeCore::IsOn(const KVGePoint& pt, double tol) const {
  // Tests the curves of the original only, not its array copies; with no curves the answer is
  // false.
  for (IKVGeCurve* curve : curves_.List()) {
    if (curve->IsOn(pt, tol)) return true;
  }
  return false;
}

bool CKVDbBarcodeCore::IsIntersectBound(IKVBound* box) const {
  if (box == nullptr) return false;
  for (IKVGeCurve* curve : curves_.List()) {
    if (curve->IsIntersectBound(box)) return true;
  }
  return false;
}

// --- Record pieces ------------------------------------------------------------------

bool CKVDbBarcodeCore::WriteLead(IKVStream* stream) const {
  return stream != nullptr && attribute_ && arrange_ && KV::Put(stream, orderId_) &&
         attribute_->Write(stream) && arrange_->Write(stream);
}

bool CKVDbBarcodeCore::WriteContent(IKVStream* stream) const {
  // A missing content is written as an empty context, so the record has the same pieces in either
  // case and ReadContent finds one to read.
  CKVTextContext empty;
  return (content_ ? content_.get() : &empty)->Write(stream);
}

bool CKVDbBarcodeCore::WriteTail(IKVStream* stream) const {
  return KV::Put(stream, insert_.x) && KV::Put(stream, insert_.y) &&
         WriteTransformRecords(stream, records_);
}

// Fills only the StoredLead; the entity is not touched, so the caller can give up at a failed
// piece.
bool CKVDbBarcodeCore::ReadLead(IKVStream* stream, StoredLead& stored) {
  return stream != nullptr && KV::Get(stream, stored.orderId) &&
         stored.attribute->Read(stream) && stored.arrange->Read(stream);
}

bool CKVDbBarcodeCore::ReadContent(IKVStream* stream, StoredLead& stored) {
  stored.content = std::make_unique<CKVTextContext>();
  return stored.content->Read(stream);
}

bool CKVDbBarcodeCore::ReadTail(IKVStream* stream, StoredLead& stored) {
  return KV::Get(stream, stored.insert.x) && KV::Get(stream, stored.insert.y) &&
         ReadTransformRecords(stream, stored.records);
}

// To be called once the whole record has been read. It moves the parts out, so stored is spent
// afterwards, and curves_ still shows the old state until the caller regenerates.
void CKVDbBarcodeCore::TakeStored(StoredLead& stored) {
  orderId_ = stored.orderId;
  attribute_ = std::move(stored.attribute);
  arrange_ = std::move(stored.arrange);
  content_ = std::move(stored.content);
  insert_ = stored.insert;
  records_ = std::move(stored.records);
}

}  // namespace KV::tb
