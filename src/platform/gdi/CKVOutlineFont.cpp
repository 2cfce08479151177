/*
 * Turns a LOGFONTW into a scalable font: a matched face is opened with FreeType, its tables give
 * the text metrics, and glyph outlines are scaled to pixels on request. For is the entry point and
 * keeps recent fonts, while Load does the matching and sets the scales that Outline, Advance and
 * OutlineMetrics depend on. Glyphs are cached in font units inside Face, which lets fonts of
 * different sizes share them. FaceFor picks the font's own face or a fallback for a character
 * before Outline converts the units.
 */
#include "platform/gdi/CKVOutlineFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gdi/CKVFont.h"
#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVFontMetrics.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVFontFaces.h"

namespace kvp {

namespace {

constexpr int32_t kDefaultCellHeight = 16;
constexpr double kObliqueShear = 0.2;  // fontconfig's synthetic slant
constexpr size_t kCachedFonts = 64;
constexpr size_t kCachedGlyphs = 2048;  // per face, in font units

// Initialised once, on first use. A failed start leaves null for good, which Face::Open checks
// before it opens a file.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2. The clamp precedes the cast
// because converting an out-of-range double to an integer is undefined.
LONG Round(double v) {
  const double r = std::floor(v + 0.5);
  return static_cast<LONG>(std::clamp(r, -2147483647.0, 2147483647.0));
}

std::string FaceNameOf(const LOGFONTW& log) {
  size_t n = 0;
  while (n < LF_FACESIZE && log.lfFaceName[n]) ++n;
  return Utf16ToNarrow(std::u16string(log.lfFaceName, n), kCodePageUtf8);
}

}  // namespace

// An open FreeType face with the synthesis fontconfig asked for; shared by
// every font of the same file and index.
struct CKVOutlineFont::Face {
  // A glyph in font units, with the synthesis applied.
  struct Glyph {
    // These points are in font units, not pixels; CKVOutlineFont::Outline converts its own copy.
    std::vector<std::vector<KVOutlinePoint>> contours;
    double advance = 0.0;
  };

  FT_Face face = nullptr;
  bool embolden = false;
  bool oblique = false;
  std::unordered_map<uint32_t, Glyph> glyphs;  // by glyph index, kept for every size
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  double UnitsPerEm() const { return face->units_per_EM > 0 ? face->units_per_EM : 2048.0; }

  // The glyph read unhinted in font units; null when it cannot be loaded.
  const Glyph* Load(uint32_t index) {
    const auto found = glyphs.find(index);
    // The pointer refers into the map and holds until a later Load clears the cache, so callers
    // copy what they need at once.
    if (found != glyphs.end()) return &found->second;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    FT_Outline& outline = slot->outline;
    Glyph glyph;
    glyph.advance = static_cast<double>(slot->metrics.horiAdvance);
    if (embolden) {
      // As FreeType's synthetic bold: a 24th of the em, added to the advance.
      const FT_Pos strength = static_cast<FT_Pos>(UnitsPerEm() / 24.0);
      // For a 2048 unit em the strength is 85 units (85.33 cut), so an advance of 1000 becomes
      // 1085.
      FT_Outline_EmboldenXY(&outline, strength, strength);
      glyph.advance += static_cast<double>(strength);
    }
    const double shear = oblique ? kObliqueShear : 0.0;
    int start = 0;
    for (int k = 0; k < outline.n_contours; ++k) {
      // contours[k] is the index of the contour's last point, not a count; the bound keeps it
      // inside the point array.
      const int end = std::min<int>(outline.contours[k], outline.n_points - 1);
      std::vector<KVOutlinePoint> contour;
      contour.reserve(static_cast<size_t>(std::max(0, end - start + 1)));
      for (int i = start; i <= end; ++i) {
        KVOutlinePoint p;
        const double ux = static_cast<double>(outline.points[i].x);
        const double uy = static_cast<double>(outline.points[i].y);
        // The slant pivots on the baseline: a point 1000 units up moves 200 to the right, one
        // below moves left.
        p.x = ux + shear * uy;
        p.y = uy;
        const int tag = FT_CURVE_TAG(outline.tags[i]);
        p.on = tag == FT_CURVE_TAG_ON;
        p.cubic = tag == FT_CURVE_TAG_CUBIC;
        contour.push_back(p);
      }
      start = end + 1;
      if (!contour.empty()) glyph.contours.push_back(std::move(contour));
    }
    // Clearing has to come before the insertion, or the pointer returned below would dangle.
    if (glyphs.size() >= kCachedGlyphs) glyphs.clear();
    return &glyphs.emplace(index, std::move(glyph)).first->second;
  }

  static std::shared_ptr<Face> Open(const KVFaceMatch& match) {
    using Key = std::tuple<std::string, int, bool, bool>;
    // Weak pointers let a face close when its last user goes, while fonts alive together share it.
    // The synthesis flags belong to the key because the cached glyphs already contain them.
    static std::map<Key, std::weak_ptr<Face>> open;
    const Key key(match.file, match.index, match.embolden, match.oblique);
    if (auto held = open[key].lock()) return held;
    auto face = std::make_shared<Face>();
    if (!Library() || FT_New_Face(Library(), match.file.c_str(), match.index, &face->face) != 0) {
      face->face = nullptr;
      return nullptr;
    }
    face->embolden = match.embolden;
    face->oblique = match.oblique;
    open[key] = face;
    return face;
  }
};

CKVOutlineFont::~CKVOutlineFont() = default;

// Searches a list ordered by use: a hit moves to the front, a miss is loaded and put there. A
// failed load returns null and is not stored, so the next request tries again.
std::shared_ptr<CKVOutlineFont> CKVOutlineFont::For(const LOGFONTW& log) {
  using Key = std::tuple<LONG, LONG, LONG, BYTE, std::u16string>;
  static std::list<std::pair<Key, std::shared_ptr<CKVOutlineFont>>> cache;  // most recent first
  size_t n = 0;
  while (n < LF_FACESIZE && log.lfFaceName[n]) ++n;
  const Key key(log.lfHeight, log.lfWidth, log.lfWeight, log.lfItalic ? 1 : 0,
                std::u16string(log.lfFaceName, n));
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->first == key) {
      cache.splice(cache.begin(), cache, it);
      return cache.front().second;
    }
  }
  std::shared_ptr<CKVOutlineFont> font(new CKVOutlineFont());
  if (!font->Load(log)) return nullptr;
  cache.emplace_front(key, font);
  // Eviction drops just the list's reference; a caller still holding the font keeps it alive.
  if (cache.size() > kCachedFonts) cache.pop_back();
  return font;
}

std::shared_ptr<CKVOutlineFont> CKVOutlineFont::OfDc(CKVGdiDc& dc) {
  const CKVGdiFontObject* font = dc.state.font.object.get();
  if (!font || !font->font) return nullptr;
  if (font->wide) return For(font->wideLog);
  const LOGFONTA& narrow = font->font->Log();
  LOGFONTW log;
  CopyLogFontFields(narrow, log);
  const std::u16string face =
      NarrowToUtf16(std::string(narrow.lfFaceName, strnlen(narrow.lfFaceName, LF_FACESIZE)));
  for (size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i) log.lfFaceName[i] = face[i];
  return For(log);
}

// Order matters: the face gives ascent and descent, these give scaleY_, and the metrics are
// rounded from the scaled values. After false the font is unusable, and For discards it.
bool CKVOutlineFont::Load(const LOGFONTW& log) {
  log_ = log;
  family_ = FaceNameOf(log);
  KVFaceMatch match;
  if (!MatchFace(family_, log.lfWeight, log.lfItalic != 0, &match)) return false;
  face_ = Face::Open(match);
  if (!face_) return false;
  const FT_Face f = face_->face;
  const double upem = face_->UnitsPerEm();
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
  double ascent = hhea ? hhea->Ascender : f->ascender;
  double descent = hhea ? -static_cast<double>(hhea->Descender) : -static_cast<double>(f->descender);
  const bool windowsCell = os2 && os2->usWinAscent + os2->usWinDescent > 0;
  if (windowsCell) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  if (ascent + descent <= 0) {
    // Without usable vertical metrics the cell becomes one em, which also keeps the division below
    // from meeting zero.
    ascent = upem * 0.8;
    descent = upem * 0.2;
  }
  if (log.lfHeight < 0) {
    // A negative height asks for the em, a positive one for the cell. With a 2048 unit em and a
    // cell of 1900 + 500 units, -24 gives 24 / 2048 = 0.0117 pixels per unit and 24 gives 24 /
    // 2400 = 0.01.
    scaleY_ = -static_cast<double>(log.lfHeight) / upem;
  } else {
    const double cell = log.lfHeight > 0 ? log.lfHeight : kDefaultCellHeight;
    scaleY_ = cell / (ascent + descent);
  }
  emPixels_ = scaleY_ * upem;
  const double average = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
  // A requested width stretches x alone: 10 pixels over an average of 1000 units gives 0.01. Zero
  // or a negative width keeps the proportions.
  scaleX_ = log.lfWidth > 0 ? log.lfWidth / average : scaleY_;

  metrics_ = TEXTMETRICW();
  metrics_.tmAscent = Round(ascent * scaleY_);
  metrics_.tmDescent = Round(descent * scaleY_);
  metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
  metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - Round(emPixels_));
  // The line gap hhea adds beyond the Windows cell.
  double gap = hhea ? hhea->Line_Gap : 0.0;
  // With a Windows cell of 2400 units, an hhea height of 2300 and a line gap of 200, 100 units
  // remain. A negative rest is cut to zero below.
  if (windowsCell && hhea) gap -= (ascent + descent) - (hhea->Ascender - hhea->Descender);
  metrics_.tmExternalLeading = std::max<LONG>(0, Round(gap * scaleY_));
  metrics_.tmAveCharWidth = Round(average * scaleX_);
  metrics_.tmMaxCharWidth =
      static_cast<LONG>(std::ceil((f->max_advance_width > 0 ? f->max_advance_width : upem) * scaleX_));
  SetRequestedMetrics(metrics_, log);
  metrics_.tmFirstChar = os2 ? os2->usFirstCharIndex : 0x20;
  metrics_.tmLastChar = os2 ? os2->usLastCharIndex : 0xFFFF;
  return true;
}

// Tries the font's own face first, then a fallback matched for this one character. The outcome is
// kept, a failure as null, so the matching runs once per character and font.
CKVOutlineFont::Face* CKVOutlineFont::FaceFor(char32_t c, uint32_t* glyph) {
  *glyph = FT_Get_Char_Index(face_->face, c);
  if (*glyph != 0 || c < 0x20) return face_.get();
  auto found = fallbacks_.find(c);
  if (found == fallbacks_.end()) {
    std::shared_ptr<Face> other;
    KVFaceMatch match;
    if (MatchFaceForChar(family_, log_.lfWeight, log_.lfItalic != 0, c, &match)) {
      other = Face::Open(match);
      if (other && FT_Get_Char_Index(other->face, c) == 0) other.reset();
    }
    found = fallbacks_.emplace(c, other).first;
  }
  // *glyph is still 0 here, which selects the font's own missing-glyph shape.
  if (!found->second) return face_.get();
  *glyph = FT_Get_Char_Index(found->second->face, c);
  return found->second.get();
}

bool CKVOutlineFont::Outline(char32_t c, KVGlyphOutline* out) {
  *out = KVGlyphOutline();
  uint32_t index = 0;
  Face* face = FaceFor(c, &index);
  const Face::Glyph* glyph = face->Load(index);
  if (!glyph) return false;
  // Fallback faces keep the font's em size.
  const double unitsRatio = face_->UnitsPerEm() / face->UnitsPerEm();
  const double sx = scaleX_ * unitsRatio;
  const double sy = scaleY_ * unitsRatio;
  out->advance = glyph->advance * sx;
  out->contours = glyph->contours;
  // The default box is inverted, so the first point must replace it rather than merge with it. A
  // glyph without points keeps the empty box.
  bool first = true;
  for (auto& contour : out->contours) {
    for (KVOutlinePoint& p : contour) {
      p.x *= sx;
      p.y *= sy;
      out->left = first ? p.x : std::min(out->left, p.x);
      out->right = first ? p.x : std::max(out->right, p.x);
      out->bottom = first ? p.y : std::min(out->bottom, p.y);
      out->top = first ? p.y : std::max(out->top, p.y);
      first = false;
    }
  }
  return true;
}

int32_t CKVOutlineFont::Advance(char32_t c) {
  KVGlyphOutline outline;
  return Outline(c, &outline) ? Round(outline.advance) : 0;
}

// Values come from the face's tables at this font's scale; a table the face lacks leaves its
// fields as reset.
void CKVOutlineFont::OutlineMetrics(OUTLINETEXTMETRICW* m, std::u16string* family,
                                    std::u16string* face, std::u16string* style,
                                    std::u16string* full) const {
  const FT_Face f = face_->face;
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
  const TT_Postscript* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST));
  *m = OUTLINETEXTMETRICW();
  m->otmTextMetrics = metrics_;
  m->otmEMSquare = static_cast<UINT>(face_->UnitsPerEm());
  if (os2) {
    const BYTE* p = os2->panose;
    m->otmPanoseNumber = {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]};
    m->otmfsSelection = os2->fsSelection;
    m->otmfsType = os2->fsType;
    m->otmAscent = Round(os2->sTypoAscender * scaleY_);
    // Signed, unlike tmDescent: -500 units at 0.01 become -5.
    m->otmDescent = Round(os2->sTypoDescender * scaleY_);
    m->otmLineGap = static_cast<UINT>(std::max<LONG>(0, Round(os2->sTypoLineGap * scaleY_)));
    m->otmsCapEmHeight = static_cast<UINT>(std::max<LONG>(0, Round(os2->sCapHeight * scaleY_)));
    m->otmsXHeight = static_cast<UINT>(std::max<LONG>(0, Round(os2->sxHeight * scaleY_)));
    m->otmptSubscriptSize = {Round(os2->ySubscriptXSize * scaleX_), Round(os2->ySubscriptYSize * scaleY_)};
    m->otmptSubscriptOffset = {Round(os2->ySubscriptXOffset * scaleX_), Round(os2->ySubscriptYOffset * scaleY_)};
    m->otmptSuperscriptSize = {Round(os2->ySuperscriptXSize * scaleX_), Round(os2->ySuperscriptYSize * scaleY_)};
    m->otmptSuperscriptOffset = {Round(os2->ySuperscriptXOffset * scaleX_), Round(os2->ySuperscriptYOffset * scaleY_)};
    m->otmsStrikeoutSize = static_cast<UINT>(std::max<LONG>(0, Round(os2->yStrikeoutSize * scaleY_)));
    m->otmsStrikeoutPosition = Round(os2->yStrikeoutPosition * scaleY_);
  }
  if (hhea) {
    m->otmsCharSlopeRise = hhea->caret_Slope_Rise;
    m->otmsCharSlopeRun = hhea->caret_Slope_Run;
    m->otmMacAscent = Round(hhea->Ascender * scaleY_);
    m->otmMacDescent = Round(hhea->Descender * scaleY_);
    m->otmMacLineGap = static_cast<UINT>(std::max<LONG>(0, Round(hhea->Line_Gap * scaleY_)));
  }
  if (post) {
    // italicAngle is in degrees as 16.16 fixed point and the result is in tenths: -12 degrees is
    // stored as -786432, shifts to -12 and is reported as -120.
    m->otmItalicAngle = static_cast<int32_t>(post->italicAngle >> 16) * 10;
    m->otmsUnderscoreSize = Round(post->underlineThickness * scaleY_);
    m->otmsUnderscorePosition = Round(post->underlinePosition * scaleY_);
  }
  // y grows upward in font units, so yMax becomes the top edge.
  m->otmrcFontBox = {Round(f->bbox.xMin * scaleX_), Round(f->bbox.yMax * scaleY_),
                     Round(f->bbox.xMax * scaleX_), Round(f->bbox.yMin * scaleY_)};
  const TT_Header* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(f, FT_SFNT_HEAD));
  m->otmusMinimumPPEM = head ? head->Lowest_Rec_PPEM : 0;
  const std::string familyName = f->family_name ? f->family_name : "";
  const std::string styleName = f->style_name ? f->style_name : "";
  *family = NarrowToUtf16(familyName, kCodePageUtf8);
  *style = NarrowToUtf16(styleName, kCodePageUtf8);
  *face = NarrowToUtf16(styleName.empty() || styleName == "Regular" || styleName == "Book"
                            ? familyName
                            : familyName + " " + styleName,
                        kCodePageUtf8);
  *full = *face;
}

}  // namespace kvp
