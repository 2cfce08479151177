/*
 * Turns a logical font into a scaled FreeType face, its text metrics and a cache of rendered
 * glyphs. Load does the work once, on first need, and the methods that report metrics or glyphs go
 * through it. Fontconfig picks the font file, and is asked again for a single character when the
 * main face lacks it. Glyphs from the main and the substitute faces share one cache and one
 * coverage format.
 */
#include "platform/gdi/CKVFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/KVFontMetrics.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVFontFaces.h"

namespace kvp {

namespace {

constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Used when lfHeight is 0.
constexpr int32_t kDefaultCellHeight = 16;
constexpr int32_t kMaxPixelSize = 2048;
// Glyph bitmaps kept per font; beyond this the cache starts afresh.
constexpr size_t kMaxGlyphBytes = size_t{64} << 20;

// One library serves the whole process, made on first use. If it cannot be initialised it stays
// null, and no font loads.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// The file and face index fontconfig picks for the family and style (and,
// when c is not 0, a face that has the character c).
bool Match(const std::string& family, const LOGFONTA& log, std::string* file, int* index,
           char32_t c = 0) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (c != 0) {
    FcCharSet* set = FcCharSetCreate();
    if (set) {
      FcCharSetAddChar(set, c);
      FcPatternAddCharSet(pattern, FC_CHARSET, set);
      FcCharSetDestroy(set);
    }
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(log.lfWeight));
  FcPatternAddInteger(pattern, FC_SLANT, log.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if ((log.lfPitchAndFamily & 3) == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps must precede FcFontMatch, which expects a pattern completed by them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  int faceIndex = 0;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  // The matcher returns the nearest font even when that font lacks the character, so its character
  // set is checked here.
  if (found && c != 0) {
    FcCharSet* set = nullptr;
    found = FcPatternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch && set &&
            FcCharSetHasChar(set, c);
  }
  // The path belongs to the match, so it is copied before the pattern is destroyed.
  if (found) {
    *file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
    *index = faceIndex;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// Owns one FreeType face and the pixel sizes it is used at: emPixels vertically, xPixels
// horizontally. The destructor releases the face, which also covers the early returns in Load.
struct CKVFont::Face {
  FT_Face face = nullptr;
  int32_t emPixels = 16;
  int32_t xPixels = 16;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

CKVFont::CKVFont(const LOGFONTA& log) : log_(log) {
  // Ends the name within its array even if the caller filled all of it.
  log_.lfFaceName[LF_FACESIZE - 1] = '\0';
}

CKVFont::~CKVFont() = default;

bool CKVFont::Antialiased() const {
  return log_.lfQuality == ANTIALIASED_QUALITY || log_.lfQuality == CLEARTYPE_QUALITY;
}

// Runs once: a failure is remembered through tried_ and not attempted again. face_ is set only
// after every step has succeeded, so a non-null face_ means the metrics and sizes are ready.
bool CKVFont::Load() {
  if (tried_) return face_ != nullptr;
  tried_ = true;
  FT_Library library = Library();
  if (!library) return false;
  // Face names are narrow text in the process code page; fontconfig reads UTF-8.
  std::string family = NarrowToUtf8(std::string(log_.lfFaceName, strnlen(log_.lfFaceName, LF_FACESIZE)));
  if (family.empty()) family = kFallbackFamily;
  auto face = std::make_unique<Face>();
  std::string file;
  int index = 0;
  // Three attempts in order: the requested family, the fallback family, then a fixed file that
  // needs no fontconfig answer.
  if (Match(family, log_, &file, &index)) {
    if (FT_New_Face(library, file.c_str(), index, &face->face) != 0) face->face = nullptr;
  }
  if (!face->face && Match(kFallbackFamily, log_, &file, &index)) {
    if (FT_New_Face(library, file.c_str(), index, &face->face) != 0) face->face = nullptr;
  }
  if (!face->face) {
    file = kFallbackFile;
    if (FT_New_Face(library, file.c_str(), 0, &face->face) != 0) return false;
  }
  FT_Face f = face->face;
  const double unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 2048.0;
  double ascent = f->ascender;
  double descent = -static_cast<double>(f->descender);
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  // The Windows ascent and descent replace the face's general ones when their sum is not zero,
  // since the cell height is measured with them.
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  if (ascent + descent <= 0) {
    ascent = unitsPerEm * 0.8;
    descent = unitsPerEm * 0.2;
  }
  // lfHeight < 0 is the em height, > 0 the cell height (ascent + descent).
  double scale;
  // With 2048 units per em and ascent plus descent of 2560, a height of -20 gives an em of 20
  // pixels, while 20 gives a scale of 20 / 2560 and so an em of 16.
  if (log_.lfHeight < 0) {
    scale = -static_cast<double>(log_.lfHeight) / unitsPerEm;
  } else {
    const double cell = log_.lfHeight > 0 ? log_.lfHeight : kDefaultCellHeight;
    scale = cell / (ascent + descent);
  }
  face->emPixels = static_cast<int32_t>(std::clamp(std::floor(scale * unitsPerEm + 0.5), 1.0,
                                                   static_cast<double>(kMaxPixelSize)));
  // The scale is capped along with the em size, so that the metrics describe the face as it is
  // really rendered.
  scale = std::min(scale, kMaxPixelSize / unitsPerEm);
  face->xPixels = face->emPixels;
  const double averageUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : unitsPerEm / 2;
  // A requested average width stretches the face horizontally only. If the average is half an em
  // and the em is 16, the natural width is 8, and lfWidth 12 gives 16 * 12 / 8 = 24 horizontal
  // pixels. Zero or a negative width keeps the natural proportions.
  if (log_.lfWidth > 0) {
    const double natural = averageUnits * face->emPixels / unitsPerEm;
    // In double: a huge width stays huge (then clamped) instead of overflowing.
    face->xPixels = static_cast<int32_t>(std::clamp(
        std::floor(face->emPixels * static_cast<double>(log_.lfWidth) / natural + 0.5), 1.0,
        static_cast<double>(kMaxPixelSize)));
  }
  if (FT_Set_Pixel_Sizes(f, static_cast<FT_UInt>(face->xPixels),
                         static_cast<FT_UInt>(face->emPixels)) != 0) {
    return false;
  }
  metrics_ = TEXTMETRICA();
  metrics_.tmAscent = static_cast<LONG>(std::floor(ascent * scale + 0.5));
  metrics_.tmDescent = static_cast<LONG>(std::floor(descent * scale + 0.5));
  // Summed from the rounded parts, so ascent and descent always add up to the height.
  metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
  metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - face->emPixels);
  metrics_.tmExternalLeading = 0;
  const double xScale = face->xPixels / unitsPerEm;
  metrics_.tmAveCharWidth = static_cast<LONG>(std::floor(averageUnits * xScale + 0.5));
  metrics_.tmMaxCharWidth =
      static_cast<LONG>(std::ceil((f->max_advance_width > 0 ? f->max_advance_width : unitsPerEm) *
                                  xScale));
  SetRequestedMetrics(metrics_, log_);
  metrics_.tmFirstChar = 0x20;
  metrics_.tmLastChar = 0xFF;
  file_ = file;
  face_ = std::move(face);
  return true;
}

const std::string& CKVFont::File() {
  Load();
  return file_;
}

bool CKVFont::Metrics(TEXTMETRICA* metrics) {
  if (!Load()) return false;
  *metrics = metrics_;
  return true;
}

// Gives the distance of the underline below the baseline and its thickness, both at least 1 pixel,
// and 1 and 1 when no face loads. Font units count upwards, hence the negated position: with 2048
// units per em and an em of 32, a position of -256 gives an offset of 4.
void CKVFont::UnderlineOf(int32_t* offset, int32_t* thickness) {
  *offset = 1;
  *thickness = 1;
  if (!Load()) return;
  const FT_Face f = face_->face;
  if (f->units_per_EM == 0) return;
  const double scale = static_cast<double>(face_->emPixels) / f->units_per_EM;
  *offset = std::max(1, static_cast<int32_t>(std::floor(-f->underline_position * scale + 0.5)));
  *thickness = std::max(1, static_cast<int32_t>(std::floor(f->underline_thickness * scale + 0.5)));
}

// Finds another face that has the character, at the pixel sizes of the main one. It reads file_
// and face_, so Load must have succeeded before.
CKVFont::Face* CKVFont::FallbackFor(char32_t c) {
  std::string family(log_.lfFaceName, strnlen(log_.lfFaceName, LF_FACESIZE));
  family = family.empty() ? kFallbackFamily : NarrowToUtf8(family);
  std::string file;
  int index = 0;
  // A match on the main file is no help, because the caller has already failed to find the
  // character there.
  if (!Match(family, log_, &file, &index, c) || file == file_) return nullptr;
  // Substitutes are kept by file, so characters found in the same file share one face. A file that
  // fails to open keeps its entry with a null face and is not opened again.
  auto& face = fallbacks_[file];
  if (!face) {
    face = std::make_unique<Face>();
    if (FT_New_Face(Library(), file.c_str(), index, &face->face) != 0) face->face = nullptr;
    face->emPixels = face_->emPixels;
    face->xPixels = face_->xPixels;
  }
  return face->face ? face.get() : nullptr;
}

// Returns the cached glyph or renders and stores it. The pointer leads into the cache, which a
// later call may empty, so callers must not hold it across calls.
const KVGlyph* CKVFont::Glyph(char32_t c) {
  if (!Load()) return nullptr;
  const auto found = glyphs_.find(c);
  if (found != glyphs_.end()) return &found->second;
  Face* face = face_.get();
  FT_UInt index = FT_Get_Char_Index(face->face, c);
  // Index 0 is the missing glyph. Control characters do not search for a substitute; when a search
  // finds nothing, the main face's missing glyph is drawn.
  if (index == 0 && c >= 0x20) {
    if (Face* other = FallbackFor(c)) {
      const FT_UInt otherIndex = FT_Get_Char_Index(other->face, c);
      if (otherIndex != 0) {
        face = other;
        index = otherIndex;
      }
    }
  }
  FT_Face f = face->face;
  // Needed for substitutes, which are opened without a size.
  FT_Set_Pixel_Sizes(f, static_cast<FT_UInt>(face->xPixels), static_cast<FT_UInt>(face->emPixels));
  KVGlyph glyph;
  const bool smooth = Antialiased();
  // The hinting target has to agree with the render mode chosen below.
  const FT_Int32 flags = FT_LOAD_DEFAULT | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  // A glyph that fails to load or render keeps its default values and is cached all the same, so
  // the failure is not repeated at each use.
  if (FT_Load_Glyph(f, index, flags) == 0 &&
      FT_Render_Glyph(f->glyph, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is in 64ths of a pixel and is rounded to the nearest: 544, or 8.5 pixels,
    // becomes 9.
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
    for (int32_t y = 0; y < glyph.rows; ++y) {
      // Rows are stepped by the pitch, which can differ from the width because of packing and
      // padding.
      const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int32_t x = 0; x < glyph.width; ++x) {
        uint8_t v;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Single bits become 0 or 255, so readers of the coverage need not know which mode made
          // it.
          v = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
        } else {
          v = row[x];
        }
        glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = v;
      }
    }
  }
  // Many distinct large glyphs never grow the cache without bound.
  if (glyphBytes_ + glyph.coverage.size() > kMaxGlyphBytes) {
    glyphs_.clear();
    glyphBytes_ = 0;
  }
  // The size is added before the glyph is moved into the cache, since the move takes its coverage
  // away.
  glyphBytes_ += glyph.coverage.size();
  return &glyphs_.emplace(c, std::move(glyph)).first->second;
}

}  // namespace kvp
