// Measurements of packed bitmaps: the pointer forms read the locked block,
// the handle forms lock it (and refuse a block shorter than its header).
#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace {

using namespace dib;

// Runs f on the locked block when it holds a whole header; else 0.
template <class F>
auto WithHeader(void* block, F f) -> decltype(f(static_cast<unsigned char*>(nullptr))) {
  kvp::KVGlobalLock lock(block);
  // The size field takes 4 bytes and must be present before it can be read to pick the header
  // form.
  if (!lock || lock.size() < 4) return 0;
  const uint32_t size = Load<uint32_t>(lock.get());
  // Only as much as ReadHeader touches is required: a 108-byte header passes with 40 bytes
  // present, and a size that is not one of the five larger forms is measured as the 12-byte form.
  if (lock.size() < (IsInfoHeaderSize(size) ? kInfoHeaderSize : kCoreHeaderSize)) return 0;
  return f(lock.get());
}

}  // namespace

unsigned short DIBNumColors(unsigned char* dib) {
  return dib ? static_cast<unsigned short>(NumColours(ReadHeader(dib))) : 0;
}
unsigned short DIBNumColors(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return DIBNumColors(p); });
}

unsigned short PaletteSize(unsigned char* dib) {
  // An 8-bit bitmap with no stated colour count gives 256 * 4 = 1024 in the 40-byte form and 256 *
  // 3 = 768 in the core form.
  return dib ? static_cast<unsigned short>(PaletteBytes(ReadHeader(dib))) : 0;
}
unsigned short PaletteSize(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return PaletteSize(p); });
}

unsigned short DIBBitCount(unsigned char* dib) { return dib ? ReadHeader(dib).bitCount : 0; }
unsigned short DIBBitCount(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return DIBBitCount(p); });
}

unsigned long BytesPerLine(unsigned char* dib) {
  if (!dib) return 0;
  const Header h = ReadHeader(dib);
  // Planes multiply the bit count before rounding up to 4 bytes: width 5 at 24 bits and one plane
  // is 120 bits, so 16 bytes.
  return static_cast<unsigned long>(RowBytes(h.width, int64_t{h.bitCount} * h.planes));
}
unsigned long BytesPerLine(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return BytesPerLine(p); });
}

unsigned long DIBWidth(unsigned char* dib) {
  return dib ? static_cast<unsigned long>(static_cast<uint32_t>(ReadHeader(dib).width)) : 0;
}
unsigned long DIBWidth(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return DIBWidth(p); });
}

unsigned long DIBHeight(unsigned char* dib) {
  // Going through uint32_t keeps a negative (top row first) height to 32 bits: -100 comes back as
  // 4294967196.
  return dib ? static_cast<unsigned long>(static_cast<uint32_t>(ReadHeader(dib).height)) : 0;
}
unsigned long DIBHeight(void* dib) {
  return WithHeader(dib, [](unsigned char* p) { return DIBHeight(p); });
}

unsigned char* FindDIBBits(unsigned char* dib) {
  if (!dib) return nullptr;
  const Header h = ReadHeader(dib);
  // With a 40-byte header, 8-bit pixels and no stated colour count, the rows start at 40 + 1024 =
  // 1064. The result points into the caller's block, so it holds only while that block stays
  // locked.
  return dib + h.size + PaletteBytes(h);
}

}  // namespace KV
