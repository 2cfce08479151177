// SHX font files: the header, the index and font information of the three
// kinds, and the interpretation of shapes (subshapes, arcs, stacks) for the
// indexed shape numbers and a few character codes. Seeds: hand-made fonts of
// each kind.
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "geometry/core/IKVGeCurve.h"
#include "textbarcode/fonts/CKVShxFont.h"
#include "textbarcode/fonts/KVShxFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto font = KV::tb::ParseShxFont(std::vector<uint8_t>(data, data + size));
  std::vector<uint32_t> codes = {'A', 0x4E2D, 0xD6D0};
  for (size_t i = 0; i < font->index.size() && i < 32; ++i) codes.push_back(font->index[i].shape);
  CKVShxFont shx;
  shx.Load(font, 10.0);
  for (uint32_t code : codes) {
    std::vector<IKVGeCurve*> curves;
    double m1 = 0, m2 = 0, m3 = 0;
    const bool made = shx.ConvertToCurves(code, curves, m1, m2, m3);
    kvfuzz::Check(made == !curves.empty(), "a character converts exactly when it has curves");
    for (IKVGeCurve* c : curves) c->Release();
  }
  return 0;
}
