#pragma once
// Base of the sixteen 1D symbology encoders: the parameters every encoder
// reads, the quiet zone and the merging of module rectangles into bars.
#include <cstdint>
#include <string>
#include <vector>

class IKVGeCurve;

class CKVBarCodeSymbol {
 public:
  // Rectangles no farther apart than this continue one bar.
  static constexpr double kBarJoinGap = 0.001;

  CKVBarCodeSymbol();
  virtual ~CKVBarCodeSymbol();
  CKVBarCodeSymbol(const CKVBarCodeSymbol&) = delete;
  CKVBarCodeSymbol& operator=(const CKVBarCodeSymbol&) = delete;

  // Appends the symbol's curves to out, which the caller owns; the base adds nothing.
  virtual bool Encode(std::vector<IKVGeCurve*>* out);
  // The text exactly as this symbology encodes it; the base gives an empty text.
  virtual std::string CheckString(const char* text);

  void SetBarCodeOutPut(bool showText, bool checkCode, bool inverse);
  // Stored as given; the generator checks the sizes.
  void SetBarCodeInfo(double barHeight, double moduleWidth, int32_t quietModules);
  void SetBarCodeFontInfo(double fontHeight, const char* face);
  void SetText(const char* text);

  // quietModules light modules ("0"); empty for 0 or less.
  std::string QuietZone() const;
  // Replaces the module rectangles of curves (left to right) by one rectangle
  // per run of touching modules, releasing the module rectangles.
  static void MergeBars(std::vector<IKVGeCurve*>* curves);

 protected:
  bool m_bShowText = false;
  bool m_bCheckCode = false;
  bool m_bInverse = false;
  double m_fModuleWidth = 0.33;
  double m_fBarHeight = 20.0;
  int32_t m_nQuietModules = 10;
  double m_fFontHeight = 10.0;
  std::string m_strFontFace = "Arial";
  std::string m_strText;
};
