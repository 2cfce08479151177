/*
 * Encodes the settings' text as a Data Matrix symbol and emits the grid whatever the status, so a
 * failure still draws its block.
 */
#include "textbarcode/barcode2d/datamatrix/CKVBarCodeDataMatrix.h"

#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSymbol.h"

bool CKVBarCodeDataMatrix::Encode(std::vector<IKVGeCurve*>& out) {
  const KV::bc2d::KVDataMatrixResult result = KV::bc2d::BuildDataMatrix(settings_.text, settings_.mode, settings_.size);
  status_ = result.status;
  EmitGrid(result.symbol, settings_.moduleWidth, RowOrder::kBottomFirst, out);
  return status_ == KV2DEncodeStatus::kEncoded;
}
