/*
 * Checks a bitmap header once in Init and then decodes single pixels on request in Pixel. Init
 * keeps pointers into the caller's header and bits instead of copies, so both must outlive the
 * reads. Pixel relies on the sizes, scan range and palette that Init stored.
 */
#include "platform/gdi/CKVDibSource.h"

#include <algorithm>

namespace kvp {

namespace {
constexpr int32_t kMaxSide = 32768;
// The largest bitmap header (BITMAPV5HEADER); the colour table follows it.
constexpr DWORD kMaxHeaderSize = 124;
}

bool CKVDibSource::Init(const BITMAPINFO* info, UINT usage, const void* bits, int64_t firstScan,
                        int64_t scanCount) {
  if (!info || !bits || usage != DIB_RGB_COLORS) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A header size beyond every known header would place the colour table
  // anywhere in memory: refused.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > kMaxHeaderSize ||
      h.biCompression != BI_RGB || h.biPlanes != 1) {
    return false;
  }
  // Widened before the negation, because the lowest 32-bit value has no positive counterpart.
  const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  if (h.biWidth < 1 || h.biWidth > kMaxSide || height < 1 || height > kMaxSide) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  width_ = h.biWidth;
  height_ = static_cast<int32_t>(height);
  bitCount_ = h.biBitCount;
  bottomUp_ = h.biHeight > 0;
  rowBytes_ = KV_DibRowBytes(width_, bitCount_);
  if (firstScan < 0 || scanCount < 0) return false;
  // With a height of 10, a first scan of 8 and a count of 5 leave 2 scans; a first scan past the
  // image leaves none.
  firstScan_ = firstScan;
  // Scan lines past the top of the image are not part of it.
  scanCount_ = std::max<int64_t>(0, std::min<int64_t>(scanCount, height - firstScan));
  // A stated image size below what the rows need means short bits.
  if (h.biSizeImage != 0 && static_cast<int64_t>(h.biSizeImage) < rowBytes_ * scanCount_) {
    return false;
  }
  bits_ = static_cast<const uint8_t*>(bits);
  if (bitCount_ <= 8) {
    const uint32_t full = 1u << bitCount_;
    // A count of zero, or one above what the depth can index, means the full table: 16 entries for
    // 4 bits.
    paletteSize_ = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
    palette_ = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
  }
  return true;
}

bool CKVDibSource::Pixel(int64_t x, int64_t y, uint32_t* pixel) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return false;
  // Row 0 of a bottom-up image 10 rows high is scan 9.
  const int64_t scan = bottomUp_ ? height_ - 1 - y : y;
  if (scan < firstScan_ || scan >= firstScan_ + scanCount_) return false;
  const uint8_t* row = bits_ + (scan - firstScan_) * rowBytes_;
  uint32_t index = 0;
  switch (bitCount_) {
    // The leftmost pixel sits in the highest bits: x = 10 reads bit 5 of byte 1 here, and x = 3
    // reads the low half of byte 1 at 4 bits.
    case 1: index = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
    case 4: index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15; break;
    case 8: index = row[x]; break;
    case 16: {
      const uint32_t v = row[2 * x] | (static_cast<uint32_t>(row[2 * x + 1]) << 8);
      // Five bits widen to eight by repeating their top bits below, so 31 gives 255 and 16 gives
      // 132.
      const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      *pixel = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
      return true;
    }
    case 24:
      *pixel = row[3 * x] | (static_cast<uint32_t>(row[3 * x + 1]) << 8) |
               (static_cast<uint32_t>(row[3 * x + 2]) << 16);
      return true;
    // Only 32 bits are left here; the fourth byte of the pixel is ignored.
    default:
      *pixel = row[4 * x] | (static_cast<uint32_t>(row[4 * x + 1]) << 8) |
               (static_cast<uint32_t>(row[4 * x + 2]) << 16);
      return true;
  }
  // The stored palette size is at least 1, so entry 0 is always within it.
  if (index >= paletteSize_) index = 0;
  const RGBQUAD& q = palette_[index];
  *pixel = (static_cast<uint32_t>(q.rgbRed) << 16) | (static_cast<uint32_t>(q.rgbGreen) << 8) |
           q.rgbBlue;
  return true;
}

}  // namespace kvp
