/*
 * Passes the calls of the public 2D barcode class on to the CKVDb2DBarcode it owns and enters the
 * class in the entity factory under its name. Parameters and data are set first;
 * Cover2DBarCodeToGeCurve or FireNext2DBarCode then regenerates the symbol from them.
 */
#include "textbarcode/entities/IKVDb2DBarcode.h"

#include "database/store/KVDbEntityFactory.h"
#include "textbarcode/entities/CKVDb2DBarcode.h"
#include "textbarcode/vartext/IKVTextContext.h"

IKVDb2DBarcode::IKVDb2DBarcode() : impl_(std::make_unique<CKVDb2DBarcode>(this)) {}
IKVDb2DBarcode::~IKVDb2DBarcode() = default;

// The 1D barcode class is defined with the same KVDBBARCODE, so between the two only the class
// name differs.
KV_DBENTITY_DEFINE(IKVDb2DBarcode, KVDBBARCODE, "IKVDb2DBarcode");

namespace {
// The factory's row of the 2D barcode class.
const bool kRegistered = KV::db::RegisterEntityClass(
    "IKVDb2DBarcode", [](IKVDatabase*) -> IKVDbEntity* { return new IKVDb2DBarcode(); });
}  // namespace

void IKVDb2DBarcode::Set2DBarCodeInfo(KV2DBARCODETYPE type, double moduleWidth, double height,
                                      int quietModules, bool reverse) {
  impl_->Set2DBarCodeInfo(type, moduleWidth, height, quietModules, reverse);
}
void IKVDb2DBarcode::Set2DBarCodeMode(int mode, int size) { impl_->Set2DBarCodeMode(mode, size); }
void IKVDb2DBarcode::Set2DBarCodeRowCols(int rows, int cols, int level) {
  impl_->Set2DBarCodeRowCols(rows, cols, level);
}
void IKVDb2DBarcode::Set2DEncodeContext(IKVTextContext* context) {
  // The null test comes first because GetImpl is called through the pointer. The caller keeps its
  // context, and later changes to it don't reach the barcode.
  if (context != nullptr) impl_->SetContent(context->GetImpl());
}
bool IKVDb2DBarcode::IsVariant2DBarCode() { return impl_->IsVariant(); }
bool IKVDb2DBarcode::FireNext2DBarCode() { return impl_->FireNext2DBarCode(); }
bool IKVDb2DBarcode::Cover2DBarCodeToGeCurve(double x, double y) {
  return impl_->Cover2DBarCodeToGeCurve(x, y);
}
bool IKVDb2DBarcode::Get2DBarCodeGeCurve(std::vector<IKVGeCurve*>& out) {
  impl_->GetCurves(out);
  return true;
}
