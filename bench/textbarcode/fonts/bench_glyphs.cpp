// Glyph outlines in millimetres through the glyph extractor: 10^5 characters
// of a Latin text in DejaVu Sans and of a CJK text in Noto Sans CJK (cubic
// outlines), with the face and size caches warm (one warm-up pass first).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "geometry/core/IKVGeCurve.h"
#include "textbarcode/fonts/IKVExtractTextGlyph.h"

namespace {

size_t Outline(IKVExtractTextGlyph& extract, const std::u16string& text, int64_t count) {
  size_t curves = 0;
  std::vector<IKVGeCurve*> out;
  double m[7];
  for (int64_t i = 0; i < count; ++i) {
    out.clear();
    extract.ConvertToCurves(text[static_cast<size_t>(i) % text.size()], out, m[0], m[1], m[2],
                            m[3], m[4], m[5], m[6]);
    curves += out.size();
    for (IKVGeCurve* c : out) c->Release();
  }
  return curves;
}

void Run(benchmark::State& state, const char16_t* face, const std::u16string& text) {
  IKVExtractTextGlyph extract;
  extract.SetFontFace(0, face, nullptr);
  extract.SetFontInfo(10.0, 100.0, false, false);
  Outline(extract, text, static_cast<int64_t>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(Outline(extract, text, state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TrueTypeOutlines(benchmark::State& state) {
  Run(state, u"DejaVu Sans", u"The quick brown fox jumps over the lazy dog 0123456789");
}

void BM_CubicOutlines(benchmark::State& state) {
  Run(state, u"Noto Sans CJK SC", u"\u4E2D\u6587\u5B57\u4F53\u8F6E\u5ED3\u6D4B\u8BD5");
}

}  // namespace

BENCHMARK(BM_TrueTypeOutlines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CubicOutlines)->Arg(100000)->Unit(benchmark::kMillisecond);
