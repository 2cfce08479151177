// The largest QR Code (version 40, level H) and Data Matrix (144x144)
// symbols: our encoders to the module matrix and to merged curves, and
// zint's encoders to its matrix, in one run.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <random>
#include <string>
#include <vector>

#include "geometry/core/IKVGeCurve.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSymbol.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"
#include "textbarcode/barcode2d/qr/KVQrSymbol.h"

namespace {

// Times three routes to the same large symbol, for QR and for Data Matrix: the module matrix
// alone, the full generator down to curves, and zint's encoder. The routes for one symbol rebuild
// their text from the same length and seed, so they encode equal data. Two shared helpers hold the
// timed loops for the curve and zint routes, while the matrix route calls the builder directly.
constexpr size_t kQr40HBytes = 1273;  // the byte capacity of 40-H
constexpr size_t kDataMatrix144Letters = 1500;
constexpr int kQrByteMode = 2;
constexpr int kQrVersion = 40;
constexpr int kQrLevelH = 3;
constexpr int kDmAscii = 0;
constexpr int kDm144Setting = 25;  // size table row 23
// The two encoders number the error correction levels differently: H is 3 in the project's setting
// and 4 in zint's.
constexpr int kZintLevelH = 4;
constexpr int kZint144x144 = 24;

// The generator's sequence is fixed by the C++ standard, so a length and seed always give the same
// text. Lower-case letters lie outside QR's alphanumeric set, so zint, which is given no mode,
// needs byte encoding for them too.
std::string Letters(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + random() % 26);
  return s;
}

void GenerateCurves(benchmark::State& state, KV2DBarCodeTypes::KV2DBARCODETYPE type, int mode,
                    int size, int level, const std::string& text) {
  for (auto _ : state) {
    // The generator is built and set up inside the loop, so the time covers the whole path from
    // settings to curves.
    CKV2DBarCodeGenerator generator;
    generator.Set2DBarCodeInfo(type, 20.0, 0.33, 10, false);
    generator.Set2DBarCodeMode(mode, size);
    generator.Set2DBarCodeRowCols(3, 5, level);
    generator.SetText(text.c_str());
    std::vector<IKVGeCurve*> curves;
    generator.Generate(curves);
    // SkipWithError does not leave the function: the rest of this iteration still runs, so curves
    // already produced are released below.
    if (!generator.GetEncodeResult()) state.SkipWithError("not encoded");
    state.counters["rectangles"] = static_cast<double>(curves.size());
    for (IKVGeCurve* c : curves) c->Release();
  }
}

void ZintEncode(benchmark::State& state, int symbology, int option1, int option2,
                const std::string& text) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_1 = option1;
    symbol->option_2 = option2;
    const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol. The message is stored
    // inside the symbol, so it has to be read before the delete.
    if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
    benchmark::DoNotOptimize(symbol->encoded_data);
    ZBarcode_Delete(symbol);
  }
}

void BM_QrVersion40HMatrix(benchmark::State& state) {
  const std::string text = Letters(kQr40HBytes, 1);
  for (auto _ : state) {
    // This stops at the matrix; set against the curves benchmark on the same text, it shows what
    // making the curves adds.
    const KV::bc2d::KVQrResult r = KV::bc2d::BuildQr(text, kQrByteMode, kQrVersion, kQrLevelH);
    benchmark::DoNotOptimize(r.symbol.dark.data());
  }
}

void BM_QrVersion40HCurves(benchmark::State& state) {
  GenerateCurves(state, KV2DBarCodeTypes::QR, kQrByteMode, kQrVersion, kQrLevelH, Letters(kQr40HBytes, 1));
}

void BM_QrVersion40HZint(benchmark::State& state) {
  ZintEncode(state, BARCODE_QRCODE, kZintLevelH, kQrVersion, Letters(kQr40HBytes, 1));
}

void BM_DataMatrix144Matrix(benchmark::State& state) {
  // Built ahead of the loop so that generating the letters is not timed.
  const std::string text = Letters(kDataMatrix144Letters, 2);
  for (auto _ : state) {
    const KV::bc2d::KVDataMatrixResult r = KV::bc2d::BuildDataMatrix(text, kDmAscii, kDm144Setting);
    benchmark::DoNotOptimize(r.symbol.dark.data());
  }
}

void BM_DataMatrix144Curves(benchmark::State& state) {
  GenerateCurves(state, KV2DBarCodeTypes::DATAMATRIX, kDmAscii, kDm144Setting, 0,
                 Letters(kDataMatrix144Letters, 2));
}

void BM_DataMatrix144Zint(benchmark::State& state) {
  ZintEncode(state, BARCODE_DATAMATRIX, 0, kZint144x144, Letters(kDataMatrix144Letters, 2));
}

}  // namespace

// All six report in microseconds, so their rows can be read against each other directly.
BENCHMARK(BM_QrVersion40HMatrix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QrVersion40HCurves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QrVersion40HZint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrix144Matrix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrix144Curves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrix144Zint)->Unit(benchmark::kMicrosecond);
