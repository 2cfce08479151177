/*
 * Holds one source picture as a memory block and shows, saves or converts it with the current
 * settings. The source is not altered by these settings: drawing, processed saving and OpenGL
 * output each build a temporary working copy, use it and free it. That copy is adjusted and
 * resampled first, then mirrored, then rotated. Loading or constructing a picture starts with
 * Clear, so a failed attempt leaves the manager empty. The working palette belongs to the working
 * copy and is rebuilt whenever the copy is replaced.
 */
#include "image/manager/CKVImageManager.h"

#include <cmath>
#include <cstring>

#include "foundation/resources/KVResourceManager.h"
#include "image/dib/KVDibBytes.h"
#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gl/KVGL.h"
#include "platform/image/KVImage.h"
#include "platform/mem/KVGlobalMemory.h"
#include "platform/win/KVMessageBox.h"

namespace {

struct ExtensionFormat {
  const char* extension;
  int32_t format;
};

// The imaging kit's format number for each extension.
constexpr ExtensionFormat kFormats[] = {
    {"bmp", kvp::KV_IMAGE_BMP},  {"gif", kvp::KV_IMAGE_GIF},  {"jpg", kvp::KV_IMAGE_JPG},
    {"jpeg", kvp::KV_IMAGE_JPG}, {"png", kvp::KV_IMAGE_PNG},  {"ico", kvp::KV_IMAGE_ICO},
    {"tif", kvp::KV_IMAGE_TIF},  {"tiff", kvp::KV_IMAGE_TIF}, {"tga", kvp::KV_IMAGE_TGA},
    {"pcx", kvp::KV_IMAGE_PCX},  {"wbmp", kvp::KV_IMAGE_WBMP}, {"wmf", kvp::KV_IMAGE_WMF},
    {"emf", kvp::KV_IMAGE_WMF},  {"jp2", kvp::KV_IMAGE_JP2},  {"j2k", kvp::KV_IMAGE_JP2},
    {"jpc", kvp::KV_IMAGE_JPC},  {"j2c", kvp::KV_IMAGE_JPC},  {"pgx", kvp::KV_IMAGE_PGX},
    {"pnm", kvp::KV_IMAGE_PNM},  {"pgm", kvp::KV_IMAGE_PNM},  {"ppm", kvp::KV_IMAGE_PNM},
    {"ras", kvp::KV_IMAGE_RAS},
};

// The text after the last '.', or the whole name without one.
int32_t FormatOfPath(const std::string& path) {
  // Returns 0 for an unknown extension, which ReadFile treats as failure. "scan.TIFF" is matched
  // as "tiff", while "dir.old/photo" yields "old/photo" and matches nothing.
  const size_t dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (const ExtensionFormat& f : kFormats)
    if (extension == f.extension) return f.format;
  return 0;
}

// Goes through intptr_t because long can be narrower than a pointer, as on 64-bit Windows.
HDC ToHdc(long dc) { return reinterpret_cast<HDC>(static_cast<intptr_t>(dc)); }

// A new block holding the kit's picture, or null.
void* BlockOf(const kvp::CKVImage& image) { return image.CopyToHandle(); }

// The pixels at map point (x, y) into the current OpenGL context, zoomed to
// the pixel rectangle.
void DrawPixelsWithGL(const KVGLPixels& pixels, long x0, long x1, long y0, long y1, double x,
                      double y) {
  // Also keeps the zoom factors below from dividing by zero.
  if (pixels.width <= 0 || pixels.height <= 0) return;
  glRasterPos3d(x, y, -1.0);
  // Target pixels per picture pixel: a rectangle 200 wide and a picture 100 wide give 2. A
  // rectangle with x1 below x0 gives a negative factor, which mirrors the output.
  glPixelZoom(static_cast<GLfloat>(static_cast<double>(x1 - x0) / pixels.width),
              static_cast<GLfloat>(static_cast<double>(y1 - y0) / pixels.height));
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // The rows are packed without padding. With an alignment of 4, an RGB row 5 pixels wide would be
  // read as 16 bytes instead of 15 and the picture would shear. The previous value is put back
  // after drawing.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(pixels.width, pixels.height, pixels.format, GL_UNSIGNED_BYTE, pixels.rows.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPixelZoom(1.0f, 1.0f);
}

// One drawer serves all managers. A null drawer turns DrawGL off before any pixels are built.
KVGLPixelsDrawer glPixelsDrawer = &DrawPixelsWithGL;

}  // namespace

void CKVImageManager::SetGLPixelsDrawer(KVGLPixelsDrawer drawer) { glPixelsDrawer = drawer; }

void CKVImageManager::DrawGL(long x0, long x1, long y0, long y1, double width, double height,
                             double x, double y) {
  KVGLPixels pixels;
  if (!glPixelsDrawer || !BuildGLPixels(width, height, pixels)) return;
  glPixelsDrawer(pixels, x0, x1, y0, y1, x, y);
}

CKVImageManager::~CKVImageManager() { Clear(); }

// Takes ownership of block and destroys the previous one, so the block already held must not be
// passed again. The serial also advances for null, which lets RotateWorkingCopy tell one picture
// from the next.
void CKVImageManager::SetSource(void* block) {
  if (source_) KV::DestroyDIB(source_);
  source_ = block;
  ++sourceSerial_;
}

// Mirroring, rotation and colour reversal are reset along with the picture, while brightness,
// contrast, image type and resolution carry over to the next one.
void CKVImageManager::Clear() {
  SetSource(nullptr);
  FreeWorkingCopy();
  mirror_ = 0;
  rotateAngle_ = 0;
  reverseColour_ = false;
}

bool CKVImageManager::ReadFile(const char* path) {
  Clear();
  if (!path) return false;
  const int32_t format = FormatOfPath(path);
  if (format == 0) return false;
  kvp::CKVImage image;
  // The kit's image is only a stepping stone: the manager keeps a separate block made from it, and
  // image goes away on return.
  if (!image.Load(path, format)) return false;
  void* block = BlockOf(image);
  if (!block) return false;
  SetSource(block);
  return true;
}

bool CKVImageManager::ReadBmpBytes(const uint8_t* bytes, size_t size) {
  Clear();
  kvp::CKVImage image;
  if (!image.Decode(bytes, size, kvp::KV_IMAGE_BMP)) return false;
  void* block = BlockOf(image);
  if (!block) return false;
  SetSource(block);
  return true;
}

bool CKVImageManager::SaveSourceBmp(std::vector<uint8_t>& bytes) const {
  return source_ && KV::dib::EncodeBmpFile(source_, bytes);
}

bool CKVImageManager::SaveFile(const char* path, bool processed, double width, double height) {
  if (!source_) return false;
  // Unprocessed saving writes the source as it is and ignores width and height. Otherwise the file
  // receives the working copy with all settings applied.
  if (!processed) return KV::SaveDIB(source_, path);
  if (!BuildWorkingCopy(width, height)) return false;
  const bool ok = KV::SaveDIB(working_, path);
  FreeWorkingCopy();
  return ok;
}

void CKVImageManager::Draw(long dc, long left, long right, long top, long bottom, double width,
                           double height) {
  if (!source_ || !BuildWorkingCopy(width, height)) return;
  RECT destination;
  destination.left = static_cast<int32_t>(left);
  destination.top = static_cast<int32_t>(top);
  destination.right = static_cast<int32_t>(right);
  destination.bottom = static_cast<int32_t>(bottom);
  RECT source;
  source.right = static_cast<int32_t>(KV::DIBWidth(working_));
  source.bottom = static_cast<int32_t>(KV::DIBHeight(working_));
  KV::PaintDIB(ToHdc(dc), &destination, working_, &source, workingPalette_, SRCCOPY);
  FreeWorkingCopy();
}

void CKVImageManager::GetImageSize(long& width, long& height) const {
  width = source_ ? static_cast<long>(KV::DIBWidth(source_)) : 0;
  height = source_ ? static_cast<long>(KV::DIBHeight(source_)) : 0;
}

long CKVImageManager::GetImageBit() const { return source_ ? KV::DIBBitCount(source_) : 0; }

// The pointer goes stale as soon as SetSource replaces the picture, for instance through ReadFile,
// ConstructDib or Clear.
char* CKVImageManager::GetDIBBitsAddress() const {
  if (!source_) return nullptr;
  // The block never moves while the manager holds it.
  kvp::KVGlobalLock lock(source_);
  return lock ? reinterpret_cast<char*>(KV::FindDIBBits(lock.get())) : nullptr;
}

// Reports nothing to the caller: after a refusal or a failed allocation source_ is null, which is
// what Union checks. The data must hold complete rows including their padding, so a 24-bit picture
// 5 wide and 2 high needs 2 * 16 = 32 bytes.
void CKVImageManager::ConstructDib(long width, long height, short bits, const char* data,
                                   long size) {
  Clear();
  headerTemplate_ = BITMAPINFOHEADER{};
  headerTemplate_.biWidth = static_cast<LONG>(width);
  headerTemplate_.biHeight = static_cast<LONG>(height);
  headerTemplate_.biBitCount = static_cast<WORD>(bits);
  // Stays 0 for 24 bits, where the pixels follow the header directly. Depths other than 1, 8 and
  // 24 are refused.
  size_t tableEntries = 0;
  if (bits == 8) {
    tableEntries = 256;
  } else if (bits == 1) {
    tableEntries = 2;
  } else if (bits != 24) {
    return;
  }
  // Nothing is built from fewer bytes than the rows need.
  if (!data || width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      size < 0 ||
      static_cast<uint64_t>(size) <
          static_cast<uint64_t>(KV::dib::RowBytes(width, bits)) * static_cast<uint64_t>(height))
    return;
  const size_t tableBytes = tableEntries * sizeof(RGBQUAD);
  // The block is laid out as header, colour table and pixels. All size bytes are taken over, even
  // when they exceed what the rows need.
  void* block = kvp::GlobalAlloc(GMEM_MOVEABLE, sizeof headerTemplate_ + tableBytes +
                                                    static_cast<size_t>(size));
  {
    kvp::KVGlobalLock lock(block);
    // Covers a failed allocation as well as a failed lock, hence the null test before freeing.
    if (!lock) {
      if (block) kvp::GlobalFree(block);
      return;
    }
    uint8_t* p = lock.get();
    std::memcpy(p, &headerTemplate_, sizeof headerTemplate_);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(p + sizeof headerTemplate_);
    // Eight-bit data gets a grey ramp, so an index is its own brightness. Union replaces this
    // table with that of a source picture.
    if (bits == 8) {
      for (int i = 0; i < 256; ++i) {
        const BYTE v = static_cast<BYTE>(i);
        table[i] = RGBQUAD{v, v, v, 0};
      }
    } else if (bits == 1) {
      table[0] = RGBQUAD{0, 0, 0, 0};
      table[1] = RGBQUAD{255, 255, 255, 0};
    }
    std::memcpy(p + sizeof headerTemplate_ + tableBytes, data, static_cast<size_t>(size));
  }
  SetSource(block);
}

bool CKVImageManager::Union(CKVImageManager* other, bool vertical, bool thisFirst) {
  // Refused, with nothing changed, unless both pictures exist, are joined
  // vertically, have equal widths and equal depths of 1, 8 or 24 bits.
  if (!other || other == this || !vertical || !source_ || !other->source_) return false;
  kvp::KVGlobalLock mine(source_), theirs(other->source_);
  if (!mine || !theirs || !KV::dib::IsConsistent(mine.get(), mine.size()) ||
      !KV::dib::IsConsistent(theirs.get(), theirs.size()))
    return false;
  const KV::dib::Header a = KV::dib::ReadHeader(mine.get());
  const KV::dib::Header b = KV::dib::ReadHeader(theirs.get());
  if (a.width != b.width || a.bitCount != b.bitCount ||
      (a.bitCount != 1 && a.bitCount != 8 && a.bitCount != 24) || KV::dib::IsRunLength(a) ||
      KV::dib::IsRunLength(b))
    return false;
  const uint64_t rowBytes = static_cast<uint64_t>(KV::dib::RowBytes(a.width, a.bitCount));
  const uint64_t height = static_cast<uint64_t>(a.height + b.height);
  // Checked in 64 bits before anything is allocated. The limit also keeps the height and the
  // buffer size within a 32-bit long, the type ConstructDib receives them in.
  if (height > 0x7FFFFFFF || rowBytes * height > 0x7FFFFFFF) return false;
  // The rows are gathered here first because ConstructDib clears the source before it builds the
  // new picture.
  std::vector<char> buffer(static_cast<size_t>(rowBytes * height));
  const kvp::KVGlobalLock& first = thisFirst ? mine : theirs;
  const kvp::KVGlobalLock& second = thisFirst ? theirs : mine;
  const KV::dib::Header& h1 = thisFirst ? a : b;
  const KV::dib::Header& h2 = thisFirst ? b : a;
  // The joined picture has a positive height, so its first rows in memory are the lowest on
  // screen: the picture copied first ends up at the bottom.
  std::memcpy(buffer.data(), KV::FindDIBBits(first.get()), static_cast<size_t>(rowBytes * h1.height));
  std::memcpy(buffer.data() + rowBytes * h1.height, KV::FindDIBBits(second.get()),
              static_cast<size_t>(rowBytes * h2.height));
  // The joined picture carries the colour table of the picture copied first.
  std::vector<RGBQUAD> table;
  if (h1.info && h1.bitCount <= 8) {
    // Capped at the number of entries ConstructDib reserves, 2 or 256, so the copy below cannot
    // run into the pixels.
    const uint32_t n = std::min<uint32_t>(KV::dib::NumColours(h1), 1u << h1.bitCount);
    const RGBQUAD* entries = reinterpret_cast<const RGBQUAD*>(first.get() + h1.size);
    table.assign(entries, entries + n);
  }
  const long width = static_cast<long>(a.width);
  const short bits = static_cast<short>(a.bitCount);
  ConstructDib(width, static_cast<long>(height), bits, buffer.data(),
               static_cast<long>(buffer.size()));
  if (!source_) return false;
  // Overwrites the default entries ConstructDib filled in. If the copied table is shorter, the
  // remaining defaults stay.
  if (!table.empty()) {
    kvp::KVGlobalLock joined(source_);
    std::memcpy(joined.get() + sizeof(BITMAPINFOHEADER), table.data(), table.size() * sizeof(RGBQUAD));
  }
  return true;
}

// On success the caller owns the task of calling FreeWorkingCopy. On failure no working copy is
// left behind.
bool CKVImageManager::BuildWorkingCopy(double width, double height) {
  FreeWorkingCopy();
  if (!source_) return false;
  working_ = KV::CopyHandle1(source_);
  if (!working_) return false;
  workingPalette_ = KV::CreateDIBPalette(working_);
  // Sizes near zero or a missing resolution mean that the picture keeps its own pixel size.
  const bool resample = width > 0.001 && height > 0.001 && dpi_ >= 1;
  // The round trip through the imaging kit is made only when a setting calls for it.
  if ((bright_ != 0 || contrast_ != 0 || imageType_ != kAsItIs || reverseColour_ || resample) &&
      !AdjustWorkingCopy(width, height)) {
    FreeWorkingCopy();
    return false;
  }
  if (mirror_ != 0) {
    kvp::KVGlobalLock lock(working_);
    char* rows = reinterpret_cast<char*>(KV::FindDIBBits(lock.get()));
    const long w = static_cast<long>(KV::DIBWidth(lock.get()));
    const long h = static_cast<long>(KV::DIBHeight(lock.get()));
    const long colours = KV::DIBNumColors(lock.get());
    bool ok = true;
    // mirror_ is a pair of flags, one for each direction, so 3 mirrors both ways. The second pass
    // is skipped when the first one fails.
    if (mirror_ & 1) ok = KV::MirrorDIB(rows, w, h, colours, false);
    if (ok && (mirror_ & 2)) KV::MirrorDIB(rows, w, h, colours, true);
  }
  // A failed rotation does not fail the build: the caller then gets the unrotated copy.
  if (rotateAngle_ != 0) RotateWorkingCopy();
  return true;
}

bool CKVImageManager::AdjustWorkingCopy(double width, double height) {
  kvp::CKVImage image;
  if (!image.CreateFromHANDLE(working_)) return false;
  image.Light(bright_, contrast_);
  if (width > 0.001 && height > 0.001 && dpi_ > 0) {
    // Turns millimetres into pixels, dropping the fraction: at 96 dpi a width of 100 mm gives 377
    // pixels.
    const double f = dpi_ * kInchesPerMillimetre;
    image.Resample(static_cast<int32_t>(f * width), static_cast<int32_t>(f * height), 1);
  }
  // Done after resampling, so dither dots and threshold edges are made on the final pixel grid and
  // are not blended into in-between tones.
  switch (imageType_) {
    case kGreyScale: image.GrayScale(); break;
    case kDither: image.Dither(ditherMode_); break;
    case kThreshold: image.Threshold(kThresholdLevel); break;
    default: break;
  }
  // Comes last, so the threshold is applied to the tones before reversal.
  if (reverseColour_) image.Negative();
  void* adjusted = image.CopyToHandle();
  // The old working copy is still in place here, and BuildWorkingCopy frees it. It is destroyed
  // only once its replacement exists.
  if (!adjusted) return false;
  KV::DestroyDIB(working_);
  working_ = adjusted;
  if (workingPalette_) kvp::DeleteObject(workingPalette_);
  workingPalette_ = KV::CreateDIBPalette(working_);
  return true;
}

void CKVImageManager::RotateWorkingCopy() {
  void* rotated = nullptr;
  {
    // This scope ends the lock before the working copy is destroyed further down.
    kvp::KVGlobalLock lock(working_);
    if (lock)
      rotated = KV::RotateDIB(reinterpret_cast<char*>(lock.get()),
                              static_cast<float>(-rotateAngle_), KV::DIBNumColors(lock.get()));
  }
  if (!rotated) {
    // Once per picture and angle, not on every repaint.
    if (failureShownSerial_ != sourceSerial_ || failureShownAngle_ != rotateAngle_) {
      // Remembers which picture and angle failed. A new source changes the serial, so its first
      // failure is reported again.
      failureShownSerial_ = sourceSerial_;
      failureShownAngle_ = rotateAngle_;
      KVResourceManager& resources = KV::GetResourceManager();
      kvp::MessageBox(nullptr, resources.GetResourceString(kAllocateFailedText),
                      resources.GetResourceString(kMessageCaption), MB_ICONINFORMATION);
    }
    return;
  }
  KV::DestroyDIB(working_);
  working_ = rotated;
  // The palette was made from the block just destroyed, so it is rebuilt from the rotated one.
  if (workingPalette_) kvp::DeleteObject(workingPalette_);
  workingPalette_ = KV::CreateDIBPalette(working_);
}

// Sets both members to null after freeing, so calling it again, or without a working copy, does
// nothing.
void CKVImageManager::FreeWorkingCopy() {
  if (working_) KV::DestroyDIB(working_);
  working_ = nullptr;
  if (workingPalette_) kvp::DeleteObject(workingPalette_);
  workingPalette_ = nullptr;
}

// Turns the working copy into tightly packed rows for OpenGL. out is assigned only on success, so
// a failed call leaves it as it was.
bool CKVImageManager::BuildGLPixels(double width, double height, KVGLPixels& out) {
  if (!source_ || !BuildWorkingCopy(width, height)) return false;
  kvp::KVGlobalLock lock(working_);
  const KV::dib::Header h = KV::dib::ReadHeader(lock.get());
  const int64_t rowBytes = KV::dib::RowBytes(h.width, h.bitCount);
  const uint8_t* rows = KV::FindDIBBits(lock.get());
  const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(lock.get() + h.size);
  const uint32_t colours = KV::dib::NumColours(h);
  KVGLPixels pixels;
  pixels.width = static_cast<int32_t>(h.width);
  pixels.height = static_cast<int32_t>(h.height);
  // Depths of 8 and 24 bits both become three channels, because indexed pixels are resolved to
  // colours here. One-bit pictures become a single grey channel.
  const int channels = h.bitCount == 32 ? 4 : (h.bitCount == 1 ? 1 : 3);
  pixels.format = channels == 4 ? KVGLPixels::kRgba
                                : (channels == 1 ? KVGLPixels::kLuminance : KVGLPixels::kRgb);
  if (h.bitCount != 1 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32) {
    FreeWorkingCopy();
    return false;
  }
  // Room without row padding: a 24-bit picture 5 wide and 2 high takes 30 bytes here, against 32
  // in the block.
  pixels.rows.resize(static_cast<size_t>(h.width * h.height * channels));
  uint8_t* o = pixels.rows.data();
  // Rows keep their memory order. A bottom-up bitmap starts with its lowest row, and glDrawPixels
  // expects that row first too.
  for (int64_t y = 0; y < h.height; ++y) {
    const uint8_t* r = rows + y * rowBytes;
    for (int64_t x = 0; x < h.width; ++x) {
      if (h.bitCount == 1) {
        // The highest bit of a byte is the leftmost pixel: x = 10 reads byte 1, shifted right by
        // 5.
        const uint32_t i = (r[x >> 3] >> (7 - (x & 7))) & 1;
        // An index beyond the colour table gives black instead of reading past the table.
        const RGBQUAD e = i < colours ? table[i] : RGBQUAD{};
        *o++ = kvp::KVGreyOf(e.rgbRed, e.rgbGreen, e.rgbBlue);
      } else if (h.bitCount == 8) {
        // Expanded through the colour table, not drawn as grey indices.
        const RGBQUAD e = r[x] < colours ? table[r[x]] : RGBQUAD{};
        *o++ = e.rgbRed;
        *o++ = e.rgbGreen;
        *o++ = e.rgbBlue;
      } else {
        // The block stores blue, green, red, so the bytes are taken in reverse to match the RGB
        // formats.
        const uint8_t* p = r + x * (h.bitCount / 8);
        *o++ = p[2];
        *o++ = p[1];
        *o++ = p[0];
        // The fourth byte is passed on unchanged as alpha.
        if (channels == 4) *o++ = p[3];
      }
    }
  }
  FreeWorkingCopy();
  out = std::move(pixels);
  return true;
}
