/*
 * Places a 1D barcode at the pressed point. The entity is made first, set up in the dialog if that
 * is switched on, laid out at the map point and handed to Place.
 */
#include "textbarcode/commands/CKVCreate1DBarCodeCmd.h"

#include "database/base/KVDbBase.h"
#include "document/doc/IKVDocument.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/dialogs/KVSettingDialogs.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"

CKVCreate1DBarCodeCmd::CKVCreate1DBarCodeCmd()
    : CKVCreateTool("1DBARCODE", "Create1DBarCodeCmd") {}

short CKVCreate1DBarCodeCmd::OnMouseDown(long, long, long x, long y) {
  if (GetApplication() == nullptr) return 0;
  KV::db::Owned<IKVDb1DBarcode> code(new IKVDb1DBarcode());
  // On a cancel the Owned holder still has the entity and frees it.
  if (IsSet("ShowDialog", "0") && !KV::tb::Show1DBarcodeSettingDialog(code.get())) return 0;
  // Without an active document there is nowhere to place it.
  IKVDocument* document = ActiveDocument();
  if (document == nullptr) return 0;
  double mx = 0.0, my = 0.0;
  ToMap(document, x, y, mx, my);
  code->CoverBarCodeToGeCurve(mx, my);
  // Taken after the layout, which fixes the area to redraw, and before release() gives the entity
  // away.
  KV::db::Owned<IKVBound> bound(code->GetBound());
  Place(document, {code.release()}, bound.get());
  return 1;
}
