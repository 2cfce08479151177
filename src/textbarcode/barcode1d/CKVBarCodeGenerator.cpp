/*
 * Keeps the settings of one 1D barcode and hands them to a newly made encoder each time curves are
 * generated. The setters only store values, so their order does not matter and the sizes are not
 * judged until Generate. The settings survive a run, so one generator can draw repeatedly. The
 * static CheckString makes an encoder of its own and touches no stored setting.
 */
#include "textbarcode/barcode1d/CKVBarCodeGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/util/CKVCharConvert.h"
#include "textbarcode/barcode1d/CKVBarCodeSymbol.h"
#include "textbarcode/barcode1d/KVBarCodeFactory.h"

namespace {

// Infinity would pass the comparison with zero, so finiteness is tested as well.
bool IsPositiveSize(double size) { return std::isfinite(size) && size > 0.0; }

}  // namespace

CKVBarCodeGenerator::CKVBarCodeGenerator() = default;
CKVBarCodeGenerator::~CKVBarCodeGenerator() = default;

void CKVBarCodeGenerator::SetBarCodeOutPut(bool showText, bool checkCode, bool inverse) {
  showText_ = showText;
  checkCode_ = checkCode;
  inverse_ = inverse;
}

void CKVBarCodeGenerator::SetBarCodeInfo(KV1DBARCODETYPE type, double barHeight, double moduleWidth,
                                         int32_t quietModules) {
  type_ = type;
  barHeight_ = barHeight;
  moduleWidth_ = moduleWidth;
  quietModules_ = quietModules;
}

// The converted face is copied into face_ while the converter still exists. A null face, or a
// conversion that gives null, leaves an empty face and not the default one.
void CKVBarCodeGenerator::SetBarCodeFontInfo(double fontHeight, const char16_t* face) {
  fontHeight_ = fontHeight;
  CKVCharConvert convert;
  const char* narrow = face ? convert.WCharToChar(face) : nullptr;
  face_ = narrow ? narrow : "";
}

void CKVBarCodeGenerator::SetText(const char* text) { text_ = text ? text : ""; }

bool CKVBarCodeGenerator::Generate(std::vector<IKVGeCurve*>* out) {
  if (!out) return false;
  // Sizes that draw no symbol are refused, and the quiet zone kept to a sane
  // width, so no request builds a module string of gigabytes.
  if (!IsPositiveSize(moduleWidth_) || !IsPositiveSize(barHeight_)) return false;
  std::unique_ptr<CKVBarCodeSymbol> encoder = KV::CreateBarCodeSymbol(type_);
  if (!encoder) return false;
  encoder->SetBarCodeOutPut(showText_, checkCode_, inverse_);
  encoder->SetBarCodeInfo(barHeight_, moduleWidth_,
                          std::clamp(quietModules_, int32_t{0}, kMaxQuietModules));
  encoder->SetBarCodeFontInfo(fontHeight_, face_.c_str());
  // The raw text stays in text_; the encoder receives the form its own CheckString gives, so this
  // must come before Encode.
  encoder->SetText(encoder->CheckString(text_.c_str()).c_str());
  // Encode's answer is kept apart from the return value: Generate returns true once the encoder
  // has run, even if Encode said false.
  lastEncodeResult_ = encoder->Encode(out);
  return true;
}

char* CKVBarCodeGenerator::CheckString(KV1DBARCODETYPE type, const char* text) {
  std::unique_ptr<CKVBarCodeSymbol> encoder = KV::CreateBarCodeSymbol(type);
  if (!encoder) return nullptr;
  const std::string checked = encoder->CheckString(text ? text : "");
  // The extra byte holds the terminator, which the copy below includes.
  char* copy = new char[checked.size() + 1];
  std::memcpy(copy, checked.c_str(), checked.size() + 1);
  return copy;
}
