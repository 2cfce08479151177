// The pictures `kvhost barcode` writes for the 1D symbologies, read back by
// outside decoders from Debian's packages: ZXingReader (zxing-cpp-tools) and
// zbarimg (zbar-tools). The pictures themselves hold the module rows exactly.
#include <gtest/gtest.h>

#include <png.h>

#include <random>

#include "common/KVTestSupport.h"
#include "textbarcode/BarcodeTestSupport.h"
#include "common/KVOracleSupport.h"
#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVCode39Characters.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

constexpr int kPixelsPerModule = 4;
constexpr int kQuietModules = 10;

struct DecodeCase {
  std::string type;  // kvhost barcode type
  Types::KV1DBARCODETYPE id;
  std::string data;
  bool check;
  std::string zxingFormat;
  std::string zxing;  // what each decoder gives back
  std::string zbar;
};

// Writes the picture of c with kvhost; its path, empty when kvhost failed.
std::string WritePicture(const kvtest::TempDir& dir, const DecodeCase& c, int index) {
  const std::string path = dir.File(c.type + std::to_string(index) + ".png");
  std::string command = std::string(KV_HOST_FILE) + " barcode " + c.type + " " +
                        kvtest::Quoted(c.data) + " " + kvtest::Quoted(path) +
                        (c.check ? " --check" : "") + " >/dev/null 2>&1 && echo ok";
  return kvtest::RunCommand(command) == "ok\n" ? path : std::string();
}

std::string ZXing(const std::string& path, const std::string& format) {
  return kvtest::RunCommand("ZXingReader -bytes -format " + format + " " + kvtest::Quoted(path) +
                            " 2>/dev/null");
}

std::string Zbar(const std::string& path) {
  std::string out = kvtest::RunCommand("zbarimg -q --raw " + kvtest::Quoted(path) + " 2>/dev/null");
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string Shown(Types::KV1DBARCODETYPE id, const std::string& data, bool check) {
  Options o;
  o.check = check;
  return MakeSymbol(id, data, o).Shown();
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t minLength,
                       size_t maxLength) {
  const size_t length = minLength + random() % (maxLength - minLength + 1);
  std::string text;
  for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

std::string Printable(const std::string& except = "") {
  std::string out;
  for (char c = 32; c < 127; ++c)
    if (except.find(c) == std::string::npos) out += c;
  return out;
}

std::vector<DecodeCase> Cases() {
  std::mt19937 random(2712);
  const std::string digits = "0123456789";
  std::vector<DecodeCase> cases;
  for (int i = 0; i < 4; ++i) {
    const bool check = i % 2 == 1;
    // Code 39: the decoders give the check character back as part of the text.
    std::string text = RandomText(random, Printable(), 1, 16);
    std::string shown = Shown(Types::CODE39, text, check);
    cases.push_back({"code39", Types::CODE39, text, check, "Code39", shown, shown});
    // Full ASCII: the decoders give the raw pairs of the expansion (and the check character).
    text = RandomText(random, Printable(), 1, 10);
    std::string drawn = KV::code39::ExpandFullAscii(
        kvtest::CheckedText(Types::CODE39EXTENDED, text), KV::g_strCode39FullAscii);
    if (check) drawn = Shown(Types::CODE39, drawn, true);
    cases.push_back({"code39ext", Types::CODE39EXTENDED, text, check, "Code39", drawn, drawn});
    // Code 93: C and K are not part of the text; the full-ASCII form reads back as ASCII.
    text = RandomText(random, Printable(), 1, 20);
    shown = kvtest::CheckedText(Types::CODE93, text);
    cases.push_back({"code93", Types::CODE93, text, false, "Code93", shown, shown});
    text = RandomText(random, Printable(), 1, 12);
    cases.push_back({"code93ext", Types::CODE93EXTENDED, text, false, "Code93", text, text});
    // Codabar: zbar gives the start and stop characters, ZXing leaves them out.
    text = RandomText(random, digits + "-$:/.+", 1, 16);
    shown = kvtest::CheckedText(Types::CODABAR, text);
    cases.push_back({"codabar", Types::CODABAR, text, false, "Codabar",
                     shown.substr(1, shown.size() - 2), shown});
    text = RandomText(random, Printable("abcdefghijklmnopqrstuvwxyz{|}~`"), 1, 16);
    cases.push_back({"code128a", Types::CODE128A, text, false, "Code128", text, text});
    text = RandomText(random, Printable(), 1, 16);
    cases.push_back({"code128b", Types::CODE128B, text, false, "Code128", text, text});
    text = RandomText(random, digits, 1, 24);
    shown = kvtest::CheckedText(Types::CODE128C, text);
    cases.push_back({"code128c", Types::CODE128C, text, false, "Code128", shown, shown});
    // EAN and UPC: zbar writes UPC-A as its 13-digit EAN-13 form.
    text = std::string(1, "123456789"[random() % 9]) + RandomText(random, digits, 11, 11);
    shown = Shown(Types::EAN13, text, false);
    cases.push_back({"ean13", Types::EAN13, text, false, "EAN-13", shown, shown});
    text = RandomText(random, digits, 7, 7);
    shown = Shown(Types::EAN8, text, false);
    cases.push_back({"ean8", Types::EAN8, text, false, "EAN-8", shown, shown});
    text = RandomText(random, digits, 11, 11);
    shown = Shown(Types::UPCA, text, false);
    cases.push_back({"upca", Types::UPCA, text, false, "UPC-A", shown, "0" + shown});
    // Interleaved 2 of 5, six digits at least for the decoders.
    text = RandomText(random, digits, 6, 20);
    shown = Shown(Types::INTERLEAVED25, text, check);
    cases.push_back({"i2of5", Types::INTERLEAVED25, text, check, "ITF", shown, shown});
  }
  // UPC-E: zbar writes the UPC-A number it stands for in its EAN-13 form.
  const struct {
    const char *data, *zxing, *zbar;
  } upce[] = {{"425261", "04252614", "0042100005264"},
              {"123456", "01234565", "0012345000065"},
              {"654321", "06543217", "0065100004327"},
              {"000005", "00000055", "0000000000055"}};
  for (const auto& u : upce)
    cases.push_back({"upce", Types::UPCE, u.data, false, "UPC-E", u.zxing, u.zbar});
  return cases;
}

class Barcode1DDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"ZXingReader", "zbarimg"})
      if (!kvtest::HasTool(tool))
        GTEST_FAIL() << tool << " is not installed (scripts/setup installs it)";
  }
};

TEST_F(Barcode1DDecodeTest, ZXingReaderAndZbarimgReadEveryPicture) {
  kvtest::TempDir dir;
  int index = 0;
  for (const DecodeCase& c : Cases()) {
    const std::string path = WritePicture(dir, c, index++);
    ASSERT_FALSE(path.empty()) << c.type << " " << c.data;
    EXPECT_EQ(ZXing(path, c.zxingFormat), c.zxing) << c.type << " \"" << c.data << "\"";
    EXPECT_EQ(Zbar(path), c.zbar) << c.type << " \"" << c.data << "\"";
  }
}

// The pixel row that lies the given number of modules below the top of the
// bars (the bars are the topmost curves, the quiet zone above them), '1' dark.
std::string PictureRow(const std::string& path, double modulesDown) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return "";
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return "";
  const auto y = static_cast<size_t>((kQuietModules + modulesDown) * kPixelsPerModule);
  if (y >= image.height) return "";
  std::string row;
  for (size_t x = 0; x < image.width; ++x) row += pixels[y * image.width + x] < 128 ? '1' : '0';
  return row;
}

// The row from its first dark pixel to its last, with at least the quiet zone
// light on both sides; "no quiet zone" otherwise.
std::string Bars(const std::string& row) {
  const size_t first = row.find('1'), last = row.rfind('1');
  const size_t quiet = kQuietModules * kPixelsPerModule;
  if (first == std::string::npos || first < quiet || row.size() - 1 - last < quiet)
    return "no quiet zone: " + row;
  return row.substr(first, last - first + 1);
}

std::string Scaled(const std::string& modules, char dark) {
  const size_t last = modules.find_last_not_of('0');
  std::string pixels;
  for (size_t i = 0; i <= last; ++i)
    pixels += std::string(kPixelsPerModule, modules[i] == dark ? '1' : '0');
  return pixels;
}

TEST_F(Barcode1DDecodeTest, PicturesHoldTheModulesFourPixelsEach) {
  kvtest::TempDir dir;
  const struct {
    const char* type;
    Types::KV1DBARCODETYPE id;
    const char* data;
  } cases[] = {{"code39", Types::CODE39, "A"},
               {"code128b", Types::CODE128B, "Hello"},
               {"ean13", Types::EAN13, "590123412345"},
               {"codabar", Types::CODABAR, "A1B"},
               {"matrix2of5", Types::STANDARD25, "12"},
               {"industrial2of5", Types::INDUSTRIAL25, "12"}};
  for (const auto& c : cases) {
    const std::string path = WritePicture(dir, {c.type, c.id, c.data, false, "", "", ""}, 0);
    ASSERT_FALSE(path.empty()) << c.type;
    // Every module four pixels wide, the light ones included.
    const std::string modules = MakeSymbol(c.id, c.data, Options()).modules;
    EXPECT_EQ(Bars(PictureRow(path, 5)), Scaled(modules, '1')) << c.type;
  }
}

TEST_F(Barcode1DDecodeTest, PostnetShortBarsAreAThirdOfTheFullOnes) {
  kvtest::TempDir dir;
  const std::string path =
      WritePicture(dir, {"postnet", Types::POSTNETCODE, "12345", false, "", "", ""}, 0);
  ASSERT_FALSE(path.empty());
  // Bars of 20 modules: the short ones fill the lowest third.
  std::string modules = kvtest::MakeSymbol(Types::POSTNETCODE, "12345", Options(), 0, 10.0).modules;
  EXPECT_EQ(Bars(PictureRow(path, 2)), Scaled(modules, '1'));
  for (char& m : modules) m = m == '0' ? '0' : '1';
  EXPECT_EQ(Bars(PictureRow(path, 19)), Scaled(modules, '1'));
}

TEST_F(Barcode1DDecodeTest, DataOutsideTheCodePageIsAClearFailure) {
  kvtest::TempDir dir;
  const std::string out = kvtest::RunCommand(std::string(KV_HOST_FILE) + " barcode code128b " +
                                             kvtest::Quoted("\xF0\x9F\x98\x80") + " " +
                                             kvtest::Quoted(dir.File("x.png")) +
                                             " 2>&1; echo status $?");
  EXPECT_NE(out.find("code page 936"), std::string::npos) << out;
  EXPECT_NE(out.find("status 1"), std::string::npos) << out;
  // Chinese text reaches Code 128 B as its code-page bytes, each drawn as a space.
  const std::string ok = kvtest::RunCommand(std::string(KV_HOST_FILE) + " barcode code128b " +
                                            kvtest::Quoted("A\xE4\xB8\xAD") + " " +
                                            kvtest::Quoted(dir.File("y.png")) + " && echo ok");
  EXPECT_NE(ok.find("ok"), std::string::npos) << ok;
  EXPECT_EQ(kvtest::RunCommand("ZXingReader -bytes " + kvtest::Quoted(dir.File("y.png"))), "A  ");
}

}  // namespace
