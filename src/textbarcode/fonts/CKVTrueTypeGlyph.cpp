/*
 * Measures a TrueType character and converts its outline through GDI on the screen device context.
 * Measure fills the metrics with a font of the target pixel height. ConvertToCurves then reads the
 * em size from a probe font, takes the outline from a font made at that size for full detail, and
 * scales it down to millimetres. GDI objects sit in scope guards, so their order of declaration
 * matters: the context comes first and is released last.
 */
#include "textbarcode/fonts/CKVTrueTypeGlyph.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "geometry/curves/IKVGeBezier.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiGlyphs.h"
#include "platform/gdi/KVGdiText.h"
#include "textbarcode/fonts/KVNativeOutline.h"

namespace {

constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kProbeHeight = 1000;

// The screen device context of one call.
class ScreenDc {
 public:
  ScreenDc() : hdc_(kvp::GetDC(nullptr)) {}
  ~ScreenDc() {
    if (hdc_) kvp::ReleaseDC(nullptr, hdc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return hdc_; }

 private:
  HDC hdc_;
};

// A font selected into a context, deselected and deleted at the end.
class SelectedFont {
 public:
  SelectedFont(HDC hdc, HFONT font) : hdc_(hdc), font_(font) {
    if (font_) old_ = kvp::SelectObject(hdc_, font_);
  }
  // The old font goes back before the deletion, because GDI does not delete a font properly while
  // it is selected. The guard must therefore end before its context is released.
  ~SelectedFont() {
    if (!font_) return;
    kvp::SelectObject(hdc_, old_);
    kvp::DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  bool Ok() const { return font_ != nullptr; }

 private:
  HDC hdc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
};

// The text alignment of a context, restored at the end.
class SavedAlign {
 public:
  SavedAlign(HDC hdc, UINT align) : hdc_(hdc), old_(kvp::SetTextAlign(hdc, align)) {}
  ~SavedAlign() { kvp::SetTextAlign(hdc_, old_); }
  SavedAlign(const SavedAlign&) = delete;
  SavedAlign& operator=(const SavedAlign&) = delete;

 private:
  HDC hdc_;
  UINT old_;
};

MAT2 Identity() {
  MAT2 m;
  m.eM11.value = 1;
  m.eM22.value = 1;
  return m;
}

HFONT MakeFont(int32_t height, int weight, bool italic, int charset, const std::u16string& face) {
  // GDI reads a positive height as the cell height and a negative one as the em height; the
  // callers use both. Width 0 lets GDI choose the matching width.
  return kvp::CreateFontW(height, 0, 0, 0, weight, italic ? 1 : 0, 0, 0,
                          static_cast<DWORD>(charset), OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                          ANTIALIASED_QUALITY, VARIABLE_PITCH, face.c_str());
}

// A + B + C of the character with the font of that height.
int32_t AdvanceOf(HDC hdc, int32_t height, int weight, bool italic, int charset,
                  const std::u16string& face, char16_t ch) {
  SelectedFont font(hdc, MakeFont(height, weight, italic, charset, face));
  ABC abc;
  // A failure yields 0, the same as a character without advance, and the caller falls back to the
  // em ratio in both cases.
  if (!font.Ok() || !kvp::GetCharABCWidthsW(hdc, ch, ch, &abc)) return 0;
  return abc.abcA + static_cast<int32_t>(abc.abcB) + abc.abcC;
}

}  // namespace

CKVTrueTypeGlyph::CKVTrueTypeGlyph(std::u16string face, int charset, double height,
                                   double width, bool bold, bool italic)
    : face_(std::move(face)),
      charset_(charset),
      height_(height),
      width_(width),
      italic_(italic),
      weight_(bold ? FW_BOLD : FW_NORMAL) {}

CKVTrueTypeGlyph::Metrics CKVTrueTypeGlyph::Measure(char16_t ch) const {
  Metrics m;
  ScreenDc screen;
  const HDC hdc = screen.Get();
  if (!hdc) return m;
  const double dpiY = kvp::GetDeviceCaps(hdc, LOGPIXELSY);
  const double dpiX = kvp::GetDeviceCaps(hdc, LOGPIXELSX);
  // At 96 dpi a height of 10 mm is 37.8 pixels, cut to 37.
  const int32_t pixels = static_cast<int32_t>(dpiY * height_ * kInchesPerMillimetre);
  SelectedFont font(hdc, MakeFont(pixels, weight_, italic_, charset_, face_));
  if (!font.Ok()) return m;
  const MAT2 identity = Identity();
  // A space has no outline and would fail the size test below, so H stands in and its advance
  // becomes that of the space.
  const UINT measured = ch == u' ' ? u'H' : ch;
  GLYPHMETRICS glyph;
  const DWORD size = kvp::GetGlyphOutlineW(hdc, measured, GGO_NATIVE, &glyph, 0, nullptr, &identity);
  TEXTMETRICW text;
  if (size == 0 || size == GDI_ERROR || !kvp::GetTextMetricsW(hdc, &text)) return m;
  const double mmY = kMillimetresPerInch / dpiY;
  // The width is a percentage: 100 keeps the advance, 50 halves it.
  m.values[0] = glyph.gmCellIncX / dpiX * kMillimetresPerInch * width_ * 0.01;
  m.values[1] = text.tmHeight * mmY;
  m.values[2] = text.tmExternalLeading * mmY;
  m.values[3] = text.tmAscent * mmY;
  m.values[4] = text.tmDescent * mmY;
  m.values[5] = m.values[2];
  m.values[6] = text.tmInternalLeading * mmY;
  return m;
}

bool CKVTrueTypeGlyph::ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out,
                                       Metrics& metrics) const {
  ScreenDc screen;
  const HDC hdc = screen.Get();
  if (!hdc) return false;
  SavedAlign align(hdc, TA_BASELINE);
  const double dpiY = kvp::GetDeviceCaps(hdc, LOGPIXELSY);
  const double dpiX = kvp::GetDeviceCaps(hdc, LOGPIXELSX);
  // Filled before the outline is read, so a space has its metrics even though the call returns
  // false.
  metrics = Measure(ch);

  // The em square, from a probe font.
  int32_t em = 0;
  {
    // The inner block deselects and deletes the probe before other fonts are selected.
    SelectedFont probe(hdc, MakeFont(kProbeHeight, FW_NORMAL, false, charset_, face_));
    OUTLINETEXTMETRICW otm;
    if (!probe.Ok() || kvp::GetOutlineTextMetricsW(hdc, sizeof otm, &otm) == 0) return false;
    em = static_cast<int32_t>(otm.otmEMSquare);
  }
  if (em <= 0) return false;
  const int32_t targetPixels = static_cast<int32_t>(dpiY * height_ * kInchesPerMillimetre);
  // Negative heights make both fonts comparable by em. With em 2048 and advances of 1024 and 19
  // pixels the ratio is 19 / 1024, which follows the advance the target size really has rather
  // than the plain ratio of sizes.
  const int32_t advanceEm = AdvanceOf(hdc, -em, weight_, italic_, charset_, face_, ch);
  const int32_t advanceTarget = AdvanceOf(hdc, -targetPixels, weight_, italic_, charset_, face_, ch);

  SelectedFont font(hdc, MakeFont(em, weight_, italic_, charset_, face_));
  if (!font.Ok()) return false;
  const MAT2 identity = Identity();
  GLYPHMETRICS glyph;
  // The first call asks for the size, the second fills the buffer. Characters without outline
  // leave here.
  const DWORD size = kvp::GetGlyphOutlineW(hdc, ch, GGO_NATIVE, &glyph, 0, nullptr, &identity);
  if (size == 0 || size == GDI_ERROR) return false;
  std::vector<uint8_t> buffer(size);
  if (kvp::GetGlyphOutlineW(hdc, ch, GGO_NATIVE, &glyph, size, buffer.data(), &identity) ==
      GDI_ERROR) {
    return false;
  }
  const auto contours = KV::tb::DecodeNativeOutline(buffer.data(), buffer.size());

  // A glyph without advance (a combining mark) is scaled by the em ratio.
  const double advanceRatio = advanceEm != 0 ? static_cast<double>(advanceTarget) / advanceEm
                                             : static_cast<double>(targetPixels) / em;
  const double sx = advanceRatio * width_ * 0.01;
  // Brings the em-high cell to the text height. At 96 dpi, 2048 pixels are 541.9 mm, so a height
  // of 10 gives 0.01845; the sign of the height is ignored.
  const double sy = std::fabs(height_) / (em / dpiY * kMillimetresPerInch);
  TEXTMETRICW text;
  if (!kvp::GetTextMetricsW(hdc, &text)) return false;
  const double ascent = text.tmAscent;
  const size_t before = out.size();
  for (const auto& contour : contours) {
    auto* chain = new IKVGeBezier();
    for (const KV::tb::KVPixelPoint& p : contour) {
      // Subtracting the ascent puts the top of the cell at y = 0 and the baseline below it, as the
      // SHX route does with its above line.
      chain->Add(KVGePoint(p.x / dpiX * kMillimetresPerInch,
                           (p.y - ascent) / dpiY * kMillimetresPerInch));
    }
    chain->Scale(KVGePoint(0.0, 0.0), sx, sy);
    // The caller owns the chain from here.
    out.push_back(chain);
  }
  return out.size() > before;
}
