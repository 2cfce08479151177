/*
 * Turns text into closed outline curves by letting GDI record it as a path. ContourTextOut and
 * ContourExtTextOut each wrap their text call in a function that Contours runs between BeginPath
 * and EndPath with an enlarged font selected. PathToCurves then reads the finished path from the
 * same device context, and Contours scales and moves the curves it appended.
 */
#include "textbarcode/fonts/CKVContourText.h"

#include <cmath>
#include <functional>

#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGeBezier.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiPaths.h"

namespace KV::tb {
namespace {

constexpr int32_t kPathFontHeight = 2560;
constexpr double kPathFontScale = 0.000390625;  // 1 / 2560
// Ends closer together than this count as joined; the chain is still in path units when it is
// tested.
constexpr double kCloseTolerance = 0.001;

// A screen context with the modes of one path call, restored at the end.
class PathDc {
 public:
  PathDc(unsigned int align, bool advanced) : hdc_(kvp::GetDC(nullptr)) {
    // Without a context the saved modes stay zero and the destructor has nothing to restore.
    if (!hdc_) return;
    mapMode_ = kvp::SetMapMode(hdc_, MM_TEXT);
    if (advanced) graphicsMode_ = kvp::SetGraphicsMode(hdc_, GM_ADVANCED);
    align_ = kvp::SetTextAlign(hdc_, align);
  }
  ~PathDc() {
    if (!hdc_) return;
    kvp::SetTextAlign(hdc_, align_);
    // Zero means that the mode was not changed or that the change failed, so there is no earlier
    // mode to put back.
    if (graphicsMode_) kvp::SetGraphicsMode(hdc_, graphicsMode_);
    if (mapMode_) kvp::SetMapMode(hdc_, mapMode_);
    kvp::ReleaseDC(nullptr, hdc_);
  }
  PathDc(const PathDc&) = delete;
  PathDc& operator=(const PathDc&) = delete;
  HDC Get() const { return hdc_; }

 private:
  HDC hdc_;
  int32_t mapMode_ = 0;
  int32_t graphicsMode_ = 0;
  UINT align_ = 0;
};

void CloseChain(IKVGeBezier* chain) {
  if (chain->IsClose(kCloseTolerance)) return;
  const KVGePoint first = chain->GetAt(0);
  // A straight piece in Bezier form: both control points lie on its ends. A chain ending at B and
  // starting at A gets B, A, A, which keeps the count at one plus a multiple of three.
  chain->Add(chain->GetAt(chain->GetCount() - 1));
  chain->Add(first);
  chain->Add(first);
}

// Writes the text with the path font into a path and turns it into curves,
// scaled by s and moved to (x, y).
bool Contours(std::vector<IKVGeCurve*>& out, const LOGFONTW* font, unsigned int align, double x,
              double y, const XFORM* xform, const std::function<BOOL(HDC, double)>& write) {
  if (font == nullptr) return false;
  // The factor back from path size to font size: a height of -40 gives 40 / 2560 = 0.015625.
  const double s = std::fabs(font->lfHeight * kPathFontScale);
  // A font without a height gives no outline (nothing to scale back to).
  if (s == 0.0) return false;
  PathDc dc(align, xform != nullptr);
  const HDC hdc = dc.Get();
  if (!hdc) return false;
  LOGFONTW log = *font;
  // The sign is kept because GDI reads a negative height as character height and a positive one as
  // cell height.
  log.lfHeight = font->lfHeight < 0 ? -kPathFontHeight : kPathFontHeight;
  // The width grows with the height to keep the proportions: 10 / 0.015625 = 640. The clamp keeps
  // the cast within the range of LONG.
  const double width = std::trunc(font->lfWidth / s);
  log.lfWidth = static_cast<LONG>(std::clamp(width, -2147483647.0, 2147483647.0));
  const HFONT pathFont = kvp::CreateFontIndirectW(&log);
  if (!pathFont) return false;
  const HGDIOBJ old = kvp::SelectObject(hdc, pathFont);
  kvp::BeginPath(hdc);
  // In opaque mode the background boxes of the characters would enter the path along with the
  // glyph outlines.
  const int32_t bkMode = kvp::SetBkMode(hdc, TRANSPARENT);
  write(hdc, s);
  kvp::SetBkMode(hdc, bkMode);
  kvp::EndPath(hdc);
  // Curves that the caller already had in out must not be scaled or moved, so the loop starts
  // behind them.
  const size_t before = out.size();
  const bool read = PathToCurves(hdc, out);
  for (size_t i = before; i < out.size(); ++i) {
    // Scaling about the origin comes before the move; the other way round would scale x and y too.
    out[i]->Scale(KVGePoint(0.0, 0.0), s, s);
    out[i]->Move(x, y);
  }
  // GDI doesn't delete a font properly while it is selected, so the old one goes back first.
  kvp::SelectObject(hdc, old);
  kvp::DeleteObject(pathFont);
  return read;
}

}  // namespace

bool PathToCurves(HDC hdc, std::vector<IKVGeCurve*>& out) {
  // With a size of zero GetPath only answers the number of points, or -1 on failure; the second
  // call fills the arrays.
  const int32_t n = kvp::GetPath(hdc, nullptr, nullptr, 0);
  if (n < 0) return false;
  std::vector<POINT> points(static_cast<size_t>(n));
  std::vector<BYTE> types(static_cast<size_t>(n));
  if (n > 0 && kvp::GetPath(hdc, points.data(), types.data(), n) < 0) return false;
  KV::geom::Owned<IKVGeBezier> chain;
  // Device y grows downwards, the curves' y upwards.
  auto at = [&](int32_t i) { return KVGePoint(points[i].x, -static_cast<double>(points[i].y)); };
  auto finish = [&] {
    CloseChain(chain.get());
    // The list takes ownership and chain becomes null, so the next point has to start a new
    // figure.
    out.push_back(chain.release());
  };
  for (int32_t i = 0; i < n; ++i) {
    const BYTE type = types[static_cast<size_t>(i)];
    const bool closes = (type & PT_CLOSEFIGURE) != 0;
    const BYTE kind = static_cast<BYTE>(type & ~PT_CLOSEFIGURE);
    if (type == PT_MOVETO || (!chain && (kind == PT_LINETO || kind == PT_BEZIERTO))) {
      // A chain too short to hold a piece is emptied and reused; a piece
      // without a figure in progress starts one at its point.
      if (chain && chain->GetCount() < 4) {
        chain->Clear();
      } else {
        if (chain) finish();
        chain.reset(new IKVGeBezier());
      }
      chain->Add(at(i));
    } else if (kind == PT_LINETO) {
      // A line becomes a cubic piece with its control points on its ends: from (0,0) to (10,0) it
      // adds (0,0), (10,0), (10,0) behind the start point.
      chain->Add(chain->GetAt(chain->GetCount() - 1));
      chain->Add(at(i));
      chain->Add(at(i));
      if (closes) finish();
    } else if (kind == PT_BEZIERTO) {
      // A Bezier piece takes three entries of the path; an incomplete one at the end stops the
      // reading.
      if (i + 2 >= n) break;
      chain->Add(at(i));
      chain->Add(at(i + 1));
      chain->Add(at(i + 2));
      // Together with the loop's own step this passes all three points. The closing flag tested
      // next is that of the first one, read before the step.
      i += 2;
      if (closes) finish();
    }
  }
  if (chain) {
    // A last figure without a closing flag is kept only if it holds whole pieces: 7 points are two
    // pieces, while a lone start point is dropped with its chain.
    const long count = chain->GetCount();
    if (count >= 4 && (count - 1) % 3 == 0) finish();
  }
  return true;
}

bool ContourTextOut(std::vector<IKVGeCurve*>& out, const LOGFONTW* font, unsigned int align,
                    double x, double y, const char16_t* text, const XFORM* xform) {
  if (text == nullptr) return false;
  int32_t length = 0;
  while (text[length] && length < INT32_MAX) ++length;
  return Contours(out, font, align, x, y, xform,
                  [&](HDC hdc, double) { return kvp::TextOutW(hdc, 0, 0, text, length); });
}

bool ContourExtTextOut(std::vector<IKVGeCurve*>& out, const LOGFONTW* font, unsigned int align,
                       double x, double y, unsigned int options, const RECT* rect,
                       const char16_t* text, unsigned int count, const int* spacing,
                       const XFORM* xform) {
  if (text == nullptr && count > 0) return false;
  return Contours(out, font, align, x, y, xform, [&](HDC hdc, double s) {
    std::vector<INT> scaled;
    if (spacing != nullptr) {
      // The caller must supply 2 x count values, since all of them are read whatever the options
      // are.
      scaled.resize(2 * static_cast<size_t>(count));
      for (size_t i = 0; i < scaled.size(); ++i) {
        // Distances are enlarged like the font, so that scaling the curves back restores them: 5 /
        // 0.015625 = 320.
        scaled[i] = static_cast<INT>(std::clamp(std::trunc(spacing[i] / s), -2147483647.0,
                                                2147483647.0));
      }
    }
    return kvp::ExtTextOutW(hdc, 0, 0, options, rect, text, count,
                            spacing != nullptr ? scaled.data() : nullptr);
  });
}

}  // namespace KV::tb
