/*
 * Exercises the translation of texts at run time. A string, caption, control, combo box or menu
 * text is looked up in language.ini; if the file has no value for it, the text from the resource
 * or the window is used and written back under that key, ready to be edited. The fixture points
 * the library's folders at a temporary directory, so the tests edit and inspect the very file the
 * manager reads. Folder override and resource language are shared by the whole process, so they
 * are set before the manager is initialised and reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/resources/KVResourceManager.h"
#include "common/KVResourceBuilders.h"
#include "platform/files/KVIniFile.h"
#include "platform/files/KVPaths.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVMenus.h"
#include "platform/win/KVWindows.h"

namespace {

class KVResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override must precede Initialization, which looks for the named module in this folder.
    // No libkvcore.so lies there, so the result is not checked and strings come from the library's
    // own texts.
    kvp::OverrideFolders(dir_.Path(), dir_.Path());
    kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
    manager_.Initialization("KV", "libkvcore.so");
  }
  // Resets the shared state; otherwise later tests would go on using a temporary folder that
  // belongs to this one.
  void TearDown() override {
    for (HWND w : windows_) kvp::DestroyWindow(w);
    kvp::OverrideFolders("", "");
    kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
  }

  std::string File() const { return dir_.File("language.ini"); }
  void WriteFileText(const std::string& text) const {
    kvtest::WriteFile(File(), std::vector<uint8_t>(text.begin(), text.end()));
  }
  std::optional<std::string> Value(const std::string& section, const std::string& key) const {
    return kvp::ReadProfileString(File(), section, key);
  }
  void WriteValue(const std::string& section, const std::string& key, const std::string& value) const {
    kvp::WriteProfileString(File(), section, key, value);
  }
  // Creates a dialog from a template in memory and records it, so that TearDown destroys it and
  // the tests need not.
  HWND Dialog(const std::u16string& caption = u"Setting") {
    HWND dlg = kvp::CreateDialogIndirectParam(kvtest::MakeDialog(false, caption, u"Cancel"), nullptr, nullptr, 0);
    windows_.push_back(dlg);
    return dlg;
  }

  kvtest::TempDir dir_;
  KVResourceManager manager_;
  std::vector<HWND> windows_;
};

// Lists the entries in display order. CB_GETLBTEXT is given no buffer size, so entries have to be
// shorter than 256 bytes, as the short words used here are.
std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  const LRESULT n = kvp::SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char buffer[256] = {};
    kvp::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    entries.emplace_back(buffer);
  }
  return entries;
}

}  // namespace

TEST_F(KVResourceManagerTest, EmptyFileGetsTheLibraryTextWrittenBack) {
  WriteFileText("");
  EXPECT_EQ(manager_.GetResourceString(61419), "Allocate Memory Failed!");
  const std::string text = kvtest::ReadText(File());
  EXPECT_NE(text.find("[KV_ResourceString]"), std::string::npos) << text;
  EXPECT_NE(text.find("61419=Allocate Memory Failed!"), std::string::npos) << text;
  // The language file lies in the executable's folder.
  EXPECT_EQ(Value("KV_ResourceString", "61419"), "Allocate Memory Failed!");
}

TEST_F(KVResourceManagerTest, EditedValueIsReturnedAndTheFileIsNotRewritten) {
  WriteFileText("[KV_ResourceString]\r\n61419=Kein Speicher!\r\n");
  // A second link to the file stays the same file unless the file is rewritten.
  std::filesystem::create_hard_link(File(), dir_.File("link.ini"));
  EXPECT_EQ(manager_.GetResourceString(61419), "Kein Speicher!");
  // Replacing the file would give the name a new file and leave the link on the old one, so
  // equivalence shows that a found value causes no write.
  EXPECT_TRUE(std::filesystem::equivalent(File(), dir_.File("link.ini")));
  EXPECT_EQ(kvtest::ReadText(File()), "[KV_ResourceString]\r\n61419=Kein Speicher!\r\n");
}

TEST_F(KVResourceManagerTest, EmptyValueBehavesLikeAMissingKey) {
  WriteFileText("[KV_ResourceString]\r\n61636=\r\n");
  // An empty value counts as not yet translated: the library text is returned and also fills in
  // the existing key.
  EXPECT_EQ(manager_.GetResourceString(61636), "Message");
  EXPECT_EQ(Value("KV_ResourceString", "61636"), "Message");
}

TEST_F(KVResourceManagerTest, ChineseResourceLanguage) {
  // The manager was initialised under English, yet the switch takes effect, so the language is
  // consulted at lookup and not fixed at initialisation.
  kvp::SetResourceLanguage(kvp::res::kLangChinesePRC);
  EXPECT_EQ(manager_.GetResourceString(61419), kvp::Utf16ToNarrow(u"分配内存失败！"));
  EXPECT_EQ(manager_.GetResourceString(61416), kvp::Utf16ToNarrow(u"正 在 计 算 图 形 内 外 关 系，请 稍 等"));
}

TEST_F(KVResourceManagerTest, UnknownIdGivesEmptyTextAndAnEmptyKey) {
  EXPECT_EQ(manager_.GetResourceString(61418), "");
  // The lookup leaves a key even when there is no text for it; the explicit optional tells an
  // empty value from an absent key.
  EXPECT_EQ(Value("KV_ResourceString", "61418"), std::optional<std::string>(""));
}

TEST_F(KVResourceManagerTest, ModuleNamedAtInitializationComesFirst) {
  // String resources are stored in blocks of 16, numbered from 1: 61419 / 16 is 3838, so the text
  // lies in block 3839 at index 11.
  const std::vector<kvp::res::ResourceEntry> entries = {
      kvtest::Entry(kvp::res::kTypeString, kvp::res::StringBlockOfId(61419), kvp::res::kLangEnglishUS,
                    kvtest::StringBlockWith({{61419, u"Out of memory"}}))};
  ASSERT_TRUE(kvtest::WriteFile(dir_.File("kvlang.dll"), kvp::res::BuildPeFile(entries, false)));
  KVResourceManager manager;
  ASSERT_TRUE(manager.Initialization("KV", "kvlang.dll"));
  EXPECT_EQ(manager.GetResourceString(61419), "Out of memory");
  // Not in the module: the library's own text.
  EXPECT_EQ(manager.GetResourceString(61636), "Message");
  // A copy shares the module.
  KVResourceManager copy(manager);
  // The first lookup wrote "Out of memory" to the language file. Without emptying it, the copy
  // would find the text there and the check would say nothing about the shared module.
  WriteFileText("");
  EXPECT_EQ(copy.GetResourceString(61419), "Out of memory");
}

TEST_F(KVResourceManagerTest, OwnLibraryFileLoadsAsDataFile) {
  // The link gives the library a bare file name inside the redirected folder, the only place
  // Initialization accepts a module from.
  std::filesystem::create_symlink(kvp::ModuleFilePath(), dir_.File("libkvcore.so"));
  KVResourceManager manager;
  ASSERT_TRUE(manager.Initialization("KV", "libkvcore.so"));
  kvp::SetResourceLanguage(kvp::res::kLangChinesePRC);
  EXPECT_EQ(manager.GetResourceString(61636), kvp::Utf16ToNarrow(u"提示"));
  KVResourceManager assigned;
  assigned = manager;
  kvp::SetResourceLanguage(kvp::res::kLangEnglishUS);
  // This id has not been looked up before, so the language file cannot supply it and the text has
  // to come from a resource, now in English.
  EXPECT_EQ(assigned.GetResourceString(61637), "Init OpenGL Failed!");
  EXPECT_EQ(Value("KV_ResourceString", "61637"), "Init OpenGL Failed!");
}

TEST_F(KVResourceManagerTest, ModuleNameMustBeABareFileName) {
  std::filesystem::create_directory(dir_.File("sub"));
  const std::vector<kvp::res::ResourceEntry> entries = {
      kvtest::Entry(kvp::res::kTypeString, kvp::res::StringBlockOfId(61419), kvp::res::kLangEnglishUS,
                    kvtest::StringBlockWith({{61419, u"Elsewhere"}}))};
  ASSERT_TRUE(kvtest::WriteFile(dir_.File("sub/kvlang.dll"), kvp::res::BuildPeFile(entries, false)));
  // The folder path ends in a separator, so parent_path only drops that and filename then gives
  // the temporary folder's own name. The path "../name/sub/kvlang.dll" built from it leads back to
  // the existing module.
  const std::string folderName = std::filesystem::path(dir_.Path()).parent_path().filename().string();
  // The module really exists in the subfolder, so names that lead to it are refused for their form
  // and not because the file is absent. Separators of both styles count.
  for (const std::string& name : std::vector<std::string>{"sub/kvlang.dll", "sub\\kvlang.dll", "..", "../" + folderName + "/sub/kvlang.dll",
                                 dir_.File("sub/kvlang.dll"), std::string()}) {
    SCOPED_TRACE(name);
    KVResourceManager manager;
    EXPECT_FALSE(manager.Initialization("KV", name));
    // Removes the text written back by the previous pass, so that each lookup has to reach the
    // resources.
    WriteFileText("");
    EXPECT_EQ(manager.GetResourceString(61419), "Allocate Memory Failed!");
  }
}

TEST_F(KVResourceManagerTest, DialogCaptionIsWrittenBackThenTranslated) {
  HWND dlg = Dialog();
  manager_.SetDialogLanguage(dlg, 300);
  EXPECT_EQ(Value("KV_Dialog_300", "title"), "Setting");
  EXPECT_EQ(kvp::GetWindowText(dlg), "Setting");
  WriteValue("KV_Dialog_300", "title", "Einstellung");
  // The same call on the same window now finds a value, so the caption changes; before, the
  // caption itself was the source.
  manager_.SetDialogLanguage(dlg, 300);
  EXPECT_EQ(kvp::GetWindowText(dlg), "Einstellung");
}

TEST_F(KVResourceManagerTest, LongCaptionIsCutTo255Characters) {
  HWND dlg = Dialog(std::u16string(300, u'c'));
  manager_.SetDialogLanguage(dlg, 300);
  const std::string text = kvtest::ReadText(File());
  // Including the line break in the search proves that the value ends after 255 characters and is
  // not merely a prefix of a longer one.
  EXPECT_NE(text.find("title=" + std::string(255, 'c') + "\r\n"), std::string::npos);
  // The shortened text also goes back to the window, so file and caption agree.
  EXPECT_EQ(kvp::GetWindowText(dlg), std::string(255, 'c'));
}

TEST_F(KVResourceManagerTest, ControlTextIsWrittenBackThenTranslated) {
  HWND dlg = Dialog();
  // With no file yet, the control's own text is stored; the second control below has a value
  // waiting and takes the other direction.
  manager_.SetDialogItemLanguage(dlg, 300, 1002);
  EXPECT_EQ(Value("KV_Dialog_300", "1002"), "Name");
  WriteValue("KV_Dialog_300", "1019", "Abbrechen");
  manager_.SetDialogItemLanguage(dlg, 300, 1019);
  EXPECT_EQ(kvp::GetDlgItemText(dlg, 1019), "Abbrechen");
}

TEST_F(KVResourceManagerTest, MissingControlTouchesNoFile) {
  HWND dlg = Dialog();
  manager_.SetDialogItemLanguage(dlg, 300, 4711);
  manager_.SetDialogComboBoxTextLanguage(dlg, 300, 4711);
  // Even reading an absent key would create the file with an empty entry, so the control must be
  // looked for before the file is touched.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// Entries are keyed by control id and zero-based index. If at least one has a value in the file,
// the list is replaced by just the values found, in index order: with only 1005_1=Beta, the
// entries a, b, c shrink to Beta. If none has, the list stays as it is and its texts are written
// to the file.
TEST_F(KVResourceManagerTest, ComboBoxRule) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> file;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"one found", {{"1005_1", "Beta"}}, {"Beta"}},
      {"two found in index order", {{"1005_2", "Gamma"}, {"1005_0", "Alpha"}}, {"Alpha", "Gamma"}},
      {"none found", {}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys left by the previous case would otherwise count as found values.
    std::filesystem::remove(File());
    HWND dlg = Dialog();
    HWND combo = kvp::GetDlgItem(dlg, 1005);
    for (const char* e : {"a", "b", "c"}) kvp::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
    for (const auto& [key, value] : c.file) WriteValue("KV_Dialog_300", key, value);
    manager_.SetDialogComboBoxTextLanguage(dlg, 300, 1005);
    EXPECT_EQ(ComboEntries(combo), c.entries);
    // Original entries reach the file only when nothing was found; an empty vector here means that
    // no write-back is expected.
    const std::vector<std::string> written = c.file.empty() ? std::vector<std::string>{"a", "b", "c"} : std::vector<std::string>{};
    for (int i = 0; i < 3; ++i) {
      const std::string key = "1005_" + std::to_string(i);
      const std::optional<std::string> v = Value("KV_Dialog_300", key);
      // All three keys exist in every case, because looking up an absent one already leaves an
      // empty entry.
      ASSERT_TRUE(v.has_value()) << key;
      if (!written.empty()) {
        EXPECT_EQ(*v, written[static_cast<size_t>(i)]);
      } else if (c.file.size() == 1 && key != c.file[0].first) {
        EXPECT_EQ(*v, "") << key;  // read, not found: left empty
      }
    }
  }
}

TEST_F(KVResourceManagerTest, MenuTextsAreWrittenWithPositionKeys) {
  HMENU menu = kvp::LoadMenuIndirect(kvtest::MakeMenu(false));
  manager_.SetMenuLanguage(menu, 128);
  struct Row {
    const char* key;
    const char* value;
  };
  // The separator takes up a position although it gets no key, which is why "Recent" is "1_0_2"
  // and not "1_0_1".
  const Row rows[] = {{"1_0", "&File"}, {"100", "&Open%Ctrl+O"}, {"1_0_2", "Recent"}, {"110", "One"},
                      {"111", "Two"},   {"1_0_2_2", "Deep"},    {"120", "X"},        {"200", "E&xit"}};
  for (const Row& r : rows) EXPECT_EQ(Value("KV_Menu_128", r.key), std::optional<std::string>(r.value)) << r.key;
  kvp::IniFile ini(File());
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.Keys("KV_Menu_128").size(), 8u);  // the separator gives nothing
  kvp::DestroyMenu(menu);
}

TEST_F(KVResourceManagerTest, MenuTextsAreTranslatedFromTheFile) {
  HMENU menu = kvp::LoadMenuIndirect(kvtest::MakeMenu(true));
  WriteValue("KV_Menu_128", "100", "&Ouvrir%Ctrl+O");
  WriteValue("KV_Menu_128", "1_0_2", "R\tecent");
  manager_.SetMenuLanguage(menu, 128);
  HMENU file = kvp::GetSubMenu(menu, 0);
  // For a command the percent sign in the file turns back into the tab that sets off the shortcut,
  // and its id survives the change of text.
  EXPECT_EQ(kvp::GetMenuString(file, 0, MF_BYPOSITION), "&Ouvrir\tCtrl+O");
  EXPECT_EQ(kvp::GetMenuItemID(file, 0), 100u);
  // A submenu's text is taken from the file as it stands, tab included.
  EXPECT_EQ(kvp::GetMenuString(file, 2, MF_BYPOSITION), "R\tecent");
  // Changing the text must leave the submenu attached with its entries.
  ASSERT_NE(kvp::GetSubMenu(file, 2), nullptr);
  EXPECT_EQ(kvp::GetMenuItemCount(kvp::GetSubMenu(file, 2)), 3);
  kvp::DestroyMenu(menu);
}

TEST_F(KVResourceManagerTest, MenuTextIsCutTo31Characters) {
  HMENU menu = kvp::CreateMenu();
  kvp::AppendMenu(menu, MF_STRING, 300, std::string(40, 'm'));
  manager_.SetMenuLanguage(menu, 7);
  // 40 characters are cut to 31, the room a 32-byte buffer leaves beside its terminator.
  EXPECT_EQ(Value("KV_Menu_7", "300"), std::string(31, 'm'));
  kvp::DestroyMenu(menu);
}

TEST_F(KVResourceManagerTest, MenuTextCutNeverSplitsACharacter) {
  struct Case {
    uint32_t codePage;
    std::u16string text;
    size_t bytes;
  };
  // The limit is 31 bytes, less if a character would straddle it. In the default code page the
  // Chinese character takes two bytes: 1 + 15 * 2 gives 31, while without the leading letter 15 *
  // 2 gives 30. In UTF-8 it takes three: 1 + 10 * 3 gives 31, but 2 + 9 * 3 stops at 29, since a
  // tenth would reach 32.
  const Case cases[] = {{kvp::kCodePageDefault, u"a" + std::u16string(20, u'中'), 31},
                        {kvp::kCodePageDefault, std::u16string(20, u'中'), 30},
                        {kvp::kCodePageUtf8, std::u16string(20, u'é'), 30},
                        {kvp::kCodePageUtf8, u"a" + std::u16string(20, u'中'), 31},
                        {kvp::kCodePageUtf8, u"ab" + std::u16string(20, u'中'), 29}};
  for (const Case& c : cases) {
    // Has to come before the conversion, which produces the bytes of the code page currently set.
    kvp::SetCodePage(c.codePage);
    const std::string text = kvp::Utf16ToNarrow(c.text);
    HMENU menu = kvp::CreateMenu();
    kvp::AppendMenu(menu, MF_STRING, 300, text);
    std::filesystem::remove(File());
    manager_.SetMenuLanguage(menu, 7);
    EXPECT_EQ(Value("KV_Menu_7", "300"), text.substr(0, c.bytes)) << c.codePage << " " << c.bytes;
    kvp::DestroyMenu(menu);
  }
  // The code page is shared state that TearDown does not reset, so it is put back here for the
  // tests that follow.
  kvp::SetCodePage(kvp::kCodePageDefault);
}

TEST_F(KVResourceManagerTest, TabBecomesPercentForCommandItemsOnly) {
  HMENU sub = kvp::CreatePopupMenu();
  kvp::AppendMenu(sub, MF_STRING, 5, "Cut\tCtrl+X");
  HMENU menu = kvp::CreateMenu();
  // The popup's text is 11 + 30 = 41 characters long, so one item shows both that its tab is kept
  // and that the cut to 31 applies to submenus too.
  kvp::AppendMenu(menu, MF_POPUP, reinterpret_cast<uintptr_t>(sub), "Edit\tAlt+E " + std::string(30, 's'));
  manager_.SetMenuLanguage(menu, 9);
  EXPECT_EQ(Value("KV_Menu_9", "5"), "Cut%Ctrl+X");
  EXPECT_EQ(Value("KV_Menu_9", "1_0"), ("Edit\tAlt+E " + std::string(30, 's')).substr(0, 31));
  kvp::DestroyMenu(menu);
}

TEST_F(KVResourceManagerTest, LongFileValueIsUsedCutTo254Characters) {
  const std::string value(300, 'v');
  WriteFileText("[KV_ResourceString]\r\n61419=" + value + "\r\n");
  EXPECT_EQ(manager_.GetResourceString(61419), value.substr(0, 254));
  // Only the returned text is shortened; the file keeps all 300 characters, since a found value is
  // not written back.
  EXPECT_EQ(Value("KV_ResourceString", "61419"), value);
}

TEST_F(KVResourceManagerTest, GlobalInstanceExists) {
  // Equal addresses mean that both calls hand out one shared object and not a new manager each
  // time.
  EXPECT_EQ(&KV::GetResourceManager(), &KV::GetResourceManager());
}
