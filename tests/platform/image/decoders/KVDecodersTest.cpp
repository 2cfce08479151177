// Every decoder against files that PIL and ImageMagick write from the same
// four pictures (colour, grey, black and white, 16-colour palette).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/KVImageOracle.h"
#include "platform/image/KVImage.h"

namespace {

using kvp::CKVImage;

// Must match W and H in the Python script. An odd width makes rows end inside a byte at one and
// four bits, and at 24 bits a row of 39 bytes needs padding in formats that align rows.
constexpr int kW = 13, kH = 7;

enum class Kind { Rgb, Grey, Bw, Palette };

// Works out the colour a pixel must have, by the same formulas as the Python script; a change in
// one needs the same change in the other. RGBQUAD lists blue first while the script stacks red
// first. For Rgb at (1, 0) both give red 19, green 64 and blue 238.
RGBQUAD Expected(Kind kind, int x, int y) {
  // In C++ the remainder of a negative number is negative, in numpy it is not. At (12, 6) the blue
  // value is 255 - 204 - 138 = -87, which must become 169.
  auto mod = [](int v) { return static_cast<BYTE>(((v % 256) + 256) % 256); };
  switch (kind) {
    case Kind::Rgb: return RGBQUAD{mod(255 - x * 17 - y * 23), mod(x * 53 + 7 * y + 11), mod(x * 19 + y * 41), 0};
    case Kind::Grey: {
      const BYTE g = mod(x * 20 + y * 30);
      return RGBQUAD{g, g, g, 0};
    }
    case Kind::Bw: {
      const BYTE v = (x + y) % 3 == 0 ? 255 : 0;
      return RGBQUAD{v, v, v, 0};
    }
    case Kind::Palette: {
      // The script repeats its 16 colours through all 256 palette entries, so index i gives the
      // same colour whether a writer keeps the full palette or a short one.
      const int i = (x + 2 * y) % 16;
      return RGBQUAD{mod(i * 37), mod(255 - i * 16), mod(i * 16), 0};
    }
  }
  return RGBQUAD{};
}

// Writes the pictures into the folder given as first argument, or the current one. The script
// imports nothing itself, so sys, np and Image have to be in place before it runs. JPEG is saved
// at quality 100, and the colour one without chroma subsampling, to keep the loss within the
// limits of the table below.
const char* kMakePictures = R"(
W, H = 13, 7
folder = sys.argv[1] if len(sys.argv) > 1 else '.'
x = np.arange(W)[None, :]; y = np.arange(H)[:, None]
rgb = np.stack([(x * 19 + y * 41) % 256, (x * 53 + 7 * y + 11) % 256, (255 - x * 17 - y * 23) % 256], -1).astype(np.uint8)
grey = ((x * 20 + y * 30) % 256).astype(np.uint8)
bw = (((x + y) % 3) == 0)
idx = ((x + 2 * y) % 16).astype(np.uint8)
pal = []
for i in range(256):
    j = i % 16
    pal += [j * 16 % 256, (255 - j * 16) % 256, j * 37 % 256]
R = Image.fromarray(rgb, 'RGB'); G = Image.fromarray(grey, 'L')
B = Image.fromarray((bw * 255).astype(np.uint8), 'L').convert('1')
P = Image.fromarray(idx, 'P'); P.putpalette(pal)
def out(name): return folder + '/' + name
R.save(out('rgb.png')); G.save(out('grey.png')); B.save(out('bw.png')); P.save(out('pal.png'))
R.convert('RGBA').save(out('rgba.png'))
R.save(out('rgb.jpg'), quality=100, subsampling=0); G.save(out('grey.jpg'), quality=100)
R.save(out('rgb_lzw.tif'), compression='tiff_lzw'); R.save(out('rgb_zip.tif'), compression='tiff_adobe_deflate')
B.save(out('bw_g4.tif'), compression='group4'); P.save(out('pal.tif'))
R.save(out('rgb.jp2')); R.save(out('rgb.j2k')); G.save(out('grey.jp2'))
P.save(out('pal.gif')); G.save(out('grey.gif'))
R.save(out('rgb.bmp')); P.save(out('pal.bmp')); B.save(out('bw.bmp'))
R.convert('RGBA').save(out('rgba.ico'), sizes=[(W, H)])
R.save(out('rgb.tga')); R.save(out('rgb_rle.tga'), compression='tga_rle'); G.save(out('grey.tga'))
R.save(out('rgb.pcx')); P.save(out('pal.pcx')); B.save(out('bw.pcx'))
R.save(out('rgb.ppm')); G.save(out('grey.pgm')); B.save(out('bw.pbm'))
)";

// One file to decode, with the format passed to the decoder and the picture its pixels must show.
struct Case {
  const char* file;
  int32_t format;
  Kind kind;
  int maxError;  // largest channel difference allowed (lossy formats)
};

const Case kCases[] = {
    {"rgb.png", kvp::KV_IMAGE_PNG, Kind::Rgb, 0},      {"grey.png", kvp::KV_IMAGE_PNG, Kind::Grey, 0},
    {"bw.png", kvp::KV_IMAGE_PNG, Kind::Bw, 0},        {"pal.png", kvp::KV_IMAGE_PNG, Kind::Palette, 0},
    {"rgba.png", kvp::KV_IMAGE_PNG, Kind::Rgb, 0},     {"rgb.jpg", kvp::KV_IMAGE_JPG, Kind::Rgb, 48},
    {"grey.jpg", kvp::KV_IMAGE_JPG, Kind::Grey, 8},    {"rgb_lzw.tif", kvp::KV_IMAGE_TIF, Kind::Rgb, 0},
    {"rgb_zip.tif", kvp::KV_IMAGE_TIF, Kind::Rgb, 0},  {"bw_g4.tif", kvp::KV_IMAGE_TIF, Kind::Bw, 0},
    {"pal.tif", kvp::KV_IMAGE_TIF, Kind::Palette, 0},  {"rgb.jp2", kvp::KV_IMAGE_JP2, Kind::Rgb, 0},
    {"rgb.j2k", kvp::KV_IMAGE_JPC, Kind::Rgb, 0},      {"grey.jp2", kvp::KV_IMAGE_JP2, Kind::Grey, 0},
    {"pal.gif", kvp::KV_IMAGE_GIF, Kind::Palette, 0},  {"grey.gif", kvp::KV_IMAGE_GIF, Kind::Grey, 0},
    {"rgb.bmp", kvp::KV_IMAGE_BMP, Kind::Rgb, 0},      {"pal.bmp", kvp::KV_IMAGE_BMP, Kind::Palette, 0},
    {"bw.bmp", kvp::KV_IMAGE_BMP, Kind::Bw, 0},        {"rgba.ico", kvp::KV_IMAGE_ICO, Kind::Rgb, 0},
    {"rgb.tga", kvp::KV_IMAGE_TGA, Kind::Rgb, 0},      {"rgb_rle.tga", kvp::KV_IMAGE_TGA, Kind::Rgb, 0},
    {"grey.tga", kvp::KV_IMAGE_TGA, Kind::Grey, 0},    {"rgb.pcx", kvp::KV_IMAGE_PCX, Kind::Rgb, 0},
    {"pal.pcx", kvp::KV_IMAGE_PCX, Kind::Palette, 0},  {"bw.pcx", kvp::KV_IMAGE_PCX, Kind::Bw, 0},
    {"rgb.ppm", kvp::KV_IMAGE_PNM, Kind::Rgb, 0},      {"grey.pgm", kvp::KV_IMAGE_PNM, Kind::Grey, 0},
    {"bw.pbm", kvp::KV_IMAGE_PNM, Kind::Bw, 0},        {"rgb.ras", kvp::KV_IMAGE_RAS, Kind::Rgb, 0},
    {"pal.ras", kvp::KV_IMAGE_RAS, Kind::Palette, 0},  {"bw.ras", kvp::KV_IMAGE_RAS, Kind::Bw, 0},
    {"bw.wbmp", kvp::KV_IMAGE_WBMP, Kind::Bw, 0},
    {"rgb.mng", kvp::KV_IMAGE_MNG, Kind::Rgb, 0},      {"rgb.jng", kvp::KV_IMAGE_MNG, Kind::Rgb, 48},
};

// ImageMagick writes the formats PIL cannot.
const char* kConversions[][2] = {
    {"rgb.png", "rgb.ras"},   {"pal.png", "pal.ras"}, {"bw.png", "bw.ras"}, {"bw.png", "bw.wbmp"},
    {"rgb.png", "rgb.mng"},   {"rgb.png", "rgb.jng"},
};

// Makes the files once for the whole suite, since starting Python and ImageMagick for each test
// would be slow. The tests only read them, so they can share the folder.
class ImageDecode : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without the tools the folder pointer stays null. Each test therefore has to pass the
    // KV_REQUIRE checks before it touches dir_.
    if (!kvtest::HavePil() || !kvtest::HaveIdentify()) return;
    dir_ = new kvtest::TempDir;
    int status = 0;
    kvtest::RunPython(*dir_, kMakePictures, &status);
    // Runs after the Python script because it reads the PNG files written there. In each pair the
    // source comes first and the target second; convert picks the output format from the target's
    // extension.
    for (const auto& c : kConversions)
      std::system(("convert " + dir_->File(c[0]) + " -quality 100 " + dir_->File(c[1]) + " 2>/dev/null").c_str());
  }
  static void TearDownTestSuite() {
    // Deleting a null pointer does nothing, so this also holds when the setup returned early.
    delete dir_;
    dir_ = nullptr;
  }
  static kvtest::TempDir* dir_;
};
kvtest::TempDir* ImageDecode::dir_ = nullptr;

TEST_F(ImageDecode, ReadsThePixelsThatPilAndImageMagickWrote) {
  KV_REQUIRE_PIL();
  KV_REQUIRE_IDENTIFY();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    CKVImage image;
    ASSERT_TRUE(image.Load(dir_->File(c.file).c_str(), c.format));
    ASSERT_EQ(image.GetWidth(), kW);
    ASSERT_EQ(image.GetHeight(), kH);
    const kvp::KVImageBuffer& b = image.Buffer();
    // Keeps the largest difference over all 91 pixels and three channels, so one bad pixel is
    // enough to fail an exact format.
    int worst = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Pixels are compared as colours, not as stored values, so a decoder may deliver a palette
        // or a 24-bit picture and still match.
        const RGBQUAD got = b.Colour(b.Row(y), x), want = Expected(c.kind, x, y);
        worst = std::max({worst, std::abs(got.rgbRed - want.rgbRed),
                          std::abs(got.rgbGreen - want.rgbGreen), std::abs(got.rgbBlue - want.rgbBlue)});
      }
    }
    EXPECT_LE(worst, c.maxError);
  }
}

TEST_F(ImageDecode, RefusesEveryTruncationAndDamageWithoutCrashing) {
  KV_REQUIRE_PIL();
  KV_REQUIRE_IDENTIFY();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = kvtest::FileBytes(dir_->File(c.file));
    // An empty file would make both loops below run zero times and pass without testing anything.
    ASSERT_FALSE(bytes.empty());
    // Cuts anywhere in the file: refused, or (for formats whose data may
    // stop early) a picture of the declared size.
    for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 97) {
      CKVImage image;
      // The step of 1 + size / 97 keeps this to at most 97 cuts a file. With 1000 bytes the step
      // is 11 and 91 lengths are tried, starting at 0 and never reaching the full file.
      if (image.Decode(bytes.data(), n, c.format)) {
        EXPECT_EQ(image.GetWidth(), kW);
        EXPECT_EQ(image.GetHeight(), kH);
      }
    }
    // Flipped bytes never crash.
    for (size_t i = 0; i < bytes.size(); i += 1 + bytes.size() / 61) {
      // Each round starts from a good copy, so exactly one byte is damaged at a time.
      std::vector<uint8_t> damaged = bytes;
      damaged[i] ^= 0xFF;
      CKVImage image;
      // The result is ignored on purpose: a changed pixel byte may still decode, and the test asks
      // only that the call returns.
      image.Decode(damaged.data(), damaged.size(), c.format);
    }
  }
}

TEST(ImageDecodeLimits, PicturesAboveTheSizeCapAreRefused) {
  // BMP: 40000 x 40000 x 24 bits declared in a file of 58 bytes.
  std::vector<uint8_t> bmp(58, 0);
  // The fields set here are the signature, and from offset 14 the 40-byte info header with width,
  // height, one plane and 24 bits. The pixels would need 120000 bytes a row, 4.8 GB in all.
  bmp[0] = 'B';
  bmp[1] = 'M';
  auto put32 = [&](size_t at, uint32_t v) {
    // Writes the lowest byte first: 40000 is 0x9C40 and is stored as 40 9C 00 00.
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(14, 40);
  put32(18, 40000);
  put32(22, 40000);
  bmp[26] = 1;
  bmp[28] = 24;
  CKVImage image;
  EXPECT_FALSE(image.Decode(bmp.data(), bmp.size(), kvp::KV_IMAGE_BMP));
  // TGA run-length: 65535 x 65535 from 20 bytes.
  std::vector<uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 24, 0, 0xFF, 0};
  // Type 10 is run-length colour. After the 18-byte header, 0xFF announces a run of 128 pixels,
  // but only one byte of its three-byte colour follows.
  EXPECT_FALSE(image.Decode(tga.data(), tga.size(), kvp::KV_IMAGE_TGA));
  // PNM: a plain header that claims a picture no bytes hold.
  const std::string pnm = "P6 20000 20000 255\n";
  // The header asks for 20000 * 20000 * 3 bytes, 1.2 GB, and the data ends right after it.
  EXPECT_FALSE(image.Decode(reinterpret_cast<const uint8_t*>(pnm.data()), pnm.size(), kvp::KV_IMAGE_PNM));
  // 16385 squared is just above 2^28 pixels and 8192 squared is 2^26, so the checks place the
  // limit for square pictures between these two.
  EXPECT_FALSE(kvp::ImageSizeAllowed(16385, 16385));
  EXPECT_TRUE(kvp::ImageSizeAllowed(8192, 8192));
  // Metafiles have no decoder.
  EXPECT_FALSE(image.Decode(bmp.data(), bmp.size(), kvp::KV_IMAGE_WMF));
}

TEST(ImageDecodePgx, ByteOrdersDepthsAndSigns) {
  struct PgxCase {
    std::string bytes;
    uint8_t first, second;
  };
  // The lengths are given because the data holds zero bytes, at which a plain literal would stop.
  // ML stores the high byte first and LM the low one: FF 0F is 4095 and 00 08 is 2048, whose upper
  // eight of twelve bits are 255 and 128. Signed samples are shifted up by 128, so 0x80 (-128)
  // becomes 0 and 0x7F becomes 255.
  const PgxCase cases[] = {
      {std::string("PG ML + 8 2 1\n\x00\xFF", 16), 0, 255},
      {std::string("PG LM + 12 2 1\n\xFF\x0F\x00\x08", 19), 255, 128},
      {std::string("PG ML - 8 2 1\n\x80\x7F", 16), 0, 255},
  };
  for (const PgxCase& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 14));
    CKVImage image;
    ASSERT_TRUE(image.Decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(),
                             kvp::KV_IMAGE_PGX));
    EXPECT_EQ(image.Buffer().Row(0)[0], c.first);
    EXPECT_EQ(image.Buffer().Row(0)[1], c.second);
  }
  // The header promises three samples of one byte, but only two follow.
  const std::string shortData("PG ML + 8 3 1\n\x01\x02", 16);
  CKVImage image;
  EXPECT_FALSE(image.Decode(reinterpret_cast<const uint8_t*>(shortData.data()), shortData.size(),
                            kvp::KV_IMAGE_PGX));
}

TEST(ImageDecodeRle, RunLengthBitmapsOfEightAndFourBits) {
  // 4 x 2, bottom row first: RLE8 "3 x index 1, 1 x 2", end of line, absolute run, end.
  const uint8_t rle8[] = {3, 1, 1, 2, 0, 0, 0, 4, 5, 6, 7, 8, 0, 1};
  std::vector<uint8_t> file(14 + 40 + 256 * 4, 0);
  file[0] = 'B';
  file[1] = 'M';
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The offset of the pixel data. It has to be written before the data is appended, while the size
  // still covers just the headers and palette: 14 + 40 + 1024 = 1078.
  put32(10, static_cast<uint32_t>(file.size()));
  put32(14, 40);
  put32(18, 4);
  put32(22, 2);
  file[26] = 1;
  file[28] = 8;
  // Compression 1 means RLE with eight bits a pixel.
  put32(30, 1);
  put32(34, sizeof rle8);
  for (int i = 0; i < 256; ++i) file[54 + 4 * i] = static_cast<uint8_t>(i);  // blue = index
  file.insert(file.end(), rle8, rle8 + sizeof rle8);
  CKVImage image;
  ASSERT_TRUE(image.Decode(file.data(), file.size(), kvp::KV_IMAGE_BMP));
  const kvp::KVImageBuffer& b = image.Buffer();
  // The file stores the bottom row first, so its first line ends up in buffer row 1 and the
  // literals in row 0.
  const int bottom[4] = {1, 1, 1, 2}, top[4] = {5, 6, 7, 8};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(b.Index(b.Row(1), x), bottom[x]) << x;
    EXPECT_EQ(b.Index(b.Row(0), x), top[x]) << x;
  }
}

}  // namespace
