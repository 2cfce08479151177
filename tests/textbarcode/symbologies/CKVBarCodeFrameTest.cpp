// The bars straight from the modules equal the module rectangles merged.
#include <gtest/gtest.h>

#include <random>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/barcode1d/KVBarCodeFactory.h"
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

namespace {

using kvtest::Curves;
using Types = KV1DBarcodeTypes;

// Writes one line per curve, so the comparison covers the number and order of the bars as well as
// their corners. 17 significant digits tell any two different doubles apart, so equal strings mean
// equal coordinates. Every curve must be a polyline, as the cast does not check.
std::string Points(const std::vector<IKVGeCurve*>& curves) {
  std::string out;
  char buffer[64];
  for (IKVGeCurve* curve : curves) {
    auto* line = static_cast<IKVGePolyline*>(curve);
    for (long i = 0; i < line->GetCount(); ++i) {
      std::snprintf(buffer, sizeof buffer, "(%.17g %.17g)", line->GetAt(i).x, line->GetAt(i).y);
      out += buffer;
    }
    out += "\n";
  }
  return out;
}

TEST(CKVBarCodeFrameTest, BarsFromModulesEqualMergedModuleRectangles) {
  // The seed is fixed, so a failing row comes up again on the next run.
  std::mt19937 random(7);
  for (int32_t id = 0; id < Types::kSymbologyCount; ++id) {
    std::unique_ptr<CKVBarCodeSymbol> symbol = KV::CreateBarCodeSymbol(id);
    auto* frame = dynamic_cast<CKVBarCodeFrame*>(symbol.get());
    ASSERT_NE(frame, nullptr) << id;
    for (double width : {1.0, 0.33, 0.0004}) {  // below 0.001 bars join across a space
      for (bool showText : {false, true}) {
        frame->SetBarCodeOutPut(showText, false, false);
        frame->SetBarCodeInfo(7.5, width, 10);
        // Sets the module numbers the rectangles depend on.
        const std::string text = frame->CheckString("1234567890123") + "000";
        const size_t length = frame->BuildPattern(text).size();
        for (int trial = 0; trial < 20; ++trial) {
          std::string modules(length, '0');
          // Only POSTNET draws from all four characters, where '2' is a short bar and '1' is twice
          // as likely; the others get '0' or '1'.
          for (char& m : modules) m = "0112"[random() % (id == Types::POSTNETCODE ? 4 : 2)];
          // Two edge cases replace random rows: one run over the whole row, and a single bar in
          // the last module, which ends with the row.
          if (trial == 0) modules = std::string(length, '1');
          if (trial == 1) modules = std::string(length - 1, '0') + "1";
          Curves fast, plain;
          frame->AddBars(modules, &fast.list);
          frame->AddModuleRects(modules, &plain.list);
          CKVBarCodeSymbol::MergeBars(&plain.list);
          ASSERT_EQ(Points(fast.list), Points(plain.list))
              << KV::BarCodeSymbologyName(id) << " width " << width << " " << modules;
        }
      }
    }
  }
}

}  // namespace
