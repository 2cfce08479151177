/*
 * Places a 2D barcode at the pressed point, following the same steps as the 1D tool: make the
 * entity, offer the dialog if set, lay out the code, then Place.
 */
#include "textbarcode/commands/CKVCreate2DBarCodeCmd.h"

#include "database/base/KVDbBase.h"
#include "document/doc/IKVDocument.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/dialogs/KVSettingDialogs.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"

CKVCreate2DBarCodeCmd::CKVCreate2DBarCodeCmd()
    : CKVCreateTool("2DBARCODE", "Create2DBarCodeCmd") {}

short CKVCreate2DBarCodeCmd::OnMouseDown(long, long, long x, long y) {
  if (GetApplication() == nullptr) return 0;
  KV::db::Owned<IKVDb2DBarcode> code(new IKVDb2DBarcode());
  // Returning here leaves the document untouched, and the Owned holder frees the entity.
  if (IsSet("ShowDialog", "0") && !KV::tb::Show2DBarcodeSettingDialog(code.get())) return 0;
  // Without an active document there is nowhere to place it.
  IKVDocument* document = ActiveDocument();
  if (document == nullptr) return 0;
  double mx = 0.0, my = 0.0;
  ToMap(document, x, y, mx, my);
  code->Cover2DBarCodeToGeCurve(mx, my);
  // The bound needs the finished layout and is read while this method still owns the entity.
  KV::db::Owned<IKVBound> bound(code->GetBound());
  Place(document, {code.release()}, bound.get());
  return 1;
}
