#pragma once
// Packed bitmaps: one moveable global memory block holding a bitmap header
// (40 bytes, or the older 12-byte form), the colour table and the pixel
// rows, bottom row first, each padded to 4 bytes. Read and written as BMP
// files, measured, painted, converted, rotated, mirrored and inverted.
//
// Headers of 52, 56, 108 and 124 bytes are read as the 40-byte form whose
// fields they begin with; their pixels follow the whole header.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/files/KVFile.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/image/KVPaletteObject.h"

namespace KV {

// --- Files -------------------------------------------------------------------
// Width and height (or the resolution fields) of a BMP file, opened
// read-only; false when it cannot be opened or is no readable BMP file.
KV_API bool GetBmpWidthHeight(const char* path, long& width, long& height);
KV_API bool GetBmpXYPelsPerMeter(const char* path, long& x, long& y);
KV_API void* LoadDIB(const char* path);
// Reads a BMP file from a file handle of kvp::CreateFileA; null when the
// file is short, not "BM", has the 12-byte header, or its header disagrees
// with the bytes present.
KV_API void* ReadDIBFile(void* file);
// Everything after the 14-byte file header, from the file's position on.
KV_API void* ReadDIBFile(kvp::CKVFile& file);
KV_API bool SaveDIB(void* dib, const char* path);
KV_API bool WriteDIBFile(void* dib, void* file);
// 1 when written, 0 for a null or unlockable block, a header that is not
// the 40-byte form, or a failed write.
KV_API int SaveDIBFile(void* dib, kvp::CKVFile& file);
KV_API void DestroyDIB(void* dib);

// --- Measurements (pointer form on the locked block, handle form) -----------
KV_API unsigned short DIBNumColors(unsigned char* dib);
KV_API unsigned short DIBNumColors(void* dib);
KV_API unsigned short PaletteSize(unsigned char* dib);
KV_API unsigned short PaletteSize(void* dib);
KV_API unsigned short DIBBitCount(unsigned char* dib);
KV_API unsigned short DIBBitCount(void* dib);
KV_API unsigned long BytesPerLine(unsigned char* dib);
KV_API unsigned long BytesPerLine(void* dib);
KV_API unsigned long DIBWidth(unsigned char* dib);
KV_API unsigned long DIBWidth(void* dib);
KV_API unsigned long DIBHeight(unsigned char* dib);
KV_API unsigned long DIBHeight(void* dib);
KV_API unsigned char* FindDIBBits(unsigned char* dib);

// --- Drawing -----------------------------------------------------------------
KV_API int PaintDIB(HDC dc, RECT* dst, void* dib, RECT* src, kvp::CPalette* palette, int stretch,
                    int flip);
KV_API int DrawDIB(HDC dc, RECT* dst, void* dib, RECT* src, kvp::CPalette* palette, int flip);
KV_API bool PaintDIB(HDC dc, RECT* dst, void* dib, RECT* src, HPALETTE palette,
                     unsigned long rop);
KV_API bool DrawDIB(HDC dc, RECT* dst, void* dib, RECT* src, HPALETTE palette);

// --- Palettes and copies -------------------------------------------------------
KV_API HPALETTE CreateDIBPalette(unsigned char* dib);
KV_API HPALETTE CreateDIBPalette(void* dib);
KV_API int CreateDIBPalette(void* dib, kvp::CPalette* palette);
KV_API bool MapDIBColorsToPalette(void* dib, HPALETTE palette);
KV_API void* CopyHandle1(void* block);
KV_API HPALETTE CopyPalette(HPALETTE palette);
KV_API LOGPALETTE* CreateLogPalette(HPALETTE palette);
KV_API void DestroyLogPalette(LOGPALETTE* palette);

// --- Transformations and conversions ----------------------------------------------
// The layout comes from the header's bit count (1, 4, 8 or 24; other depths
// give null); colours is not consulted.
KV_API void* RotateDIB(char* dib, float degrees, long colours);
KV_API bool MirrorDIB(char* bits, long width, long height, long colours, bool reverseRows);
KV_API bool ReverseDIB(void** dib, long colours);
KV_API void* BitmapToDIB(HBITMAP bitmap, HPALETTE palette);
KV_API HBITMAP DIBToBitmap(void* dib, HPALETTE palette);
KV_API void* WindowToDIB(HWND window, RECT* rect);

}  // namespace KV
