/*
 * Holds the settings of a 1D barcode and turns them into curves through a generator made for each
 * run. The shared core calls the function that Generator returns with the content's text, then
 * places the curves and replays the recorded edits. The setters only store values, so a
 * regeneration has to follow before the drawing shows them. Write and Read go through the same
 * fields in the same order, which must stay so for stored records to load.
 */
#include "textbarcode/entities/CKVDb1DBarcode.h"

#include <cmath>

#include "foundation/stream/KVStreamIO.h"
#include "textbarcode/entities/CKV1DBarcodePropertyEdit.h"
#include "textbarcode/KVWideText.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/entities/KVBarcodeCounts.h"

using KV::tb::AbsoluteCount;

CKVDb1DBarcode::CKVDb1DBarcode(IKVDb1DBarcode* facade) : facade_(facade) {
  SetPropertyEdit(std::make_unique<CKV1DBarcodePropertyEdit>(this));
}

CKVDb1DBarcode::~CKVDb1DBarcode() = default;

// The facade is not among the copied fields: the target keeps the one it was built with.
void CKVDb1DBarcode::CopyFrom(const CKVDb1DBarcode& other) {
  if (&other == this) return;
  CopyBarcodeFrom(other);
  showText_ = other.showText_;
  checkCode_ = other.checkCode_;
  inverse_ = other.inverse_;
  type_ = other.type_;
  moduleWidth_ = other.moduleWidth_;
  barHeight_ = other.barHeight_;
  quietModules_ = other.quietModules_;
  fontHeight_ = other.fontHeight_;
  face_ = other.face_;
}

void CKVDb1DBarcode::SetBarCodeOutPut(bool showText, bool checkCode, bool inverse) {
  showText_ = showText;
  checkCode_ = checkCode;
  inverse_ = inverse;
}

void CKVDb1DBarcode::SetBarCodeInfo(int32_t type, double moduleWidth, double barHeight,
                                    int quietModules) {
  type_ = type;
  // The sign is dropped, so -0.33 is stored as 0.33; the single-field setters do no such thing.
  moduleWidth_ = std::fabs(moduleWidth);
  barHeight_ = std::fabs(barHeight);
  quietModules_ = AbsoluteCount(quietModules);
}

void CKVDb1DBarcode::SetBarCodeFontInfo(double fontHeight, const std::u16string& face) {
  fontHeight_ = std::fabs(fontHeight);
  face_ = face;
}

CKVDb1DBarcode::Generate CKVDb1DBarcode::Generator() const {
  // The function holds this and not a copy of the fields: it must run while the entity lives, and
  // it uses the settings of that moment.
  return [this](const std::string& text, std::vector<IKVGeCurve*>& out) {
    CKVBarCodeGenerator generator;
    generator.SetBarCodeOutPut(showText_, checkCode_, inverse_);
    // The generator takes the height before the module width, the reverse of this class's
    // SetBarCodeInfo. Both are doubles, so a swap would compile.
    generator.SetBarCodeInfo(static_cast<KV1DBarcodeTypes::KV1DBARCODETYPE>(type_), barHeight_,
                             moduleWidth_, quietModules_);
    generator.SetBarCodeFontInfo(fontHeight_, face_.c_str());
    generator.SetText(text.c_str());
    return generator.Generate(&out);
  };
}

// Record: order id, attribute list, arrangement, symbology, check code,
// inverse, show text, font height, bar height, module width, quiet modules,
// data, font face, insertion point, transform records.
bool CKVDb1DBarcode::Write(IKVStream* stream) const {
  using KV::Put;
  using KV::PutBool;
  // The chain stops at the first failed write, so false can leave part of a record in the stream.
  return WriteLead(stream) && Put(stream, type_) && PutBool(stream, checkCode_) &&
         PutBool(stream, inverse_) && PutBool(stream, showText_) && Put(stream, fontHeight_) &&
         Put(stream, barHeight_) && Put(stream, moduleWidth_) && Put(stream, quietModules_) &&
         WriteContent(stream) && KV::tb::PutWide(stream, face_) && WriteTail(stream);
}

bool CKVDb1DBarcode::Read(IKVStream* stream) {
  using KV::Get;
  using KV::GetBool;
  // Values go into locals first, so a record that ends early returns false with the entity's
  // settings unchanged.
  StoredLead stored;
  int32_t type = 0, quiet = 0;
  bool check = false, inverse = false, showText = false;
  double fontHeight = 0, barHeight = 0, moduleWidth = 0;
  std::u16string face;
  if (!(ReadLead(stream, stored) && Get(stream, type) && GetBool(stream, check) &&
        GetBool(stream, inverse) && GetBool(stream, showText) && Get(stream, fontHeight) &&
        Get(stream, barHeight) && Get(stream, moduleWidth) && Get(stream, quiet) &&
        ReadContent(stream, stored) && KV::tb::GetWide(stream, face) &&
        ReadTail(stream, stored))) {
    return false;
  }
  TakeStored(stored);
  type_ = type;
  checkCode_ = check;
  inverse_ = inverse;
  showText_ = showText;
  fontHeight_ = fontHeight;
  barHeight_ = barHeight;
  moduleWidth_ = moduleWidth;
  quietModules_ = quiet;
  face_ = face;
  // The record holds no curves, so they are made again here. This needs the fields above and the
  // text, insertion point and edits from TakeStored; the generator's result does not change the
  // return value.
  const KVGePoint at = GetInsertPoint();
  CoverBarCodeToGeCurve(at.x, at.y);
  return true;
}
