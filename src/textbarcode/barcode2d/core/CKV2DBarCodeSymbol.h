#pragma once
// The base of the 2D symbology encoders: the symbol parameters, the output of
// a module grid as rectangles, and the merging of modules into runs.
#include <cstdint>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeSettings.h"
#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

class IKVGeCurve;

class CKV2DBarCodeSymbol {
 public:
  CKV2DBarCodeSymbol() = default;
  virtual ~CKV2DBarCodeSymbol() = default;
  CKV2DBarCodeSymbol(const CKV2DBarCodeSymbol&) = delete;
  CKV2DBarCodeSymbol& operator=(const CKV2DBarCodeSymbol&) = delete;

  // Appends the symbol's rectangles. Data the symbol cannot hold draws the
  // solid block and returns false (GetStatus says why).
  virtual bool Encode(std::vector<IKVGeCurve*>& out);

  void SetBarCodeInfo(double height, double moduleWidth, int quietModules, bool reverse);
  void Set2DBarCodeMode(int mode, int size);
  void Set2DBarCodeRowCols(int rows, int cols, int level);
  void SetText(const char* text);

  // Replaces unit module rectangles by one rectangle per horizontal run.
  static void MergeModules(std::vector<IKVGeCurve*>& curves);

  KV2DEncodeStatus GetStatus() const { return status_; }

  // The widest quiet-zone frame drawn under reverse, in modules.
  static constexpr int kMaxFrameModules = 100;

 protected:
  enum class RowOrder { kTopFirst, kBottomFirst };
  // The grid's modules by the output contract: one unit rectangle per drawn
  // module (dark ones, or under reverse the light ones and the quiet-zone
  // frame), rows in the given order, each left to right; then merged. Grid
  // rows are rowHeight high, frame rows one module width.
  void EmitGrid(const KV::bc2d::KV2DModuleGrid& grid, double rowHeight, RowOrder order,
                std::vector<IKVGeCurve*>& out) const;

  KV::bc2d::KV2DBarCodeSettings settings_;
  KV2DEncodeStatus status_ = KV2DEncodeStatus::kEncoded;
};
