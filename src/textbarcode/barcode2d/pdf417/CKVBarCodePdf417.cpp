#include "textbarcode/barcode2d/pdf417/CKVBarCodePdf417.h"

#include "textbarcode/barcode2d/pdf417/KVPdf417Symbol.h"

bool CKVBarCodePdf417::Encode(std::vector<IKVGeCurve*>& out) {
  const KV::bc2d::KVPdf417Result result =
      KV::bc2d::BuildPdf417(settings_.text, settings_.mode, settings_.rows, settings_.cols,
                          settings_.level);
  status_ = result.status;
  // Rows are the row height high; the frame rows above and below are square.
  EmitGrid(result.symbol, settings_.height, RowOrder::kTopFirst, out);
  return status_ == KV2DEncodeStatus::kEncoded;
}
