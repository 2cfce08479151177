#pragma once
// The 1D barcode engine: holds the parameters of one barcode, makes the
// encoder of its symbology, runs it and turns the text into outline curves.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/KVExport.h"
#include "textbarcode/barcode1d/KV1DBarcodeTypes.h"

class IKVGeCurve;

class KV_API CKVBarCodeGenerator : public KV1DBarcodeTypes {
 public:
  // Quiet zones are held to 0 to this many modules.
  static constexpr int32_t kMaxQuietModules = 1000;

  CKVBarCodeGenerator();
  virtual ~CKVBarCodeGenerator();
  CKVBarCodeGenerator(const CKVBarCodeGenerator&) = delete;
  CKVBarCodeGenerator& operator=(const CKVBarCodeGenerator&) = delete;

  void SetBarCodeOutPut(bool showText, bool checkCode, bool inverse);
  void SetBarCodeInfo(KV1DBARCODETYPE type, double barHeight, double moduleWidth,
                      int32_t quietModules);
  // The UTF-16 face is kept as narrow text in the system code page.
  void SetBarCodeFontInfo(double fontHeight, const char16_t* face);
  void SetText(const char* text);

  // Appends the bars and the text outlines to out (the caller owns them).
  // False, and nothing appended, for an id outside 0 to 15 or a module width
  // or bar height that is not a positive number.
  bool Generate(std::vector<IKVGeCurve*>* out);
  // What the encoder's Encode answered in the last Generate; false before one.
  bool GetEncodeResult() const { return lastEncodeResult_; }

  // The text as the symbology encodes it, as a new array the caller frees
  // with delete[]; null for an id outside 0 to 15.
  static char* CheckString(KV1DBARCODETYPE type, const char* text);

 private:
  bool showText_ = false;
  bool checkCode_ = false;
  bool inverse_ = false;
  double barHeight_ = 20.0;
  double moduleWidth_ = 0.33;
  int32_t quietModules_ = 10;
  int32_t type_ = EAN13;
  double fontHeight_ = 10.0;
  std::string face_ = "Arial";
  std::string text_;
  bool lastEncodeResult_ = false;
};
