/*
 * Runs the encoding steps for symbols whose digits stand on a text band, leaving the digits,
 * modules and text pieces to the derived class. Encode fixes the band height, builds the pattern,
 * draws the bars and then places the text. The order matters: ModuleBox needs the band height and
 * the derived class's module spans, and so do the text pieces.
 */
#include "textbarcode/symbologies/CKVBarCodeEanFrame.h"


namespace {
constexpr double kTextBandModules = 4.0;
}  // namespace

CKVBarCodeEanFrame::CKVBarCodeEanFrame() = default;

bool CKVBarCodeEanFrame::Encode(std::vector<IKVGeCurve*>* out) {
  if (!out) return true;
  // Derived from the current module width at each call: 4 * 0.33 gives 1.32.
  m_fTextBandHeight = kTextBandModules * m_fModuleWidth;
  const std::string working = WorkingText(m_strText);
  AddBars(BuildPattern(working), out);
  if (m_bShowText) KV::AddBarCodeText(m_strFontFace, TextPieces(working), out);
  return true;
}

KV::KVBarBox CKVBarCodeEanFrame::ModuleBox(int32_t n, char /*c*/) const {
  // Without text the guards stop at the band as well, so all bars have the same bottom.
  const double bottom = m_bShowText && !IsDataModule(n) ? 0.0 : m_fTextBandHeight;
  return {n * m_fModuleWidth, bottom, (n + 1) * m_fModuleWidth, m_fBarHeight + m_fTextBandHeight};
}

KV::KVBarCodeTextPiece CKVBarCodeEanFrame::DigitGroup(const std::string& digits, int32_t first,
                                                      int32_t last) const {
  KV::KVBarCodeTextPiece piece;
  piece.text = digits;
  piece.align = 4;
  piece.fontHeight = m_fFontHeight;
  piece.boxed = true;
  piece.boxWidth = (last - first) * m_fModuleWidth - m_fModuleWidth;
  piece.boxHeight = m_fFontHeight;
  piece.x = (first + 0.5) * m_fModuleWidth;
  piece.y = m_fTextBandHeight;
  return piece;
}

KV::KVBarCodeTextPiece CKVBarCodeEanFrame::SingleDigit(char digit, double x,
                                                       double fontHeight) const {
  KV::KVBarCodeTextPiece piece;
  piece.text = std::string(1, digit);
  piece.align = 0;
  piece.fontHeight = fontHeight;
  piece.x = x;
  piece.y = m_bInverse ? 0.0 : m_fTextBandHeight;
  return piece;
}
