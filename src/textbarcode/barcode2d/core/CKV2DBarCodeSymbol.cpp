/*
 * Stores the settings of a 2D symbol and turns a finished module grid into rectangles. A derived
 * encoder fills the grid from settings_ and calls EmitGrid, which translates the settings for the
 * emitter functions that do the drawing and merging.
 */
#include "textbarcode/barcode2d/core/CKV2DBarCodeSymbol.h"

#include <algorithm>

#include "textbarcode/barcode2d/core/KV2DModuleEmitter.h"

// The base draws nothing, reports success and leaves status_ as it was.
bool CKV2DBarCodeSymbol::Encode(std::vector<IKVGeCurve*>& /*out*/) { return true; }

void CKV2DBarCodeSymbol::SetBarCodeInfo(double height, double moduleWidth, int quietModules,
                                        bool reverse) {
  settings_.height = height;
  settings_.moduleWidth = moduleWidth;
  settings_.quietModules = quietModules;
  settings_.reverse = reverse;
}

void CKV2DBarCodeSymbol::Set2DBarCodeMode(int mode, int size) {
  settings_.mode = mode;
  settings_.size = size;
}

void CKV2DBarCodeSymbol::Set2DBarCodeRowCols(int rows, int cols, int level) {
  settings_.rows = rows;
  settings_.cols = cols;
  settings_.level = level;
}

void CKV2DBarCodeSymbol::SetText(const char* text) { settings_.text = text ? text : ""; }

void CKV2DBarCodeSymbol::MergeModules(std::vector<IKVGeCurve*>& curves) {
  KV::bc2d::MergeModuleRuns(curves);
}

// The row height comes from the caller and not from settings_.height, so each encoder decides how
// tall its rows are. The frame width is clamped here, not in the setter: 500 quiet modules become
// 100, and -3 becomes 0.
void CKV2DBarCodeSymbol::EmitGrid(const KV::bc2d::KV2DModuleGrid& grid, double rowHeight,
                                  RowOrder order, std::vector<IKVGeCurve*>& out) const {
  KV::bc2d::KV2DEmitSettings settings;
  settings.moduleWidth = settings_.moduleWidth;
  settings.rowHeight = rowHeight;
  settings.reverse = settings_.reverse;
  // A frame from a damaged record stays bounded.
  settings.frameModules = std::clamp(settings_.quietModules, 0, kMaxFrameModules);
  settings.topRowFirst = order == RowOrder::kTopFirst;
  // Only the rectangles of this symbol are merged; what the list held stays.
  KV::bc2d::EmitModules(grid, settings, KV::bc2d::CanEmitRunsDirectly(grid, settings), out);
}
