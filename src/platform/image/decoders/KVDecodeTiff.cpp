// TIFF files through libtiff (every compression it was built with: LZW,
// fax, JPEG, ZIP and the others): the first page, as 24-bit colour with
// alpha composited over white.
#include <tiffio.h>

#include <cstdarg>
#include <cstring>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// The test of n comes before the cast to size_t, which would turn a negative count into a huge
// one. At the end of the data the count is short or 0.
tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t n) {
  KVMemorySource* s = static_cast<KVMemorySource*>(h);
  if (n <= 0 || s->at >= s->size) return 0;
  const size_t count = s->Take(buffer, static_cast<size_t>(n));
  return static_cast<tmsize_t>(count);
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
// toff_t is unsigned, so a step back arrives as a wrapped value and the sum wraps round again: at
// 100, a step of -20 gives 80. A target before the start wraps to a huge number and is refused
// like one past the end. So at never exceeds size, which KVMemorySource::Take needs for its
// subtraction.
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  KVMemorySource* s = static_cast<KVMemorySource*>(h);
  toff_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? s->at : s->size);
  const toff_t at = base + offset;
  if (at > s->size) return static_cast<toff_t>(-1);
  s->at = at;
  return at;
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<KVMemorySource*>(h)->size; }
// Returning 0 declines memory mapping, so libtiff fetches the bytes through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}
// A nonzero result tells libtiff that the message is handled, so its global handlers are not
// called for it.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

bool DecodeTiff(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 8) return false;
  KVMemorySource source{data, size, 0};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return false;
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxImageBytes));
  // source is used by every callback, so it must outlive tiff; the options may be freed as soon as
  // the open returns.
  TIFF* tiff = TIFFClientOpenExt("memory", "rm", &source, ReadProc, WriteProc, SeekProc,
                                 CloseProc, SizeProc, MapProc, UnmapProc, options);
  TIFFOpenOptionsFree(options);
  if (!tiff) return false;
  uint32_t width = 0, height = 0;
  // From here on failures are gathered in ok instead of returning at once, so that TIFFClose is
  // reached on each path.
  bool ok = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
            TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1 &&
            ImageSizeAllowed(width, height);
  char message[1024] = {0};
  ok = ok && TIFFRGBAImageOK(tiff, message) == 1;
  KVImageBuffer image;
  std::vector<uint32_t> raster;
  if (ok) {
    raster.resize(size_t{width} * height);
    // The top-left orientation makes row 0 of raster the top row, as the copy loop below expects.
    // The final 0 lets libtiff carry on after a read error inside the picture.
    ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
  }
  float xRes = 0, yRes = 0;
  uint16_t unit = RESUNIT_INCH;
  const bool hasRes = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xRes) == 1 &&
                      TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yRes) == 1;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  TIFFClose(tiff);
  if (!ok || !image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), 24))
    return false;
  // The upper bound keeps the products within int32_t: below 1e6 per centimetre stays below 1e8
  // per metre. 300 per inch becomes 300 / 0.0254, stored as 11811; a file without a real unit gets
  // 0.
  if (hasRes && xRes > 0 && yRes > 0 && xRes < 1e6 && yRes < 1e6) {
    const double perMetre = unit == RESUNIT_CENTIMETER ? 100.0 : (unit == RESUNIT_INCH ? 1 / 0.0254 : 0);
    image.xPelsPerMeter = static_cast<int32_t>(xRes * perMetre + 0.5);
    image.yPelsPerMeter = static_cast<int32_t>(yRes * perMetre + 0.5);
  }
  std::vector<uint8_t> samples(size_t{width} * 4);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* p = raster.data() + size_t{y} * width;
    for (uint32_t x = 0; x < width; ++x) {
      // The TIFFGet macros take the channels out of the packed 32-bit value, so the byte order of
      // the machine does not matter.
      samples[4 * x] = static_cast<uint8_t>(TIFFGetR(p[x]));
      samples[4 * x + 1] = static_cast<uint8_t>(TIFFGetG(p[x]));
      samples[4 * x + 2] = static_cast<uint8_t>(TIFFGetB(p[x]));
      samples[4 * x + 3] = static_cast<uint8_t>(TIFFGetA(p[x]));
    }
    PutSamples(image, static_cast<int32_t>(y), samples.data(), 4);
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp
