// Packed bitmaps to and from device-dependent bitmaps and window contents.
#include <cstring>

#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/gdi/KVGdi.h"
#include "platform/mem/KVGlobalMemory.h"
#include "platform/win/KVWindows.h"

namespace KV {

namespace {

using namespace dib;

// Rounds up to a depth written here: 2 becomes 4, while 16 and 32 both become 24, which needs no
// colour table.
uint16_t RaisedBitCount(int bits) {
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

}  // namespace

// Returns a new global block holding header, colour table and rows, or null. The caller frees the
// block and keeps the bitmap.
void* BitmapToDIB(HBITMAP bitmap, HPALETTE palette) {
  BITMAP description;
  if (!bitmap || kvp::GetObject(bitmap, sizeof description, &description) == 0) return nullptr;
  HPALETTE use = palette ? palette : static_cast<HPALETTE>(kvp::GetStockObject(DEFAULT_PALETTE));
  BITMAPINFOHEADER header;
  header.biWidth = description.bmWidth;
  header.biHeight = description.bmHeight;
  header.biBitCount = RaisedBitCount(description.bmPlanes * description.bmBitsPixel);
  header.biClrUsed = header.biBitCount <= 8 ? (1u << header.biBitCount) : 0;
  HDC screen = kvp::GetDC(nullptr);
  // The palette has to be selected and realized before GetDIBits, which derives the colours
  // through this device context.
  HPALETTE previous = kvp::SelectPalette(screen, use, 0);
  kvp::RealizePalette(screen);
  void* block = nullptr;
  // An 8-bit bitmap has 256 entries of 4 bytes, so its rows start 1024 bytes after the header.
  const size_t tableBytes = header.biClrUsed * sizeof(RGBQUAD);
  const uint64_t rows = static_cast<uint64_t>(RowBytes(header.biWidth, header.biBitCount)) *
                        static_cast<uint64_t>(header.biHeight > 0 ? header.biHeight : 0);
  // Sizes are computed in 64 bits and checked before allocation; an empty bitmap is refused here.
  bool ok = rows > 0 && rows <= kvp::kMaxGlobalBlockBytes;
  if (ok) {
    header.biSizeImage = static_cast<DWORD>(rows);
    block = kvp::GlobalAlloc(GHND, sizeof header + tableBytes + rows);
    kvp::KVGlobalLock lock(block);
    ok = static_cast<bool>(lock);
    if (ok) {
      // GetDIBits reads the wanted size and depth from this header, so it must be in place before
      // the call.
      std::memcpy(lock.get(), &header, sizeof header);
      BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(lock.get());
      ok = kvp::GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight),
                          lock.get() + sizeof header + tableBytes, info, DIB_RGB_COLORS) != 0;
      // The header stays as made here, whatever the device filled in.
      std::memcpy(lock.get(), &header, sizeof header);
    }
  }
  // The lock has gone out of scope by now, so the block is unlocked when it is freed.
  if (!ok && block) {
    kvp::GlobalFree(block);
    block = nullptr;
  }
  if (previous) kvp::SelectPalette(screen, previous, 1);
  kvp::RealizePalette(screen);
  kvp::ReleaseDC(nullptr, screen);
  return block;
}

// The block stays with the caller, who also owns the returned bitmap.
HBITMAP DIBToBitmap(void* dib, HPALETTE palette) {
  kvp::KVGlobalLock lock(dib);
  if (!lock || !IsConsistent(lock.get(), lock.size())) return nullptr;
  const Header h = ReadHeader(lock.get());
  // Declared at function level because the palette must outlive its selection into the screen
  // context below.
  kvp::CPalette made;
  HPALETTE use = palette;
  // Without a palette from the caller, one is made from the block's own colours; if that yields no
  // handle, the selection is skipped.
  if (!use) {
    CreateDIBPalette(dib, &made);
    use = made.GetSafeHandle();
  }
  HDC screen = kvp::GetDC(nullptr);
  HPALETTE previous = use ? kvp::SelectPalette(screen, use, 0) : nullptr;
  kvp::RealizePalette(screen);
  // CreateDIBitmap with CBM_INIT: a screen-compatible bitmap set from the rows.
  HBITMAP bitmap = kvp::CreateCompatibleBitmap(screen, static_cast<int32_t>(h.width),
                                               static_cast<int32_t>(h.height));
  if (bitmap) {
    HDC memory = kvp::CreateCompatibleDC(screen);
    HGDIOBJ old = kvp::SelectObject(memory, bitmap);
    const int lines = kvp::SetDIBitsToDevice(
        memory, 0, 0, static_cast<DWORD>(h.width), static_cast<DWORD>(h.height), 0, 0, 0,
        static_cast<UINT>(h.height), FindDIBBits(lock.get()),
        reinterpret_cast<const BITMAPINFO*>(lock.get()), DIB_RGB_COLORS);
    // The bitmap must leave the memory context before either of them is deleted.
    kvp::SelectObject(memory, old);
    kvp::DeleteDC(memory);
    // Zero scan lines means that nothing was drawn, so the empty bitmap is dropped and null
    // returned.
    if (lines == 0) {
      kvp::DeleteObject(bitmap);
      bitmap = nullptr;
    }
  }
  if (previous) kvp::SelectPalette(screen, previous, 0);
  kvp::ReleaseDC(nullptr, screen);
  return bitmap;
}

// Copies the window's pixels into a temporary bitmap and lets BitmapToDIB make the block, which
// the caller frees.
void* WindowToDIB(HWND window, RECT* rect) {
  if (!window) return nullptr;
  RECT area;
  if (rect) {
    area = *rect;
  } else {
    RECT r;
    if (!kvp::GetWindowRect(window, &r)) return nullptr;
    area.right = r.right - r.left;
    area.bottom = r.bottom - r.top;
  }
  const int32_t width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return nullptr;
  HDC windowDc = kvp::GetDC(window);
  if (!windowDc) return nullptr;
  HDC memory = kvp::CreateCompatibleDC(windowDc);
  HBITMAP bitmap = kvp::CreateCompatibleBitmap(windowDc, width, height);
  void* block = nullptr;
  if (memory && bitmap) {
    HGDIOBJ old = kvp::SelectObject(memory, bitmap);
    kvp::BitBlt(memory, 0, 0, width, height, windowDc, area.left, area.top, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a device context, so this comes before
    // BitmapToDIB.
    kvp::SelectObject(memory, old);
    // The screen has no palette (RC_PALETTE is never set): none is made.
    block = BitmapToDIB(bitmap, nullptr);
  }
  // Either creation may have failed, so each handle is tested on its own; the window's context is
  // released in both cases.
  if (bitmap) kvp::DeleteObject(bitmap);
  if (memory) kvp::DeleteDC(memory);
  kvp::ReleaseDC(window, windowDc);
  return block;
}

}  // namespace KV
