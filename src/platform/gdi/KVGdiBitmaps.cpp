// Bitmaps: compatible bitmaps, DIB sections, pixel access and GetDIBits.
#include <algorithm>
#include <cstring>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/CKVRaster.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Both limits apply: a full-width bitmap of 32768 pixels can have at most 4096 rows, since 32768 *
// 4096 is exactly 2^27.
constexpr int32_t kMaxSide = 32768;
constexpr int64_t kMaxPixels = int64_t{1} << 27;

// Takes 64-bit sizes so that a negated biHeight of -2147483648 arrives as a positive number and is
// refused. The side checks run before the product, which therefore stays at or below 2^30.
bool SizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// Callers must pass sizes that SizeAllowed accepted, because nothing is checked here. Zero pixels
// are black.
std::shared_ptr<CKVGdiBitmap> NewBitmap(int32_t width, int32_t height) {
  auto bitmap = std::make_shared<CKVGdiBitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pixels.assign(static_cast<size_t>(width) * height, 0);
  return bitmap;
}

}  // namespace

// A null hdc is accepted, but a handle that is not null must name a live context.
HBITMAP CreateCompatibleBitmap(HDC hdc, int32_t width, int32_t height) {
  Lock lock(GdiLock());
  if (hdc && !FindDc(hdc)) return nullptr;
  if (!SizeAllowed(width, height)) return nullptr;
  return ToHandle<HBITMAP>(CKVGdiTable::Instance().Add(NewBitmap(width, height)));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset) {
  (void)hdc;
  (void)offset;
  // Cleared before any check, so the caller sees null on every failure path.
  if (bits) *bits = nullptr;
  if (!info || section || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biCompression != BI_RGB) {
    return nullptr;
  }
  // Widened before the negation, because -2147483648 has no positive counterpart in 32 bits.
  const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  if (!SizeAllowed(h.biWidth, height)) return nullptr;
  Lock lock(GdiLock());
  auto bitmap = NewBitmap(h.biWidth, static_cast<int32_t>(height));
  bitmap->bottomUp = h.biHeight > 0;
  bitmap->dibSection = true;
  // Points straight into the pixel vector, so it holds only while the bitmap lives and the vector
  // keeps its storage. For a bottom-up section this first row in memory is the bottom row of the
  // picture.
  if (bits) *bits = bitmap->pixels.data();
  return ToHandle<HBITMAP>(CKVGdiTable::Instance().Add(bitmap));
}

bool GetBitmapPixels(HBITMAP handle, KVBitmapPixels* pixels) {
  Lock lock(GdiLock());
  CKVGdiBitmap* bitmap = FindBitmap(handle);
  if (!bitmap || !pixels) return false;
  pixels->width = bitmap->width;
  pixels->height = bitmap->height;
  if (bitmap->pixels.empty()) {
    pixels->bits = nullptr;
    pixels->stride = 0;
    return true;
  }
  // Starts at the top row in either layout. A bottom-up bitmap 100 pixels wide gets a stride of
  // -400, so adding it steps back through memory to the next row down.
  pixels->bits = reinterpret_cast<uint8_t*>(bitmap->Row(0));
  pixels->stride = (bitmap->bottomUp ? -4 : 4) * static_cast<int64_t>(bitmap->width);
  return true;
}

HBITMAP GetDCBitmap(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  return dc ? ToHandle<HBITMAP>(dc->state.bitmap.handle) : nullptr;
}

int32_t GetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                  UINT usage) {
  Lock lock(GdiLock());
  (void)hdc;
  CKVGdiBitmap* bitmap = FindBitmap(handle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  // The size query needs only a valid biSize; the other header fields are overwritten, not
  // checked.
  if (!bits) {
    h.biWidth = bitmap->width;
    h.biHeight = bitmap->height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(KV_DibRowBytes(bitmap->width, 32) * bitmap->height);
    h.biClrUsed = 0;
    return bitmap->height;
  }
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB ||
      h.biWidth != bitmap->width) {
    return 0;
  }
  // Only the sign of biHeight matters here. The output order is independent of how the bitmap
  // stores its rows, as Row takes y from the top.
  const bool bottomUp = h.biHeight > 0;
  const int64_t height = bitmap->height;
  if (start >= height) return 0;
  // Clamped by subtraction to the rows left after start, so start + lines is never formed and
  // cannot wrap.
  const int64_t count = std::min<int64_t>(lines, height - start);
  const int64_t rowBytes = KV_DibRowBytes(bitmap->width, h.biBitCount);
  auto* out = static_cast<uint8_t*>(bits);
  for (int64_t line = 0; line < count; ++line) {
    // Scan line numbers count from the bottom of a bottom-up bitmap.
    const int64_t scan = start + line;
    // With height 10 and start 2, the first line copied is y = 7 for bottom-up output and y = 2
    // for top-down.
    const int32_t y = static_cast<int32_t>(bottomUp ? height - 1 - scan : scan);
    const uint32_t* row = bitmap->Row(y);
    uint8_t* dst = out + line * rowBytes;
    // Clears the padding too: a 24-bit row of 3 pixels has 9 colour bytes in a 12-byte row.
    std::memset(dst, 0, static_cast<size_t>(rowBytes));
    for (int32_t x = 0; x < bitmap->width; ++x) {
      const uint32_t p = row[x];
      if (h.biBitCount == 32) {
        std::memcpy(dst + 4 * x, &p, 4);
      } else {
        // Pixels are 0x00RRGGBB, so the low byte gives blue first, then green and red, as 24-bit
        // DIBs store them.
        dst[3 * x] = static_cast<uint8_t>(p);
        dst[3 * x + 1] = static_cast<uint8_t>(p >> 8);
        dst[3 * x + 2] = static_cast<uint8_t>(p >> 16);
      }
    }
  }
  return static_cast<int32_t>(count);
}

}  // namespace kvp
