// Loading and dithering a 16-megapixel picture (4096 x 4096): the imaging
// layer's fast dithering against the plain loop of the same algorithm.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "image/dib/KVDibBytes.h"
#include "platform/image/KVDither.h"
#include "platform/image/KVDitherReference.h"
#include "platform/image/KVImage.h"

namespace {

// 4096 * 4096 is the 16777216 written into the benchmark names below; a new side length needs new
// names.
constexpr int kSide = 4096;

// A 24-bit photo-like picture (a smooth field with noise) as BMP file bytes.
const std::vector<uint8_t>& PictureBmp() {
  // Built on the first call and kept, so callers must fetch it before their timed loop to keep the
  // encoding out of the measurement.
  static const std::vector<uint8_t> bytes = [] {
    kvp::CKVImage image;
    kvp::KVImageBuffer& b = image.Buffer();
    b.Allocate(kSide, kSide, 24);
    std::mt19937 random(1);
    for (int y = 0; y < kSide; ++y) {
      uint8_t* row = b.Row(y);
      // x counts bytes, so x / 3 is the pixel column: the three channels of a pixel share the
      // smooth part, which rises by one every 32 steps, and each adds its own noise of 0 to 31.
      for (int x = 0; x < 3 * kSide; ++x)
        row[x] = static_cast<uint8_t>(((x / 3 + y) >> 5) + (random() & 31));
    }
    void* block = image.CopyToHandle();
    std::vector<uint8_t> file;
    KV::dib::EncodeBmpFile(block, file);
    // The block belongs to this function and may go only after the encoder has read it; file holds
    // its own bytes.
    kvp::GlobalFree(block);
    return file;
  }();
  return bytes;
}

const kvp::KVImageBuffer& PictureGrey() {
  static const kvp::KVImageBuffer grey = [] {
    kvp::CKVImage image;
    image.Decode(PictureBmp().data(), PictureBmp().size(), kvp::KV_IMAGE_BMP);
    image.GrayScale();
    // Returned by value, because image ends with this lambda.
    return image.Buffer();
  }();
  return grey;
}

void BM_LoadBmp(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = PictureBmp();
  for (auto _ : state) {
    kvp::CKVImage image;
    benchmark::DoNotOptimize(image.Decode(bytes.data(), bytes.size(), kvp::KV_IMAGE_BMP));
  }
  // iterations() is 64 bits wide and comes first, so the whole product is computed in 64 bits.
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_LoadBmp)->Name("BM_LoadBmp/16777216")->Unit(benchmark::kMillisecond);

// The version is chosen at compile time, so both share one loop without a runtime test in it.
template <bool kPlain>
void BM_Dither(benchmark::State& state) {
  const kvp::KVImageBuffer& grey = PictureGrey();
  const int32_t method = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // A new buffer each time, so no iteration starts with the output storage of the one before.
    kvp::KVImageBuffer out;
    benchmark::DoNotOptimize(kPlain ? kvp::DitherGreyReference(grey, method, out)
                                    : kvp::DitherGrey(grey, method, out));
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
// Method 0 Floyd-Steinberg, 7 Bayer.
BENCHMARK(BM_Dither<false>)->Name("BM_Dither/16777216")->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dither<true>)->Name("BM_DitherPlainLoop/16777216")->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
