#pragma once
// A 2D barcode as a drawing entity: PDF417, Data Matrix or QR Code, its
// symbol parameters and its data (possibly variable). Its module rectangles
// are regenerated from these (Cover2DBarCodeToGeCurve), never stored; the
// edits since placement are replayed on every regeneration.
//
//   IKVDb2DBarcode code;
//   code.Set2DBarCodeInfo(IKVDb2DBarcode::QR, 0.5, 20.0, 4, false);  // module, height, quiet
//   code.Set2DBarCodeMode(2, 0);                                     // QR bytes, automatic version
//   code.Set2DBarCodeRowCols(0, 0, 1);                               // level M
//   code.Cover2DBarCodeToGeCurve(x, y);                              // lower-left corner at (x, y)
#include <memory>
#include <vector>

#include "database/entity/KVDbEntityFacade.h"
#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"

class CKVDb2DBarcode;
class IKVGeCurve;
class IKVTextContext;

class KV_API IKVDb2DBarcode : public IKVDbEntity, public KV2DBarCodeTypes {
 public:
  IKVDb2DBarcode();
  IKVDb2DBarcode(const IKVDb2DBarcode&) = delete;
  IKVDb2DBarcode& operator=(const IKVDb2DBarcode&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb2DBarcode();

  // Sizes and the quiet zone are kept as absolute values.
  void Set2DBarCodeInfo(KV2DBARCODETYPE type, double moduleWidth, double height,
                        int quietModules, bool reverse);
  // Kept as given.
  void Set2DBarCodeMode(int mode, int size);
  // Rows and columns as absolute values, the level as given.
  void Set2DBarCodeRowCols(int rows, int cols, int level);
  // Keeps a deep copy; null is ignored.
  void Set2DEncodeContext(IKVTextContext* context);
  bool IsVariant2DBarCode();
  // Advances the data and regenerates; the data's answer.
  bool FireNext2DBarCode();
  // Regenerates with (x, y) as the insertion point; false only for an
  // unknown symbology (data that does not fit draws the solid block).
  bool Cover2DBarCodeToGeCurve(double x, double y);
  // Appends clones of the curves (the caller's); true.
  bool Get2DBarCodeGeCurve(std::vector<IKVGeCurve*>& out);

  CKVDb2DBarcode* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb2DBarcode> impl_;
};
