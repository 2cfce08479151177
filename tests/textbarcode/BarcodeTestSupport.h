#pragma once
// Helpers of the 1D barcode tests: symbols made through the engine, their
// bars read back as a module string, and the text pieces the encoders lay out.
#include <cmath>
#include <string>
#include <vector>

#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"
#include "textbarcode/barcode1d/KVBarCodeText.h"

namespace kvtest {

using Types = KV1DBarcodeTypes;

// Curves that the test owns; released at the end.
class Curves {
 public:
  Curves() = default;
  Curves(const Curves&) = delete;
  Curves& operator=(const Curves&) = delete;
  ~Curves() { Clear(); }
  void Clear() {
    for (IKVGeCurve* c : list) c->Release();
    list.clear();
  }
  std::vector<IKVGeCurve*> list;
};

struct Box {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

inline Box BoxOf(IKVGeCurve* curve) {
  Box b;
  IKVBound* bound = curve->GetBound();
  if (bound) {
    bound->Get(b.xmin, b.xmax, b.ymin, b.ymax);
    bound->Release();
  }
  return b;
}

struct Options {
  bool showText = false;
  bool check = false;
  bool inverse = false;
  double moduleWidth = 1.0;
  double barHeight = 10.0;
  int32_t quiet = 0;
  double fontHeight = 2.0;
};

// Generates into out; the generator's result.
inline bool Generate(Types::KV1DBARCODETYPE type, const std::string& text, const Options& o,
                     Curves& out) {
  CKVBarCodeGenerator generator;
  generator.SetBarCodeOutPut(o.showText, o.check, o.inverse);
  generator.SetBarCodeInfo(type, o.barHeight, o.moduleWidth, o.quiet);
  generator.SetBarCodeFontInfo(o.fontHeight, u"DejaVu Sans");
  generator.SetText(text.c_str());
  return generator.Generate(&out.list);
}

// The generator's normalisation of text, "(null)" for none.
inline std::string CheckedText(Types::KV1DBARCODETYPE type, const std::string& text) {
  char* checked = CKVBarCodeGenerator::CheckString(type, text.c_str());
  std::string out = checked ? checked : "(null)";
  delete[] checked;
  return out;
}

// The bars (the rectangles of the list, left to right) as modules numbered
// from 1, so the string begins with the module at x = w: '1' for a bar up to
// fullHeight (or every bar when it is 0), '2' for a lower one. At least length
// modules; more when a bar lies beyond them.
inline std::string ModulesFromBars(const std::vector<IKVGeCurve*>& curves, double w,
                                   size_t length, double fullHeight = 0.0) {
  std::string modules(length, '0');
  for (IKVGeCurve* curve : curves) {
    const Box b = BoxOf(curve);
    const long first = std::lround(b.xmin / w) - 1;
    const long count = std::lround((b.xmax - b.xmin) / w);
    if (first < 0 || count <= 0) return "bar at x " + std::to_string(b.xmin);
    if (static_cast<size_t>(first + count) > modules.size())
      modules.resize(static_cast<size_t>(first + count), '0');
    const char mark = fullHeight > 0.0 && b.ymax < fullHeight - 1e-9 ? '2' : '1';
    for (long k = first; k < first + count; ++k) modules[static_cast<size_t>(k)] = mark;
  }
  return modules;
}

inline std::string ModulesOf(Types::KV1DBARCODETYPE type, const std::string& text,
                             const Options& o, size_t length) {
  Curves curves;
  Generate(type, text, o, curves);
  return ModulesFromBars(curves.list, o.moduleWidth, length);
}

// Records the text pieces laid out while it lives.
class TextRecorder {
 public:
  TextRecorder() : previous_(KV::SetBarCodeTextLayout(&Record)) { Pieces().clear(); }
  ~TextRecorder() { KV::SetBarCodeTextLayout(previous_); }
  TextRecorder(const TextRecorder&) = delete;
  TextRecorder& operator=(const TextRecorder&) = delete;

  static std::vector<KV::KVBarCodeTextPiece>& Pieces() {
    static std::vector<KV::KVBarCodeTextPiece> pieces;
    return pieces;
  }
  static std::string& Face() {
    static std::string face;
    return face;
  }

 private:
  static void Record(const std::string& face, const std::vector<KV::KVBarCodeTextPiece>& pieces,
                     std::vector<IKVGeCurve*>*) {
    Face() = face;
    Pieces().insert(Pieces().end(), pieces.begin(), pieces.end());
  }
  KV::KVBarCodeTextLayout previous_;
};

// A symbol made with the text shown: its modules (at least length of them),
// its bar count and the text pieces laid out.
struct Made {
  std::string modules;
  size_t bars = 0;
  std::vector<KV::KVBarCodeTextPiece> pieces;
  std::string Shown() const {
    std::string text;
    for (const KV::KVBarCodeTextPiece& p : pieces) text += p.text;
    return text;
  }
};

inline Made MakeSymbol(Types::KV1DBARCODETYPE type, const std::string& text, Options o,
                       size_t length = 0, double fullHeight = 0.0) {
  TextRecorder recorder;
  o.showText = true;
  Curves curves;
  Generate(type, text, o, curves);
  Made made;
  made.modules = ModulesFromBars(curves.list, o.moduleWidth, length, fullHeight);
  made.bars = curves.list.size();
  made.pieces = TextRecorder::Pieces();
  return made;
}

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace kvtest
