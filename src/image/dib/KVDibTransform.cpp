// Rotation, mirroring and inversion of packed bitmaps.
#include <cmath>
#include <cstring>
#include <vector>

#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace {

using namespace dib;

// Bits a pixel by the layouts of a colour count: 2, 16, 256, else 24.
int BitsOfColours(long colours) {
  switch (colours) {
    case 2: return 1;
    case 16: return 4;
    case 256: return 8;
    default: return 24;
  }
}

}  // namespace

void* RotateDIB(char* dibChars, float degrees, long colours) {
  (void)colours;  // the layout is the header's, whatever the caller counted
  unsigned char* dib = reinterpret_cast<unsigned char*>(dibChars);
  if (!dib) return nullptr;
  const Header h = ReadHeader(dib);
  const int bits = h.bitCount;
  if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || h.width <= 0 || h.height <= 0 ||
      IsRunLength(h))
    return nullptr;
  // A block of this allocator is read only within its bytes.
  if (void* block = kvp::GlobalHandle(dib)) {
    if (!IsConsistent(dib, kvp::GlobalSize(block))) return nullptr;
  }
  const int64_t W = h.width, H = h.height;
  const double t = degrees * 0.017453292519943295;
  const float s = static_cast<float>(std::sin(t)), c = static_cast<float>(std::cos(t));
  // Half extents from the centre, rounded down: a width of 101 gives 50.
  const int64_t hx = (W - 1) / 2, hy = (H - 1) / 2;
  const float fx = static_cast<float>(hx), fy = static_cast<float>(hy);
  // Two neighbouring corners are rotated; the other two are their mirror images through the
  // centre, so the larger absolute value doubled is the new extent. A 101 by 51 bitmap turned 90
  // degrees has half extents 50 and 25 and becomes 50 wide and 100 high.
  const int64_t W2 = static_cast<int64_t>(
      2 * std::max(std::fabs(fx * c - fy * s), std::fabs(fx * c + fy * s)) + 0.5);
  const int64_t H2 = static_cast<int64_t>(
      2 * std::max(std::fabs(fx * s + fy * c), std::fabs(fx * s - fy * c)) + 0.5);
  // Sources of 1 or 2 pixels each way have half extents of 0 and so end here with null. The upper
  // limit is what the signed 32-bit header fields can hold.
  if (W2 <= 0 || H2 <= 0 || W2 > 0x7FFFFFFF || H2 > 0x7FFFFFFF) return nullptr;
  const uint64_t headerAndTable = h.size + PaletteBytes(h);
  const int64_t srcRow = RowBytes(W, bits), dstRow = RowBytes(W2, bits);
  const uint64_t total = headerAndTable + static_cast<uint64_t>(dstRow) * H2;
  if (total > kvp::kMaxGlobalBlockBytes) return nullptr;
  // The block must start zeroed, because the 1-bit and 4-bit cases below only OR pixels into it.
  void* block = kvp::GlobalAlloc(GHND, static_cast<size_t>(total));
  kvp::KVGlobalLock lock(block);
  if (!lock) {
    if (block) kvp::GlobalFree(block);
    return nullptr;
  }
  unsigned char* out = lock.get();
  std::memcpy(out, dib, static_cast<size_t>(headerAndTable));
  // The core form keeps 16-bit sizes at offsets 4 and 6, the others 32-bit sizes at 4 and 8.
  if (h.info) {
    const int32_t w32 = static_cast<int32_t>(W2), h32 = static_cast<int32_t>(H2);
    std::memcpy(out + 4, &w32, 4);
    std::memcpy(out + 8, &h32, 4);
  } else {
    const uint16_t w16 = static_cast<uint16_t>(W2), h16 = static_cast<uint16_t>(H2);
    std::memcpy(out + 4, &w16, 2);
    std::memcpy(out + 6, &h16, 2);
  }
  const unsigned char* src = dib + headerAndTable;
  unsigned char* dst = out + headerAndTable;
  // These offsets make the centre of the new bitmap land on the centre of the source. Despite its
  // name, cx belongs to the source row and cy to the source column. The final 0.5 turns the
  // truncation below into rounding.
  const double cx = s * (W2 - 1) * 0.5 - c * (H2 - 1) * 0.5 + (H - 1) * 0.5 + 0.5;
  const double cy = (W - 1) * 0.5 - (s * (H2 - 1) + c * (W2 - 1)) * 0.5 + 0.5;
  for (int64_t r = 0; r < H2; ++r) {
    // r counts from the top while rows are stored bottom first, so row 0 is written last in
    // memory; the source row is turned round the same way.
    unsigned char* row = dst + (H2 - 1 - r) * dstRow;
    for (int64_t x = 0; x < W2; ++x) {
      // Each new pixel looks up its source pixel by the inverse rotation, so the result has no
      // holes, as moving source pixels forward could leave.
      const int64_t sy = static_cast<int64_t>(r * c - x * s + cx);
      const int64_t sx = static_cast<int64_t>(x * c + r * s + cy);
      const bool inside = sx >= 0 && sx < W && sy >= 0 && sy < H;
      const unsigned char* from = inside ? src + (H - 1 - sy) * srcRow : nullptr;
      switch (bits) {
        case 1:
          // Pixels outside the source get a 1 bit. The leftmost pixel is the top bit: x = 10 is
          // mask 0x20 in byte 1.
          if (!inside || ((from[sx >> 3] >> (7 - (sx & 7))) & 1))
            row[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
          break;
        case 4:
          if (inside) {
            // An even pixel sits in the high half of its byte: sx = 5 is the low half of byte 2.
            // Outside pixels keep index 0 from the zeroed block.
            const unsigned char v = (sx & 1) ? from[sx >> 1] & 0x0F : from[sx >> 1] >> 4;
            row[x >> 1] |= static_cast<unsigned char>((x & 1) ? v : v << 4);
          }
          break;
        case 8: row[x] = inside ? from[sx] : 255; break;
        default:
          if (inside) {
            std::memcpy(row + 3 * x, from + 3 * sx, 3);
          } else {
            std::memset(row + 3 * x, 255, 3);
          }
          break;
      }
    }
  }
  // The result is the handle of a new block that the caller owns; the source is left unchanged.
  return block;
}

bool MirrorDIB(char* bitsChars, long width, long height, long colours, bool reverseRows) {
  unsigned char* bits = reinterpret_cast<unsigned char*>(bitsChars);
  if (!bits || width <= 0 || height <= 0) return false;
  // Here colours does choose the layout, because bits points at bare pixel rows with no header to
  // ask.
  const int b = BitsOfColours(colours);
  const int64_t rowBytes = RowBytes(width, b);
  std::vector<unsigned char> buffer;
  try {
    buffer.resize(static_cast<size_t>(rowBytes));
  } catch (...) {
    return false;  // no row buffer: nothing changes
  }
  if (!reverseRows) {
    // Rows are swapped from both ends inwards, turning the picture upside down; with 5 rows, 0 and
    // 4 then 1 and 3 change places and row 2 stays.
    for (long i = 0; i < height / 2; ++i) {
      unsigned char* a = bits + i * rowBytes;
      unsigned char* z = bits + (height - 1 - i) * rowBytes;
      std::memcpy(buffer.data(), a, static_cast<size_t>(rowBytes));
      std::memcpy(a, z, static_cast<size_t>(rowBytes));
      std::memcpy(z, buffer.data(), static_cast<size_t>(rowBytes));
    }
    return true;
  }
  for (long y = 0; y < height; ++y) {
    unsigned char* row = bits + y * rowBytes;
    if (b == 1 || b == 4) {
      // Only bytes that hold pixels are rebuilt: 10 pixels of 1 bit use 2 of the row's 4 bytes.
      // They are cleared first because the loop only sets bits.
      const int64_t used = (int64_t{width} * b + 7) / 8;
      std::memcpy(buffer.data(), row, static_cast<size_t>(used));
      std::memset(row, 0, static_cast<size_t>(used));
      for (long x = 0; x < width; ++x) {
        const long from = width - 1 - x;
        if (b == 1) {
          if ((buffer[from >> 3] >> (7 - (from & 7))) & 1) row[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
        } else {
          const unsigned char v = (from & 1) ? buffer[from >> 1] & 0x0F : buffer[from >> 1] >> 4;
          row[x >> 1] |= static_cast<unsigned char>((x & 1) ? v : v << 4);
        }
      }
    } else {
      const int step = b / 8;
      for (long j = 0; j < width / 2; ++j) {
        unsigned char* p = row + j * step;
        unsigned char* q = row + (width - 1 - j) * step;
        // Whole pixels trade places byte by byte, so the blue, green, red order inside a 24-bit
        // pixel is kept.
        for (int k = 0; k < step; ++k) std::swap(p[k], q[k]);
      }
    }
  }
  return true;
}

bool ReverseDIB(void** dib, long colours) {
  if (!dib || !*dib || colours != 2) return false;
  kvp::KVGlobalLock lock(*dib);
  if (!lock || !IsConsistent(lock.get(), lock.size())) return false;
  const Header h = ReadHeader(lock.get());
  unsigned char* rows = FindDIBBits(lock.get());
  const int64_t rowBytes = RowBytes(h.width, h.bitCount);
  // Row padding stays as it is: a width of 10 inverts 2 bytes of 4, including the unused low bits
  // of the second.
  const int64_t used = std::min<int64_t>((h.width + 7) / 8, rowBytes);
  for (int64_t y = 0; y < h.height; ++y) {
    unsigned char* row = rows + y * rowBytes;
    // The indexes are inverted, not the colour table, so 0 and 1 trade places and a second call
    // restores the picture.
    for (int64_t i = 0; i < used; ++i) row[i] = static_cast<unsigned char>(~row[i]);
  }
  return true;
}

}  // namespace KV
