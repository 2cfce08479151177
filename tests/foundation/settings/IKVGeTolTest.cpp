/*
 * Checks the split type and split length, two static members of IKVGeTol, and the loader that
 * fills them from syscfg.INI. The loader is called directly and is also triggered by loading a
 * copy of the shared library. A value that is missing or not acceptable becomes 1 for the type and
 * 0.05 for the length. The statics belong to the whole process, so the fixture saves and restores
 * them around each of its tests.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/KVTestSupport.h"
#include "foundation/settings/IKVGeTol.h"
#include "foundation/settings/KVBuildNCData.h"
#include "platform/files/KVPaths.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BuildNCData : public ::testing::Test {
 protected:
  void SetUp() override {
    kvp::OverrideFolders(dir_.Path(), dir_.Path());
    savedLength_ = IKVGeTol::g_fSplitLength;
    savedType_ = IKVGeTol::g_nSplitType;
  }
  void TearDown() override {
    kvp::OverrideFolders("", "");
    IKVGeTol::g_fSplitLength = savedLength_;
    IKVGeTol::g_nSplitType = savedType_;
  }
  kvtest::TempDir dir_;
  double savedLength_ = 0;
  int16_t savedType_ = 0;
};

}  // namespace

TEST(IKVGeTol, ClosedToleranceAndInstancesWithoutData) {
  EXPECT_EQ(IKVGeTol::g_fClosedTol, 1e-6);
  IKVGeTol a;
  IKVGeTol b(a);
  b = a;
  // C++ gives a class without instance data a size of 1, so this fails as soon as a non-static
  // data member is added.
  EXPECT_EQ(sizeof(IKVGeTol), 1u);
}

TEST_F(BuildNCData, MissingSettingsGiveDefaultsAndAreWritten) {
  // Both start values differ from the defaults, so the load must have changed them.
  IKVGeTol::g_fSplitLength = 3;
  IKVGeTol::g_nSplitType = 0;
  KV::LoadBuildNCDataSettings();
  EXPECT_EQ(IKVGeTol::g_fSplitLength, 0.05);
  EXPECT_EQ(IKVGeTol::g_nSplitType, 1);
  EXPECT_EQ(ReadText(dir_.File("syscfg.INI")), "[BuildNCData]\r\nSplitType=1\r\nSplitLength=0.05\r\n");
}

TEST_F(BuildNCData, StoredValuesAreTakenAndBadOnesFallBack) {
  // Each value is judged on its own: "0" with "0.1mm" keeps type 0 while the length falls back. A
  // length of 0.0001 is still accepted and 0.00009 is not; blanks around a number are tolerated,
  // trailing text is not.
  const struct {
    const char* type;
    const char* length;
    int16_t expectedType;
    double expectedLength;
  } cases[] = {
      {"0", "0.5", 0, 0.5},      {"1", "0.0001", 1, 0.0001}, {"2", "0.00009", 1, 0.05},
      {"-1", "0", 1, 0.05},      {"x", "-3", 1, 0.05},       {"1.5", "1e999", 1, 0.05},
      {"0", "0.1mm", 0, 0.05},   {" 0 ", " 2 ", 0, 2.0},     {"65537", "nan", 1, 0.05},
  };
  for (const auto& c : cases) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir_.File("syscfg.INI"), std::ios::binary)
        << "[BuildNCData]\r\nSplitType=" << c.type << "\r\nSplitLength=" << c.length << "\r\n";
    KV::LoadBuildNCDataSettings();
    EXPECT_EQ(IKVGeTol::g_nSplitType, c.expectedType) << c.type;
    EXPECT_EQ(IKVGeTol::g_fSplitLength, c.expectedLength) << c.length;
  }
}

#ifdef KV_LIBRARY_FILE
TEST(IKVGeTolLoading, LoadingTheLibraryFromAFolderWithoutSettingsCreatesThem) {
  kvtest::TempDir dir;
  const std::string copy = dir.File("libkvcore.so");
  std::error_code ec;
  std::filesystem::copy_file(KV_LIBRARY_FILE, copy, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string buildFolder = kvp::FolderOf(KV_LIBRARY_FILE);
  // Remembered so that the last check can tell whether loading the copy touched the folder of the
  // original library.
  const bool hadBuildSettings = std::filesystem::exists(buildFolder + "syscfg.INI");

  // No settings function is called here: loading alone must set the values and create the file.
  // RTLD_LOCAL keeps the copy's symbols out of global lookup.
  void* library = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  // The mangled names reach the copy's own statics; writing IKVGeTol:: here would read those the
  // test itself is bound to. The pointers are valid only until dlclose.
  const auto* length = static_cast<const double*>(::dlsym(library, "_ZN8IKVGeTol14g_fSplitLengthE"));
  const auto* type = static_cast<const int16_t*>(::dlsym(library, "_ZN8IKVGeTol12g_nSplitTypeE"));
  ASSERT_NE(length, nullptr);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(*length, 0.05);
  EXPECT_EQ(*type, 1);
  ::dlclose(library);

  EXPECT_EQ(ReadText(dir.File("syscfg.INI")), "[BuildNCData]\r\nSplitType=1\r\nSplitLength=0.05\r\n");
  EXPECT_EQ(std::filesystem::exists(buildFolder + "syscfg.INI"), hadBuildSettings);
}
#endif
