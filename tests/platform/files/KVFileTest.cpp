/*
 * Checks file creation, reading and closing through both the handle functions and the CKVFile
 * class. A file opened for creation gathers its writes apart from the target, and a successful
 * close replaces the target, while Abort drops the new bytes. Reading works on the existing file
 * from the current position.
 */
#include "platform/files/KVFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/KVImageOracle.h"

namespace {

using namespace kvp;
using kvtest::FileBytes;

TEST(Files, CreatedFileReplacesTheTargetOnlyWhenClosedAfterGoodWrites) {
  kvtest::TempDir dir;
  const std::string path = dir.File("a.bin");
  kvtest::WriteFileBytes(path, {1, 2, 3});
  ::chmod(path.c_str(), 0640);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "xy", 2, &written, nullptr));
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{1, 2, 3}));  // not yet replaced
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'x', 'y'}));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The first close used up the handle, so closing it again must fail.
  EXPECT_FALSE(CloseHandle(file));

  // Through a symbolic link, the file it names is replaced.
  const std::string link = dir.File("link.bin");
  ASSERT_EQ(::symlink("a.bin", link.c_str()), 0);
  CKVFile through;
  // This replacement goes through the class instead of a handle. The link must stay a link while
  // a.bin receives the new byte.
  ASSERT_TRUE(through.Open(link.c_str(), CKVFile::modeCreate | CKVFile::modeWrite));
  ASSERT_TRUE(through.Write("z", 1));
  ASSERT_TRUE(through.Close());
  struct stat lst {};
  ASSERT_EQ(::lstat(link.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'z'}));
}

TEST(Files, AbortedCreationKeepsTheTargetAndReadsStopAtTheEnd) {
  kvtest::TempDir dir;
  const std::string path = dir.File("b.bin");
  kvtest::WriteFileBytes(path, {9, 8, 7, 6});
  {
    CKVFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CKVFile::modeCreate | CKVFile::modeWrite));
    ASSERT_TRUE(file.Write("new", 3));
    // After Abort, the destructor at the end of the block must not replace the target either.
    file.Abort();
  }
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{9, 8, 7, 6}));
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 4u);
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
  uint8_t buffer[8] = {0};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
  // Eight bytes are asked for from offset 2 of a 4-byte file, so the read succeeds with the two
  // that remain, 7 and 6.
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(buffer[0], 7);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(CreateFileA(dir.File("missing").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr),
            INVALID_HANDLE_VALUE);
  // CREATE_NEW refuses a path that already exists, unlike CREATE_ALWAYS.
  EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

}  // namespace
