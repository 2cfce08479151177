#pragma once
// A font of a LOGFONTW as outlines: its face found with fontconfig, its
// outlines read unhinted in font units with FreeType and scaled to the
// font's size, and its text metrics by the Win32 rules. Fonts are shared by
// equal LOGFONT fields, and faces by file, so a caller that creates the same
// font for every character finds both ready.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/KVGdiGlyphs.h"
#include "platform/gdi/KVGdiText.h"

namespace kvp {

struct CKVGdiDc;

// One outline point in pixels, y up from the baseline.
struct KVOutlinePoint {
  double x = 0.0;
  double y = 0.0;
  bool on = true;      // on the curve
  bool cubic = false;  // a control point of a cubic piece (else quadratic)
};

struct KVGlyphOutline {
  std::vector<std::vector<KVOutlinePoint>> contours;
  double advance = 0.0;  // pixels, unrounded
  // Control box of the points; empty (left > right) without points.
  double left = 1.0, right = 0.0, bottom = 1.0, top = 0.0;
};

class CKVOutlineFont {
 public:
  // The shared font of these fields; null when no face can be loaded.
  static std::shared_ptr<CKVOutlineFont> For(const LOGFONTW& log);
  // The outline form of the font selected in the context, or null.
  static std::shared_ptr<CKVOutlineFont> OfDc(CKVGdiDc& dc);

  CKVOutlineFont(const CKVOutlineFont&) = delete;
  CKVOutlineFont& operator=(const CKVOutlineFont&) = delete;
  ~CKVOutlineFont();

  const TEXTMETRICW& Metrics() const { return metrics_; }
  // False when the glyph cannot be loaded; a blank glyph has no contour.
  bool Outline(char32_t c, KVGlyphOutline* out);
  // The advance rounded to whole pixels.
  int32_t Advance(char32_t c);
  void OutlineMetrics(OUTLINETEXTMETRICW* metrics, std::u16string* family,
                      std::u16string* face, std::u16string* style,
                      std::u16string* full) const;

  struct Face;

 private:
  CKVOutlineFont() = default;
  bool Load(const LOGFONTW& log);
  // The face holding c and its glyph index.
  Face* FaceFor(char32_t c, uint32_t* glyph);

  LOGFONTW log_;
  std::string family_;  // UTF-8
  std::shared_ptr<Face> face_;
  std::unordered_map<char32_t, std::shared_ptr<Face>> fallbacks_;  // null: none has it
  double scaleX_ = 1.0;  // pixels per font unit
  double scaleY_ = 1.0;
  double emPixels_ = 16.0;
  TEXTMETRICW metrics_;
};

}  // namespace kvp
