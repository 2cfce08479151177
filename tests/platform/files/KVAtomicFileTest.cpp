/*
 * Checks that a file written through AtomicFile reaches its target only on Commit. Text goes to a
 * temporary file by way of Handle(), and Commit puts it in the target's place. The tests compare
 * the target's text and count the files in its folder, so a leftover temporary file shows up as an
 * extra entry.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/KVTestSupport.h"
#include "platform/files/KVAtomicFile.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

// With commit false the AtomicFile is destroyed uncommitted and the result is still true, so a
// caller can tell an abandoned save from a failed Open.
bool Save(const std::string& path, const std::string& text, bool commit = true) {
  kvp::AtomicFile file(path);
  if (!file.Open()) return false;
  std::fputs(text.c_str(), file.Handle());
  return commit ? file.Commit() : true;
}

}  // namespace

TEST(KVAtomicFile, ReplacesTheTargetOnlyOnCommitAndKeepsItsMode) {
  kvtest::TempDir dir;
  const std::string target = dir.File("doc.kvp");
  ASSERT_TRUE(Save(target, "first"));
  ::chmod(target.c_str(), 0640);
  EXPECT_TRUE(Save(target, "second", false));
  EXPECT_EQ(ReadAll(target), "first");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
  ASSERT_TRUE(Save(target, "third"));
  EXPECT_EQ(ReadAll(target), "third");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(KVAtomicFile, WritesThroughASymbolicLinkAndRefusesWhatIsNoFile) {
  kvtest::TempDir dir;
  const std::string real = dir.File("real.kvp");
  const std::string link = dir.File("link.kvp");
  ASSERT_TRUE(Save(real, "old"));
  // The link text is relative, so it resolves from the link's own folder.
  ASSERT_EQ(::symlink("real.kvp", link.c_str()), 0);
  ASSERT_TRUE(Save(link, "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new");
  EXPECT_FALSE(Save(dir.Path(), "x"));
  EXPECT_FALSE(Save(dir.File("missing/folder.kvp"), "x"));
}

TEST(KVAtomicFile, AFailedFlushLeavesTheTargetAsItWas) {
  kvtest::TempDir dir;
  const std::string target = dir.File("doc.kvp");
  ASSERT_TRUE(Save(target, "kept"));
  kvp::AtomicFile file(target);
  ASSERT_TRUE(file.Open());
  // Turn the temporary file's descriptor into one whose writes fail.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // The stream keeps its descriptor number, which now refers to /dev/full, where writes fail for
  // lack of space.
  ASSERT_GE(::dup2(::fileno(full), ::fileno(file.Handle())), 0);
  std::fclose(full);
  std::fputs(std::string(100000, 'x').c_str(), file.Handle());
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadAll(target), "kept");
  // The file object is still alive here, so the failed Commit itself has to remove the temporary
  // file.
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}
