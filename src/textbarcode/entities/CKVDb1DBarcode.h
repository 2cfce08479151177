/*
 * Keeps the 1D settings as plain fields and lends them to the core as a callback. The two
 * generating methods build that callback and pass it on, one after advancing the content, the
 * other for a given insertion point. Setters leave the existing curves alone, so the caller sets
 * what it needs and then calls CoverBarCodeToGeCurve. A new field has to be added to copying,
 * writing, reading and the callback alike.
 */
#pragma once
// The 1D barcode entity: symbology, bar parameters and human-readable text
// over the shared barcode core; its curves come from the 1D engine.
#include <cstdint>
#include <string>

#include "textbarcode/barcode1d/KV1DBarcodeTypes.h"
#include "textbarcode/entities/CKVDbBarcodeCore.h"

class IKVDb1DBarcode;

class CKVDb1DBarcode : public KV::tb::CKVDbBarcodeCore {
 public:
  explicit CKVDb1DBarcode(IKVDb1DBarcode* facade = nullptr);
  ~CKVDb1DBarcode();

  void CopyFrom(const CKVDb1DBarcode& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

  void SetBarCodeOutPut(bool showText, bool checkCode, bool inverse);
  void SetBarCodeInfo(int32_t type, double moduleWidth, double barHeight, int quietModules);
  void SetBarCodeFontInfo(double fontHeight, const std::u16string& face);
  // The result tells whether the content advanced, not whether the generator succeeded.
  bool FireNextBarCode() { return FireNext(Generator()); }
  // The point given becomes the new insertion point, and the recorded edits are applied on top of
  // it.
  bool CoverBarCodeToGeCurve(double x, double y) { return Regenerate(x, y, Generator()); }

  bool GetShowText() const { return showText_; }
  bool GetCheckCode() const { return checkCode_; }
  bool GetInverse() const { return inverse_; }
  int32_t GetSymbology() const { return type_; }
  double GetModuleWidth() const { return moduleWidth_; }
  double GetBarHeight() const { return barHeight_; }
  int32_t GetQuietModules() const { return quietModules_; }
  double GetFontHeight() const { return fontHeight_; }
  const std::u16string& GetFontFace() const { return face_; }
  IKVDb1DBarcode* GetFacade() const { return facade_; }

  // One field each, as given (the property sheet checks the values).
  void SetSymbology(int32_t type) { type_ = type; }
  void SetShowText(bool on) { showText_ = on; }
  void SetCheckCode(bool on) { checkCode_ = on; }
  void SetInverse(bool on) { inverse_ = on; }
  void SetModuleWidth(double width) { moduleWidth_ = width; }
  void SetBarHeight(double height) { barHeight_ = height; }
  void SetQuietModules(int32_t modules) { quietModules_ = modules; }
  void SetFontHeight(double height) { fontHeight_ = height; }
  void SetFontFace(const std::u16string& face) { face_ = face; }

 private:
  Generate Generator() const;

  // Null unless passed to the constructor; the property sheet returns it as its entity.
  IKVDb1DBarcode* facade_ = nullptr;
  bool showText_ = false;
  bool checkCode_ = false;
  bool inverse_ = false;
  // Kept as the integer that is written to the stream, and cast to the enum only for the
  // generator.
  int32_t type_ = KV1DBarcodeTypes::EAN13;
  double moduleWidth_ = 0.33;
  double barHeight_ = 20.0;
  int32_t quietModules_ = 10;
  double fontHeight_ = 4.0;
  std::u16string face_ = u"Arial";
};
