#pragma once
// What the 1D and the 2D barcode entities share: the data as a text
// context, the insertion point, the transform records of the edits since
// placement and the generated outline curves, which they draw as one filled
// area, bound, hit-test and transform. The curves are never stored: a
// regeneration runs the symbology's generator at the insertion point and
// replays the records on the fresh curves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "textbarcode/KVTransformRecord.h"
#include "textbarcode/vartext/CKVTextContext.h"

class IKVPropertyEdit;

namespace KV::tb {

using TransformRecordList = std::vector<KVTransformRecord>;

// Curves owned by a list: released with it, cloned with it.
class KVOwnedCurves {
 public:
  KVOwnedCurves() = default;
  KVOwnedCurves(const KVOwnedCurves&) = delete;
  KVOwnedCurves& operator=(const KVOwnedCurves&) = delete;
  ~KVOwnedCurves() { Clear(); }

  void Clear();
  void CloneFrom(const KVOwnedCurves& other);
  // Appends a clone of every curve; the caller owns them.
  void AppendClonesTo(std::vector<IKVGeCurve*>& out) const;

  std::vector<IKVGeCurve*>& List() { return curves_; }
  const std::vector<IKVGeCurve*>& List() const { return curves_; }
  bool Empty() const { return curves_.empty(); }

 private:
  std::vector<IKVGeCurve*> curves_;
};

class CKVDbBarcodeCore : public KV::db::CKVDbEntityCore {
 public:
  // The generator of the symbology: appends its curves for the narrow text
  // and answers whether a symbol was made.
  using Generate = std::function<bool(const std::string& text, std::vector<IKVGeCurve*>& out)>;

  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  IKVBound* GetBound() const;
  IKVBound* GetArrayBound() const;
  IKVBound* GetExtendBound() const { return GetBound(); }
  IKV3DBound* Get3DBound() const { return FlatBound3D(GetBound()); }
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(IKVBound* box) const;
  bool IsOn3D(double (&)[16], double, double, const KVGePoint&, double) const { return false; }
  bool IsIntersectBound3D(double (&)[16], double, double, IKVBound*) const { return false; }
  IKVPropertyEdit* GetPropertyEdit() { return propertyEdit_.get(); }

  // A deep copy of context (null is ignored).
  void SetContent(const CKVTextContext* context);
  bool IsVariant() const;
  CKVTextContext* GetContent() { return content_.get(); }
  const CKVTextContext* GetContent() const { return content_.get(); }
  KVGePoint GetInsertPoint() const { return insert_; }
  const TransformRecordList& GetTransformRecords() const { return records_; }
  void GetCurves(std::vector<IKVGeCurve*>& out) const { curves_.AppendClonesTo(out); }

 protected:
  CKVDbBarcodeCore();
  ~CKVDbBarcodeCore();

  // The adapter of the entity's property sheet, made by the entity.
  void SetPropertyEdit(std::unique_ptr<IKVPropertyEdit> adapter);

  // Curves made anew by generate at (x, y), the new insertion point, with
  // every transform record replayed on them; generate's answer.
  bool Regenerate(double x, double y, const Generate& generate);
  // Advances the data, then regenerates at the insertion point; the data's
  // answer, false with nothing regenerated without data.
  bool FireNext(const Generate& generate);

  // Order id, special-show flag, layer, attachments, insertion point,
  // records, curves and (when the other has one) the data.
  void CopyBarcodeFrom(const CKVDbBarcodeCore& other);

  // The records' opening fields: order id, attribute list, arrangement.
  bool WriteLead(IKVStream* stream) const;
  // The data's text-context record.
  bool WriteContent(IKVStream* stream) const;
  // Their closing fields: insertion point x, y and the transform records.
  bool WriteTail(IKVStream* stream) const;

  // A record read aside, given to the entity only when all of it was read.
  struct StoredLead {
    int32_t orderId = 0;
    KV::db::Owned<IKVAttribute> attribute{new IKVAttribute()};
    KV::db::Owned<IKVArrange> arrange{new IKVArrange()};
    std::unique_ptr<CKVTextContext> content;
    KVGePoint insert;
    TransformRecordList records;
  };
  static bool ReadLead(IKVStream* stream, StoredLead& stored);
  static bool ReadContent(IKVStream* stream, StoredLead& stored);
  static bool ReadTail(IKVStream* stream, StoredLead& stored);
  // Takes over what was read; the caller regenerates.
  void TakeStored(StoredLead& stored);

 private:
  void Apply(const KVTransformRecord& record);

  std::unique_ptr<IKVPropertyEdit> propertyEdit_;
  std::unique_ptr<CKVTextContext> content_;
  KVGePoint insert_;
  TransformRecordList records_;
  KVOwnedCurves curves_;
};

}  // namespace KV::tb
