// The example host's image verb on the grey ramp of samples/.
#include <gtest/gtest.h>

#include <string>

#include "image/KVDibTestSupport.h"
#include "common/KVImageOracle.h"
#include "image/dib/KVDibFunctions.h"

namespace {

// Runs the host program once for each dither method from 0 to 7 and measures the share of white
// pixels in four vertical bands, each 64 columns wide.
TEST(HostImageVerb, EveryMethodKeepsTheRampsBrightnessBandByBand) {
  kvtest::TempDir dir;
  const std::string ramp = std::string(KV_SAMPLES_DIR) + "grey-ramp.png";
  for (int method = 0; method < 8; ++method) {
    SCOPED_TRACE(method);
    const std::string out = dir.File("r" + std::to_string(method) + ".bmp");
    int status = -1;
    kvtest::Capture(std::string(KV_HOST_FILE) + " image " + ramp + " " + out + " --dither " +
                        std::to_string(method),
                    &status);
    ASSERT_EQ(status, 0);
    void* dib = KV::LoadDIB(out.c_str());
    ASSERT_NE(dib, nullptr);
    const BITMAPINFOHEADER h = kvtest::DibHeader(dib);
    ASSERT_EQ(h.biBitCount, 1);
    ASSERT_EQ(h.biWidth, 256);  // the pixel size stays as loaded
    for (int band = 0; band < 4; ++band) {
      int white = 0;
      for (int y = 0; y < h.biHeight; ++y) {
        const uint8_t* row = kvtest::DibRow(dib, y);
        // The leftmost pixel is the highest bit of its byte: x = 10 is byte 1, bit 5.
        for (int x = 64 * band; x < 64 * band + 64; ++x) white += (row[x >> 3] >> (7 - (x & 7))) & 1;
      }
      // Band 1 spans greys 64 to 127 with a mean of 95.5, so about 95.5 / 255 = 0.37 of its pixels
      // should be white.
      const double share = white / (64.0 * h.biHeight), grey = (64 * band + 31.5) / 255.0;
      EXPECT_NEAR(share, grey, 0.05) << "band " << band;
    }
    KV::DestroyDIB(dib);
  }
  int status = 0;
  kvtest::Capture(std::string(KV_HOST_FILE) + " image " + dir.File("missing.png") + " " +
                      dir.File("x.bmp"),
                  &status);
  // A missing input file must show in the exit status.
  EXPECT_NE(status, 0);
}

}  // namespace
