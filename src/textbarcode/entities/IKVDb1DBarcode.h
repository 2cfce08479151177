#pragma once
// A 1D barcode as a drawing entity: one of sixteen symbologies, its bar
// parameters, its human-readable text and its data (possibly variable). Its
// outline curves are regenerated from these (CoverBarCodeToGeCurve), never
// stored; the edits since placement are replayed on every regeneration.
//
//   IKVDb1DBarcode code;
//   code.SetBarCodeInfo(IKVDb1DBarcode::CODE128B, 0.33, 20.0, 10);  // module, height, quiet
//   code.SetBarCodeOutPut(true, false, false);                      // text, check, inverse
//   code.SetBarCodeFontInfo(4.0, u"DejaVu Sans");
//   IKVTextContext data;
//   data.SetCommonText(u"KV-2026");
//   code.SetEncodeContext(&data);
//   code.CoverBarCodeToGeCurve(x, y);
#include <memory>
#include <vector>

#include "database/entity/KVDbEntityFacade.h"
#include "textbarcode/barcode1d/KV1DBarcodeTypes.h"

class CKVDb1DBarcode;
class IKVGeCurve;
class IKVTextContext;

class KV_API IKVDb1DBarcode : public IKVDbEntity, public KV1DBarcodeTypes {
 public:
  IKVDb1DBarcode();
  IKVDb1DBarcode(const IKVDb1DBarcode&) = delete;
  IKVDb1DBarcode& operator=(const IKVDb1DBarcode&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb1DBarcode();

  void SetBarCodeOutPut(bool showText, bool checkCode, bool inverse);
  // Sizes and the quiet zone are kept as absolute values.
  void SetBarCodeInfo(KV1DBARCODETYPE type, double moduleWidth, double barHeight,
                      int quietModules);
  void SetBarCodeFontInfo(double fontHeight, const char16_t* face);
  // Keeps a deep copy; null is ignored.
  void SetEncodeContext(IKVTextContext* context);
  bool IsVariantBarCode();
  // Advances the data and regenerates; the data's answer.
  bool FireNextBarCode();
  // Regenerates with (x, y) as the insertion point; the generator's answer.
  bool CoverBarCodeToGeCurve(double x, double y);
  // Appends clones of the curves (the caller's); true.
  bool GetBarCodeGeCurve(std::vector<IKVGeCurve*>& out);
  // The text as the symbology encodes it, a new array the caller frees with
  // delete[]; null for an unknown symbology.
  char* CheckString(KV1DBARCODETYPE type, const char* text);

  CKVDb1DBarcode* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb1DBarcode> impl_;
};
