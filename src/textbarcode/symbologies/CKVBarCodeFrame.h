#pragma once
// What the 1D encoders share: their constructor defaults, the data-module
// span, the module string built from quiet zones, start, data and stop, one
// rectangle for every dark module merged into bars, and the text centred
// under the data span.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode1d/CKVBarCodeSymbol.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace KV {
// '0' becomes '1', every other module '0'.
std::string InvertModules(std::string modules);
// Characters compared as signed bytes: below low becomes low, above high becomes high.
char ClampChar(char c, char low, char high);
// The decimal digits of a check value ("%d").
std::string DecimalText(int value);
}  // namespace KV

class CKVBarCodeFrame : public CKVBarCodeSymbol {
 public:
  // The module string of the whole symbol for the working text.
  virtual std::string BuildPattern(const std::string& text) = 0;
  // Module n (module character c) from n·w to (n + 1)·w, from y = 0 to the bar height.
  virtual KV::KVBarBox ModuleBox(int32_t n, char c) const;

  // The rectangle of every dark module, left to right.
  void AddModuleRects(const std::string& modules, std::vector<IKVGeCurve*>* out) const;
  // The bars: the rectangles MergeBars makes of the module rectangles, built
  // straight from the modules.
  void AddBars(const std::string& modules, std::vector<IKVGeCurve*>* out) const;

  // Module numbers count the module string from 1; the span holds the data
  // modules (check characters included) between start and stop.
  int32_t FirstDataModule() const { return m_nFirstDataModule; }
  int32_t EndDataModule() const { return m_nEndDataModule; }

 protected:
  CKVBarCodeFrame();

  // Quiet zone, start, data, stop, quiet zone; every module swapped when the
  // symbol is inverse. Sets the data span around data.
  std::string FramePattern(std::string_view start, const std::string& data, std::string_view stop);
  IKVGePolyline* ModuleRect(int32_t k) const { return KV::NewBarRectangle(ModuleBox(k, '1')); }
  // The text centred in the box under the data span, from y = 0 down by the font height.
  void AddText(std::vector<IKVGeCurve*>* out, const std::string& text) const;
  // Bars of the working text, then its text when it is shown.
  bool EncodeWorkingText(const std::string& working, const std::string& shown,
                         std::vector<IKVGeCurve*>* out);

  int32_t m_nFirstDataModule = 0;
  int32_t m_nEndDataModule = 0;
};
