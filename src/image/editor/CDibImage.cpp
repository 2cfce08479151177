// The bitmap image object: life cycle, files and resources, drawing, pixel
// access, selection and clipboard, working area.
#include "image/editor/CDibImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/clip/KVClipboard.h"
#include "platform/files/KVFile.h"
#include "platform/gdi/KVGdi.h"
#include "platform/image/KVImageBuffer.h"
#include "platform/mem/KVGlobalMemory.h"
#include "platform/res/KVResourceModule.h"

namespace KV {

namespace {

constexpr uint16_t kBitmapResourceType = 2;
constexpr uint16_t kEnglishUS = 0x0409;

// Looks only in the library's own resources, so any module but null is refused. Name bytes are
// widened one to one to 16-bit characters, and an id is cut to its low 16 bits. The bytes are
// copied out, so they do not depend on the module staying loaded.
bool FindOwnBitmap(HINSTANCE module, bool byName, const char* name, UINT id,
                   std::vector<uint8_t>& bytes) {
  if (module != nullptr) return false;
  std::shared_ptr<const kvp::res::ResourceModule> own = kvp::res::OwnResources();
  if (!own) return false;
  std::u16string text;
  if (byName) {
    if (!name) return false;
    for (const char* p = name; *p; ++p) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  }
  const kvp::res::ResName type = kvp::res::ResName::Id(kBitmapResourceType);
  const kvp::res::ResName key = byName ? kvp::res::ResName::Text(text)
                                       : kvp::res::ResName::Id(static_cast<uint16_t>(id & 0xFFFF));
  const kvp::res::ResourceRef* ref = own->FindBest(type, key, kEnglishUS);
  if (!ref) return false;
  const uint8_t* data = own->Data(*ref);
  bytes.assign(data, data + ref->size);
  return true;
}

KVBitmapResourceFinder resourceFinder = FindOwnBitmap;

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits need 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes.
int64_t ScanWidthOf(int64_t width, int64_t bits) { return ((bits * width + 31) / 32) * 4; }

}  // namespace

void SetBitmapResourceFinder(KVBitmapResourceFinder finder) {
  // Null brings the default finder back, so resourceFinder can be called without a null check. The
  // setting applies to all images.
  resourceFinder = finder ? finder : FindOwnBitmap;
}

// --- Life cycle -------------------------------------------------------------------

CDibImage::CDibImage() = default;

// The member initialisers leave the handles null, so the copy has nothing old to free. Undo and
// redo lists are not copied.
CDibImage::CDibImage(const CDibImage& other) { CopyImageFrom(other); }

CDibImage& CDibImage::operator=(const CDibImage& other) {
  CopyImageFrom(other);
  return *this;
}

void CDibImage::CopyImageFrom(const CDibImage& other) {
  // The copy of the block is taken before anything is destroyed, so an
  // image assigned to itself keeps its content.
  void* copy = CopyHandle1(other.m_hDIB);
  // The area is cloned this early for the same reason: Attach and Destroy both delete the current
  // one, which may be the very one being copied.
  CWorkingArea* area = other.m_pWorkingArea ? other.m_pWorkingArea->Clone() : nullptr;
  if (copy) {
    Attach(copy);
  } else {
    Destroy();
  }
  // After a successful Attach an area covering the whole picture is set; it gives way to the
  // clone, or to null where the source had none.
  DestroyWorkingArea();
  m_pWorkingArea = area;
}

CDibImage::~CDibImage() {
  Destroy();
  // The lists own their nodes. Destroy leaves them alone, so the history survives a later Create
  // or Attach and is freed here.
  for (CUndoNode* node : m_RedoList) delete node;
  for (CUndoNode* node : m_UndoList) delete node;
}

int CDibImage::ComputePaletteSize(DWORD bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// Builds an all-zero bitmap. From paletteSource only the palette object is made; the colour table
// inside the block is left zeroed. The old content goes first, so a failure leaves the image
// without a bitmap, and paletteSource must not be this image's own block.
int CDibImage::Create(SIZE size, WORD bitsPerPixel, void* paletteSource) {
  Destroy();
  kvp::CPalette palette;
  if (paletteSource) CreateDIBPalette(paletteSource, &palette);
  m_hPalette = palette.Detach();
  if (!m_hPalette) {
    HDC screen = kvp::GetDC(nullptr);
    m_hPalette = kvp::CreateHalftonePalette(screen);
    kvp::ReleaseDC(nullptr, screen);
  }
  if (!m_hPalette) return 0;
  // Sizes are checked: no picture of no pixels, none above the size cap.
  if (!kvp::ImageSizeAllowed(size.cx, size.cy) ||
      (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24))
    return 0;
  m_nWidth = size.cx;
  m_nHeight = size.cy;
  m_nBitsPerPixel = bitsPerPixel;
  m_nScanWidth = static_cast<int32_t>(ScanWidthOf(m_nWidth, bitsPerPixel));
  m_pWorkingArea = new CRectWorkingArea(RECT{0, 0, m_nWidth, m_nHeight});
  const int entries = ComputePaletteSize(bitsPerPixel);
  const size_t bytes = sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) +
                       static_cast<size_t>(m_nScanWidth) * m_nHeight;
  // GHND gives zeroed memory, so the rows need no clearing pass; CopySelection relies on this for
  // the pixels it skips.
  void* block = kvp::GlobalAlloc(GHND, bytes);
  kvp::KVGlobalLock lock(block);
  if (!lock) {
    if (block) kvp::GlobalFree(block);
    return 0;
  }
  BITMAPINFOHEADER header;
  header.biWidth = m_nWidth;
  header.biHeight = m_nHeight;
  header.biBitCount = bitsPerPixel;
  header.biClrUsed = static_cast<DWORD>(entries);
  header.biClrImportant = static_cast<DWORD>(entries);
  std::memcpy(lock.get(), &header, sizeof header);
  m_hDIB = block;
  return 1;
}

int CDibImage::Create(SIZE size, WORD bitsPerPixel) {
  if (!Create(size, bitsPerPixel, nullptr)) return 0;
  kvp::KVGlobalLock lock(m_hDIB);
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(lock.get() + sizeof(BITMAPINFOHEADER));
  if (bitsPerPixel == 1) {
    // Entry 0 is already black from the zeroed block, so index 0 is black and index 1 white.
    table[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bitsPerPixel == 8) {
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  }
  return 1;
}

// Width, height and depth keep their old values, so whether the image is empty is judged by m_hDIB
// and not by its size. Each step nulls its member, which makes repeated calls harmless.
void CDibImage::Destroy() {
  DestroyWorkingArea();
  DestroyHPALLETTE();
  DestroyHDIB();
}

void CDibImage::DestroyWorkingArea() {
  delete m_pWorkingArea;
  m_pWorkingArea = nullptr;
}

void CDibImage::DestroyHDIB() {
  if (m_hDIB) kvp::GlobalFree(m_hDIB);
  m_hDIB = nullptr;
}

void CDibImage::DestroyHPALLETTE() {
  if (m_hPalette) kvp::DeleteObject(m_hPalette);
  m_hPalette = nullptr;
}

// Takes ownership of the block and derives the other fields from it. The old content is destroyed
// first, so hDIB must not be the image's own block, and a null argument empties the image. A
// result of 1 does not vouch for the header; the pixel methods compare it with the block on
// access.
int CDibImage::Attach(void* hDIB) {
  Destroy();
  if (!hDIB) return 0;
  m_hDIB = hDIB;
  m_nWidth = static_cast<int32_t>(DIBWidth(hDIB));
  m_nHeight = static_cast<int32_t>(DIBHeight(hDIB));
  m_nBitsPerPixel = GetBitsPerPixel();
  m_nScanWidth = static_cast<int32_t>(ScanWidthOf(m_nWidth, m_nBitsPerPixel));
  m_pWorkingArea = new CRectWorkingArea(RECT{0, 0, m_nWidth, m_nHeight});
  kvp::CPalette palette;
  CreateDIBPalette(hDIB, &palette);
  m_hPalette = palette.Detach();
  return 1;
}

// Ownership of the block passes to the caller, who must free it or hand it on, as ConvertTo24Bits
// does through Attach.
void* CDibImage::Detach() {
  DestroyWorkingArea();
  DestroyHPALLETTE();
  void* block = m_hDIB;
  m_hDIB = nullptr;
  return block;
}

// Copies the colour table of another block over this image's table. The result is true once both
// headers could be read, even if no entry was copied.
bool CDibImage::SetPalllette(void* hDIB) {
  if (!m_hDIB || !hDIB) return false;
  kvp::KVGlobalLock from(hDIB), to(m_hDIB);
  if (!from || !to || from.size() < dib::kInfoHeaderSize || to.size() < dib::kInfoHeaderSize)
    return false;
  const dib::Header source = dib::ReadHeader(from.get());
  const dib::Header target = dib::ReadHeader(to.get());
  uint32_t n = 0;
  switch (source.bitCount) {
    case 1: n = 2; break;
    case 2: n = 4; break;
    case 4: n = 16; break;
    case 8: n = 256; break;
    default: break;
  }
  // Only as many entries as both tables hold, inside both blocks.
  const uint32_t room = target.info ? dib::NumColours(target) : 0;
  n = std::min(n, room);
  // The source table is read right behind 40 bytes, the target's is written behind its actual
  // header size. A table that would run past either block is dropped whole, not shortened.
  if (dib::kInfoHeaderSize + uint64_t{n} * 4 > from.size() ||
      uint64_t{target.size} + uint64_t{n} * 4 > to.size())
    n = 0;
  const RGBQUAD* in = reinterpret_cast<const RGBQUAD*>(from.get() + dib::kInfoHeaderSize);
  RGBQUAD* out = reinterpret_cast<RGBQUAD*>(to.get() + target.size);
  for (uint32_t i = 0; i < n; ++i) out[i] = RGBQUAD{in[i].rgbBlue, in[i].rgbGreen, in[i].rgbRed, 0};
  return true;
}

// --- Files, resources, drawing ----------------------------------------------------

int CDibImage::Load(const char* path) {
  kvp::CKVFile file;
  if (!path || !file.Open(path, kvp::CKVFile::modeRead | kvp::CKVFile::shareDenyRead)) return 0;
  // A null block from the reader makes Attach empty the image and return 0, while a file that
  // cannot be opened leaves the old picture in place.
  return Attach(ReadDIBFile(file));
}

namespace {

// Bitmap resources carry no file header, so the bytes go unchanged into a global block, which
// Attach then owns. Failures before Attach leave the image as it was.
int LoadResourceInto(CDibImage& image, HINSTANCE module, bool byName, const char* name, UINT id) {
  std::vector<uint8_t> bytes;
  if (!resourceFinder(module, byName, name, id, bytes) || bytes.empty()) return 0;
  void* block = kvp::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  kvp::KVGlobalLock lock(block);
  if (!lock) {
    if (block) kvp::GlobalFree(block);
    return 0;
  }
  std::memcpy(lock.get(), bytes.data(), bytes.size());
  return image.Attach(block);
}

}  // namespace

int CDibImage::Load(HINSTANCE module, const char* resourceName) {
  return LoadResourceInto(*this, module, true, resourceName, 0);
}

int CDibImage::Load(HINSTANCE module, UINT resourceId) {
  return LoadResourceInto(*this, module, false, nullptr, resourceId);
}

int CDibImage::Save(const char* path) {
  // Without a bitmap the file is not touched.
  if (!m_hDIB || !path) return 0;
  kvp::CKVFile file;
  if (!file.Open(path, kvp::CKVFile::modeCreate | kvp::CKVFile::modeWrite |
                           kvp::CKVFile::shareDenyWrite))
    return 0;
  if (!SaveDIBFile(m_hDIB, file)) {
    file.Abort();  // the previous file stays
    return 0;
  }
  return file.Close() ? 1 : 0;
}

int CDibImage::Draw(HDC dc, const RECT* destination, const RECT* source, kvp::CPalette* palette,
                    int flip) {
  if (!m_hDIB) return 0;
  RECT dst = destination ? *destination : Rect();
  RECT src = source ? *source : Rect();
  kvp::CPalette wrapper;
  kvp::CPalette* use = palette;
  if (!use) {
    wrapper.Attach(m_hPalette);
    use = &wrapper;
  }
  const int result = DrawDIB(dc, &dst, m_hDIB, &src, use, flip);
  wrapper.Detach();  // the handle stays the image's
  return result;
}

// --- Accessors ----------------------------------------------------------------------

SIZE CDibImage::Size() const { return SIZE{m_nWidth, m_nHeight}; }
RECT CDibImage::Rect() const { return RECT{0, 0, m_nWidth, m_nHeight}; }

int CDibImage::GetBitsPerPixel() const { return m_hDIB ? DIBBitCount(m_hDIB) : 0; }

int CDibImage::IsRunLengthEncoded() const {
  kvp::KVGlobalLock lock(m_hDIB);
  if (!lock || lock.size() < dib::kInfoHeaderSize) return 0;
  const dib::Header h = dib::ReadHeader(lock.get());
  return h.size == dib::kInfoHeaderSize && (h.compression == 1 || h.compression == 2) ? 1 : 0;
}

bool CDibImage::HasRunLengthRows() const {
  kvp::KVGlobalLock lock(m_hDIB);
  if (!lock || lock.size() < dib::kInfoHeaderSize) return false;
  return dib::IsRunLength(dib::ReadHeader(lock.get()));
}

// Run-length rows under a larger info header count too: their pixels have no
// addresses, whatever size of header holds them.
int CDibImage::DataFormatSupported() const {
  const int bits = m_nBitsPerPixel;
  return m_hDIB && (bits == 1 || bits == 4 || bits == 8 || bits == 24) && !HasRunLengthRows()
             ? 1
             : 0;
}

// --- Pixels ---------------------------------------------------------------------------

BYTE* CDibImage::CheckedBits(const unsigned char* block, size_t size) const {
  // The block is checked against its size before its fields are used. The returned pointer lies
  // inside the block and is valid only while the caller keeps it locked.
  if (!dib::IsConsistent(block, size)) return nullptr;
  const dib::Header h = dib::ReadHeader(block);
  // The fields describe the block they were taken from.
  if (h.width != m_nWidth || h.height != m_nHeight || h.bitCount != m_nBitsPerPixel) return nullptr;
  return FindDIBBits(const_cast<unsigned char*>(block));
}

// Returns the byte that holds the pixel, which below 8 bits also holds its neighbours. x and y are
// not checked here; GetPixelData and SetPixelData do that first.
BYTE* CDibImage::GetPixelAddress(int x, int y, BYTE* bits) const {
  if (!bits || HasRunLengthRows()) return nullptr;
  // Rows are stored bottom first: in a picture 100 high, y = 0 is stored row 99, and y = 99 is row
  // 0, where bits points.
  BYTE* row = bits + static_cast<int64_t>(m_nHeight - 1 - y) * m_nScanWidth;
  switch (m_nBitsPerPixel) {
    case 1: return row + x / 8;
    case 4: return row + x / 2;
    case 8: return row + x;
    case 24: return row + 3 * static_cast<int64_t>(x);
    default: return nullptr;
  }
}

namespace {

// Runs f(bits) with the caller's bits, or with the block locked and checked.
template <class F>
int WithBits(const CDibImage& image, BYTE* bits, F f) {
  // The caller's bits skip the lock and the header check, which saves both for each pixel of a
  // loop. They must come from this image's block while it is locked.
  if (bits) return f(bits);
  kvp::KVGlobalLock lock(image.GetHDIB());
  if (!lock) return 0;
  if (!dib::IsConsistent(lock.get(), lock.size())) return 0;
  const dib::Header h = dib::ReadHeader(lock.get());
  if (h.width != image.Width() || h.height != image.Height() || h.bitCount != image.BitsPerPixel())
    return 0;
  return f(FindDIBBits(lock.get()));
}

}  // namespace

int CDibImage::GetPixelData(int x, int y, DWORD& value, BYTE* bits) const {
  if (!m_hDIB || !DataFormatSupported() || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
    return 0;
  return WithBits(*this, bits, [&](BYTE* b) {
    const BYTE* p = GetPixelAddress(x, y, b);
    if (!p) return 0;
    switch (m_nBitsPerPixel) {
      // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted down by 7 - 2
      // = 5.
      case 1: value = (*p >> (7 - (x % 8))) & 1; break;
      case 4: value = (x % 2 == 0) ? (*p >> 4) : (*p & 0x0F); break;
      case 8: value = *p; break;
      // A 24-bit pixel is stored as blue, green, red, so the first byte moves to the top and red
      // ends up lowest. At the smaller depths the value is a palette index instead.
      default: value = (DWORD{p[0]} << 16) | (DWORD{p[1]} << 8) | p[2]; break;
    }
    return 1;
  });
}

int CDibImage::SetPixelData(int x, int y, const DWORD& value, BYTE* bits) {
  if (!m_hDIB || !DataFormatSupported() || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
    return 0;
  return WithBits(*this, bits, [&](BYTE* b) {
    BYTE* p = GetPixelAddress(x, y, b);
    if (!p) return 0;
    switch (m_nBitsPerPixel) {
      case 1: {
        // Only the pixel's own bit changes, the other seven stay; any non-zero value counts as 1.
        const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        *p = value ? (*p | bit) : (*p & ~bit);
        break;
      }
      case 4:
        *p = (x % 2 == 0) ? static_cast<BYTE>((*p & 0x0F) | ((value & 0x0F) << 4))
                          : static_cast<BYTE>((*p & 0xF0) | (value & 0x0F));
        break;
      case 8: *p = static_cast<BYTE>(value); break;
      default:
        p[0] = static_cast<BYTE>(value >> 16);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value);
        break;
    }
    return 1;
  });
}

int CDibImage::GetPixel(int x, int y, DWORD& colour, BYTE* bits) const {
  if (!m_hDIB || m_nBitsPerPixel != 24) return 0;
  return GetPixelData(x, y, colour, bits);
}

int CDibImage::SetPixel(int x, int y, const DWORD& colour, BYTE* bits) {
  if (!m_hDIB || m_nBitsPerPixel != 24) return 0;
  return SetPixelData(x, y, colour, bits);
}

// After success the caller owes one GlobalUnlock for each call. After null nothing is left locked,
// so no unlock must follow.
BYTE* CDibImage::GetDIBBits() {
  if (!m_hDIB) return nullptr;
  unsigned char* block = static_cast<unsigned char*>(kvp::GlobalLock(m_hDIB));
  if (!block) return nullptr;
  BYTE* bits = CheckedBits(block, kvp::GlobalSize(m_hDIB));
  if (!bits) kvp::GlobalUnlock(m_hDIB);
  return bits;
}

// --- Selection and clipboard ------------------------------------------------------------

int CDibImage::CopySelection(CDibImage& copy) {
  if (!m_hDIB || !m_pWorkingArea) return 0;
  const RECT r = m_pWorkingArea->BoundingRectangle();
  if (!copy.Create(SIZE{r.right - r.left, r.bottom - r.top}, 24)) return 0;
  kvp::KVGlobalLock mine(m_hDIB), theirs(copy.m_hDIB);
  BYTE* bits = mine ? CheckedBits(mine.get(), mine.size()) : nullptr;
  BYTE* copyBits = theirs ? copy.CheckedBits(theirs.get(), theirs.size()) : nullptr;
  if (!copyBits) return 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!m_pWorkingArea->PointInSelection(POINT{x, y})) continue;
      DWORD colour = 0;
      if (!bits || !GetPixel(x, y, colour, bits)) return 0;
      copy.SetPixel(x - r.left, y - r.top, colour, copyBits);
    }
  }
  return 1;
}

int CDibImage::CopyToClipboard() {
  if (!m_hDIB) return 0;
  if (!kvp::OpenClipboard(nullptr)) return 0;
  int result = 0;
  if (kvp::EmptyClipboard()) {
    CDibImage selection;
    if (CopySelection(selection)) {
      void* copy = CopyHandle1(selection.GetHDIB());
      // After a successful SetClipboardData the system owns the block, so it is freed here only
      // when that call fails. A separate copy is handed over because selection frees its own block
      // when it goes out of scope.
      if (copy && kvp::SetClipboardData(kvp::CF_DIB, copy)) {
        result = 1;
      } else if (copy) {
        kvp::GlobalFree(copy);
      }
    }
  }
  kvp::CloseClipboard();
  return result;
}

int CDibImage::PasteFromClipboard() {
  if (!kvp::OpenClipboard(nullptr)) return 0;
  // The clipboard owns the handle it returns, so the data is copied while the clipboard is still
  // open.
  void* copy = CopyHandle1(kvp::GetClipboardData(kvp::CF_DIB));
  kvp::CloseClipboard();
  if (!copy) return 0;
  return Attach(copy);
}

int CDibImage::PasteAvailable() { return kvp::IsClipboardFormatAvailable(kvp::CF_DIB) ? 1 : 0; }

// --- Working area ------------------------------------------------------------------------

void CDibImage::SetWorkingArea(CWorkingArea* area) {
  if (area == m_pWorkingArea) return;
  delete m_pWorkingArea;
  m_pWorkingArea = area;
}

}  // namespace KV
