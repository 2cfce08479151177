/*
 * Tests reading a text list from a file, first by a known path and then through an open-file
 * chooser. The test writes exact bytes into a temporary folder, and the reader appends one UTF-16
 * entry per line. For the dialog path a lambda stands in for the system dialog: it records the
 * request, supplies the path and returns whether something was chosen. The chooser is global
 * state, so the guard object must clear it before the next test runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "platform/win/KVOpenFileDialog.h"
#include "textbarcode/property/KVTextListFile.h"

namespace {

using Entries = std::vector<std::u16string>;

void Write(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // reader opens the file. Binary mode keeps "\r\n" and "\n" as given.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Installs a chooser for one test and takes it away again.
struct Chooser {
  explicit Chooser(kvp::FileChooser chooser) { kvp::SetOpenFileChooser(std::move(chooser)); }
  ~Chooser() { kvp::SetOpenFileChooser(nullptr); }
};

}  // namespace

TEST(KVTextListFile, LinesLoseTheirBreaksAndEmptyLinesAreSkipped) {
  kvtest::TempDir dir;
  const std::string path = dir.File("list.txt");
  Write(path, "LOT-1\r\nLOT-2\n\n\r\nLOT 3");
  // The entry already present must survive, which shows that reading appends and does not clear.
  Entries entries = {u"kept"};
  ASSERT_TRUE(KV::tb::ReadTextList(path, entries));
  EXPECT_EQ(entries, (Entries{u"kept", u"LOT-1", u"LOT-2", u"LOT 3"}));

  // A line longer than the reading buffer comes in pieces of 1023 bytes.
  Write(path, std::string(1030, 'x') + "\n");
  entries.clear();
  ASSERT_TRUE(KV::tb::ReadTextList(path, entries));
  EXPECT_EQ(entries, (Entries{std::u16string(1023, u'x'), std::u16string(7, u'x')}));

  entries.clear();
  EXPECT_FALSE(KV::tb::ReadTextList(dir.File("missing.txt"), entries));
  EXPECT_TRUE(entries.empty());
}

TEST(KVTextListFile, TheChooserGetsTheTextFilterAndItsAnswerIsRead) {
  kvtest::TempDir dir;
  const std::string path = dir.File("serials.txt");
  Write(path, "A\nB\n");
  std::string filter;
  DWORD flags = 0, size = 0;
  // Declared after the variables it captures by reference, so it is destroyed, and the chooser
  // cleared, before they go.
  Chooser chooser([&](const kvp::OPENFILENAMEA& request, std::string& chosen) {
    // The filter holds embedded NULs, so its length is given: 18 + 1 + 5 + 1 + 1 = 26.
    filter.assign(request.lpstrFilter, 26);
    flags = request.Flags;
    size = request.nMaxFile;
    EXPECT_STREQ(request.lpstrFile, "");
    chosen = path;
    return true;
  });
  Entries entries;
  ASSERT_TRUE(KV::tb::ChooseTextList(entries));
  EXPECT_EQ(entries, (Entries{u"A", u"B"}));
  EXPECT_EQ(filter, std::string("Text files (*.txt)\0*.txt\0\0", 26));
  EXPECT_EQ(flags, 0x1800u);
  EXPECT_EQ(size, 260u);
}

TEST(KVTextListFile, ACancelOrAPathTooLongForTheBufferChoosesNothing) {
  // The empty answer returns false, as a cancel does. The other returns true, but its 300
  // characters exceed the 260 that the request offers.
  for (const std::string& answer : {std::string(), std::string(300, 'p')}) {
    Chooser chooser([&](const kvp::OPENFILENAMEA&, std::string& chosen) {
      chosen = answer;
      return !answer.empty();
    });
    Entries entries;
    EXPECT_FALSE(KV::tb::ChooseTextList(entries)) << answer.size();
    EXPECT_TRUE(entries.empty());
  }
  // With no chooser installed the call also returns false.
  kvp::SetOpenFileChooser(nullptr);
  Entries entries;
  EXPECT_FALSE(KV::tb::ChooseTextList(entries));
}
