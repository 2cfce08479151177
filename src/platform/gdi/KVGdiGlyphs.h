#pragma once
// Glyph outlines and font metrics of the font selected in a device context,
// with the records and rules of Win32 GDI: GetGlyphOutlineW in the native
// TrueType outline format, the text metrics, the outline text metrics and
// the ABC widths. Outlines are taken unhinted from the font's own units and
// scaled to the font's size at the virtual screen's 96 pixels per inch:
// a negative lfHeight is the em height in pixels, a positive one the cell
// height (the OS/2 Windows ascent and descent, hhea as fallback), 0 a cell
// of 16 pixels; advances are rounded at that size. Quadratic pieces come as
// TT_PRIM_QSPLINE records, cubic (CFF) pieces as TT_PRIM_CSPLINE records.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"

// 16.16 fixed-point value: the fraction and the signed integer part.
struct FIXED {
  WORD fract = 0;
  int16_t value = 0;
};
static_assert(sizeof(FIXED) == 4, "FIXED layout");

struct POINTFX {
  FIXED x;
  FIXED y;
};

// x' = eM11 x + eM21 y, y' = eM12 x + eM22 y.
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
static_assert(sizeof(MAT2) == 16, "MAT2 layout");

struct GLYPHMETRICS {
  UINT gmBlackBoxX = 0;
  UINT gmBlackBoxY = 0;
  POINT gmptGlyphOrigin;
  int16_t gmCellIncX = 0;
  int16_t gmCellIncY = 0;
};
static_assert(sizeof(GLYPHMETRICS) == 20, "GLYPHMETRICS layout");

// A contour: this header, then its curve records, cb bytes in all.
struct TTPOLYGONHEADER {
  DWORD cb = 0;
  DWORD dwType = 0;
  POINTFX pfxStart;
};
static_assert(sizeof(TTPOLYGONHEADER) == 16, "TTPOLYGONHEADER layout");

// A curve record: its type, its point count and the points (4 + 8 cpfx bytes).
struct TTPOLYCURVE {
  WORD wType = 0;
  WORD cpfx = 0;
  POINTFX apfx[1];
};

struct ABC {
  int32_t abcA = 0;
  UINT abcB = 0;
  int32_t abcC = 0;
};

struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  char16_t tmFirstChar = 0;
  char16_t tmLastChar = 0;
  char16_t tmDefaultChar = 0;
  char16_t tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICW) == 60, "TEXTMETRICW layout");

struct PANOSE {
  BYTE bFamilyType = 0;
  BYTE bSerifStyle = 0;
  BYTE bWeight = 0;
  BYTE bProportion = 0;
  BYTE bContrast = 0;
  BYTE bStrokeVariation = 0;
  BYTE bArmStyle = 0;
  BYTE bLetterform = 0;
  BYTE bMidline = 0;
  BYTE bXHeight = 0;
};

// Sizes are in pixels at the font's size, otmEMSquare in font units. The
// four name fields hold the offset of a zero-terminated UTF-16 name from the
// start of the record, as Win32 does; the names follow the record.
struct OUTLINETEXTMETRICW {
  UINT otmSize = 0;
  TEXTMETRICW otmTextMetrics;
  BYTE otmFiller = 0;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection = 0;
  UINT otmfsType = 0;
  int32_t otmsCharSlopeRise = 0;
  int32_t otmsCharSlopeRun = 0;
  int32_t otmItalicAngle = 0;
  UINT otmEMSquare = 0;
  int32_t otmAscent = 0;
  int32_t otmDescent = 0;
  UINT otmLineGap = 0;
  UINT otmsCapEmHeight = 0;
  UINT otmsXHeight = 0;
  RECT otmrcFontBox;
  int32_t otmMacAscent = 0;
  int32_t otmMacDescent = 0;
  UINT otmMacLineGap = 0;
  UINT otmusMinimumPPEM = 0;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  UINT otmsStrikeoutSize = 0;
  int32_t otmsStrikeoutPosition = 0;
  int32_t otmsUnderscoreSize = 0;
  int32_t otmsUnderscorePosition = 0;
  uintptr_t otmpFamilyName = 0;
  uintptr_t otmpFaceName = 0;
  uintptr_t otmpStyleName = 0;
  uintptr_t otmpFullName = 0;
};

// GetGlyphOutline formats.
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr UINT GGO_UNHINTED = 0x0100;
// Record types of the native outline format.
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;

namespace kvp {

// GGO_METRICS: the glyph metrics only, returns 1. GGO_NATIVE (GGO_UNHINTED
// is accepted and changes nothing): with size 0 or no buffer the bytes the
// outline needs, else the outline written into buffer (size at least that)
// and its size; 0 for a glyph without outline (a space). GDI_ERROR without
// a font, with a null matrix, for other formats or a buffer too small. A
// character the face lacks is taken from a face fontconfig names for it.
KV_API DWORD GetGlyphOutlineW(HDC hdc, UINT ch, UINT format, GLYPHMETRICS* metrics,
                              DWORD size, void* buffer, const MAT2* matrix);
// With size 0 or no record: the bytes the record and its names need; else
// the record (cut to size) and its size; 0 on failure.
KV_API UINT GetOutlineTextMetricsW(HDC hdc, UINT size, OUTLINETEXTMETRICW* metrics);
// One ABC record per character from first to last; A + B + C is the
// character's advance rounded at the font's size.
KV_API BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths);
KV_API BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);

}  // namespace kvp
