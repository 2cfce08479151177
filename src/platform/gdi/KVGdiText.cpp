// Fonts and text output: CreateFont, ExtTextOut, DrawText, text extents and
// metrics.
#include "platform/gdi/KVGdiText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/CKVFont.h"
#include "platform/gdi/CKVGdiPath.h"
#include "platform/gdi/CKVRaster.h"
#include "platform/text/KVCodePage.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Characters of a line and the advance of each, in pixels.
struct KVTextRun {
  // The two vectors run in parallel: advances[i] belongs to chars[i], so code that adds or removes
  // a character must do the same to both.
  std::vector<char32_t> chars;
  std::vector<int32_t> advances;
  // The sum is 64-bit so that many large 32-bit advances, which may come straight from a caller's
  // dx, cannot overflow.
  int64_t Width() const {
    int64_t w = 0;
    for (int32_t a : advances) w += a;
    return w;
  }
};

// Joins a high surrogate with a directly following low one. A surrogate without its partner is
// passed through as its own value, so no input is rejected.
std::vector<char32_t> DecodeUtf16(const char16_t* text, size_t count) {
  std::vector<char32_t> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // For example 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra ++i
      // skips the low half, which has been used up here.
      out.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Goes through UTF-16 so that narrow text follows the process code page. The length is explicit,
// so zero bytes inside the text do not end it.
std::vector<char32_t> DecodeNarrow(const char* text, size_t count) {
  const std::u16string wide = NarrowToUtf16(std::string(text, count));
  return DecodeUtf16(wide.data(), wide.size());
}

// The pointer is borrowed from the object selected in the context. Callers hold the GDI lock while
// they use it and must handle null.
CKVFont* FontOf(CKVGdiDc& dc) {
  CKVGdiFontObject* font = dc.state.font.object.get();
  return font ? font->font.get() : nullptr;
}

// A character without a glyph stays in the run with advance 0, which keeps both vectors the same
// length.
KVTextRun Measure(CKVFont& font, std::vector<char32_t> chars) {
  KVTextRun run;
  run.chars = std::move(chars);
  run.advances.reserve(run.chars.size());
  for (char32_t c : run.chars) {
    const KVGlyph* glyph = font.Glyph(c);
    run.advances.push_back(glyph ? glyph->advance : 0);
  }
  return run;
}

// The narrow characters of text with the sum of their dx entries, one per
// byte as GDI gives them.
KVTextRun NarrowRunWithDx(CKVFont& font, const char* text, size_t count, const INT* dx) {
  // Walks the bytes sequence by sequence, because one character can own several dx entries. Glyph
  // advances play no part here; the widths come from dx alone.
  KVTextRun run;
  const bool utf8 = GetCodePage() == kCodePageUtf8;
  size_t i = 0;
  while (i < count) {
    size_t length = 1;
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (utf8) {
      // The length comes from the lead byte alone. A byte below 0xC0, including a stray
      // continuation byte, counts as a sequence of one.
      length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    } else if (IsLeadByte(b)) {
      length = 2;
    }
    // A sequence cut off by the end of the text is shortened, so neither text nor dx is read past
    // count.
    length = std::min(length, count - i);
    int32_t advance = 0;
    // A two-byte character with dx entries 5 and 3 advances by 8.
    for (size_t k = 0; k < length; ++k) advance += dx[i + k];
    const std::vector<char32_t> chars = DecodeNarrow(text + i, length);
    for (size_t k = 0; k < chars.size(); ++k) {
      run.chars.push_back(chars[k]);
      // When a sequence decodes to several characters, the last one carries the whole advance, so
      // the sum is counted once.
      run.advances.push_back(k + 1 == chars.size() ? advance : 0);
    }
    i += length;
  }
  (void)font;
  return run;
}

// Right and bottom are exclusive. The fields are 64-bit so that positions plus text widths can be
// compared without overflow.
struct KVClip {
  int64_t left, top, right, bottom;
};

// Cuts the box down to the clip and the target before touching pixels. This is what keeps the row
// writes below inside the target, so callers may pass boxes that lie anywhere.
void FillBox(const KVTarget& target, const KVClip& clip, int64_t left, int64_t top, int64_t right,
             int64_t bottom, uint32_t pixel) {
  left = std::max({left, clip.left, static_cast<int64_t>(target.left)});
  top = std::max({top, clip.top, static_cast<int64_t>(target.top)});
  right = std::min({right, clip.right, static_cast<int64_t>(target.right)});
  bottom = std::min({bottom, clip.bottom, static_cast<int64_t>(target.bottom)});
  // A box wholly left or right of the target fills nothing.
  if (left >= right) return;
  // An empty height needs no test of its own, as the loop then does not run. An empty width does,
  // because std::fill needs its start not to lie after its end.
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* row = target.bitmap->Row(static_cast<int32_t>(y));
    std::fill(row + left, row + right, pixel);
  }
}

// Mixes the three low bytes separately; the top byte of the result is 0. Weight a = 0 gives d, 255
// gives s. Adding 127 rounds the division: d = 100, s = 200, a = 128 gives 38427 / 255 = 150.
uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t dc = (d >> shift) & 0xFF;
    const uint32_t sc = (s >> shift) & 0xFF;
    out |= ((dc * (255 - a) + sc * a + 127) / 255) << shift;
  }
  return out;
}

// Draws the run with its left end at x0 and its baseline at baseline.
void DrawRun(CKVGdiDc& dc, CKVFont& font, const KVTextRun& run, int64_t x0, int64_t baseline,
             const KVClip& clip, bool opaqueCell) {
  // Works in three layers: the opaque cell first, then the glyphs over it, then underline and
  // strikeout on top. Changing the order would let the background cover the ink.
  const KVTarget target = TargetOf(dc);
  if (target.Empty()) return;
  TEXTMETRICA tm;
  if (!font.Metrics(&tm)) return;
  const int64_t width = run.Width();
  if (opaqueCell) {
    // The cell spans the full ascent and descent over the run's width, whatever the glyphs' own
    // shapes.
    FillBox(target, clip, x0, baseline - tm.tmAscent, x0 + width, baseline + tm.tmDescent,
            ToPixel(dc.state.bkColour & kPixelMask));
  }
  // The clip and the target are intersected once here; the glyph loops rely on these bounds to
  // stay inside the bitmap.
  const int64_t left = std::max<int64_t>(clip.left, target.left);
  const int64_t top = std::max<int64_t>(clip.top, target.top);
  const int64_t right = std::min<int64_t>(clip.right, target.right);
  const int64_t bottom = std::min<int64_t>(clip.bottom, target.bottom);
  const uint32_t ink = ToPixel(dc.state.textColour & kPixelMask);
  const bool smooth = font.Antialiased();
  int64_t pen = x0;
  for (size_t i = 0; i < run.chars.size(); ++i) {
    const KVGlyph* glyph = font.Glyph(run.chars[i]);
    // A missing or blank glyph draws nothing, but the pen still moves by its advance below.
    if (glyph && glyph->width > 0) {
      // The bitmap's left edge is offset from the pen and its top row lies glyph->top pixels above
      // the baseline, so a glyph may reach outside its own advance.
      const int64_t gx = pen + glyph->left;
      const int64_t gy = baseline - glyph->top;
      const int64_t y0 = std::max<int64_t>(gy, top);
      const int64_t y1 = std::min<int64_t>(gy + glyph->rows, bottom);
      const int64_t x0c = std::max<int64_t>(gx, left);
      const int64_t x1c = std::min<int64_t>(gx + glyph->width, right);
      for (int64_t y = y0; y < y1; ++y) {
        uint32_t* row = target.bitmap->Row(static_cast<int32_t>(y));
        // Coverage holds one byte per pixel, glyph->width bytes per row. The row is counted from
        // gy, not y0, because clipping may have skipped rows: with width 8, gy = 10 and y = 12 the
        // row starts at byte 16.
        const uint8_t* cov = glyph->coverage.data() + (y - gy) * glyph->width;
        for (int64_t x = x0c; x < x1c; ++x) {
          const uint8_t a = cov[x - gx];
          if (!a) continue;
          // Without smoothing, every nonzero coverage paints solid ink. With it, only partial
          // coverage needs to be blended.
          row[x] = (smooth && a < 255) ? Blend(row[x], ink, a) : ink;
        }
      }
    }
    pen += run.advances[i];
  }
  const LOGFONTA& log = font.Log();
  if (log.lfUnderline || log.lfStrikeOut) {
    int32_t offset = 1, thickness = 1;
    font.UnderlineOf(&offset, &thickness);
    KVClip inside{left, top, right, bottom};
    if (log.lfUnderline) {
      FillBox(target, inside, x0, baseline + offset, x0 + width, baseline + offset + thickness, ink);
    }
    if (log.lfStrikeOut) {
      // The line sits a third of the ascent, less internal leading, above the baseline: ascent 15
      // and leading 3 put it 4 pixels up.
      const int64_t y = baseline - (tm.tmAscent - tm.tmInternalLeading) / 3;
      FillBox(target, inside, x0, y, x0 + width, y + thickness, ink);
    }
  }
}

// A quarter of the 64-bit range lies far beyond every 32-bit coordinate, yet leaves room for
// arithmetic on the limits.
constexpr KVClip kNoClip{INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};

// Turns the reference point and text alignment into a left edge and baseline, then draws. Fails
// only when the context has no font or the font has no metrics; a context without a drawable
// target still succeeds.
BOOL TextOutRun(CKVGdiDc& dc, int32_t x, int32_t y, UINT options, const RECT* rect,
                const KVTextRun& run) {
  CKVFont* font = FontOf(dc);
  TEXTMETRICA tm;
  if (!font || !font->Metrics(&tm)) return 0;
  const UINT align = dc.state.textAlign;
  int64_t px = x, py = y;
  // With TA_UPDATECP the caller's x and y are ignored and the context's current position is used
  // instead.
  if (align & TA_UPDATECP) {
    px = dc.state.position.x;
    py = dc.state.position.y;
  }
  const int64_t width = run.Width();
  int64_t x0 = px;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so the whole value must be compared, and before
  // TA_RIGHT is tested.
  if ((align & TA_CENTER) == TA_CENTER) {
    x0 = px - width / 2;
  } else if (align & TA_RIGHT) {
    x0 = px - width;
  }
  // The same overlap exists between TA_BASELINE (24) and TA_BOTTOM (8). With ascent 12, descent 4
  // and y = 100, the baseline is 112 for top, 96 for bottom and 100 for baseline alignment.
  int64_t baseline = py + tm.tmAscent;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    baseline = py;
  } else if (align & TA_BOTTOM) {
    baseline = py - tm.tmDescent;
  }
  KVClip clip = kNoClip;
  if (rect) {
    const KVTarget target = TargetOf(dc);
    // The rectangle is filled before the text is drawn and does not depend on the run, so an empty
    // string can be used to paint a plain box.
    if ((options & ETO_OPAQUE) && !target.Empty()) {
      FillBox(target, kNoClip, rect->left, rect->top, rect->right, rect->bottom,
              ToPixel(dc.state.bkColour & kPixelMask));
    }
    if (options & ETO_CLIPPED) clip = {rect->left, rect->top, rect->right, rect->bottom};
  }
  DrawRun(dc, *font, run, x0, baseline, clip, dc.state.bkMode == OPAQUE);
  if (align & TA_UPDATECP) {
    // Centred text leaves the position alone. Otherwise x moves by the run's width, left for
    // right-aligned text and right for left-aligned text, held within 32 bits; y never changes.
    if ((align & TA_CENTER) == TA_CENTER) {
    } else if (align & TA_RIGHT) {
      dc.state.position.x = static_cast<int32_t>(std::max<int64_t>(px - width, INT32_MIN));
    } else {
      dc.state.position.x = static_cast<int32_t>(std::min<int64_t>(px + width, INT32_MAX));
    }
  }
  return 1;
}

}  // namespace

namespace {

// CreateFontA and CreateFontW: every field but the face name is the same.
template <class LogFont, class Char>
LogFont LogFontOf(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const Char* faceName) {
  LogFont log;
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  // Flags are normalised rather than cast, because a cast to a byte would turn a nonzero value
  // such as 256 into 0.
  log.lfItalic = italic ? 1 : 0;
  log.lfUnderline = underline ? 1 : 0;
  log.lfStrikeOut = strikeOut ? 1 : 0;
  log.lfCharSet = static_cast<BYTE>(charSet);
  log.lfOutPrecision = static_cast<BYTE>(outPrecision);
  log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  log.lfQuality = static_cast<BYTE>(quality);
  log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most 31 characters. The array starts zeroed, so the name stays terminated; a null
  // name leaves it empty.
  for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) log.lfFaceName[i] = faceName[i];
  return log;
}

// The characters of narrow text (system code page) and of UTF-16 text.
std::vector<char32_t> Decode(const char* text, size_t count) {
  // Null arrives here only with count 0, since the callers reject other cases; the empty literal
  // gives std::string a valid pointer.
  return DecodeNarrow(text ? text : "", count);
}
std::vector<char32_t> Decode(const char16_t* text, size_t count) { return DecodeUtf16(text, count); }

// A run with the caller's advances: one dx entry per byte of narrow text, one
// per UTF-16 unit of wide text (a surrogate pair adds both).
KVTextRun RunOf(CKVFont& font, const char* text, UINT count, const INT* dx) {
  return dx ? NarrowRunWithDx(font, text, count, dx) : Measure(font, Decode(text, count));
}

KVTextRun RunOf(CKVFont& font, const char16_t* text, UINT count, const INT* dx) {
  // The measured run supplies the characters; with dx, every glyph advance is then overwritten by
  // the caller's.
  KVTextRun run = Measure(font, Decode(text, count));
  if (dx) {
    size_t unit = 0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
      // Only surrogate pairs decode to values from 0x10000 up, so such a character uses two dx
      // entries: 6 and 4 become an advance of 10. The unit < count test keeps the reads inside dx.
      const size_t units = run.chars[i] >= 0x10000 ? 2 : 1;
      int32_t advance = 0;
      for (size_t k = 0; k < units && unit < count; ++k) advance += dx[unit++];
      run.advances[i] = advance;
    }
  }
  return run;
}

// The characters of the text and the units each takes (UTF-16 units of wide
// text; bytes of narrow text, all of a sequence on its last character).
void CharsOf(const char16_t* text, UINT count, std::vector<char32_t>& chars,
             std::vector<uint32_t>& units) {
  chars = Decode(text, count);
  units.assign(chars.size(), 1);
  // The units add up to count, which lets a dx array be matched to the characters.
  for (size_t i = 0; i < chars.size(); ++i) units[i] = chars[i] >= 0x10000 ? 2 : 1;
}

void CharsOf(const char* text, UINT count, std::vector<char32_t>& chars,
             std::vector<uint32_t>& units) {
  // Splits the bytes by the same rule as NarrowRunWithDx, and the two must stay in step. Results
  // are appended, so the vectors must come in empty. A two-byte character gets units 2.
  const bool utf8 = GetCodePage() == kCodePageUtf8;
  for (size_t i = 0; i < count;) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    size_t length = utf8 ? (b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1)
                         : (IsLeadByte(b) ? 2 : 1);
    length = std::min<size_t>(length, count - i);
    const std::vector<char32_t> sequence = DecodeNarrow(text + i, length);
    for (size_t k = 0; k < sequence.size(); ++k) {
      chars.push_back(sequence[k]);
      units.push_back(k + 1 == sequence.size() ? static_cast<uint32_t>(length) : 0);
    }
    i += length;
  }
}

// Shared by the A and W forms; the overloads of RunOf and CharsOf pick the decoding. The lock is
// held to the end, as the context and font pointers are used throughout.
template <class Char>
BOOL ExtTextOutOf(HDC hdc, int32_t x, int32_t y, UINT options, const RECT* rect, const Char* text,
                  UINT count, const INT* dx) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || (!text && count > 0)) return 0;
  // Between BeginPath and EndPath the text adds its outlines to the path.
  if (dc->path.open) {
    // An open path takes the text before the font is looked up here, and nothing is drawn. The
    // rectangle is not passed on.
    std::vector<char32_t> chars;
    std::vector<uint32_t> units;
    CharsOf(text, count, chars, units);
    return AddTextToPath(*dc, x, y, options, chars, units, dx);
  }
  CKVFont* font = FontOf(*dc);
  if (!font) return 0;
  return TextOutRun(*dc, x, y, options, rect, RunOf(*font, text, count, dx));
}

template <class Char>
BOOL TextOutOf(HDC hdc, int32_t x, int32_t y, const Char* text, int32_t count) {
  // Must come before the cast to UINT, which would turn -1 into 4294967295.
  if (count < 0) return 0;
  return ExtTextOutOf(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// Width is the sum of the advances and height is the font's cell height, so empty text measures 0
// by tmHeight. On failure size is left unwritten.
template <class Char>
BOOL TextExtentOf(HDC hdc, const Char* text, int32_t count, SIZE* size) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !size || count < 0 || (!text && count > 0)) return 0;
  CKVFont* font = FontOf(*dc);
  TEXTMETRICA tm;
  if (!font || !font->Metrics(&tm)) return 0;
  const KVTextRun run = Measure(*font, Decode(text, static_cast<size_t>(count)));
  size->cx = static_cast<int32_t>(std::min<int64_t>(run.Width(), INT32_MAX));
  size->cy = tm.tmHeight;
  return 1;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* log) {
  if (!log) return nullptr;
  Lock lock(GdiLock());
  auto font = std::make_shared<CKVGdiFontObject>();
  font->font = std::make_shared<CKVFont>(*log);
  return ToHandle<HFONT>(CKVGdiTable::Instance().Add(font));
}

// Builds the font from a narrow copy of the description and keeps the UTF-16 original beside it,
// as a face name may not survive the conversion to the code page.
HFONT CreateFontIndirectW(const LOGFONTW* wide) {
  if (!wide) return nullptr;
  LOGFONTA log;
  CopyLogFontFields(*wide, log);
  // The search stops at LF_FACESIZE because the caller's array may have no terminating zero.
  size_t length = 0;
  while (length < LF_FACESIZE && wide->lfFaceName[length]) ++length;
  const std::string face = Utf16ToNarrow(std::u16string(wide->lfFaceName, length));
  std::strncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  Lock lock(GdiLock());
  auto font = std::make_shared<CKVGdiFontObject>();
  font->font = std::make_shared<CKVFont>(log);
  font->wide = true;
  font->wideLog = *wide;
  // The stored copy is always terminated, even when the caller filled all 32 units.
  font->wideLog.lfFaceName[LF_FACESIZE - 1] = 0;
  return ToHandle<HFONT>(CKVGdiTable::Instance().Add(font));
}

// The A and W forms below are thin shims over one template each.
HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char* faceName) {
  const LOGFONTA log = LogFontOf<LOGFONTA>(height, width, escapement, orientation, weight, italic,
                                           underline, strikeOut, charSet, outPrecision,
                                           clipPrecision, quality, pitchAndFamily, faceName);
  return CreateFontIndirectA(&log);
}

HFONT CreateFontW(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char16_t* faceName) {
  const LOGFONTW log = LogFontOf<LOGFONTW>(height, width, escapement, orientation, weight, italic,
                                           underline, strikeOut, charSet, outPrecision,
                                           clipPrecision, quality, pitchAndFamily, faceName);
  return CreateFontIndirectW(&log);
}

const char* GetFontFile(HFONT handle) {
  Lock lock(GdiLock());
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  // The kind must be checked before the cast, since the table also holds objects of other kinds.
  if (!object || object->kind != KVGdiKind::Font) return "";
  return static_cast<CKVGdiFontObject*>(object)->font->File().c_str();
}

BOOL ExtTextOutA(HDC hdc, int32_t x, int32_t y, UINT options, const RECT* rect, const char* text,
                 UINT count, const INT* dx) {
  return ExtTextOutOf(hdc, x, y, options, rect, text, count, dx);
}

BOOL ExtTextOutW(HDC hdc, int32_t x, int32_t y, UINT options, const RECT* rect,
                 const char16_t* text, UINT count, const INT* dx) {
  return ExtTextOutOf(hdc, x, y, options, rect, text, count, dx);
}

BOOL TextOutA(HDC hdc, int32_t x, int32_t y, const char* text, int32_t count) {
  return TextOutOf(hdc, x, y, text, count);
}

BOOL TextOutW(HDC hdc, int32_t x, int32_t y, const char16_t* text, int32_t count) {
  return TextOutOf(hdc, x, y, text, count);
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int32_t count, SIZE* size) {
  return TextExtentOf(hdc, text, count, size);
}

BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int32_t count, SIZE* size) {
  return TextExtentOf(hdc, text, count, size);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !metrics) return 0;
  CKVFont* font = FontOf(*dc);
  return font && font->Metrics(metrics) ? 1 : 0;
}

// --- DrawText --------------------------------------------------------------------

namespace {

// Removes single ampersands and turns a pair into one: "&File" becomes "File" and "A&&B" becomes
// "A&B". A lone ampersand at the end is dropped.
std::vector<char32_t> StripPrefixes(const std::vector<char32_t>& in) {
  std::vector<char32_t> out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == U'&') {
      if (i + 1 < in.size() && in[i + 1] == U'&') {
        out.push_back(U'&');
        ++i;
      }
      continue;
    }
    out.push_back(in[i]);
  }
  return out;
}

// Splits at line breaks (unless single line), wraps at spaces to the width
// with DT_WORDBREAK, and shortens with "..." for DT_END_ELLIPSIS.
std::vector<KVTextRun> LayOut(CKVFont& font, const std::vector<char32_t>& chars, UINT format,
                              int64_t width) {
  // Starting with one empty line means that empty text still yields one run, and so one line of
  // height.
  std::vector<std::vector<char32_t>> lines(1);
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'\t') {
      // A tab becomes a fixed number of spaces whatever its column; there are no tab stops.
      const int repeat = (format & DT_EXPANDTABS) ? 8 : 1;
      lines.back().insert(lines.back().end(), repeat, U' ');
      continue;
    }
    if (c == U'\r' || c == U'\n') {
      // In single-line mode breaks vanish without leaving a space: "a\nb" becomes "ab".
      if (format & DT_SINGLELINE) continue;
      // CR LF counts as one break. A break at the very end still opens another, empty line.
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(c);
  }
  std::vector<KVTextRun> runs;
  for (auto& line : lines) {
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      runs.push_back(Measure(font, line));
      continue;
    }
    // The line is measured once and the wrapped parts are sliced from it, characters and advances
    // together.
    KVTextRun all = Measure(font, line);
    size_t start = 0;
    while (true) {
      int64_t w = 0;
      size_t end = start;
      size_t lastBreak = start;
      // The end == start case accepts one character even when it is wider than the rectangle.
      // Without it a narrow or negative width would never advance and the loop would not end.
      while (end < all.chars.size() && (w + all.advances[end] <= width || end == start)) {
        if (all.chars[end] == U' ') lastBreak = end;
        w += all.advances[end];
        ++end;
      }
      // Goes back to the last space only when text remains; a word longer than the width is split
      // where it stops fitting. With advances of 10 and width 50, "abc defgh" first takes "abc d",
      // falls back to "abc", then yields "defgh".
      if (end < all.chars.size() && lastBreak > start) end = lastBreak;
      KVTextRun part;
      part.chars.assign(all.chars.begin() + start, all.chars.begin() + end);
      part.advances.assign(all.advances.begin() + start, all.advances.begin() + end);
      runs.push_back(std::move(part));
      // Spaces at the wrap point belong to neither line, so the next one starts with a visible
      // character.
      start = end;
      while (start < all.chars.size() && all.chars[start] == U' ') ++start;
      if (start >= all.chars.size()) break;
    }
  }
  if (format & DT_END_ELLIPSIS) {
    const KVGlyph* dot = font.Glyph(U'.');
    const int32_t dotWidth = dot ? dot->advance : 0;
    for (KVTextRun& run : runs) {
      if (run.Width() <= width) continue;
      // Room for the three dots is kept while characters are dropped: ten characters of 10, dots
      // of 4 and width 50 leave three characters, 30 + 12 = 42. If even the dots do not fit, they
      // stand alone.
      while (!run.chars.empty() && run.Width() + 3 * dotWidth > width) {
        run.chars.pop_back();
        run.advances.pop_back();
      }
      for (int k = 0; k < 3; ++k) {
        run.chars.push_back(U'.');
        run.advances.push_back(dotWidth);
      }
    }
  }
  return runs;
}

}  // namespace

// Decodes, strips prefixes and lays out once; measuring and drawing then use the same runs, so a
// DT_CALCRECT call agrees with the drawing call for the same width.
int32_t DrawTextA(HDC hdc, const char* text, int32_t count, RECT* rect, UINT format) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !rect || !text) return 0;
  CKVFont* font = FontOf(*dc);
  TEXTMETRICA tm;
  if (!font || !font->Metrics(&tm)) return 0;
  const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  std::vector<char32_t> chars = DecodeNarrow(text, length);
  // Must precede the layout, or the removed ampersands would count towards the line widths.
  if (!(format & DT_NOPREFIX)) chars = StripPrefixes(chars);
  const int64_t width = static_cast<int64_t>(rect->right) - rect->left;
  const std::vector<KVTextRun> runs = LayOut(*font, chars, format, width);
  const int64_t lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int64_t height = lineHeight * static_cast<int64_t>(runs.size());
  if (format & DT_CALCRECT) {
    int64_t widest = 0;
    for (const KVTextRun& run : runs) widest = std::max(widest, run.Width());
    // Wrapped text keeps the caller's right edge unless a line sticks out. In a rectangle 100 wide
    // with a widest line of 80, right stays at 100 with DT_WORDBREAK and becomes left + 80 without
    // it.
    if (!(format & DT_WORDBREAK) || widest > width) {
      rect->right = static_cast<int32_t>(std::min<int64_t>(rect->left + widest, INT32_MAX));
    }
    rect->bottom = static_cast<int32_t>(std::min<int64_t>(rect->top + height, INT32_MAX));
    return static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
  }
  int64_t top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM) {
      top = rect->bottom - lineHeight;
    } else if (format & DT_VCENTER) {
      top = rect->top + (static_cast<int64_t>(rect->bottom) - rect->top - lineHeight) / 2;
    }
  }
  const KVClip clip = (format & DT_NOCLIP)
                          ? kNoClip
                          : KVClip{rect->left, rect->top, rect->right, rect->bottom};
  for (const KVTextRun& run : runs) {
    int64_t x0 = rect->left;
    if (format & DT_CENTER) {
      // A run wider than the rectangle makes the offset negative, so it overhangs both sides and
      // the clip trims it unless DT_NOCLIP is set.
      x0 = rect->left + (width - run.Width()) / 2;
    } else if (format & DT_RIGHT) {
      x0 = rect->right - run.Width();
    }
    DrawRun(*dc, *font, run, x0, top + tm.tmAscent, clip, dc->state.bkMode == OPAQUE);
    top += lineHeight;
  }
  // This is the full laid-out height, including lines that were clipped away.
  return static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
}

}  // namespace kvp
