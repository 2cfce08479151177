#pragma once
// Fonts and text on device contexts. Faces are looked up with fontconfig by
// the face name, weight and italic flag (DejaVu Sans when nothing matches)
// and drawn with FreeType. Narrow text is in the process code page
// (kvp::NarrowToUtf16). Glyphs are drawn in one colour (no blending) unless
// the font asks for ANTIALIASED_QUALITY or CLEARTYPE_QUALITY; text ignores the
// binary raster operation. Escapement and orientation are not applied.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"

// Font weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;

// Character sets, precisions, qualities and pitches.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

constexpr int32_t LF_FACESIZE = 32;

// lfHeight < 0: the character (em) height in pixels; > 0: the cell height
// (ascent + descent); 0: a default height of 16 pixels.
struct LOGFONTA {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  CHAR lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA layout");

// The UTF-16 form; fonts made from it answer GetObjectW with it.
struct LOGFONTW {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW layout");

struct TEXTMETRICA {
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
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICA) == 56, "TEXTMETRICA layout");

// Text alignment (SetTextAlign).
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;

namespace kvp {

KV_API HFONT CreateFontIndirectA(const LOGFONTA* font);
KV_API HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                         int32_t weight, DWORD italic, DWORD underline, DWORD strikeOut,
                         DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, const char* faceName);
KV_API HFONT CreateFontIndirectW(const LOGFONTW* font);
KV_API HFONT CreateFontW(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                         int32_t weight, DWORD italic, DWORD underline, DWORD strikeOut,
                         DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, const char16_t* faceName);
// GetObject of a font in the UTF-16 form (LOGFONTW); other objects as
// GetObject.
KV_API int32_t GetObjectW(HGDIOBJ object, int32_t size, void* buffer);
// The file fontconfig chose for the font (UTF-8 path), or empty.
KV_API const char* GetFontFile(HFONT font);

KV_API COLORREF SetTextColor(HDC hdc, COLORREF colour);
KV_API COLORREF GetTextColor(HDC hdc);
KV_API UINT SetTextAlign(HDC hdc, UINT align);  // returns the previous, GDI_ERROR on failure
KV_API UINT GetTextAlign(HDC hdc);

// count characters (bytes) of text at (x, y) as placed by the text alignment;
// the background of the text cell is filled with the background colour when
// the background mode is OPAQUE; ETO_OPAQUE fills rect with it, ETO_CLIPPED
// clips to rect. dx: optional advance of each character.
KV_API BOOL ExtTextOutA(HDC hdc, int32_t x, int32_t y, UINT options, const RECT* rect,
                        const char* text, UINT count, const INT* dx);
KV_API BOOL TextOutA(HDC hdc, int32_t x, int32_t y, const char* text, int32_t count);
// count -1: up to the terminating zero. Returns the height of the text, 0 on
// failure; DT_CALCRECT measures into rect without drawing.
KV_API int32_t DrawTextA(HDC hdc, const char* text, int32_t count, RECT* rect, UINT format);
KV_API BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int32_t count, SIZE* size);
KV_API BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
// UTF-16 forms of the text calls.
KV_API BOOL ExtTextOutW(HDC hdc, int32_t x, int32_t y, UINT options, const RECT* rect,
                        const char16_t* text, UINT count, const INT* dx);
KV_API BOOL TextOutW(HDC hdc, int32_t x, int32_t y, const char16_t* text, int32_t count);
KV_API BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int32_t count, SIZE* size);

}  // namespace kvp
