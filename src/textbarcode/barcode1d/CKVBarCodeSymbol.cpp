/*
 * Stores the parameters that derived 1D encoders read and supplies two shared steps, the quiet
 * zone as a string of light modules and the joining of module rectangles into bars. The joining
 * looks only at bounding boxes, so it relies on the curves being ordered from left to right.
 */
#include "textbarcode/barcode1d/CKVBarCodeSymbol.h"

#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"
#include "textbarcode/barcode1d/KVBarRectangle.h"

namespace {

struct Box {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// A curve that gives no bound yields a box of zeros.
Box BoundOf(IKVGeCurve* curve) {
  Box box;
  KV::geom::Owned<IKVBound> bound(curve->GetBound());
  if (bound) bound->Get(box.xmin, box.xmax, box.ymin, box.ymax);
  return box;
}

}  // namespace

CKVBarCodeSymbol::CKVBarCodeSymbol() = default;
CKVBarCodeSymbol::~CKVBarCodeSymbol() = default;

bool CKVBarCodeSymbol::Encode(std::vector<IKVGeCurve*>* /*out*/) { return true; }
std::string CKVBarCodeSymbol::CheckString(const char* /*text*/) { return std::string(); }

void CKVBarCodeSymbol::SetBarCodeOutPut(bool showText, bool checkCode, bool inverse) {
  m_bShowText = showText;
  m_bCheckCode = checkCode;
  m_bInverse = inverse;
}

void CKVBarCodeSymbol::SetBarCodeInfo(double barHeight, double moduleWidth, int32_t quietModules) {
  m_fBarHeight = barHeight;
  m_fModuleWidth = moduleWidth;
  m_nQuietModules = quietModules;
}

void CKVBarCodeSymbol::SetBarCodeFontInfo(double fontHeight, const char* face) {
  m_fFontHeight = fontHeight;
  m_strFontFace = face ? face : "";
}

void CKVBarCodeSymbol::SetText(const char* text) { m_strText = text ? text : ""; }

std::string CKVBarCodeSymbol::QuietZone() const {
  return m_nQuietModules > 0 ? std::string(static_cast<size_t>(m_nQuietModules), '0')
                             : std::string();
}

void CKVBarCodeSymbol::MergeBars(std::vector<IKVGeCurve*>* curves) {
  if (!curves || curves->empty()) return;
  std::vector<IKVGeCurve*> work;
  // Empties the caller's list for the results while the old curves stay alive in work, where their
  // bounds are still needed.
  work.swap(*curves);
  const size_t last = work.size() - 1;
  auto appendRun = [curves](const Box& first, const Box& end) {
    curves->push_back(KV::NewBarRectangle(first.xmin, first.ymin, end.xmax, end.ymax));
  };
  size_t runStart = 0;
  Box runFirst = BoundOf(work[0]);
  Box previous = runFirst;
  for (size_t i = 1; i <= last; ++i) {
    const Box current = BoundOf(work[i]);
    // Overlapping modules give a negative gap and so also continue the run.
    if (current.xmin - previous.xmax > kBarJoinGap) {
      appendRun(runFirst, previous);
      runStart = i;
      runFirst = current;
      // A last module that starts its own run is cloned, because work releases the original below.
      if (i == last) curves->push_back(static_cast<IKVGeCurve*>(work[i]->Clone()));
    }
    previous = current;
  }
  // Closes the run still open at the end. It is skipped when the last module was cloned above; a
  // single module never entered the loop, hence the test for last == 0.
  if (last == 0 || runStart != last) appendRun(runFirst, previous);
  for (IKVGeCurve* curve : work) curve->Release();
}
