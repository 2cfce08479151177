// Distinct colours, channel images, histograms and conversions of the bitmap image.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "image/dib/KVDibFunctions.h"
#include "image/editor/CDibImageWalk.h"
#include "platform/files/KVFile.h"

namespace KV {

using namespace walk;

// Counts the distinct stored values in the selection: colours at 24 bits, palette indexes below
// that, so two palette entries of the same colour count as two. A result of 0 also stands for a
// failure.
int CDibImage::ColorsUsed() const {
  if (!m_hDIB || !m_pWorkingArea) return 0;
  RECT r = m_pWorkingArea->BoundingRectangle();
  // Only the picture's pixels can be read: the rectangle is clipped to it,
  // so a huge working area costs no more than the picture.
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, m_nWidth);
  r.bottom = std::min(r.bottom, m_nHeight);
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  kvp::KVGlobalLock lock(m_hDIB);
  BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
  if (!bits) return 0;
  std::unordered_set<DWORD> seen;
  seen.reserve(static_cast<size_t>(r.right - r.left) * static_cast<size_t>(r.bottom - r.top));
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
      DWORD value = 0;
      if (GetPixelData(x, y, value, bits)) seen.insert(value);
    }
  }
  return static_cast<int>(seen.size());
}

// Writes one channel as a grey 24-bit image of the whole picture, whatever the working area.
// target must be another image, as Create wipes it before any pixel is read. A source not of 24
// bits fails at its first pixel and leaves target black.
template <class Channel>
int CDibImage::ChannelImage(CDibImage& target, Channel&& channel) {
  if (!m_hDIB || !target.Create(Size(), 24)) return 0;
  BYTE* bits = GetDIBBits();
  BYTE* out = target.GetDIBBits();
  bool ok = bits && out;
  for (int y = 0; ok && y < m_nHeight; ++y) {
    for (int x = 0; ok && x < m_nWidth; ++x) {
      DWORD c = 0;
      ok = GetPixel(x, y, c, bits);
      if (ok) {
        const DWORD v = channel(c);
        target.SetPixel(x, y, Pack(v, v, v), out);
      }
    }
  }
  // GetDIBBits leaves a block locked only when it returns a pointer, so each unlock depends on its
  // own pointer and not on ok.
  if (bits) kvp::GlobalUnlock(m_hDIB);
  if (out) kvp::GlobalUnlock(target.m_hDIB);
  return ok ? 1 : 0;
}

int CDibImage::GetRedChannel(CDibImage& target) { return ChannelImage(target, Red); }
int CDibImage::GetGreenChannel(CDibImage& target) { return ChannelImage(target, Green); }
int CDibImage::GetBlueChannel(CDibImage& target) { return ChannelImage(target, Blue); }

// Does in one walk what the single-channel methods do in three, reading each source pixel once.
// The targets must be three different images, none of them this one, because each Create wipes the
// image it is called on.
int CDibImage::SplitChannels(CDibImage& red, CDibImage& green, CDibImage& blue) {
  if (!m_hDIB || !red.Create(Size(), 24) || !green.Create(Size(), 24) || !blue.Create(Size(), 24))
    return 0;
  BYTE* bits = GetDIBBits();
  BYTE* targets[3] = {red.GetDIBBits(), green.GetDIBBits(), blue.GetDIBBits()};
  CDibImage* images[3] = {&red, &green, &blue};
  bool ok = bits && targets[0] && targets[1] && targets[2];
  for (int y = 0; ok && y < m_nHeight; ++y) {
    for (int x = 0; ok && x < m_nWidth; ++x) {
      DWORD c = 0;
      ok = GetPixel(x, y, c, bits);
      if (!ok) break;
      const DWORD v[3] = {Red(c), Green(c), Blue(c)};
      for (int i = 0; i < 3; ++i) images[i]->SetPixel(x, y, Pack(v[i], v[i], v[i]), targets[i]);
    }
  }
  if (bits) kvp::GlobalUnlock(m_hDIB);
  for (int i = 0; i < 3; ++i)
    if (targets[i]) kvp::GlobalUnlock(images[i]->m_hDIB);
  return ok ? 1 : 0;
}

int CDibImage::CombineChannels(const CDibImage& red, const CDibImage& green, const CDibImage& blue) {
  if (!red.m_hDIB || !green.m_hDIB || !blue.m_hDIB) return 0;
  // Unequal sizes are refused before Create runs, so this image keeps its content in that case.
  if (red.m_nWidth != green.m_nWidth || red.m_nWidth != blue.m_nWidth ||
      red.m_nHeight != green.m_nHeight || red.m_nHeight != blue.m_nHeight)
    return 0;
  // Sources are read before this image is made anew (one may be this image).
  const CDibImage r(red), g(green), b(blue);
  if (!Create(r.Size(), 24)) return 0;
  const CDibImage* sources[3] = {&r, &g, &b};
  BYTE* in[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) in[i] = const_cast<CDibImage*>(sources[i])->GetDIBBits();
  BYTE* out = GetDIBBits();
  bool ok = out && in[0] && in[1] && in[2];
  for (int y = 0; ok && y < m_nHeight; ++y) {
    for (int x = 0; ok && x < m_nWidth; ++x) {
      DWORD c[3] = {0, 0, 0};
      for (int i = 0; ok && i < 3; ++i) ok = sources[i]->GetPixel(x, y, c[i], in[i]);
      if (ok) SetPixel(x, y, Pack(Red(c[0]), Green(c[1]), Blue(c[2])), out);
    }
  }
  if (out) kvp::GlobalUnlock(m_hDIB);
  for (int i = 0; i < 3; ++i)
    if (in[i]) kvp::GlobalUnlock(sources[i]->m_hDIB);
  return ok ? 1 : 0;
}

// Hands the colour of each selected pixel to pick. GetPixel refuses depths other than 24, which
// ends the walk. Counts made before a failed read stay in the caller's arrays.
template <class Pick>
int CDibImage::Histogram(Pick&& pick) {
  if (!m_hDIB) return 0;
  const int done = WalkSelection([&](int x, int y, BYTE* bits) {
    DWORD c = 0;
    if (!GetPixel(x, y, c, bits)) return false;
    pick(c);
    return true;
  });
  return done > 0 ? 1 : 0;
}

namespace {

void Clear(int* counts, int length) {
  if (counts && length > 0) std::fill(counts, counts + length, 0);
}

void Count(int* counts, int length, DWORD v) {
  // A negative length is raised to 0 before the cast, since -1 would turn into a huge unsigned
  // limit. Values past the end are dropped: with length 128, a value of 200 is not counted.
  if (counts && v < static_cast<DWORD>(std::max(length, 0))) ++counts[v];
}

}  // namespace

int CDibImage::GetRedHistogram(int* counts, int length) {
  if (!m_hDIB) return 0;
  // Clearing makes each call start from zero instead of adding to earlier counts. It follows the
  // bitmap test, so without a bitmap the array is untouched. Covering a whole channel takes a
  // length of 256.
  Clear(counts, length);
  return Histogram([&](DWORD c) { Count(counts, length, Red(c)); });
}

int CDibImage::GetGreenHistogram(int* counts, int length) {
  if (!m_hDIB) return 0;
  Clear(counts, length);
  return Histogram([&](DWORD c) { Count(counts, length, Green(c)); });
}

int CDibImage::GetBlueHistogram(int* counts, int length) {
  if (!m_hDIB) return 0;
  Clear(counts, length);
  return Histogram([&](DWORD c) { Count(counts, length, Blue(c)); });
}

int CDibImage::GetHistogram(int* red, int redLength, int* green, int greenLength, int* blue,
                            int blueLength) {
  if (!m_hDIB) return 0;
  Clear(red, redLength);
  Clear(green, greenLength);
  Clear(blue, blueLength);
  // One walk fills the three arrays. Clear and Count pass over a null array, so a caller may leave
  // out channels.
  return Histogram([&](DWORD c) {
    Count(red, redLength, Red(c));
    Count(green, greenLength, Green(c));
    Count(blue, blueLength, Blue(c));
  });
}

// Replaces the image by a 24-bit one the size of the working area's bounding rectangle, so a
// smaller area crops the picture and unselected pixels turn black. Colours come from the palette
// object m_hPalette, not from the table in the block. An image already of 24 bits is left whole.
int CDibImage::ConvertTo24Bits() {
  if (!m_hDIB) return 0;
  if (m_nBitsPerPixel == 24) return 1;
  if (!m_hPalette || !m_pWorkingArea) return 0;
  LOGPALETTE* log = CreateLogPalette(m_hPalette);
  if (!log) return 0;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  CDibImage converted;
  if (!converted.Create(SIZE{r.right - r.left, r.bottom - r.top}, 24)) {
    DestroyLogPalette(log);
    Undo();
    return 0;
  }
  bool ok = true;
  {
    // The lock lives in its own scope so that it is released before Attach below frees the block.
    kvp::KVGlobalLock lock(m_hDIB);
    BYTE* bits = lock ? CheckedBits(lock.get(), lock.size()) : nullptr;
    BYTE* out = converted.GetDIBBits();
    ok = bits != nullptr;
    for (int x = r.left; ok && x < r.right; ++x) {
      for (int y = r.top; ok && y < r.bottom; ++y) {
        if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
        DWORD index = 0;
        ok = bits && out && GetPixelData(x, y, index, bits);
        if (!ok) break;
        // An index past the palette's entries is black.
        DWORD colour = 0;
        if (index < log->palNumEntries) {
          const PALETTEENTRY& e = log->palPalEntry[index];
          colour = Pack(e.peRed, e.peGreen, e.peBlue);
        }
        ok = converted.SetPixel(x - r.left, y - r.top, colour, out);
      }
    }
    if (out) kvp::GlobalUnlock(converted.m_hDIB);
  }
  DestroyLogPalette(log);
  // Detach leaves converted without a block, so its destructor does not free what this image now
  // owns. Attach also sets a new working area that covers the new picture.
  Attach(converted.Detach());
  if (!ok) {
    Undo();
    return 0;
  }
  return 1;
}

int CDibImage::CopyFromBitmap(HBITMAP bitmap, HPALETTE palette) {
  void* block = BitmapToDIB(bitmap, palette);
  // Attach would empty the image if given null, so a failed conversion returns before it and the
  // old picture stays.
  if (!block) return 0;
  return Attach(block);
}

int CDibImage::CopyFromWindow(HWND window, RECT* rect) {
  void* block = WindowToDIB(window, rect);
  if (!block) return 0;
  return Attach(block);
}

HBITMAP CDibImage::CopyToBitmap() {
  if (!m_hDIB) return nullptr;
  return DIBToBitmap(m_hDIB, m_hPalette);
}

// Wraps raw pixels in a header and, at 1 and 8 bits, a black-to-white table, then saves them to
// path. The input rows must already be padded to 4 bytes, since whole padded rows are read from
// bits.
int CDibImage::ConstructImage(const std::string& path, long width, long height, short bitsPerPixel,
                              unsigned char* bits, int topDown) {
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24) return 0;
  // Sizes are checked before anything is allocated.
  if (!bits || width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
  // At 24 bits a width of 10 gives (240 + 31) / 32 = 8 units, so 32 bytes for 30 bytes of colour.
  const uint64_t row = static_cast<uint64_t>(((bitsPerPixel * static_cast<int64_t>(width) + 31) / 32) * 4);
  const uint64_t pixels = row * static_cast<uint64_t>(height);
  const size_t table = bitsPerPixel == 8 ? 1024 : (bitsPerPixel == 1 ? 8 : 0);
  // The fixed parts are taken from the limit instead of being added to pixels, so the comparison
  // cannot wrap. The product itself fits: both sides are below 2^31 and a pixel has at most 3
  // bytes, about 1.4e19 in all.
  if (pixels > kvp::kMaxGlobalBlockBytes - 40 - table) return 0;
  void* block = kvp::GlobalAlloc(GMEM_MOVEABLE, 40 + table + static_cast<size_t>(pixels));
  {
    kvp::KVGlobalLock lock(block);
    if (!lock) {
      if (block) kvp::GlobalFree(block);
      return 0;
    }
    BITMAPINFOHEADER header;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    uint8_t* p = lock.get();
    std::memcpy(p, &header, sizeof header);
    RGBQUAD* entries = reinterpret_cast<RGBQUAD*>(p + 40);
    if (bitsPerPixel == 1) {
      entries[0] = RGBQUAD{0, 0, 0, 0};
      entries[1] = RGBQUAD{255, 255, 255, 0};
    } else if (bitsPerPixel == 8) {
      for (int i = 0; i < 256; ++i) entries[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    uint8_t* rows = p + 40 + table;
    if (bitsPerPixel != 1 && topDown) {
      // Stored rows run bottom first, so top-down input is reversed: with height 3, input row 0
      // goes to stored row 2.
      for (long y = 0; y < height; ++y)
        std::memcpy(rows + (height - 1 - y) * row, bits + y * row, static_cast<size_t>(row));
    } else {
      std::memcpy(rows, bits, static_cast<size_t>(pixels));
    }
  }
  CDibImage image;
  // The image now owns the block, so it is freed whether or not saving succeeds.
  image.Attach(block);
  const int result = image.Save(path.c_str());
  image.Destroy();
  return result;
}

}  // namespace KV
