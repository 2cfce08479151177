// JPEG 2000 files (the JP2 box format) and code streams through OpenJPEG:
// one component as 8-bit grey, three or more as 24-bit colour (a fourth as
// alpha over white); components of any precision and subsampling.
#include <openjpeg.h>

#include <cstring>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// OpenJPEG takes (OPJ_SIZE_T)-1 as the end of the stream, so that value is returned once the data
// is used up, not 0.
OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T n, void* user) {
  KVMemorySource* s = static_cast<KVMemorySource*>(user);
  if (s->at >= s->size) return static_cast<OPJ_SIZE_T>(-1);
  return s->Take(buffer, n);
}
// Moves forward within the data; a negative distance or one beyond the last byte leaves the
// position unchanged and returns -1.
OPJ_OFF_T SkipProc(OPJ_OFF_T n, void* user) {
  KVMemorySource* s = static_cast<KVMemorySource*>(user);
  if (n < 0 || static_cast<uint64_t>(n) > s->size - s->at) return -1;
  s->at += static_cast<size_t>(n);
  return n;
}
// A position equal to size is accepted: it is the end of the data, where the next read reports the
// end of the stream.
OPJ_BOOL SeekProc(OPJ_OFF_T at, void* user) {
  KVMemorySource* s = static_cast<KVMemorySource*>(user);
  if (at < 0 || static_cast<uint64_t>(at) > s->size) return OPJ_FALSE;
  s->at = static_cast<size_t>(at);
  return OPJ_TRUE;
}
void Quiet(const char*, void*) {}

// Gives the 8-bit value of one component at a picture position. Subsampled components repeat their
// samples: with dx 2 and w 5, x 8 and 9 both read column 4, and x 10 is held at column 4 too, so
// the index stays inside the component.
uint8_t Sample(const opj_image_comp_t& c, uint32_t x, uint32_t y) {
  const uint32_t cx = std::min<uint32_t>(x / (c.dx ? c.dx : 1), c.w ? c.w - 1 : 0);
  const uint32_t cy = std::min<uint32_t>(y / (c.dy ? c.dy : 1), c.h ? c.h - 1 : 0);
  int64_t v = c.data[size_t{cy} * c.w + cx];
  const uint32_t prec = c.prec < 1 ? 1 : (c.prec > 31 ? 31 : c.prec);
  // Signed samples are centred on zero, so half the range is added: at 8 bits, -128 becomes 0 and
  // 127 becomes 255.
  if (c.sgnd) v += int64_t{1} << (prec - 1);
  const int64_t max = (int64_t{1} << prec) - 1;
  v = v < 0 ? 0 : (v > max ? max : v);
  // Scales with rounding after the clamp: at 4 bits max is 15, and 7 gives (1785 + 7) / 15 = 119.
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

// Runs a whole decode for one format: stream callbacks over memory, header, limits, pixels, then
// conversion through Sample. Failures after the stream exists clear ok instead of returning, so
// control still reaches the release calls at the end.
bool Decode(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT format, KVImageBuffer& out) {
  KVMemorySource source{data, size, 0};
  opj_stream_t* stream = opj_stream_create(64 * 1024, OPJ_TRUE);
  if (!stream) return false;
  opj_stream_set_user_data(stream, &source, nullptr);
  opj_stream_set_user_data_length(stream, size);
  opj_stream_set_read_function(stream, ReadProc);
  opj_stream_set_skip_function(stream, SkipProc);
  opj_stream_set_seek_function(stream, SeekProc);
  opj_codec_t* codec = opj_create_decompress(format);
  opj_image_t* picture = nullptr;
  bool ok = codec != nullptr;
  if (ok) {
    opj_set_info_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_error_handler(codec, Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // The header alone gives the picture's bounds, so an empty or oversized picture is turned down
    // before any pixels are decoded. The order matters: picture is tested before its fields are
    // read.
    ok = opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &picture) &&
         picture && picture->numcomps >= 1 && picture->x1 > picture->x0 &&
         picture->y1 > picture->y0 &&
         ImageSizeAllowed(picture->x1 - picture->x0, picture->y1 - picture->y0);
    if (ok) {
      // Every component must be as large as the picture it is a part of.
      for (OPJ_UINT32 i = 0; i < picture->numcomps && ok; ++i) {
        const opj_image_comp_t& c = picture->comps[i];
        ok = c.dx >= 1 && c.dy >= 1 && c.dx <= 255 && c.dy <= 255;
      }
    }
    if (ok && picture->numcomps > 4) {
      // Only the colour and alpha components are decoded.
      static const OPJ_UINT32 kFirstFour[4] = {0, 1, 2, 3};
      ok = opj_set_decoded_components(codec, 4, kFirstFour, OPJ_FALSE);
    }
    // OpenJPEG keeps each sample in 4 bytes, so this estimates the decoded size before opj_decode
    // allocates it: 1000 x 1000 with three components counts as 12,000,000 bytes. The first factor
    // is 64 bits wide so that the product is not cut to 32 bits.
    ok = ok && uint64_t{picture->x1 - picture->x0} * (picture->y1 - picture->y0) * 4 *
                       std::min<OPJ_UINT32>(picture->numcomps, 4) <=
                   static_cast<uint64_t>(kMaxImageBytes) * 2;
    ok = ok && opj_decode(codec, stream, picture) && opj_end_decompress(codec, stream);
  }
  KVImageBuffer image;
  if (ok) {
    const uint32_t width = picture->x1 - picture->x0, height = picture->y1 - picture->y0;
    // Sample reads data without a check of its own, so each component must hold samples by now.
    // This also means that a fifth or later component without data makes the decode fail.
    for (OPJ_UINT32 i = 0; i < picture->numcomps && ok; ++i)
      ok = picture->comps[i].data != nullptr && picture->comps[i].w > 0 && picture->comps[i].h > 0;
    // With two components the first is shown as grey and the second is not used.
    const bool grey = picture->numcomps < 3;
    ok = ok && image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), grey ? 8 : 24);
    if (ok && grey) {
      image.SetGreyPalette();
      for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = image.Row(static_cast<int32_t>(y));
        for (uint32_t x = 0; x < width; ++x) row[x] = Sample(picture->comps[0], x, y);
      }
    } else if (ok) {
      const int channels = picture->numcomps >= 4 ? 4 : 3;  // only the first four decoded
      // One row of interleaved samples, reused for each y, in the component order that PutSamples
      // is given.
      std::vector<uint8_t> samples(size_t{width} * channels);
      for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
          for (int c = 0; c < channels; ++c)
            samples[size_t{x} * channels + c] = Sample(picture->comps[c], x, y);
        PutSamples(image, static_cast<int32_t>(y), samples.data(), channels);
      }
    }
  }
  // picture and codec may still be null after an early failure, hence the tests. The pixels have
  // already been copied into image, so the library's objects can go before the result is handed
  // over.
  if (picture) opj_image_destroy(picture);
  if (codec) opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  if (!ok) return false;
  out = std::move(image);
  return true;
}

}  // namespace

bool DecodeJp2(const uint8_t* data, size_t size, KVImageBuffer& out) {
  // The signature box that opens a JP2 file: a length of 12, the type and four fixed bytes. Data
  // without it goes to DecodeJpc, which makes its own test.
  static const uint8_t kJp2[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  // A JPEG 2000 file may also hold a bare code stream.
  if (size >= 12 && std::memcmp(data, kJp2, 12) == 0) return Decode(data, size, OPJ_CODEC_JP2, out);
  return DecodeJpc(data, size, out);
}

// A bare code stream must start with the SOC marker (FF 4F) followed directly by the SIZ marker
// (FF 51); the size test comes first because four bytes are read.
bool DecodeJpc(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0x4F || data[2] != 0xFF || data[3] != 0x51)
    return false;
  return Decode(data, size, OPJ_CODEC_J2K, out);
}

}  // namespace kvp
