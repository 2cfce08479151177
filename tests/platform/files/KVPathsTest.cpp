/*
 * Checks where the program finds its own folders and how path strings are split or refused. The
 * folder functions return absolute paths ending in a slash, which do not depend on the current
 * folder and can be redirected by OverrideFolders. The override and the current folder are shared
 * by the whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/files/KVPaths.h"

TEST(KVPaths, FoldersEndInSlashAndHoldTheRunningProgram) {
  // Linked into this program, the library's objects live in the executable.
  const std::string module = kvp::ModuleFolder();
  const std::string exe = kvp::ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_EQ(exe.front(), '/');
  EXPECT_EQ(module, exe);
  // A match of rfind at position 0 means that the path starts with the folder.
  EXPECT_EQ(kvp::ModuleFilePath().rfind(exe, 0), 0u);
  EXPECT_TRUE(std::filesystem::is_regular_file(kvp::ModuleFilePath()));
}

TEST(KVPaths, FoldersSurviveAChangeOfTheCurrentFolder) {
  const std::string before = kvp::ModuleFolder();
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir("/"), 0);
  EXPECT_EQ(kvp::ModuleFolder(), before);
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

TEST(KVPaths, OverrideRedirectsAndRestores) {
  const std::string module = kvp::ModuleFolder();
  const std::string exe = kvp::ExecutableFolder();
  kvp::OverrideFolders("/tmp/m/", "/tmp/e");
  EXPECT_EQ(kvp::ModuleFolder(), "/tmp/m/");
  // The second folder was given without its final slash, which is added.
  EXPECT_EQ(kvp::ExecutableFolder(), "/tmp/e/");
  kvp::OverrideFolders("", "");
  EXPECT_EQ(kvp::ModuleFolder(), module);
  EXPECT_EQ(kvp::ExecutableFolder(), exe);
}

TEST(KVPaths, BareFileNames) {
  const struct {
    const char* name;
    bool bare;
  } cases[] = {{"syscfg.INI", true}, {"a b.txt", true}, {"", false},       {".", false},
               {"..", false},        {"../x", false},   {"sub/x", false},  {"sub\\x", false},
               {"/abs", false},      {"..x", true},     {"C:\\x", false}};
  for (const auto& c : cases) EXPECT_EQ(kvp::IsBareFileName(c.name), c.bare) << c.name;
  // The explicit length keeps the zero byte inside the string, which would otherwise end at a.
  EXPECT_FALSE(kvp::IsBareFileName(std::string("a\0b", 3)));
}

TEST(KVPaths, FolderOfAcceptsBothSeparators) {
  EXPECT_EQ(kvp::FolderOf("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(kvp::FolderOf("a\\b\\c.txt"), "a\\b\\");
  // The cut comes after the last separator of either kind.
  EXPECT_EQ(kvp::FolderOf("a/b\\c"), "a/b\\");
  EXPECT_EQ(kvp::FolderOf("c.txt"), "");
}
