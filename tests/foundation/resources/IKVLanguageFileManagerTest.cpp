/*
 * Checks how a language file is filled from the texts embedded in a module, which is either the
 * library itself or a small program image built during the test. The fixture gives each test its
 * own temporary folder, and results are read back from the ini file with the profile functions
 * instead of being asked of the manager. SetLanguageFileManagerParam has to come first; after it,
 * CreateLanguageFile writes the file, while BeginModifyResource gathers item lists that the Get
 * calls hand out. Sections are named after the prefix and resource id, and keys are control,
 * string or command ids, "title" for captions, or position paths for submenus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/resources/IKVLanguageFileManager.h"
#include "common/KVResourceBuilders.h"
#include "platform/files/KVIniFile.h"
#include "platform/files/KVPaths.h"
#include "platform/text/KVCodePage.h"

namespace {

class KVLanguageFileManagerTest : public ::testing::Test {
 protected:
  std::string File() const { return dir_.File("language.ini"); }
  // Builds the image anew at each call; the two formats use different file names, so neither
  // replaces the other.
  std::string Program(bool plus = false) const {
    const std::string path = dir_.File(plus ? "sample64.exe" : "sample.exe");
    kvtest::WriteFile(path, kvp::res::BuildPeFile(kvtest::SampleProgramResources(), plus));
    return path;
  }
  std::optional<std::string> Value(const std::string& section, const std::string& key) const {
    return kvp::ReadProfileString(File(), section, key);
  }
  // Parses the file afresh at each call, so the list reflects what is on disk now and keeps the
  // order of the file.
  std::vector<std::string> Keys(const std::string& section) const {
    kvp::IniFile ini(File());
    ini.Load();
    return ini.Keys(section);
  }
  // A new manager per call means that no parameters or collected lists carry over from an earlier
  // run.
  bool Create(const std::string& module, bool english) {
    IKVLanguageFileManager manager;
    manager.SetLanguageFileManagerParam("KV", module, File(), english);
    return manager.CreateLanguageFile();
  }

  kvtest::TempDir dir_;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(KVLanguageFileManagerTest, OwnLibraryInEnglish) {
  ASSERT_TRUE(Create(kvp::Utf8ToNarrow(kvp::ModuleFilePath()), true));
  EXPECT_EQ(Value("KV_Dialog_30729", "title"), "Process");
  EXPECT_EQ(Value("KV_Dialog_30729", "1019"), "Cancel");
  // nullopt means the key is absent, which is not the same as a key with an empty value; the key
  // list below confirms it.
  EXPECT_EQ(Value("KV_Dialog_30729", "1001"), std::nullopt);
  EXPECT_EQ(Keys("KV_Dialog_30729"), (Names{"title", "1019"}));
  EXPECT_EQ(Value("KV_ResourceString", "61419"), "Allocate Memory Failed!");
  EXPECT_EQ(Value("KV_ResourceString", "61629"), "Num  Mode(NC)");
  EXPECT_EQ(Keys("KV_ResourceString").size(), 215u);
}

TEST_F(KVLanguageFileManagerTest, OwnLibraryInChinese) {
  ASSERT_TRUE(Create(kvp::Utf8ToNarrow(kvp::ModuleFilePath()), false));
  EXPECT_EQ(Value("KV_Dialog_30729", "title"), kvp::Utf16ToNarrow(u"正在处理数据"));
  EXPECT_EQ(Value("KV_Dialog_30729", "1019"), kvp::Utf16ToNarrow(u"取消"));
  EXPECT_EQ(Value("KV_ResourceString", "61636"), kvp::Utf16ToNarrow(u"提示"));
}

TEST_F(KVLanguageFileManagerTest, ProgramFileOnlyTheChosenLanguage) {
  for (const bool plus : {false, true}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    // Keys already in the file survive a run, so leftovers of the first pass could hide a text
    // that the second pass failed to write.
    std::filesystem::remove(File());
    ASSERT_TRUE(Create(Program(plus), true));
    EXPECT_EQ(Keys("KV_Dialog_300"), (Names{"title", "1002", "1019"}));
    EXPECT_EQ(Value("KV_Dialog_300", "title"), "Setting");
    EXPECT_EQ(Value("KV_Dialog_300", "1002"), "Name");
    EXPECT_EQ(Value("KV_Dialog_300", "1019"), "Cancel");
    // The extended dialog's caption is written even when empty.
    EXPECT_EQ(Keys("KV_Dialog_301"), (Names{"title", "1002", "1019"}));
    EXPECT_EQ(Value("KV_Dialog_301", "title"), "");
    EXPECT_EQ(Value("KV_Dialog_301", "1019"), "Close");
    // A text starting with a line feed is skipped; two lines give the first.
    EXPECT_EQ(Keys("KV_ResourceString"), (Names{"61415", "61417"}));
    EXPECT_EQ(Value("KV_ResourceString", "61415"), "Combine Curve");
    EXPECT_EQ(Value("KV_ResourceString", "61417"), "First");
    for (const char* section : {"KV_Menu_128", "KV_Menu_129"}) {
      // Commands are keyed by their id, submenus by their path of zero-based positions after a
      // leading 1: "1_0" is the first popup, "1_0_2" the entry at index 2 inside it, and "1_0_2_2"
      // the entry at index 2 inside that one.
      EXPECT_EQ(Keys(section), (Names{"1_0", "100", "1_0_2", "110", "111", "1_0_2_2", "120", "200"})) << section;
      EXPECT_EQ(Value(section, "100"), "&Open%Ctrl+O");
      EXPECT_EQ(Value(section, "1_0_2_2"), "Deep");
    }
  }
  std::filesystem::remove(File());
  ASSERT_TRUE(Create(Program(), false));
  EXPECT_EQ(Value("KV_Dialog_300", "title"), kvp::Utf16ToNarrow(u"设置"));
  EXPECT_EQ(Value("KV_Dialog_300", "1019"), kvp::Utf16ToNarrow(u"取消"));
  // Nothing falls back to English: a resource without the chosen language leaves its section
  // without keys.
  EXPECT_EQ(Keys("KV_Dialog_301"), Names{});
  EXPECT_EQ(Keys("KV_Menu_128"), Names{});
  EXPECT_EQ(Keys("KV_ResourceString"), (Names{"61415"}));
  EXPECT_EQ(Value("KV_ResourceString", "61415"), kvp::Utf16ToNarrow(u"合并曲线"));
}

TEST_F(KVLanguageFileManagerTest, WrittenValuesReplaceTranslationsOthersStay) {
  // Three starting points: a key the module also supplies, a key it lacks in the same section, and
  // a section it knows nothing of.
  kvp::WriteProfileString(File(), "KV_Dialog_300", "title", "Reglage");
  kvp::WriteProfileString(File(), "KV_Dialog_300", "9999", "kept");
  kvp::WriteProfileString(File(), "Other", "x", "1");
  ASSERT_TRUE(Create(Program(), true));
  EXPECT_EQ(Value("KV_Dialog_300", "title"), "Setting");
  EXPECT_EQ(Value("KV_Dialog_300", "9999"), "kept");
  EXPECT_EQ(Value("Other", "x"), "1");
}

TEST_F(KVLanguageFileManagerTest, UnreadableModulesFailCleanly) {
  const std::vector<uint8_t> good = kvp::res::BuildPeFile(kvtest::SampleProgramResources(), false);
  const std::string path = dir_.File("bad.exe");
  size_t accepted = 0;
  // Cuts the image at 0, 37, 74 bytes and so on, beginning with an empty file; n stays below the
  // full size, so no pass sees the complete image.
  for (size_t n = 0; n < good.size(); n += 37) {
    kvtest::WriteFile(path, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    if (Create(path, true)) ++accepted;
  }
  EXPECT_EQ(accepted, 0u);
  std::vector<uint8_t> corrupt = good;
  // Bytes 14 and 15 of a resource directory hold its count of id entries in little-endian order,
  // so two 0xFF bytes claim 65535 entries, far more than the data can hold.
  corrupt[0x200 + 14] = 0xFF;  // root directory: absurd entry count
  corrupt[0x200 + 15] = 0xFF;
  kvtest::WriteFile(path, corrupt);
  EXPECT_FALSE(Create(path, true));
  EXPECT_FALSE(Create(dir_.File("missing.exe"), true));
  // None of the failed runs above may leave a language file behind.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(KVLanguageFileManagerTest, ModifyModeCollectsTextsBesideTheFileValues) {
  kvp::WriteProfileString(File(), "KV_Dialog_300", "title", "Reglage");
  IKVLanguageFileManager manager;
  manager.SetLanguageFileManagerParam("KV", Program(), File(), true);
  manager.BeginModifyResource();
  std::vector<ItemData> dialogs, menus, strings;
  EXPECT_TRUE(manager.GetDialogResource(dialogs));
  EXPECT_TRUE(manager.GetMenuResource(menus));
  EXPECT_TRUE(manager.GetStringTableResource(strings));
  // Three items for each of the two dialogs: the caption, 1002 and 1019.
  ASSERT_EQ(dialogs.size(), 6u);
  // A caption has no control id, so its item carries the all-ones value; submenus are marked the
  // same way further down.
  EXPECT_EQ(dialogs[0].id, 0xFFFFFFFFu);
  EXPECT_EQ(dialogs[0].section, "KV_Dialog_300");
  EXPECT_EQ(dialogs[0].key, "title");
  EXPECT_EQ(dialogs[0].fileText, "Reglage");
  EXPECT_EQ(dialogs[0].resourceText, "Setting");
  EXPECT_EQ(dialogs[1].id, 1002u);
  EXPECT_EQ(dialogs[1].fileText, "");
  EXPECT_EQ(dialogs[3].key, "title");
  EXPECT_EQ(dialogs[3].section, "KV_Dialog_301");
  // Two menus with eight texts each.
  ASSERT_EQ(menus.size(), 16u);
  std::vector<std::string> subKeys;
  for (const ItemData& m : menus) {
    if (m.id == 0xFFFFFFFFu && m.section == "KV_Menu_128") subKeys.push_back(m.key);
  }
  EXPECT_EQ(subKeys, (Names{"1_0", "1_0_2", "1_0_2_2"}));
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[1].id, 61417u);
  EXPECT_EQ(strings[1].resourceText, "First");
  // Reading a missing key wrote it empty; the resource texts are not written.
  EXPECT_EQ(Value("KV_Dialog_300", "1002"), std::optional<std::string>(""));
  EXPECT_EQ(Value("KV_Dialog_300", "title"), "Reglage");
  manager.EndModifyResource();
  // A module that cannot be loaded keeps the lists.
  manager.SetLanguageFileManagerParam("KV", dir_.File("missing.exe"), File(), true);
  manager.BeginModifyResource();
  // The vector passed in already holds six items, so a size of six and not twelve shows that
  // nothing was appended.
  EXPECT_TRUE(manager.GetDialogResource(dialogs));
  EXPECT_EQ(dialogs.size(), 6u);
}
