/*
 * Pins down the functions that read and write settings in ini files. The MachineComposite
 * functions work on syscfg.INI in the library's folder, their Ext forms on another file named
 * there, and the ProfileString functions on a path given by the caller. Reading is not passive: a
 * missing or empty key yields the default, which is also stored, so later reads return it whatever
 * default they pass. The fixture redirects the library's folder, and files are compared byte for
 * byte, including line ends and key order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/KVTestSupport.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/files/KVPaths.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// the function returns.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The library's folder redirected to a folder of the test's own.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { kvp::OverrideFolders(dir_.Path(), dir_.Path()); }
  void TearDown() override { kvp::OverrideFolders("", ""); }
  std::string Settings() const { return ReadText(dir_.File("syscfg.INI")); }
  kvtest::TempDir dir_;
};

}  // namespace

TEST_F(SettingsFile, WorkPathIsTheLibraryFolder) {
  EXPECT_EQ(KV::GetCurrentWorkPath(), dir_.Path());
}

TEST_F(SettingsFile, MissingKeyReturnsAndWritesItsDefault) {
  EXPECT_EQ(KV::GetMachineCompositeCFG("BuildNCData", "SplitLength", "0.05"), "0.05");
  EXPECT_EQ(Settings(), "[BuildNCData]\r\nSplitLength=0.05\r\n");
  // The first call stored 0.05, so the different default given here is ignored.
  EXPECT_EQ(KV::GetMachineCompositeCFG("BuildNCData", "SplitLength", "9"), "0.05");
}

TEST_F(SettingsFile, EmptyValueIsReplacedByTheDefault) {
  // A pair of quotes with nothing between counts as empty too. Both defaults are filled in on the
  // existing lines, so the order stays.
  WriteText(dir_.File("syscfg.INI"), "[S]\r\nk=\r\nz=\"\"\r\n");
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "k", "dflt"), "dflt");
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "z", "q"), "q");
  EXPECT_EQ(Settings(), "[S]\r\nk=dflt\r\nz=q\r\n");
}

TEST_F(SettingsFile, ZeroIsAValueNotMissing) {
  WriteText(dir_.File("syscfg.INI"), "[S]\r\nk=0\r\n");
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "k", "7"), "0");
  char out[255] = {};
  // The result is the length of the text, 1 for "0", and not the number itself.
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "k", "7", out), 1);
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(KV::KVGetProfileStringEx(dir_.File("syscfg.INI").c_str(), "S", "k", "7", out), 1);
}

TEST_F(SettingsFile, StoredFormsOfTypedValues) {
  const std::string other = dir_.File("other.ini");
  const char* f = other.c_str();
  KV::WriteMachineCompositeCFG("M", "b1", true);
  KV::WriteMachineCompositeCFG("M", "b0", false);
  KV::WriteMachineCompositeCFG("M", "s", static_cast<short>(-3));
  KV::WriteMachineCompositeCFG("M", "i", 42);
  KV::WriteMachineCompositeCFG("M", "l", -7L);
  KV::WriteMachineCompositeCFG("M", "d", 0.5);
  KV::WriteMachineCompositeCFG("M", "t", "text");
  // Doubles get ten decimals here, whereas the ProfileString forms below write six: 0.5 becomes
  // 0.5000000000 here, and 1.25 becomes 1.250000 there.
  EXPECT_EQ(Settings(), "[M]\r\nb1=1\r\nb0=0\r\ns=-3\r\ni=42\r\nl=-7\r\nd=0.5000000000\r\nt=text\r\n");
  KV::KVWriteProfileString(f, "P", "d", 0.5);
  KV::KVWriteProfileString(f, "P", "b", true);
  // An unsigned char is stored as the number 200, not as a character.
  KV::KVWriteProfileString(f, "P", "u", static_cast<unsigned char>(200));
  KV::KVWriteProfileString(f, "P", "s", static_cast<short>(5));
  KV::KVWriteProfileString(f, "P", "i", -1);
  KV::KVWriteProfileString(f, "P", "l", 2147483647L);
  KV::KVWriteProfileString(f, "P", "t", "x y");
  // Writing d a second time replaces its value in place, so it remains the first line of the
  // section.
  KV::KVWriteProfileString(f, "P", "d", 1.25);
  EXPECT_EQ(ReadText(other), "[P]\r\nd=1.250000\r\nb=1\r\nu=200\r\ns=5\r\ni=-1\r\nl=2147483647\r\nt=x y\r\n");
}

TEST_F(SettingsFile, BufferFormsCountAsTheirCallersExpect) {
  char out[255] = {};
  // The two buffer forms differ when the default is used: this one returns its length, 3, while
  // KVGetProfileStringEx returns 0 although it fills the buffer as well.
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "missing", "abc", out), 3);
  EXPECT_STREQ(out, "abc");
  const std::string other = dir_.File("other.ini");
  char ex[255] = {};
  EXPECT_EQ(KV::KVGetProfileStringEx(other.c_str(), "S", "missing", "abc", ex), 0);
  EXPECT_STREQ(ex, "abc");
  EXPECT_EQ(ReadText(other), "[S]\r\nmissing=abc\r\n");
  // Section and key are matched without regard to case, so this finds the value just stored and
  // not "zzz".
  EXPECT_EQ(KV::KVGetProfileString(other.c_str(), "s", "MISSING", "zzz"), "abc");
}

TEST_F(SettingsFile, SizedBufferFormsNeverWritePastTheBuffer) {
  KV::WriteMachineCompositeCFG("S", "k", "abcdef");
  char out[6];
  // The filler makes any write behind the terminator visible.
  std::fill(std::begin(out), std::end(out), 'x');
  // The size includes the terminator: with 4, three characters and a zero byte are written and the
  // last two bytes stay 'x'.
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "k", "", out, 4), 3);
  EXPECT_EQ(std::string(out, 6), std::string("abc\0xx", 6));
  const std::string path = dir_.File("syscfg.INI");
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_EQ(KV::KVGetProfileStringEx(path.c_str(), "S", "k", "", out, 4), 3);
  EXPECT_EQ(std::string(out, 6), std::string("abc\0xx", 6));
  // With a size of 0 there is no room even for a terminator, and the count is 0.
  EXPECT_EQ(KV::KVGetProfileStringEx(path.c_str(), "S", "k", "", out, 0), 0);
}

TEST_F(SettingsFile, LongValuesAreReadCutTo254Characters) {
  const std::string value(300, 'v');
  KV::WriteMachineCompositeCFG("S", "long", value.c_str());
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "long", "d"), std::string(254, 'v'));
  char out[300] = {};
  // 254 characters and a terminator make 255 bytes, which is what a buffer passed without a size
  // must be able to hold.
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "long", "d", out), 254);
  EXPECT_EQ(KV::KVGetProfileStringEx(dir_.File("syscfg.INI").c_str(), "S", "long", "d", out), 254);
}

TEST_F(SettingsFile, EditsMadeBetweenCallsAreSeen) {
  KV::WriteMachineCompositeCFG("S", "k", 1);
  // Changes the file behind the library's back; the next read has to return 2, so values may not
  // be cached between calls.
  WriteText(dir_.File("syscfg.INI"), "[S]\r\nk=2\r\n");
  EXPECT_EQ(KV::GetMachineCompositeCFG("S", "k", "0"), "2");
}

TEST_F(SettingsFile, ExtFormsUseBareNamesInTheLibraryFolderOnly) {
  KV::WriteMachineCompositeCFGExt("mine.ini", "S", "k", "v");
  EXPECT_EQ(ReadText(dir_.File("mine.ini")), "[S]\r\nk=v\r\n");
  EXPECT_EQ(KV::GetMachineCompositeCFGExt("mine.ini", "S", "k", "d"), "v");
  EXPECT_EQ(KV::GetMachineCompositeCFGExt("mine.ini", "S", "new", "d"), "d");
  EXPECT_EQ(ReadText(dir_.File("mine.ini")), "[S]\r\nk=v\r\nnew=d\r\n");

  kvtest::TempDir outside;
  // Leads from the library's folder to the second temporary folder next to it. The path ends in a
  // separator, which parent_path drops before filename takes the folder's name.
  const std::string escape = "../" + std::filesystem::path(outside.Path()).parent_path()
                                         .filename().string() + "/x.ini";
  // Names containing a path are ignored without an error: the writes do nothing, and the read
  // returns its default without storing it.
  KV::WriteMachineCompositeCFGExt(escape.c_str(), "S", "k", "v");
  KV::WriteMachineCompositeCFGExt((outside.Path() + "y.ini").c_str(), "S", "k", "v");
  EXPECT_EQ(KV::GetMachineCompositeCFGExt("../z.ini", "S", "k", "d"), "d");
  EXPECT_FALSE(std::filesystem::exists(outside.File("x.ini")));
  EXPECT_FALSE(std::filesystem::exists(outside.File("y.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "../z.ini"));
}

TEST_F(SettingsFile, NarrowFileNamesReachTheSystemAsUtf8) {
  const std::string narrow = dir_.Path() + "\xd6\xd0.ini";  // CP936 for U+4E2D
  KV::KVWriteProfileString(narrow.c_str(), "S", "k", "v");
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() + "\xe4\xb8\xad.ini"));
  // Reading converts the name in the same way, so the same narrow path finds the file again.
  EXPECT_EQ(KV::KVGetProfileString(narrow.c_str(), "S", "k", "d"), "v");
}

TEST_F(SettingsFile, UnwritableFileKeepsReturningTheDefault) {
  // The parent folder does not exist and is not created, so both the write and the storing of the
  // default come to nothing, while the read still returns that default.
  const std::string path = dir_.File("no/folder.ini");
  KV::KVWriteProfileString(path.c_str(), "S", "k", "v");
  EXPECT_EQ(KV::KVGetProfileString(path.c_str(), "S", "k", "d"), "d");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("no")));
}
