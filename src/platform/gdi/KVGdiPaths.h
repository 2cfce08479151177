#pragma once
// Paths of a device context: between BeginPath and EndPath, text output
// (TextOut, ExtTextOut) adds the outlines of its characters to the path
// instead of drawing them, as GDI does with TrueType fonts: each contour a
// figure of a PT_MOVETO, PT_LINETO points and PT_BEZIERTO triples (quadratic
// pieces raised to cubics), its last point marked PT_CLOSEFIGURE, in whole
// device pixels. Other drawing calls are not recorded into paths. Only
// MM_TEXT is drawn; the graphics mode is kept and world transforms are not
// applied.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"

// Path point types (GetPath).
constexpr BYTE PT_CLOSEFIGURE = 0x01;
constexpr BYTE PT_LINETO = 0x02;
constexpr BYTE PT_BEZIERTO = 0x04;
constexpr BYTE PT_MOVETO = 0x06;

// Mapping and graphics modes.
constexpr int32_t MM_TEXT = 1;
constexpr int32_t GM_COMPATIBLE = 1;
constexpr int32_t GM_ADVANCED = 2;

// ExtTextOut: the spacing array holds an x and a y advance per character.
constexpr UINT ETO_PDY = 0x2000;

struct XFORM {
  float eM11 = 1.0f;
  float eM12 = 0.0f;
  float eM21 = 0.0f;
  float eM22 = 1.0f;
  float eDx = 0.0f;
  float eDy = 0.0f;
};
static_assert(sizeof(XFORM) == 24, "XFORM layout");

namespace kvp {

// Opens a new path, dropping any path the context had.
KV_API BOOL BeginPath(HDC hdc);
// Closes the open path; it can then be read with GetPath.
KV_API BOOL EndPath(HDC hdc);
KV_API BOOL AbortPath(HDC hdc);
// count 0: the number of points of the closed path; else the points and
// their types (count at least that many) and their number. -1 without a
// closed path, for a count too small and for null buffers.
KV_API int32_t GetPath(HDC hdc, POINT* points, BYTE* types, int32_t count);

// Return the previous mode, 0 on failure (an unknown context or mode).
KV_API int32_t SetMapMode(HDC hdc, int32_t mode);
KV_API int32_t GetMapMode(HDC hdc);
KV_API int32_t SetGraphicsMode(HDC hdc, int32_t mode);
KV_API int32_t GetGraphicsMode(HDC hdc);

}  // namespace kvp
