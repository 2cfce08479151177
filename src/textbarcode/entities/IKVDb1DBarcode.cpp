/*
 * Passes the calls of the public 1D barcode class on to the CKVDb1DBarcode it owns and enters the
 * class in the entity factory under its name. Symbology, sizes, font and data go in through the
 * setters; CoverBarCodeToGeCurve or FireNextBarCode then regenerates the curves, and
 * GetBarCodeGeCurve hands out clones of them.
 */
#include "textbarcode/entities/IKVDb1DBarcode.h"

#include "database/store/KVDbEntityFactory.h"
#include "textbarcode/KVWideText.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/vartext/IKVTextContext.h"

IKVDb1DBarcode::IKVDb1DBarcode() : impl_(std::make_unique<CKVDb1DBarcode>(this)) {}
// Defined here and not in the header, where CKVDb1DBarcode is only declared: unique_ptr needs the
// complete type to delete it.
IKVDb1DBarcode::~IKVDb1DBarcode() = default;

KV_DBENTITY_DEFINE(IKVDb1DBarcode, KVDBBARCODE, "IKVDb1DBarcode");

namespace {
// The factory's row of the 1D barcode class.
const bool kRegistered = KV::db::RegisterEntityClass(
    "IKVDb1DBarcode", [](IKVDatabase*) -> IKVDbEntity* { return new IKVDb1DBarcode(); });
}  // namespace

void IKVDb1DBarcode::SetBarCodeOutPut(bool showText, bool checkCode, bool inverse) {
  impl_->SetBarCodeOutPut(showText, checkCode, inverse);
}
void IKVDb1DBarcode::SetBarCodeInfo(KV1DBARCODETYPE type, double moduleWidth, double barHeight,
                                    int quietModules) {
  impl_->SetBarCodeInfo(type, moduleWidth, barHeight, quietModules);
}
void IKVDb1DBarcode::SetBarCodeFontInfo(double fontHeight, const char16_t* face) {
  impl_->SetBarCodeFontInfo(fontHeight, KV::tb::WideArg(face));
}
void IKVDb1DBarcode::SetEncodeContext(IKVTextContext* context) {
  if (context != nullptr) impl_->SetContent(context->GetImpl());
}
bool IKVDb1DBarcode::IsVariantBarCode() { return impl_->IsVariant(); }
bool IKVDb1DBarcode::FireNextBarCode() { return impl_->FireNextBarCode(); }
bool IKVDb1DBarcode::CoverBarCodeToGeCurve(double x, double y) {
  return impl_->CoverBarCodeToGeCurve(x, y);
}
bool IKVDb1DBarcode::GetBarCodeGeCurve(std::vector<IKVGeCurve*>& out) {
  // Entries already in out stay in front of the clones, and the answer is true even when there are
  // no curves yet.
  impl_->GetCurves(out);
  return true;
}
char* IKVDb1DBarcode::CheckString(KV1DBARCODETYPE type, const char* text) {
  return CKVBarCodeGenerator::CheckString(type, text);
}
