/*
 * Turns a module string into bar rectangles and adds the text beneath. EncodeWorkingText calls the
 * derived class's BuildPattern, which can use FramePattern to join the parts and record the data
 * span. AddBars then asks ModuleBox for the box of each dark module and merges neighbours, and
 * AddText places the text from the recorded span. Module numbers start at 1 throughout, while
 * string indexes start at 0.
 */
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

#include <cmath>

#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode1d/KVBarCodeText.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace KV {

std::string InvertModules(std::string modules) {
  for (char& m : modules) m = m == '0' ? '1' : '0';
  return modules;
}

char ClampChar(char c, char low, char high) {
  // The cast gives the same result whether plain char is signed or not. Byte 0xE9 compares as -23,
  // so clamping to "0" to "9" turns it into "0".
  const auto s = static_cast<signed char>(c);
  if (s < static_cast<signed char>(low)) return low;
  if (s > static_cast<signed char>(high)) return high;
  return c;
}

std::string DecimalText(int value) { return std::to_string(value); }

}  // namespace KV

CKVBarCodeFrame::CKVBarCodeFrame() {
  // Inherited members cannot be named in this constructor's initialiser list, so they are assigned
  // in the body.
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
  // The size plus one is the number of the first data module. With 10 quiet and 10 start modules,
  // 20 data modules span 21 to 40; empty data leaves the end one below the first.
  m_nFirstDataModule = static_cast<int32_t>(modules.size()) + 1;
  modules += data;
  m_nEndDataModule = static_cast<int32_t>(modules.size());
  modules += stop;
  modules += QuietZone();
  // The quiet zones are inverted too and become dark. The string keeps its length, so the data
  // span stays valid.
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

KV::KVBarBox CKVBarCodeFrame::ModuleBox(int32_t n, char /*c*/) const {
  // Module 1 starts at x = one module width, not at 0.
  return {n * m_fModuleWidth, 0.0, (n + 1) * m_fModuleWidth, m_fBarHeight};
}

void CKVBarCodeFrame::AddModuleRects(const std::string& modules,
                                     std::vector<IKVGeCurve*>* out) const {
  for (size_t i = 0; i < modules.size(); ++i)
    if (modules[i] != '0')
      out->push_back(KV::NewBarRectangle(ModuleBox(static_cast<int32_t>(i + 1), modules[i])));
}

void CKVBarCodeFrame::AddBars(const std::string& modules, std::vector<IKVGeCurve*>* out) const {
  // The same walk as MergeBars over the module rectangles' bounds, without
  // making the rectangles. Curves already in the list stay as they are.
  struct Bounds {
    double xmin, xmax, ymin, ymax;
  };
  // Orders the corners, so a box given right to left or top to bottom still yields proper minima
  // and maxima.
  auto boundsOf = [](const KV::KVBarBox& b) {
    return Bounds{std::fmin(b.x0, b.x1), std::fmax(b.x0, b.x1), std::fmin(b.y0, b.y1),
                  std::fmax(b.y0, b.y1)};
  };
  // A merged bar takes its left and bottom from the first module and its right and top from the
  // last, so modules that touch need the same bottom and top.
  auto appendRun = [out](const Bounds& first, const Bounds& last) {
    out->push_back(KV::NewBarRectangle(first.xmin, first.ymin, last.xmax, last.ymax));
  };
  size_t count = 0;
  size_t runLength = 0;
  Bounds runFirst{}, previous{};
  KV::KVBarBox previousBox;
  for (size_t i = 0; i < modules.size(); ++i) {
    // Any character other than "0" is dark; ModuleBox receives it and may vary the box by it.
    if (modules[i] == '0') continue;
    const KV::KVBarBox box = ModuleBox(static_cast<int32_t>(i + 1), modules[i]);
    const Bounds current = boundsOf(box);
    // Touching modules have a gap of about zero, apart from rounding, whereas a light module
    // between them leaves a whole module width. The count test skips the comparison for the first
    // dark module, which has no predecessor.
    if (count > 0 && current.xmin - previous.xmax > kBarJoinGap) {
      appendRun(runFirst, previous);
      // A zero length makes the current module the start of the next run.
      runLength = 0;
    }
    if (runLength == 0) runFirst = current;
    ++runLength;
    ++count;
    previous = current;
    previousBox = box;
  }
  // With no dark module there is no open run to write. Otherwise the last run is still pending,
  // because the loop writes a run only when a later one begins.
  if (count == 0) return;
  // A last bar of one module is a copy of its rectangle.
  if (runLength == 1 && count > 1)
    out->push_back(KV::NewBarRectangle(previousBox));
  else
    appendRun(runFirst, previous);
}

// Reads the data span, so the pattern must have been built by FramePattern beforehand.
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
  // A null list counts as success: nothing is built and the data span keeps its former values.
  if (!out) return true;
  AddBars(BuildPattern(working), out);
  if (m_bShowText) AddText(out, shown);
  return true;
}
