#include "textbarcode/symbologies/CKVBarCodeFrame.h"

#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode1d/KVBarCodeText.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace KV {

std::string InvertModules(std::string modules) {
  for (char& m : modules) m = m == '0' ? '1' : '0';
  return modules;
}

char ClampChar(char c, char low, char high) {
  const auto s = static_cast<signed char>(c);
  if (s < static_cast<signed char>(low)) return low;
  if (s > static_cast<signed char>(high)) return high;
  return c;
}

std::string DecimalText(int value) { return std::to_string(value); }

}  // namespace KV

CKVBarCodeFrame::CKVBarCodeFrame() {
  m_bShowText = true;
  m_bInverse = false;
  m_fModuleWidth = 0.33;
  m_fBarHeight = 5.0;
  m_fFontHeight = 2.64;
}

std::string CKVBarCodeFrame::FramePattern(std::string_view start, const std::string& data,
                                          std::string_view stop) {
  std::string modules = QuietZone();
  modules += start;
  m_nFirstDataModule = static_cast<int32_t>(modules.size()) + 1;
  modules += data;
  m_nEndDataModule = static_cast<int32_t>(modules.size());
  modules += stop;
  modules += QuietZone();
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

IKVGePolyline* CKVBarCodeFrame::ModuleRect(int32_t k) const {
  return KV::NewBarRectangle(k * m_fModuleWidth, 0.0, (k + 1) * m_fModuleWidth, m_fBarHeight);
}

void CKVBarCodeFrame::AddBars(const std::string& modules, std::vector<IKVGeCurve*>* out) const {
  AddBars(
      modules, [this](int32_t k, char) { return ModuleRect(k); }, out);
}

void CKVBarCodeFrame::AddText(std::vector<IKVGeCurve*>* out, const std::string& text) const {
  KV::KVBarCodeTextPiece piece;
  // The text entity shows the text up to its first NUL.
  piece.text = text.c_str();
  piece.align = 2;
  piece.fontHeight = m_fFontHeight;
  piece.boxed = true;
  piece.boxWidth = (m_nEndDataModule - m_nFirstDataModule) * m_fModuleWidth;
  piece.boxHeight = m_fFontHeight;
  piece.x = m_nFirstDataModule * m_fModuleWidth;
  piece.y = 0.0;
  KV::AddBarCodeText(m_strFontFace, {piece}, out);
}

bool CKVBarCodeFrame::EncodeWorkingText(const std::string& working, const std::string& shown,
                                        std::vector<IKVGeCurve*>* out) {
  if (!out) return true;
  AddBars(BuildPattern(working), out);
  if (m_bShowText) AddText(out, shown);
  return true;
}
