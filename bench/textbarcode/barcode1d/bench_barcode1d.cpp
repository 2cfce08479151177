// 1D barcode generation of every symbology, beside zint encoding the same
// texts: BM_Generate1D/<symbology> and BM_Zint/<symbology>, 64 texts each.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <random>
#include <string>
#include <vector>

#include "geometry/core/IKVGeCurve.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/barcode1d/KVBarCodeFactory.h"

namespace {

using Types = KV1DBarcodeTypes;

// Registers two timed runs for each row of a symbology table, one building bar curves with the
// project's generator and one encoding with zint. Both runs get their input from the same seeded
// text builder before timing starts, so each pair works on identical strings. Registration is a
// side effect of initialising a constant, so the table above it has to be initialised first.
struct Symbology {
  Types::KV1DBARCODETYPE type;
  int zintType;  // 0: zint has no symbology that draws the same bars
  const char* alphabet;
  size_t length;
};

// The EAN and UPC-A rows leave out the check digit: 12 digits for EAN-13, 7 for EAN-8, 11 for
// UPC-A. Both EAN rows name the same zint symbology, which tells them apart by length.
const Symbology kSymbologies[] = {
    {Types::EAN13, BARCODE_EANX, "0123456789", 12},
    {Types::EAN8, BARCODE_EANX, "0123456789", 7},
    {Types::UPCA, BARCODE_UPCA, "0123456789", 11},
    {Types::UPCE, BARCODE_UPCE, "0123456789", 6},
    {Types::STANDARD25, BARCODE_C25STANDARD, "0123456789", 12},
    {Types::INTERLEAVED25, BARCODE_C25INTER, "0123456789", 12},
    {Types::INDUSTRIAL25, BARCODE_C25IND, "0123456789", 12},
    {Types::CODE39, BARCODE_CODE39, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12},
    {Types::CODE39EXTENDED, BARCODE_EXCODE39, "abcdefghijklmnopqrstuvwxyz0123456789", 12},
    {Types::CODE93, BARCODE_CODE93, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12},
    {Types::CODE93EXTENDED, BARCODE_CODE93, "abcdefghijklmnopqrstuvwxyz0123456789", 12},
    {Types::CODE128A, BARCODE_CODE128, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12},
    {Types::CODE128B, BARCODE_CODE128B, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ", 12},
    {Types::CODE128C, BARCODE_CODE128, "0123456789", 12},
    {Types::POSTNETCODE, BARCODE_POSTNET, "0123456789", 11},
    {Types::CODABAR, BARCODE_CODABAR, "0123456789", 12},
};

std::vector<std::string> Texts(const Symbology& s) {
  // The fixed seed makes every call for a row return the same 64 texts, which is what lets the two
  // benchmarks be compared.
  std::mt19937 random(1234);
  const std::string alphabet = s.alphabet;
  // The distribution includes its upper bound, hence the minus one: ten digits give indices 0 to
  // 9.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::vector<std::string> texts(64);
  for (std::string& text : texts) {
    for (size_t i = 0; i < s.length; ++i) text += alphabet[pick(random)];
    // Codabar as zint takes it, with its start and stop characters.
    if (s.type == Types::CODABAR) text = "A" + text + "B";
  }
  return texts;
}

void Generate1D(benchmark::State& state, const Symbology& s) {
  const std::vector<std::string> texts = Texts(s);
  std::vector<IKVGeCurve*> curves;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      // A new generator for each text puts its construction and settings inside the timed work, as
      // the zint run does with its symbol.
      CKVBarCodeGenerator generator;
      generator.SetBarCodeOutPut(false, false, false);
      generator.SetBarCodeInfo(s.type, 10.0, 0.33, 10);
      generator.SetText(text.c_str());
      generator.Generate(&curves);
      benchmark::DoNotOptimize(curves.data());
      // The caller owns a reference to each curve. Clearing afterwards keeps released pointers out
      // of the vector when the next text reuses it.
      for (IKVGeCurve* c : curves) c->Release();
      curves.clear();
    }
  }
  // One iteration covers all 64 texts, so the reported rate is per symbol and not per pass.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void Zint(benchmark::State& state, const Symbology& s) {
  const std::vector<std::string> texts = Texts(s);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      zint_symbol* symbol = ZBarcode_Create();
      symbol->symbology = s.zintType;
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
      benchmark::DoNotOptimize(symbol->width);
      ZBarcode_Delete(symbol);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

const bool kRegistered = [] {
  for (const Symbology& s : kSymbologies) {
    const std::string name = KV::BarCodeSymbologyName(s.type);
    benchmark::RegisterBenchmark(("BM_Generate1D/" + name).c_str(), Generate1D, s);
    benchmark::RegisterBenchmark(("BM_Zint/" + name).c_str(), Zint, s);
  }
  return true;
}();

}  // namespace
