/*
 * Checks reading and editing INI files while leaving unrelated lines byte for byte as they were.
 * Tests write a file, then go either through the one-call profile functions or through an IniFile
 * that is loaded, changed in memory and saved. Edits reach the disk only with Save. The last tests
 * cover the replacement of the file itself: its mode, symbolic links, leftover temporary files and
 * a failed write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/KVTestSupport.h"
#include "platform/files/KVIniFile.h"

namespace {

// Binary mode keeps CR and LF as given, since the tests compare line ends exactly.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One edit: the file text before, the names and value to set, and the exact text expected after.
struct SetCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// In the line break case CR LF turns into two spaces and a lone LF into one, because each
// character is replaced by itself. In the new section case the last line, a=1, has no line end, so
// one is added before [B] follows.
const SetCase kSetCases[] = {
    {"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"replaces value, keeps key spelling and other lines",
     "; note\r\n[Sec]\r\nKey = old \r\n\r\nother=1\r\n", "SEC", "key", "new",
     "; note\r\n[Sec]\r\nKey=new\r\n\r\nother=1\r\n"},
    {"new key after the last key line of its section",
     "[A]\r\na=1\r\n; tail comment\r\n\r\n[B]\r\nb=2\r\n", "a", "c", "3",
     "[A]\r\na=1\r\nc=3\r\n; tail comment\r\n\r\n[B]\r\nb=2\r\n"},
    {"new key in a section without keys goes after its header", "[A]\r\n\r\n[B]\r\n", "A", "k",
     "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
    {"new section at the end; unknown lines kept", "junk line\r\n[A]\r\na=1", "B", "b", "2",
     "junk line\r\n[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"line breaks in the value become spaces", "", "S", "k", "one\r\ntwo\nthree",
     "[S]\r\nk=one  two three\r\n"},
    {"a file with LF line ends stays LF", "[A]\na=1\n", "A", "b", "2", "[A]\na=1\nb=2\n"},
    {"blank names around section and key are trimmed", "  [ A ]  \r\n", " A ", " k ", " v ",
     "  [ A ]  \r\nk=v\r\n"},
};

}  // namespace

TEST(KVIniFile, SetKeepsTheRestOfTheFile) {
  for (const SetCase& c : kSetCases) {
    kvtest::TempDir dir;
    const std::string path = dir.File("t.ini");
    // With empty text no file is written, so that case starts from a missing file.
    if (*c.before) WriteText(path, c.before);
    EXPECT_TRUE(kvp::WriteProfileString(path, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadText(path), c.after) << c.name;
  }
}

TEST(KVIniFile, GetMatchesNamesWithoutCaseAndTrimsAndStripsOneQuotePair) {
  kvtest::TempDir dir;
  const std::string path = dir.File("t.ini");
  // A value loses one pair of matching quotes, so q4 goes from \"\"x\"\" to \"x\", while q3 keeps
  // its unpaired quote. Of the two dup lines the first wins. The second [main] is not searched,
  // which is why later counts as missing.
  WriteText(path,
            "top=0\r\n[Main]\r\n Name =  Value with  spaces  \r\nq1=\"quoted\"\r\n"
            "q2='single'\r\nq3=\"half\r\nq4=\"\"x\"\"\r\nempty=\r\n;c=comment\r\n"
            "dup=first\r\ndup=second\r\n[main]\r\nlater=1\r\n[Other]\r\nName=other\r\n"
            "[\x81\x41]\r\nk=upper trail\r\n[\x81\x61]\r\nk=lower trail\r\n");
  struct {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
  } const cases[] = {
      {"MAIN", "name", "Value with  spaces"}, {"main", "q1", "quoted"},
      {"Main", "q2", "single"},               {"Main", "q3", "\"half"},
      {"Main", "q4", "\"x\""},                {"Main", "empty", ""},
      {"Main", ";c", nullptr},                {"Main", "dup", "first"},
      {"Main", "later", nullptr},             {"other", "NAME", "other"},
      {"Main", "top", nullptr},               {"Missing", "name", nullptr},
      // Two double-byte characters of code page 936 that differ in the trail byte.
      {"\x81\x41", "K", "upper trail"},         {"\x81\x61", "K", "lower trail"},
  };
  for (const auto& c : cases) {
    const auto value = kvp::ReadProfileString(path, c.section, c.key);
    if (c.expected == nullptr) {
      EXPECT_FALSE(value.has_value()) << c.section << "/" << c.key;
    } else {
      ASSERT_TRUE(value.has_value()) << c.section << "/" << c.key;
      EXPECT_EQ(*value, c.expected) << c.section << "/" << c.key;
    }
  }
}

TEST(KVIniFile, MissingFileReadsAsEmptyAndFolderFailsToLoad) {
  kvtest::TempDir dir;
  kvp::IniFile missing(dir.File("none.ini"));
  // A missing file counts as an empty one, so a first save can create it. A folder at that path is
  // an error.
  EXPECT_TRUE(missing.Load());
  EXPECT_TRUE(missing.Sections().empty());
  kvp::IniFile folder(dir.Path());
  EXPECT_FALSE(folder.Load());
  // Missing parent folders are not created.
  EXPECT_FALSE(kvp::WriteProfileString(dir.File("no/such/folder.ini"), "S", "k", "v"));
}

TEST(KVIniFile, SectionsKeysAndRemoval) {
  kvtest::TempDir dir;
  const std::string path = dir.File("t.ini");
  WriteText(path, "[A]\r\nx=1\r\nX=2\r\ny=3\r\n[B]\r\nz=4\r\n[a]\r\nw=5\r\n");
  kvp::IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"A", "B"}));
  // Unlike a lookup, the key list joins the sections of the same name, here [A] and [a]. Names
  // that differ only in case appear once, in their first spelling, so X is left out.
  EXPECT_EQ(ini.Keys("a"), (std::vector<std::string>{"x", "y", "w"}));
  ini.RemoveKey("A", "Y");
  ini.RemoveSection("b");
  ASSERT_TRUE(ini.Save());
  // The duplicate line X=2 stays, because only the named key and section are removed.
  EXPECT_EQ(ReadText(path), "[A]\r\nx=1\r\nX=2\r\n[a]\r\nw=5\r\n");
}

TEST(KVIniFile, SaveLeavesNoTemporaryFileAndReplacesAtomically) {
  kvtest::TempDir dir;
  const std::string path = dir.File("t.ini");
  WriteText(path, "[A]\r\na=1\r\n");
  ASSERT_TRUE(kvp::WriteProfileString(path, "A", "a", "2"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(kvp::ReadProfileString(path, "a", "A").value_or("?"), "2");
}

TEST(KVIniFile, SaveKeepsModeWritesThroughALinkAndSurvivesAFullDisk) {
  kvtest::TempDir dir;
  const std::string real = dir.File("real.ini");
  const std::string link = dir.File("link.ini");
  // The long value makes the text over 4000 bytes, well past the limit of 1024 set below, so the
  // save must fail partway.
  const std::string old = "[A]\r\na=1\r\nlong=" + std::string(4000, 'x') + "\r\n";
  WriteText(real, old);
  ::chmod(real.c_str(), 0600);
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);

  kvp::IniFile file(link);
  ASSERT_TRUE(file.Load());
  file.Set("A", "b", "2");
  {
    const kvtest::FileSizeLimit full(1024);
    EXPECT_FALSE(file.Save());
  }
  EXPECT_EQ(ReadText(real), old);
  // The failed save must not lose the edit held in memory, since the same object is saved again
  // without another Set.
  ASSERT_TRUE(file.Save());
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(kvp::ReadProfileString(real, "A", "b").value_or("?"), "2");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  // The folder holds the real file and the link, and no temporary file from either save.
  EXPECT_EQ(files, 2u);
}
