// Painting packed bitmaps into device contexts.
#include <cstring>

#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/gdi/KVGdi.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace {

using namespace dib;

int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

int PaintDIB(HDC dc, RECT* dst, void* dib, RECT* src, kvp::CPalette* palette, int stretch,
             int flip) {
  if (!dib || !dst || !src) return 0;
  kvp::KVGlobalLock lock(dib);
  // Besides bounding the pixel reads, this check refuses heights of 0 or less, so the negation for
  // a flip starts from a positive number and cannot overflow.
  if (!lock || !IsConsistent(lock.get(), lock.size())) return 0;
  unsigned char* p = lock.get();
  const Header h = ReadHeader(p);
  HPALETTE previous = nullptr;
  if (palette && palette->GetSafeHandle()) {
    // The last argument 0 selects it as a foreground palette. The old handle is kept so that the
    // device context can be given back as it came.
    previous = kvp::SelectPalette(dc, palette->GetSafeHandle(), 0);
    kvp::RealizePalette(dc);
  }
  kvp::SetStretchBltMode(dc, COLORONCOLOR);
  // The source row and scan-line count come from the stored height, also
  // while a flip has the header's height negated.
  const int32_t storedHeight = static_cast<int32_t>(h.height);
  // A negative height tells GDI that the top row comes first, so rows stored bottom first are
  // painted upside down. The core header's height is an unsigned 16-bit field and cannot carry the
  // sign, so flip has no effect there.
  if (flip && h.info) {
    const int32_t negated = -storedHeight;
    std::memcpy(p + 8, &negated, 4);
  }
  const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(p);
  const unsigned char* bits = FindDIBBits(p);
  int result = 0;
  if (stretch) {
    result = kvp::StretchDIBits(dc, dst->left, dst->top, Width(*dst), Height(*dst), src->left,
                                src->top, Width(*src), Height(*src), bits, info, DIB_RGB_COLORS,
                                SRCCOPY);
  } else {
    // The source y of this call counts from the bottom of the bitmap: with a height of 100 and a
    // src bottom of 30 it is 70.
    result = kvp::SetDIBitsToDevice(dc, dst->left, dst->top, static_cast<DWORD>(Width(*dst)),
                                    static_cast<DWORD>(Height(*dst)), src->left,
                                    storedHeight - src->bottom, 0,
                                    static_cast<uint16_t>(storedHeight), bits, info,
                                    DIB_RGB_COLORS);
  }
  // The flip was written into the caller's own block, so the height must be put back before the
  // lock ends, or later readers would find it negative.
  if (flip && h.info) std::memcpy(p + 8, &storedHeight, 4);
  if (previous) {
    kvp::SelectPalette(dc, previous, 0);
    kvp::RealizePalette(dc);
  }
  return result;
}

int DrawDIB(HDC dc, RECT* dst, void* dib, RECT* src, kvp::CPalette* palette, int flip) {
  if (!dst || !src) return 0;
  // Only the sizes are compared, not the positions; equal sizes take the unscaled copy.
  const bool same = Width(*dst) == Width(*src) && Height(*dst) == Height(*src);
  return PaintDIB(dc, dst, dib, src, palette, same ? 0 : 1, flip);
}

bool PaintDIB(HDC dc, RECT* dst, void* dib, RECT* src, HPALETTE palette, unsigned long rop) {
  (void)rop;  // always a source copy
  if (!dib || !dst || !src) return false;
  kvp::KVGlobalLock lock(dib);
  if (!lock || !IsConsistent(lock.get(), lock.size())) return false;
  unsigned char* p = lock.get();
  const Header h = ReadHeader(p);
  HPALETTE own = nullptr;
  HPALETTE use = palette;
  // A palette from the caller wins. One is built from the colour table only when none is given,
  // and only that one is deleted below.
  if (!use && NumColours(h) > 0) use = own = CreateDIBPalette(p);
  HPALETTE previous = nullptr;
  if (use) {
    // Selected as a background palette here, so it is matched to colours already in the system
    // palette where possible.
    previous = kvp::SelectPalette(dc, use, 1);
    kvp::RealizePalette(dc);
  }
  kvp::SetStretchBltMode(dc, COLORONCOLOR);
  // Source y again counts from the bottom: for height 100 and a src from 10 to 30, y is 70 and 20
  // rows are read.
  const int result = kvp::StretchDIBits(
      dc, dst->left, dst->top, Width(*dst), Height(*dst), src->left,
      static_cast<int32_t>(h.height) - src->bottom, Width(*src), Height(*src), FindDIBBits(p),
      reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS, SRCCOPY);
  // The old palette goes back in first, because a palette should not be deleted while a device
  // context still has it selected.
  if (previous) kvp::SelectPalette(dc, previous, 1);
  if (own) kvp::DeleteObject(own);
  return result != 0;
}

bool DrawDIB(HDC dc, RECT* dst, void* dib, RECT* src, HPALETTE palette) {
  // This form goes through StretchDIBits even when both rectangles have the same size, unlike the
  // CPalette form.
  return PaintDIB(dc, dst, dib, src, palette, SRCCOPY);
}

}  // namespace KV
