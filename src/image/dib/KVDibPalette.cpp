// Palettes of packed bitmaps, and copies of blocks and palettes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/gdi/KVGdi.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace {

using namespace dib;

// A logical palette record with room for n entries.
std::vector<uint8_t> LogPaletteBytes(size_t n) {
  // LOGPALETTE already holds one entry, so 256 colours need 255 more. The test for 0 keeps n - 1
  // from wrapping round.
  std::vector<uint8_t> bytes(sizeof(LOGPALETTE) + (n > 0 ? n - 1 : 0) * sizeof(PALETTEENTRY));
  LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(n);
  return bytes;
}

HPALETTE PaletteOfColourTable(const unsigned char* dib) {
  const Header h = ReadHeader(dib);
  const uint32_t n = NumColours(h);
  // The entry count of a logical palette is a 16-bit field, so larger tables are refused, as are
  // bitmaps without colours, such as 24-bit ones that state no count.
  if (n == 0 || n > 0xFFFF) return nullptr;
  std::vector<uint8_t> bytes = LogPaletteBytes(n);
  LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  const unsigned char* table = dib + h.size;
  const size_t entry = h.info ? 4 : 3;
  for (uint32_t i = 0; i < n; ++i) {
    const unsigned char* e = table + i * entry;
    // Table entries are stored blue, green, red, and palette entries want red first: bytes 00 80
    // FF become red FF, green 80, blue 00.
    log->palPalEntry[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
  }
  return kvp::CreatePalette(log);
}

// The colour table must lie inside the block.
bool ColourTableInside(const unsigned char* p, size_t size) {
  if (size < 4) return false;
  const uint32_t headerSize = Load<uint32_t>(p);
  if (size < (IsInfoHeaderSize(headerSize) ? kInfoHeaderSize : kCoreHeaderSize)) return false;
  const Header h = ReadHeader(p);
  // Pixels are not checked, so a block whose rows are cut short still yields its palette. The sum
  // is in 64 bits, so a huge stated colour count cannot wrap it.
  return uint64_t{h.size} + PaletteBytes(h) <= size;
}

}  // namespace

// No block size is known here, so the caller must have made sure that the colour table is present;
// PaintDIB does so with IsConsistent.
HPALETTE CreateDIBPalette(unsigned char* dib) { return dib ? PaletteOfColourTable(dib) : nullptr; }

HPALETTE CreateDIBPalette(void* dib) {
  kvp::KVGlobalLock lock(dib);
  if (!lock || !ColourTableInside(lock.get(), lock.size())) return nullptr;
  return PaletteOfColourTable(lock.get());
}

int CreateDIBPalette(void* dib, kvp::CPalette* palette) {
  if (!dib || !palette) return 0;
  kvp::KVGlobalLock lock(dib);
  if (!lock || !ColourTableInside(lock.get(), lock.size())) return 0;
  if (NumColours(ReadHeader(lock.get())) > 0) {
    HPALETTE made = PaletteOfColourTable(lock.get());
    if (!made) return 0;
    // Once attached, the handle belongs to the palette object; if attaching fails it is still ours
    // and must be deleted here.
    if (!palette->Attach(made)) {
      kvp::DeleteObject(made);
      return 0;
    }
    return 1;
  }
  HDC screen = kvp::GetDC(nullptr);
  // Without a colour table the screen decides: a palette device gets a halftone palette, while on
  // others the object is emptied and the result is still 1.
  const bool palettised = (kvp::GetDeviceCaps(screen, RASTERCAPS) & 0x100) != 0;
  int result = 1;
  if (palettised) {
    result = palette->CreateHalftonePalette(screen);
  } else {
    palette->DeleteObject();
  }
  kvp::ReleaseDC(nullptr, screen);
  return result;
}

bool MapDIBColorsToPalette(void* dib, HPALETTE palette) {
  if (!dib || !palette) return false;
  kvp::KVGlobalLock lock(dib);
  if (!lock || !IsConsistent(lock.get(), lock.size())) return false;
  unsigned char* p = lock.get();
  const Header h = ReadHeader(p);
  // Exactly 256 colours means a table of 1024 bytes, which the row offset below relies on.
  // Run-length data is refused because its bytes are counts as well as indexes, and mapping them
  // would corrupt it.
  if (!h.info || h.bitCount != 8 || NumColours(h) != 256 || IsRunLength(h)) return false;
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(p + h.size);
  uint8_t map[256];
  // The map is made from the old colours, so it has to be complete before the table is overwritten
  // at the end.
  for (int i = 0; i < 256; ++i)
    map[i] = static_cast<uint8_t>(kvp::GetNearestPaletteIndex(
        palette, KV_RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue)));
  unsigned char* rows = p + h.size + 1024;
  const uint64_t n = static_cast<uint64_t>(RowBytes(h.width, 8)) * h.height;
  // Padding bytes are mapped along with the pixels, which lets one loop cover all rows: a width of
  // 5 gives 8 bytes a row.
  for (uint64_t i = 0; i < n; ++i) rows[i] = map[rows[i]];
  PALETTEENTRY entries[256];
  const UINT count = kvp::GetPaletteEntries(palette, 0, 256, entries);
  // A palette of 16 entries replaces the first 16 table colours only; the rest keep their old
  // values.
  for (UINT i = 0; i < count; ++i)
    table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return true;
}

void* CopyHandle1(void* block) {
  if (!block) return nullptr;
  const size_t size = kvp::GlobalSize(block);
  // GHND gives a moveable, zero-filled block, which the caller must free.
  void* copy = kvp::GlobalAlloc(GHND, size);
  if (!copy) return nullptr;
  kvp::KVGlobalLock from(block), to(copy);
  if (size > 0 && from && to) std::memcpy(to.get(), from.get(), size);
  return copy;
}

HPALETTE CopyPalette(HPALETTE palette) {
  // With no buffer the call returns just the number of entries; the second call below fetches
  // them.
  const UINT n = palette ? kvp::GetPaletteEntries(palette, 0, 0, nullptr) : 0;
  if (n == 0) return nullptr;
  std::vector<uint8_t> bytes = LogPaletteBytes(n);
  LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  kvp::GetPaletteEntries(palette, 0, n, log->palPalEntry);
  return kvp::CreatePalette(log);
}

LOGPALETTE* CreateLogPalette(HPALETTE palette) {
  if (!palette) return nullptr;
  const UINT n = kvp::GetPaletteEntries(palette, 0, 0, nullptr);
  // An empty palette still gives a record, with a count of 0 and room for one entry, whereas
  // CopyPalette returns null for it.
  const size_t bytes = sizeof(LOGPALETTE) + (n > 0 ? n - 1 : 0) * sizeof(PALETTEENTRY);
  // The record comes from calloc, so it must be released through DestroyLogPalette, which uses the
  // matching free.
  LOGPALETTE* log = static_cast<LOGPALETTE*>(std::calloc(1, bytes));
  if (!log) return nullptr;
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(n);
  if (n > 0) kvp::GetPaletteEntries(palette, 0, n, log->palPalEntry);
  return log;
}

void DestroyLogPalette(LOGPALETTE* palette) { std::free(palette); }

}  // namespace KV
