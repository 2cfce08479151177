/*
 * Draws the symbol even when encoding failed, using the module width as the row height; the status
 * tells the two cases apart.
 */
#include "textbarcode/barcode2d/qr/CKVBarCodeQR.h"

#include "textbarcode/barcode2d/qr/KVQrSymbol.h"

bool CKVBarCodeQR::Encode(std::vector<IKVGeCurve*>& out) {
  const KV::bc2d::KVQrResult result = KV::bc2d::BuildQr(settings_.text, settings_.mode, settings_.size, settings_.level);
  status_ = result.status;
  EmitGrid(result.symbol, settings_.moduleWidth, RowOrder::kTopFirst, out);
  return status_ == KV2DEncodeStatus::kEncoded;
}
