// kvhost barcode TYPE DATA OUT.png [options]: one symbol built by the
// library's barcode engine, drawn through the GDI display onto a memory
// surface and written as PNG: dark modules on white with a quiet zone, four
// pixels per module.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/IKVDisplayTransform.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/gdi/KVMemoryDC.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/util/KVCharConversion.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "kvhost_verbs.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"

namespace kvhost {

namespace {

constexpr double kPixelsPerModule = 4.0;

struct BarcodeOptions {
  double module = 0.33;
  double height = 0.0;  // 0: the type's own default
  int level = 0;
  int size = 0;
  int rows = 3;
  int cols = 5;
  int mode = 0;
  bool hex = false;
  bool check = false;  // the optional check character of 1D symbologies
};

// A name for each mode setting of a symbology, in setting order.
struct ModeNames {
  const char* names[6];
};

struct Curves {
  std::vector<IKVGeCurve*> list;
  ~Curves() {
    for (IKVGeCurve* c : list) c->Release();
  }
};

// The result of building one symbol: whether it was encoded, and why not.
struct Built {
  bool encoded = false;
  std::string failure;
};

using BuildFn = Built (*)(int symbology, const BarcodeOptions&, const std::string& data,
                          Curves& out);

// One row per barcode type of the verb.
struct BarcodeType {
  const char* name;
  int symbology;
  BuildFn build;
  int quietModules;        // light modules around the symbol in the picture
  double heightInModules;  // default row or bar height, in module widths
  unsigned codePage;       // of the data handed to the encoder
  ModeNames modes;
};

const char* StatusText(KV2DEncodeStatus status) {
  switch (status) {
    case KV2DEncodeStatus::kEncoded:
      return "";
    case KV2DEncodeStatus::kBadSetting:
      return "a setting is out of range for this symbology";
    case KV2DEncodeStatus::kBadCharacter:
      return "the data has a character this mode cannot encode";
    case KV2DEncodeStatus::kTooLong:
      return "the data does not fit the symbol";
  }
  return "the data cannot be encoded";
}

Built Build2D(int symbology, const BarcodeOptions& o, const std::string& data, Curves& out) {
  CKV2DBarCodeGenerator generator;
  generator.Set2DBarCodeInfo(static_cast<KV2DBarCodeTypes::KV2DBARCODETYPE>(symbology), o.height,
                             o.module, 0, false);
  generator.Set2DBarCodeMode(o.mode, o.size);
  generator.Set2DBarCodeRowCols(o.rows, o.cols, o.level);
  generator.SetText(data.c_str());
  Built built;
  if (!generator.Generate(out.list)) {
    built.failure = "unknown symbology";
    return built;
  }
  built.encoded = generator.GetEncodeResult();
  built.failure = StatusText(generator.GetEncodeStatus());
  return built;
}

// 1D symbols: the engine's light quiet zone, and the text under the bars in
// a height of eight modules.
constexpr int32_t k1DQuietModules = 10;
constexpr double k1DFontModules = 8.0;

Built Build1D(int symbology, const BarcodeOptions& o, const std::string& data, Curves& out) {
  CKVBarCodeGenerator generator;
  generator.SetBarCodeOutPut(true, o.check, false);
  generator.SetBarCodeInfo(static_cast<KV1DBarcodeTypes::KV1DBARCODETYPE>(symbology), o.height,
                           o.module, k1DQuietModules);
  generator.SetBarCodeFontInfo(k1DFontModules * o.module, u"DejaVu Sans");
  generator.SetText(data.c_str());
  Built built;
  if (!generator.Generate(&out.list)) {
    built.failure = "unknown symbology";
    return built;
  }
  built.encoded = generator.GetEncodeResult();
  built.failure = "the data cannot be encoded";
  return built;
}

constexpr unsigned kCodePageGbk = 936;
constexpr unsigned kCodePageShiftJis = 932;

const BarcodeType kTypes[] = {
    {"code39", KV1DBarcodeTypes::CODE39, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code39ext", KV1DBarcodeTypes::CODE39EXTENDED, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code93", KV1DBarcodeTypes::CODE93, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code93ext", KV1DBarcodeTypes::CODE93EXTENDED, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"codabar", KV1DBarcodeTypes::CODABAR, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code128a", KV1DBarcodeTypes::CODE128A, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code128b", KV1DBarcodeTypes::CODE128B, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"code128c", KV1DBarcodeTypes::CODE128C, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"ean13", KV1DBarcodeTypes::EAN13, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"ean8", KV1DBarcodeTypes::EAN8, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"upca", KV1DBarcodeTypes::UPCA, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"upce", KV1DBarcodeTypes::UPCE, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"industrial2of5", KV1DBarcodeTypes::INDUSTRIAL25, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"i2of5", KV1DBarcodeTypes::INTERLEAVED25, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"matrix2of5", KV1DBarcodeTypes::STANDARD25, Build1D, 10, 60.0, kCodePageGbk, {}},
    {"postnet", KV1DBarcodeTypes::POSTNETCODE, Build1D, 10, 20.0, kCodePageGbk, {}},
    {"pdf417", KV2DBarCodeTypes::PDF417, Build2D, 4, 3.0, kCodePageGbk,
     {{"text", "byte", "numeric"}}},
    {"datamatrix", KV2DBarCodeTypes::DATAMATRIX, Build2D, 2, 1.0, kCodePageGbk,
     {{"ascii", "base256", "c40", "edifact", "text", "x12"}}},
    {"qr", KV2DBarCodeTypes::QR, Build2D, 4, 1.0, kCodePageGbk,
     {{"numeric", "alphanumeric", "byte", "kanji", "hanzi"}}},
};

constexpr int kQrKanjiMode = 3;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kvhost: %s\n", message.c_str());
  return 1;
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const char* text, int& out) {
  double value = 0;
  if (!ParseNumber(text, value) || value != std::floor(value) || std::fabs(value) > 1e9)
    return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseMode(const BarcodeType& type, const char* text, int& out) {
  for (int i = 0; i < 6 && type.modes.names[i]; ++i)
    if (std::strcmp(text, type.modes.names[i]) == 0) return out = i, true;
  return ParseInt(text, out);
}

bool ParseHex(const char* text, std::string& out) {
  const size_t n = std::strlen(text);
  if (n % 2) return false;
  out.clear();
  for (size_t i = 0; i < n; i += 2) {
    const char pair[3] = {text[i], text[i + 1], '\0'};
    char* end = nullptr;
    const long value = std::strtol(pair, &end, 16);
    // The engine takes the data as a C string: a zero byte would end it.
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])) || value == 0)
      return false;
    out.push_back(static_cast<char>(value));
  }
  return true;
}

// UTF-8 text in the code page; false when the code page cannot hold it all.
bool ToCodePage(const char* utf8, unsigned codePage, std::string& out) {
  std::u16string wide;
  std::string back;
  if (!*utf8) return out.clear(), true;
  if (KV::CharToWChar(65001, utf8, wide) == 0 || KV::WCharToChar(codePage, wide, out) == 0)
    return false;
  std::u16string again;
  return KV::CharToWChar(codePage, out, again) != 0 && again == wide;
}

// Draws the curves black on white through the GDI display: the quiet zone
// around them, each module kPixelsPerModule pixels wide.
int WritePng(Curves& curves, double module, int quietModules, const char* path) {
  if (curves.list.empty()) return Fail("the symbol has no modules");
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool first = true;
  for (IKVGeCurve* curve : curves.list) {
    IKVBound* box = curve->GetBound();
    if (!box) continue;
    if (first) {
      box->Get(xmin, xmax, ymin, ymax);
      first = false;
    }
    xmin = std::fmin(xmin, box->GetXMin());
    xmax = std::fmax(xmax, box->GetXMax());
    ymin = std::fmin(ymin, box->GetYMin());
    ymax = std::fmax(ymax, box->GetYMax());
    box->Release();
  }
  const double scale = kPixelsPerModule / module;  // pixels per drawing unit
  const double margin = quietModules * module;
  const long width = std::lround(std::ceil((xmax - xmin + 2 * margin) * scale - 1e-6));
  const long height = std::lround(std::ceil((ymax - ymin + 2 * margin) * scale - 1e-6));
  const long dc = KV::CreateMemoryDC(width, height);
  if (!dc) return Fail("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                       " surface");
  IKVWinDisplay* display = new IKVWinDisplay;
  display->PuthDC(dc);
  display->GetDisplayTransform()->SetFrame(0, width, 0, height);
  const double left = xmin - margin, top = ymax + margin;
  display->GetDisplayTransform()->SetVisibleBounds(left, left + width / scale, top - height / scale,
                                                   top);
  IKVSymbol symbol;
  symbol.PutColor(0x000000);
  // No outline: the fill alone covers the modules, edge pixels excluded.
  symbol.PutLineType(IKVSymbol::KVLINENULL);
  display->InitDrawing(0xFFFFFF);
  display->StartDrawing(0, &symbol);
  // A quarter pixel inward keeps module edges that land a rounding error
  // below a whole pixel on that pixel.
  const double nudge = 0.25 / scale;
  display->DrawPolygon(curves.list.data(), static_cast<long>(curves.list.size()), nudge, -nudge,
                       0);
  display->FinishDrawing();
  display->Release();
  const bool saved = KV::SaveMemoryDCAsPng(dc, path);
  KV::DeleteMemoryDC(dc);
  if (!saved) return Fail(std::string("cannot write ") + path);
  std::printf("wrote %s (%ldx%ld)\n", path, width, height);
  return 0;
}

int Barcode(int argc, char** argv) {
  const BarcodeType* type = nullptr;
  for (const BarcodeType& t : kTypes)
    if (std::strcmp(argv[0], t.name) == 0) type = &t;
  if (!type) {
    std::string names;
    for (const BarcodeType& t : kTypes) names += std::string(" ") + t.name;
    return Fail(std::string("unknown barcode type ") + argv[0] + " (types:" + names + ")");
  }

  BarcodeOptions options;
  for (int i = 3; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--hex" || flag == "--check") {
      (flag == "--hex" ? options.hex : options.check) = true;
      continue;
    }
    if (i + 1 >= argc) return Fail("option " + flag + " needs a value");
    const char* value = argv[++i];
    bool ok = false;
    if (flag == "--module") ok = ParseNumber(value, options.module) && options.module > 0;
    else if (flag == "--height") ok = ParseNumber(value, options.height) && options.height > 0;
    else if (flag == "--level") ok = ParseInt(value, options.level);
    else if (flag == "--size") ok = ParseInt(value, options.size);
    else if (flag == "--rows") ok = ParseInt(value, options.rows);
    else if (flag == "--cols") ok = ParseInt(value, options.cols);
    else if (flag == "--mode") ok = ParseMode(*type, value, options.mode);
    else return Fail("unknown option " + flag);
    if (!ok) return Fail("bad value for " + flag + ": " + value);
  }
  if (options.height <= 0) options.height = type->heightInModules * options.module;

  std::string data;
  // QR Kanji takes Shift JIS; everything else the system code page.
  const bool kanji = type->build == Build2D && type->symbology == KV2DBarCodeTypes::QR &&
                     options.mode == kQrKanjiMode;
  const unsigned codePage = kanji ? kCodePageShiftJis : type->codePage;
  if (options.hex) {
    if (!ParseHex(argv[1], data)) return Fail("DATA is not hexadecimal bytes from 01 to ff");
  } else if (!ToCodePage(argv[1], codePage, data)) {
    return Fail("DATA has characters code page " + std::to_string(codePage) + " cannot hold");
  }

  Curves curves;
  const Built built = type->build(type->symbology, options, data, curves);
  if (!built.encoded) return Fail(std::string(type->name) + ": " + built.failure);
  return WritePng(curves, options.module, type->quietModules, argv[2]);
}

}  // namespace

KVHOST_VERB("barcode",
            "barcode TYPE DATA OUT.png [--module MM] [--height MM] [--level N] [--size N] "
            "[--rows N] [--cols N] [--mode M] [--hex] [--check]",
            3, 64, Barcode);

}  // namespace kvhost
