#pragma once
// The parameters of one 2D symbol and the factory that runs its encoder.
// Exported so that hosts without the 2D barcode entity can draw symbols.
#include <cstdint>
#include <vector>

#include "platform/KVExport.h"
#include "textbarcode/barcode2d/core/KV2DBarCodeSettings.h"
#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"

class IKVGeCurve;

class KV_API CKV2DBarCodeGenerator : public KV2DBarCodeTypes {
 public:
  CKV2DBarCodeGenerator() = default;
  virtual ~CKV2DBarCodeGenerator() = default;
  CKV2DBarCodeGenerator(const CKV2DBarCodeGenerator&) = delete;
  CKV2DBarCodeGenerator& operator=(const CKV2DBarCodeGenerator&) = delete;

  void Set2DBarCodeInfo(KV2DBARCODETYPE type, double height, double moduleWidth,
                        int quietModules, bool reverse);
  void Set2DBarCodeMode(int mode, int size);
  void Set2DBarCodeRowCols(int rows, int cols, int level);
  void SetText(const char* text);

  // Appends the symbol's rectangles (the caller owns them); false only for
  // an unknown symbology. Data the symbol cannot hold still gives true and
  // the solid block: GetEncodeResult tells.
  bool Generate(std::vector<IKVGeCurve*>& out);

  // The encoder's own result of the last Generate: false when it drew the
  // solid block (and for an unknown symbology), with the reason.
  bool GetEncodeResult() const { return status_ == KV2DEncodeStatus::kEncoded; }
  KV2DEncodeStatus GetEncodeStatus() const { return status_; }

  // The name the user interface shows for a symbology; null when unknown.
  static const char* GetSymbologyName(KV2DBARCODETYPE type);

 private:
  KV::bc2d::KV2DBarCodeSettings settings_;
  int32_t type_ = PDF417;
  KV2DEncodeStatus status_ = KV2DEncodeStatus::kBadSetting;
};
