// Bitmap transfer: BitBlt, StretchBlt, StretchDIBits, SetDIBitsToDevice.
#include <algorithm>
#include <vector>

#include "platform/gdi/CKVDibSource.h"
#include "platform/gdi/CKVRaster.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// One side of a rectangle in normal form, in 64 bits so that a start plus a length from 32-bit
// arguments cannot overflow.
struct KVSpan {
  int64_t start;   // first pixel (the smaller coordinate)
  int64_t length;  // > 0
  bool mirrored;
};

// A negative size extends towards smaller coordinates: origin 10 with size -4 becomes start 6,
// length 4, mirrored, covering pixels 6 to 9.
KVSpan SpanOf(int64_t origin, int64_t size) {
  if (size < 0) return {origin + size, -size, true};
  return {origin, size, false};
}

// Writes dest pixels of the rectangle through the ternary operation from the
// source pixels sample(sx, sy, &pixel) answers for (nearest pixel scaling).
template <class Sample>
void Transfer(const KVTarget& target, KVSpan dx, KVSpan dy, KVSpan sx, KVSpan sy, uint32_t code,
              uint32_t pattern, Sample&& sample) {
  // Empty spans draw nothing, and leaving here also keeps the divisions by dx.length and dy.length
  // below from dividing by zero.
  if (target.Empty() || dx.length == 0 || dy.length == 0 || sx.length == 0 ||
      sy.length == 0) {
    return;
  }
  // Mirroring both source and destination cancels out, so only a difference flips the picture.
  const bool mirrorX = dx.mirrored != sx.mirrored;
  const bool mirrorY = dy.mirrored != sy.mirrored;
  // i and j count from the start of the destination span. Clipping them to the target first means
  // a huge rectangle costs only its visible pixels, while the scaling still uses the full lengths.
  const int64_t i0 = std::max<int64_t>(0, target.left - dx.start);
  const int64_t i1 = std::min<int64_t>(dx.length, target.right - dx.start);
  const int64_t j0 = std::max<int64_t>(0, target.top - dy.start);
  const int64_t j1 = std::min<int64_t>(dy.length, target.bottom - dy.start);
  if (i0 >= i1 || j0 >= j1) return;
  // The source column for each visible i is the same in every row, so it is worked out once.
  std::vector<int64_t> columns(static_cast<size_t>(i1 - i0));
  for (int64_t i = i0; i < i1; ++i) {
    const int64_t u = mirrorX ? dx.length - 1 - i : i;
    // Maps the centre of destination pixel u to the source pixel it falls in. Shrinking 4 pixels
    // to 2 picks 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3; stretching 2 to 4 picks 0, 0, 1, 1. The result
    // stays below sx.length. The product can reach about 2^63, hence the 128-bit step.
    columns[static_cast<size_t>(i - i0)] =
        sx.start + static_cast<int64_t>((static_cast<__int128>(2 * u + 1) * sx.length) /
                                        (2 * dx.length));
  }
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t v = mirrorY ? dy.length - 1 - j : j;
    const int64_t syj =
        sy.start +
        static_cast<int64_t>((static_cast<__int128>(2 * v + 1) * sy.length) / (2 * dy.length));
    uint32_t* row = target.bitmap->Row(static_cast<int32_t>(dy.start + j));
    for (int64_t i = i0; i < i1; ++i) {
      uint32_t s = 0;
      // A source pixel the sampler refuses leaves the destination pixel untouched, whatever the
      // operation.
      if (!sample(columns[static_cast<size_t>(i - i0)], syj, &s)) continue;
      uint32_t& d = row[dx.start + i];
      // d is read as well as written, since the operation may combine the old destination with
      // source and pattern.
      d = ApplyRop3(code, pattern, s & kPixelMask, d);
    }
  }
}

// Shared by BitBlt and StretchBlt, which take the GDI lock before calling, so the context and
// bitmap pointers found here stay valid throughout.
bool Blit(HDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
          int32_t xSource, int32_t ySource, int32_t sourceWidth, int32_t sourceHeight,
          DWORD rop) {
  CKVGdiDc* dc = FindDc(dest);
  if (!dc) return false;
  // The operation's truth table sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  const uint32_t code = (rop >> 16) & 0xFF;
  const KVTarget target = TargetOf(*dc);
  const uint32_t pattern = ToPixel(BrushColour(*dc));
  const KVSpan dx = SpanOf(x, width), dy = SpanOf(y, height);
  const KVSpan sx = SpanOf(xSource, sourceWidth), sy = SpanOf(ySource, sourceHeight);
  // Operations without a source ignore the source handle, which may then be null. The destination
  // spans stand in for the source spans, so a source size of zero does not suppress the drawing.
  if (!Rop3UsesSource(code)) {
    Transfer(target, dx, dy, dx, dy, code, pattern, [](int64_t, int64_t, uint32_t* p) {
      *p = 0;
      return true;
    });
    return true;
  }
  CKVGdiDc* src = FindDc(source);
  if (!src || !src->state.bitmap.object) return false;
  const CKVGdiBitmap& bitmap = *src->state.bitmap.object;
  // Compares the bitmaps, not the contexts. When they differ, writing cannot change pixels still
  // to be read, so the source is sampled directly.
  if (&bitmap != target.bitmap) {
    Transfer(target, dx, dy, sx, sy, code, pattern, [&bitmap](int64_t px, int64_t py, uint32_t* p) {
      if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height) return false;
      *p = bitmap.Row(static_cast<int32_t>(py))[px];
      return true;
    });
    return true;
  }
  // Source and destination share the bitmap: read from a copy of the source.
  const int64_t left = std::max<int64_t>(sx.start, 0);
  // The copy is limited to the part of the source rectangle inside the bitmap, which bounds its
  // size however large the arguments are.
  const int64_t top = std::max<int64_t>(sy.start, 0);
  const int64_t right = std::min<int64_t>(sx.start + sx.length, bitmap.width);
  const int64_t bottom = std::min<int64_t>(sy.start + sy.length, bitmap.height);
  // Nothing of the source lies in the bitmap, so no pixel changes, yet the call counts as a
  // success.
  if (left >= right || top >= bottom) return true;
  const int64_t w = right - left;
  // Without the copy, moving a picture one pixel to the right would read pixels already
  // overwritten and smear the first column along the row.
  std::vector<uint32_t> copy(static_cast<size_t>(w * (bottom - top)));
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* from = bitmap.Row(static_cast<int32_t>(row)) + left;
    std::copy(from, from + w, copy.begin() + (row - top) * w);
  }
  // The sampler still receives bitmap coordinates and shifts them into the copy: with left 5, top
  // 2 and w 10, pixel (7, 3) is entry 1 * 10 + 2 = 12.
  Transfer(target, dx, dy, sx, sy, code, pattern, [&](int64_t px, int64_t py, uint32_t* p) {
    if (px < left || py < top || px >= right || py >= bottom) return false;
    *p = copy[static_cast<size_t>((py - top) * w + (px - left))];
    return true;
  });
  return true;
}

}  // namespace

// Passing the same width and height for both sides gives a 1:1 copy that is never mirrored, even
// for negative sizes.
BOOL BitBlt(HDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
            int32_t xSource, int32_t ySource, DWORD rop) {
  Lock lock(GdiLock());
  return Blit(dest, x, y, width, height, source, xSource, ySource, width, height, rop) ? 1 : 0;
}

BOOL StretchBlt(HDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
                int32_t xSource, int32_t ySource, int32_t sourceWidth, int32_t sourceHeight,
                DWORD rop) {
  Lock lock(GdiLock());
  return Blit(dest, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, rop)
             ? 1
             : 0;
}

int32_t StretchDIBits(HDC hdc, int32_t xDest, int32_t yDest, int32_t destWidth,
                      int32_t destHeight, int32_t xSource, int32_t ySource, int32_t sourceWidth,
                      int32_t sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                      DWORD rop) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !info) return 0;
  const int64_t height = info->bmiHeader.biHeight < 0 ? -static_cast<int64_t>(info->bmiHeader.biHeight)
                                                     : info->bmiHeader.biHeight;
  CKVDibSource dib;
  // Announces the scan lines from 0 to the full height, so bits must hold the whole bitmap even if
  // a small part is drawn.
  if (!dib.Init(info, usage, bits, 0, height)) return 0;
  const uint32_t code = (rop >> 16) & 0xFF;
  // For a bottom-up bitmap of height 100, ySource 10 and sourceHeight 20 turn into a start of 100
  // - 30 = 70. Only the start moves; the length and the mirror flag stay.
  KVSpan sy = SpanOf(ySource, sourceHeight);
  // The source rectangle of a bottom-up bitmap counts rows from the bottom.
  if (info->bmiHeader.biHeight > 0) sy.start = dib.Height() - (sy.start + sy.length);
  Transfer(TargetOf(*dc), SpanOf(xDest, destWidth), SpanOf(yDest, destHeight),
           SpanOf(xSource, sourceWidth), sy, code, ToPixel(BrushColour(*dc)),
           [&dib](int64_t px, int64_t py, uint32_t* p) { return dib.Pixel(px, py, p); });
  // This is the bitmap's full height, however few rows were requested or survived clipping.
  return dib.Height();
}

int32_t SetDIBitsToDevice(HDC hdc, int32_t xDest, int32_t yDest, DWORD width, DWORD height,
                          int32_t xSource, int32_t ySource, UINT startScan, UINT lines,
                          const void* bits, const BITMAPINFO* info, UINT usage) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !info) return 0;
  CKVDibSource dib;
  if (!dib.Init(info, usage, bits, startScan, lines)) return 0;
  // Source and destination share these capped sizes, so the transfer is always 1:1.
  const int64_t w = std::min<int64_t>(width, 32768);
  const int64_t h = std::min<int64_t>(height, 32768);
  // In a bottom-up bitmap of height 100, ySource 0 with h 30 gives start 70, the lowest 30 rows.
  KVSpan sy{ySource, h, false};
  // (xSource, ySource) is the lower-left corner for a bottom-up bitmap.
  if (info->bmiHeader.biHeight > 0) sy.start = dib.Height() - (ySource + h);
  // 0xCC is a plain source copy, so the pattern argument of 0 has no influence and the brush is
  // not looked up.
  Transfer(TargetOf(*dc), KVSpan{xDest, w, false}, KVSpan{yDest, h, false},
           KVSpan{xSource, w, false}, sy, 0xCC, 0,
           [&dib](int64_t px, int64_t py, uint32_t* p) { return dib.Pixel(px, py, p); });
  return static_cast<int32_t>(dib.ScanCount());
}

}  // namespace kvp
