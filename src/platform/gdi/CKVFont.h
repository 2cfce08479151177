#pragma once
// A font of a LOGFONTA: its face found with fontconfig, its glyphs rendered
// with FreeType at the font's pixel size and kept for reuse. A character the
// face lacks comes from the face fontconfig names for it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/KVGdiText.h"

namespace kvp {

// Copies the fields before the face name between LOGFONTA and LOGFONTW.
template <class From, class To>
void CopyLogFontFields(const From& from, To& to) {
  to.lfHeight = from.lfHeight;
  to.lfWidth = from.lfWidth;
  to.lfEscapement = from.lfEscapement;
  to.lfOrientation = from.lfOrientation;
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
  to.lfStrikeOut = from.lfStrikeOut;
  to.lfCharSet = from.lfCharSet;
  to.lfOutPrecision = from.lfOutPrecision;
  to.lfClipPrecision = from.lfClipPrecision;
  to.lfQuality = from.lfQuality;
  to.lfPitchAndFamily = from.lfPitchAndFamily;
}

struct KVGlyph {
  int32_t advance = 0;  // pixels
  int32_t left = 0;     // bitmap origin from the pen position
  int32_t top = 0;      // rows above the baseline
  int32_t width = 0;
  int32_t rows = 0;
  std::vector<uint8_t> coverage;  // width * rows, 0 or 255 unless antialiased
};

class CKVFont {
 public:
  explicit CKVFont(const LOGFONTA& log);
  ~CKVFont();
  CKVFont(const CKVFont&) = delete;
  CKVFont& operator=(const CKVFont&) = delete;

  const LOGFONTA& Log() const { return log_; }
  // The file of the face (empty when no face could be loaded).
  const std::string& File();
  // False when no face could be loaded.
  bool Metrics(TEXTMETRICA* metrics);
  // The glyph of a code point; null when no face could be loaded. Valid
  // until the next call (the cache is bounded and may be emptied).
  const KVGlyph* Glyph(char32_t c);
  bool Antialiased() const;
  // Underline offset below the baseline and thickness, in pixels.
  void UnderlineOf(int32_t* offset, int32_t* thickness);

 private:
  struct Face;
  bool Load();
  // A face that has c when the font's own face lacks it, or null.
  Face* FallbackFor(char32_t c);

  LOGFONTA log_;
  bool tried_ = false;
  std::unique_ptr<Face> face_;
  std::unordered_map<std::string, std::unique_ptr<Face>> fallbacks_;  // by file
  std::string file_;
  TEXTMETRICA metrics_;
  std::unordered_map<char32_t, KVGlyph> glyphs_;
  size_t glyphBytes_ = 0;  // coverage bytes held by glyphs_
};

}  // namespace kvp
