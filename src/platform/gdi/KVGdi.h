#pragma once
// Device contexts over 32-bit bitmaps that really rasterise: objects, pens,
// brushes, the sixteen binary raster operations, lines, curves, filled
// shapes, clipping and bitmap transfer, with the calls and rules of Win32 GDI.
//
// Pixel rules, as GDI has them:
// - LineTo and Polyline leave out the last pixel of the line; Polygon closes
//   its outline and covers every vertex once.
// - Rectangle, Ellipse, FillRect and the fill of Polygon leave out the right
//   and bottom edges.
// - Each drawing call covers each pixel at most once (pen over brush), and
//   applies the raster operation once per covered pixel, so drawing a shape
//   twice with R2_NOTXORPEN leaves the bitmap as it was.
// - Cosmetic pens (width 0 or 1) are dashed per pixel along the major axis:
//   PS_DASH 18 on 6 off, PS_DOT 3/3, PS_DASHDOT 9/6/3/6, PS_DASHDOTDOT
//   9/3/3/3/3/3; the pattern runs on across the segments of one call and
//   across LineTo calls until MoveToEx. The gaps are drawn in the background
//   colour when the background mode is OPAQUE. Wider pens are solid, round
//   capped and round joined, centred on the line (PS_INSIDEFRAME: inside the
//   rectangle of Rectangle and Ellipse).
// - Without a pen (PS_NULL) Rectangle fills one pixel less in width and height.
// - Coordinates anywhere in the 32-bit range are clipped before any pixel is
//   stepped; curves are flattened into at most a few thousand points each.
// - FillRect, SetPixel and text ignore the binary raster operation.
// Handles are opaque table entries: an unknown or deleted handle is refused
// without effect. Objects deleted while selected live until deselected.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

// --- Device contexts ---------------------------------------------------------
// A device context of the window's surface, a bitmap sized from the window's
// client area (see KVGdiSurface.h); null for an unknown window. GetDC(nullptr)
// gives a screen context over the stock 1x1 bitmap, good for
// CreateCompatibleDC and text measurement. Window and screen contexts take no
// bitmap in SelectObject.
KV_API HDC GetDC(HWND hwnd);
KV_API int32_t ReleaseDC(HWND hwnd, HDC hdc);
// A memory context holding the stock 1x1 default bitmap until a bitmap is
// selected; hdc may be null or any context.
KV_API HDC CreateCompatibleDC(HDC hdc);
KV_API BOOL DeleteDC(HDC hdc);
// "DISPLAY" (case-insensitive) as driver or device: a screen context as
// GetDC(nullptr) gives; delete it with DeleteDC. Other devices: null.
KV_API HDC CreateDCA(const char* driver, const char* device, const char* output,
                     const void* mode);
// 96 pixels per inch; 32 bits per pixel, 1 plane, no palette; HORZRES and
// VERTRES are the bitmap's size (the screen's for a screen context).
KV_API int32_t GetDeviceCaps(HDC hdc, int32_t index);
KV_API int32_t SaveDC(HDC hdc);
// saved > 0: that level; < 0: relative to the current level.
KV_API BOOL RestoreDC(HDC hdc, int32_t saved);

// --- Objects -----------------------------------------------------------------
KV_API HGDIOBJ GetStockObject(int32_t index);
// Returns the object of the same kind it replaces; a region returns its
// region type (as an integer cast to a handle); null or HGDI_ERROR on failure.
KV_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
KV_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
KV_API BOOL DeleteObject(HGDIOBJ object);
// LOGPEN, LOGBRUSH, BITMAP, LOGFONTA or the entry count of a palette (a
// WORD) by the object's kind; returns the bytes written, or the size needed
// when buffer is null; 0 on failure.
KV_API int32_t GetObject(HGDIOBJ object, int32_t size, void* buffer);
inline int32_t GetObjectA(HGDIOBJ object, int32_t size, void* buffer) {
  return GetObject(object, size, buffer);
}
KV_API DWORD GetObjectType(HGDIOBJ object);

KV_API HPEN CreatePen(int32_t style, int32_t width, COLORREF colour);
KV_API HPEN CreatePenIndirect(const LOGPEN* pen);
KV_API HBRUSH CreateSolidBrush(COLORREF colour);
KV_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
KV_API COLORREF SetDCPenColor(HDC hdc, COLORREF colour);
KV_API COLORREF SetDCBrushColor(HDC hdc, COLORREF colour);

// --- Palettes ----------------------------------------------------------------
// The stock DEFAULT_PALETTE has the 20 static colours of the system palette.
KV_API HPALETTE CreatePalette(const LOGPALETTE* palette);
KV_API HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
KV_API UINT RealizePalette(HDC hdc);  // nothing to map: 0
KV_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
KV_API UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                              const PALETTEENTRY* entries);
// The 20 static colours (0-9 and 246-255 of a 256-entry system palette).
KV_API UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);

// --- Bitmaps -----------------------------------------------------------------
// 32-bit bitmap, cleared to black; null for sizes below 1, a side above
// 32768 or more than 2^27 pixels.
KV_API HBITMAP CreateCompatibleBitmap(HDC hdc, int32_t width, int32_t height);
// A 32-bit bitmap whose pixels the caller reaches through *bits: rows
// bottom-up when biHeight > 0, top-down when < 0, cleared to 0. Only 32 bits
// per pixel and BI_RGB; section must be null.
KV_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                                void* section, DWORD offset);

// Direct access to the 32-bit pixels of a bitmap, rows top-down: pixel (x, y)
// is the uint32_t at bits + y * stride + 4 * x, value 0x00RRGGBB.
struct KVBitmapPixels {
  uint8_t* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t stride = 0;  // bytes from one row to the next; negative for bottom-up
};
KV_API bool GetBitmapPixels(HBITMAP bitmap, KVBitmapPixels* pixels);
// The bitmap selected in the context, or null.
KV_API HBITMAP GetDCBitmap(HDC hdc);

// Copies rows of the bitmap into a packed bitmap of 24 or 32 bits (BI_RGB),
// bottom-up or top-down by info's biHeight; with bits null, fills in the
// header (32 bits, bottom-up, biSizeImage) and returns the height.
KV_API int32_t GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits,
                         BITMAPINFO* info, UINT usage);

// --- Settings ------------------------------------------------------------------
KV_API int32_t SetROP2(HDC hdc, int32_t rop);  // returns the previous, 0 on failure
KV_API int32_t GetROP2(HDC hdc);
KV_API int32_t SetPolyFillMode(HDC hdc, int32_t mode);
KV_API int32_t GetPolyFillMode(HDC hdc);
KV_API COLORREF SetBkColor(HDC hdc, COLORREF colour);
KV_API COLORREF GetBkColor(HDC hdc);
KV_API int32_t SetBkMode(HDC hdc, int32_t mode);
KV_API int32_t GetBkMode(HDC hdc);
KV_API int32_t SetArcDirection(HDC hdc, int32_t direction);
KV_API int32_t GetArcDirection(HDC hdc);
KV_API int32_t SetStretchBltMode(HDC hdc, int32_t mode);
KV_API int32_t GetStretchBltMode(HDC hdc);

// --- Lines and curves ----------------------------------------------------------
KV_API BOOL MoveToEx(HDC hdc, int32_t x, int32_t y, POINT* previous);
KV_API BOOL GetCurrentPositionEx(HDC hdc, POINT* position);
KV_API BOOL LineTo(HDC hdc, int32_t x, int32_t y);
KV_API BOOL Polyline(HDC hdc, const POINT* points, int32_t count);
KV_API BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count);
// 1 + 3k points: start, then two control points and an end point per curve.
KV_API BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count);
// The part of the ellipse in (left, top, right, bottom) from the ray through
// (xStart, yStart) to the ray through (xEnd, yEnd), in the arc direction.
KV_API BOOL Arc(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);

// --- Filled shapes ---------------------------------------------------------------
KV_API BOOL Polygon(HDC hdc, const POINT* points, int32_t count);
// counts[i] vertices per ring, rings one after the other in points.
KV_API BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int32_t rings);
KV_API BOOL Rectangle(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
KV_API BOOL Ellipse(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Fills with the brush (PATCOPY), ignoring the binary raster operation.
KV_API int32_t FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
KV_API BOOL PatBlt(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop);
KV_API COLORREF SetPixel(HDC hdc, int32_t x, int32_t y, COLORREF colour);
KV_API COLORREF GetPixel(HDC hdc, int32_t x, int32_t y);

// --- Clipping --------------------------------------------------------------------
// Regions are rectangles (left and top inside, right and bottom outside).
KV_API HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
KV_API HRGN CreateRectRgnIndirect(const RECT* rect);
KV_API int32_t GetRgnBox(HRGN region, RECT* box);
KV_API BOOL SetRectRgn(HRGN region, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Selects a copy of the region as the clip region; null removes the clip.
KV_API int32_t SelectClipRgn(HDC hdc, HRGN region);
KV_API int32_t IntersectClipRect(HDC hdc, int32_t left, int32_t top, int32_t right,
                                 int32_t bottom);
KV_API int32_t GetClipBox(HDC hdc, RECT* box);

// --- Bitmap transfer -------------------------------------------------------------
// Any ternary raster operation; the pattern is the destination's brush.
KV_API BOOL BitBlt(HDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
                   int32_t xSource, int32_t ySource, DWORD rop);
KV_API BOOL StretchBlt(HDC dest, int32_t x, int32_t y, int32_t width, int32_t height,
                       HDC source, int32_t xSource, int32_t ySource, int32_t sourceWidth,
                       int32_t sourceHeight, DWORD rop);
// Packed bitmaps of 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel, BI_RGB,
// DIB_RGB_COLORS. The source rectangle counts rows from the bottom of a
// bottom-up bitmap; nearest-pixel scaling, negative sizes mirror. Returns the
// number of scan lines copied, 0 on failure.
KV_API int32_t StretchDIBits(HDC hdc, int32_t xDest, int32_t yDest, int32_t destWidth,
                             int32_t destHeight, int32_t xSource, int32_t ySource,
                             int32_t sourceWidth, int32_t sourceHeight, const void* bits,
                             const BITMAPINFO* info, UINT usage, DWORD rop);
// bits holds the scan lines startScan to startScan + lines - 1 (counted from
// the bottom for a bottom-up bitmap); (xSource, ySource) is the lower-left
// corner of the source rectangle.
KV_API int32_t SetDIBitsToDevice(HDC hdc, int32_t xDest, int32_t yDest, DWORD width,
                                 DWORD height, int32_t xSource, int32_t ySource,
                                 UINT startScan, UINT lines, const void* bits,
                                 const BITMAPINFO* info, UINT usage);

}  // namespace kvp
