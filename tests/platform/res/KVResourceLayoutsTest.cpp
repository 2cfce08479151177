/*
 * Checks the readers and writers of Windows resource data from the inside out: string, dialog and
 * menu templates first, then the resource section that indexes them, then the PE and ELF files
 * that carry a section. Most tests write a structure, compare or re-read its bytes, and then cut
 * or damage them to see the parser refuse. ResourceModule ties the layers together: it loads a
 * file, finds an entry by type, name and language, and hands out its data for the template
 * parsers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/KVTestSupport.h"
#include "common/KVResourceBuilders.h"
#include "platform/files/KVPaths.h"
#include "platform/res/KVByteWriter.h"
#include "platform/res/KVElfFile.h"
#include "platform/res/KVResourceModule.h"

using namespace kvp::res;

namespace {

// The first n bytes as a vector of their own; n must not exceed the size.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n) {
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
}

DialogTemplate SmallDialog() {
  DialogTemplate d;
  // Bit 0x40 of the style (DS_SETFONT) says that a point size and a face name follow the title, so
  // the two fields below are part of the written bytes.
  d.style = 0x80C000C0;
  d.cx = 248;
  d.cy = 56;
  d.title = u"P";
  d.pointSize = 8;
  d.face = u"A";
  DialogItem item;
  item.style = 0x50000000;
  item.x = 7;
  item.y = 12;
  item.cx = 234;
  item.cy = 13;
  item.id = 1001;
  // Window classes can be given by number instead of text; 0x82 is the static control. In the
  // bytes it appears as ff ff 82 00.
  item.className = ResName::Id(0x82);
  item.title = ResName::Text(u"");
  d.items.push_back(item);
  return d;
}

}  // namespace

TEST(KVResourceLayouts, StringBlockBytesAndRoundTrip) {
  StringBlock block;
  block[3] = u"Hi";
  const std::vector<uint8_t> bytes = WriteStringBlock(block);
  // A block holds 16 strings, each a length word followed by its characters with no terminator.
  // Entries 0 to 2 take six zero bytes, entry 3 is 02 00 48 00 69 00, and twelve more zero words
  // follow: 36 bytes.
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 00 00 02 00 48 00 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00");
  StringBlock back;
  ASSERT_TRUE(ParseStringBlock(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back, block);
  // Cut inside the text of entry 3.
  EXPECT_FALSE(ParseStringBlock(bytes.data(), 10, back));
  // Block numbers start at 1: 61419 / 16 is 3838, plus 1 gives 3839. That block begins at id 3838
  // * 16 = 61408, and 61408 + 11 is the id again.
  EXPECT_EQ(StringBlockOfId(61419), 3839);
  EXPECT_EQ(FirstIdOfBlock(3839) + 11, 61419u);
}

TEST(KVResourceLayouts, ClassicDialogBytes) {
  const std::vector<uint8_t> bytes = WriteDialogTemplate(SmallDialog());
  // Items start on a four-byte boundary. The header with its title and font ends at byte 32, so no
  // padding appears before the item's style 00 00 00 50. The last two words are the empty title
  // and a creation data size of zero.
  EXPECT_EQ(kvtest::Hex(bytes),
            "c0 00 c0 80 00 00 00 00 01 00 00 00 00 00 f8 00 38 00 00 00 00 00 50 00 00 00 08 00 "
            "41 00 00 00 00 00 00 50 00 00 00 00 07 00 0c 00 ea 00 0d 00 e9 03 ff ff 82 00 00 00 "
            "00 00");
  DialogTemplate back;
  ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), back));
  EXPECT_FALSE(back.extended);
  EXPECT_EQ(back.title, u"P");
  EXPECT_EQ(back.face, u"A");
  ASSERT_EQ(back.items.size(), 1u);
  EXPECT_EQ(back.items[0].id, 1001u);
  EXPECT_EQ(back.items[0].cx, 234);
  EXPECT_TRUE(back.items[0].className == ResName::Id(0x82));
}

TEST(KVResourceLayouts, DialogRoundTripsAndRefusesEveryTruncation) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "classic");
    DialogTemplate d = kvtest::MakeDialog(extended, u"Setting", u"Cancel");
    // Creation data follows an item's title and shifts what comes after it, so a parser that
    // misjudged its length would lose the next items.
    d.items[1].creationData = {1, 2, 3, 4};
    const std::vector<uint8_t> bytes = WriteDialogTemplate(d);
    EXPECT_EQ(IsExtendedDialogTemplate(bytes.data(), bytes.size()), extended);
    DialogTemplate back;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), back));
    // Writing the parsed dialog again and comparing bytes covers the fields that are not checked
    // one by one.
    EXPECT_EQ(WriteDialogTemplate(back), bytes);
    ASSERT_EQ(back.items.size(), 5u);
    // An extended template stores item ids in 32 bits and a classic one in 16, so an id of -1
    // comes back in two widths.
    EXPECT_EQ(back.items[3].id, extended ? 0xFFFFFFFFu : 0xFFFFu);
    EXPECT_EQ(back.items[1].creationData, (std::vector<uint8_t>{1, 2, 3, 4}));
    size_t accepted = 0;
    for (size_t n = 0; n < bytes.size(); ++n) {
      // The cut is copied into its own vector, so a read past its end leaves the allocation
      // instead of landing on the good bytes that would follow.
      const std::vector<uint8_t> cut = Prefix(bytes, n);
      DialogTemplate t;
      if (ParseDialogTemplate(cut.data(), cut.size(), t)) ++accepted;
    }
    EXPECT_EQ(accepted, 0u);
  }
}

TEST(KVResourceLayouts, DialogWithAbsurdItemCountIsRefused) {
  std::vector<uint8_t> bytes = WriteDialogTemplate(SmallDialog());
  // Bytes 8 and 9 hold the item count of a classic template, after style and extended style. It
  // now claims 65535 items while the data has one.
  bytes[8] = 0xFF;
  bytes[9] = 0xFF;
  DialogTemplate t;
  EXPECT_FALSE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
}

TEST(KVResourceLayouts, ClassicMenuBytes) {
  MenuTemplate m;
  MenuTemplateItem file;
  file.popup = true;
  file.text = u"F";
  MenuTemplateItem open;
  open.id = 100;
  open.text = u"O\tC";
  MenuTemplateItem separator;
  separator.separator = true;
  file.children = {open, separator};
  MenuTemplateItem exit;
  exit.id = 200;
  exit.text = u"X";
  m.items = {file, exit};
  const std::vector<uint8_t> bytes = WriteMenuTemplate(m);
  // After a four-byte header each item has a flag word, an id unless it is a popup (0x10), and its
  // text. Flag 0x80 marks the last item of a level: the separator ends the popup and X ends the
  // bar. F does not carry it, because X follows.
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 10 00 46 00 00 00 00 00 64 00 4f 00 09 00 43 00 00 00 80 00 00 00 00 00 "
            "80 00 c8 00 58 00 00 00");
  MenuTemplate back;
  ASSERT_TRUE(ParseMenuTemplate(bytes.data(), bytes.size(), back));
  ASSERT_EQ(back.items.size(), 2u);
  ASSERT_EQ(back.items[0].children.size(), 2u);
  EXPECT_TRUE(back.items[0].children[1].separator);
  EXPECT_EQ(back.items[1].id, 200u);
}

TEST(KVResourceLayouts, MenusRoundTripAndRefuseEveryTruncation) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "classic");
    const std::vector<uint8_t> bytes = WriteMenuTemplate(kvtest::MakeMenu(extended));
    MenuTemplate back;
    ASSERT_TRUE(ParseMenuTemplate(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.extended, extended);
    EXPECT_EQ(WriteMenuTemplate(back), bytes);
    ASSERT_EQ(back.items[0].children.size(), 3u);
    EXPECT_TRUE(back.items[0].children[1].separator);
    EXPECT_EQ(back.items[0].children[2].children[2].children[0].id, 120u);
    size_t accepted = 0;
    // Length 4 is left out of the count in both forms. For a classic menu that is the header
    // alone, with no item cut in half.
    for (size_t n = 0; n < bytes.size(); ++n) {
      const std::vector<uint8_t> cut = Prefix(bytes, n);
      MenuTemplate t;
      // An empty extended body (header only) is a valid empty menu.
      if (ParseMenuTemplate(cut.data(), cut.size(), t) && !(n == 8 && extended) && n != 4) ++accepted;
    }
    EXPECT_EQ(accepted, 0u);
  }
}

TEST(KVResourceLayouts, MenuNestedTooDeepIsRefused) {
  std::vector<uint8_t> bytes = {0, 0, 0, 0};
  // A popup is followed directly by its own children, so each of these 40 popups opens inside the
  // one before it.
  for (int i = 0; i < 40; ++i) bytes.insert(bytes.end(), {0x10, 0, 'A', 0, 0, 0});
  // The innermost level holds one ordinary item with id 1 and empty text, marked as last.
  bytes.insert(bytes.end(), {0x80, 0, 1, 0, 0, 0});
  MenuTemplate t;
  EXPECT_FALSE(ParseMenuTemplate(bytes.data(), bytes.size(), t));
}

TEST(KVResourceLayouts, SectionRoundTripInTreeOrder) {
  std::vector<ResourceEntry> entries = kvtest::SampleProgramResources();
  ResourceEntry named = kvtest::Entry(kTypeDialog, 0, kLangEnglishUS, {1, 2, 3, 4});
  // Setting a text turns the numbered entry into a named one, which is added last but must come
  // out ahead of dialog 300.
  named.name = ResName::Text(u"ABOUT");
  entries.push_back(named);
  // The address is where the section will sit in the loaded image. Data entries store addresses in
  // that image, so the parser has to be given the same base to turn them back into offsets.
  const std::vector<uint8_t> section = BuildResourceSection(entries, 0x3000);
  std::vector<ResourceRef> refs;
  ASSERT_TRUE(ParseResourceSection(section.data(), section.size(), 0x3000, refs));
  ASSERT_EQ(refs.size(), entries.size());
  // Types ascending (menu 4, dialog 5, string 6); names before ids.
  EXPECT_EQ(refs[0].type.id, kTypeMenu);
  EXPECT_TRUE(refs[2].type == ResName::Id(kTypeDialog));
  EXPECT_TRUE(refs[2].name == ResName::Text(u"ABOUT"));
  EXPECT_EQ(refs[3].name.id, 300);
  // Within one type and name the languages are sorted as well, English before Chinese.
  EXPECT_EQ(refs[3].language, kLangEnglishUS);
  EXPECT_EQ(refs[4].language, kLangChinesePRC);
  // The offset in a reference counts from the start of the section, so it can be used on the bytes
  // directly.
  const std::vector<uint8_t> data(section.begin() + static_cast<long>(refs[2].offset),
                                  section.begin() + static_cast<long>(refs[2].offset + refs[2].size));
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4}));
  // The same tree read at another address fails: its data lies outside.
  EXPECT_FALSE(ParseResourceSection(section.data(), section.size(), 0x4000, refs));
}

TEST(KVResourceLayouts, SectionBytes) {
  // Directories of type, name and language (16-byte header, 8-byte entries,
  // high bit for a subdirectory), then the data entry (address, size, code
  // page, reserved), then the data.
  const std::vector<ResourceEntry> entries = {kvtest::Entry(kTypeString, 1, kLangEnglishUS, {2, 0, 65, 0, 66, 0, 0, 0})};
  // Followed through: the root entry for type 6 points to the directory at 0x18, that one to 0x30,
  // and the language entry to 0x48 without the high bit, since a data entry stands there. Its
  // address 0x1058 is the base 0x1000 plus 88, the offset at which the eight data bytes begin.
  EXPECT_EQ(kvtest::Hex(BuildResourceSection(entries, 0x1000)),
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 06 00 00 00 18 00 00 80 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 00 00 30 00 00 80 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 09 04 00 00 48 00 00 00 "
            "58 10 00 00 08 00 00 00 00 00 00 00 00 00 00 00 "
            "02 00 41 00 42 00 00 00");
}

TEST(KVResourceLayouts, DamagedSectionsAreRefused) {
  const std::vector<ResourceEntry> entries = {kvtest::Entry(kTypeString, 1, kLangEnglishUS, {2, 0, 65, 0, 66, 0, 0, 0})};
  // With base 0 the stored addresses equal offsets in the section, which makes the values in the
  // table below easy to read.
  const std::vector<uint8_t> good = BuildResourceSection(entries, 0);
  std::vector<ResourceRef> refs;
  ASSERT_TRUE(ParseResourceSection(good.data(), good.size(), 0, refs));
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Root at 0 (entry at 16), type directory at 24 (entry at 40), name
  // directory at 48 (entry at 64), data entry at 72.
  const Case cases[] = {
      {"root count", 14, 0xFFFF},
      {"type directory outside", 20, 0x80000000u | 5000},
      {"type entry is data", 20, 72},
      {"language level is a directory", 68, 0x80000000u},
      {"data address outside", 72, 4000},
      {"data size outside", 76, 0xFFFFFF},
      {"name string outside", 40, 0x80000000u | 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    // The root count is a 16-bit field. Writing four bytes at 14 would also overwrite the type id
    // at 16, and the case would no longer test the count alone.
    if (c.value <= 0xFFFF && c.at == 14) {
      bad[c.at] = 0xFF;
      bad[c.at + 1] = 0xFF;
    } else {
      for (int i = 0; i < 4; ++i) bad[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
    }
    EXPECT_FALSE(ParseResourceSection(bad.data(), bad.size(), 0, refs));
  }
  size_t accepted = 0;
  for (size_t n = 0; n < good.size(); ++n) {
    if (ParseResourceSection(good.data(), n, 0, refs)) ++accepted;
  }
  EXPECT_EQ(accepted, 0u);
}

TEST(KVResourceLayouts, ProgramFilesBothWidthsReadBack) {
  kvtest::TempDir dir;
  for (const bool plus : {false, true}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    const std::string path = dir.File(plus ? "wide.exe" : "narrow.dll");
    // PE32+ has a larger optional header than PE32, so the section table and data directories sit
    // at other offsets; both forms must give the same resources.
    ASSERT_TRUE(kvtest::WriteFile(path, BuildPeFile(kvtest::SampleProgramResources(), plus)));
    const auto module = ResourceModule::LoadFile(path);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Resources().size(), kvtest::SampleProgramResources().size());
    EXPECT_EQ(module->LoadString(61415, kLangEnglishUS), u"Combine Curve");
    EXPECT_EQ(module->LoadString(61415, kLangChinesePRC), u"合并曲线");
    // A language the module lacks falls back to English.
    EXPECT_EQ(module->LoadString(61417, 1031), u"First\nSecond");
    // A string without text comes back empty.
    EXPECT_EQ(module->LoadString(61418, kLangEnglishUS), u"");
    const ResourceRef* dialog = module->Find(ResName::Id(kTypeDialog), ResName::Id(300), kLangChinesePRC);
    ASSERT_NE(dialog, nullptr);
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(module->Data(*dialog), dialog->size, t));
    EXPECT_EQ(t.title, u"设置");
  }
}

TEST(KVResourceLayouts, TruncatedOrDamagedProgramFilesAreRefused) {
  kvtest::TempDir dir;
  const std::vector<uint8_t> good = BuildPeFile(kvtest::SampleProgramResources(), false);
  const std::string path = dir.File("cut.exe");
  size_t accepted = 0;
  // Steps of five bytes keep the number of files written down while still cutting inside each
  // larger structure.
  for (size_t n = 0; n < good.size(); n += 5) {
    kvtest::WriteFile(path, Prefix(good, n));
    if (ResourceModule::LoadFile(path)) ++accepted;
  }
  EXPECT_EQ(accepted, 0u);
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  };
  // The PE header starts at 0x40, so 0x46 is the low byte of its section count and 0x58 the first
  // byte of the optional header's magic. The last offset skips 24 bytes of signature and file
  // header and the 224 bytes of a PE32 optional header, then reaches the second byte of the first
  // section's raw data pointer. Setting high bytes to 0x7F moves a pointer to 0x7F00 or beyond.
  const Case cases[] = {
      {"PE offset far away", 0x3D, 0x7F},
      {"unknown optional header", 0x58, 0x07},
      {"section count", 0x46, 0xFF},
      {"raw data pointer outside", 0x40 + 24 + 224 + 21, 0x7F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    // The four cases fit one byte each, and the copy is fresh, so the damages do not add up.
    bad[c.at] = c.value;
    kvtest::WriteFile(path, bad);
    EXPECT_EQ(ResourceModule::LoadFile(path), nullptr);
  }
  EXPECT_EQ(ResourceModule::LoadFile(dir.File("missing.dll")), nullptr);
}


TEST(KVResourceLayouts, ElfSectionIsFoundAndDamageRefused) {
  kvtest::TempDir dir;
  const std::vector<uint8_t> section = BuildResourceSection(kvtest::SampleProgramResources(), 0);
  const std::string path = dir.File("libsample.so");
  const std::vector<uint8_t> elf = kvtest::MakeElf(kResourceSectionName, section);
  ASSERT_TRUE(kvtest::WriteFile(path, elf));
  const auto module = ResourceModule::LoadFile(path);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->LoadString(61415, kLangEnglishUS), u"Combine Curve");

  // The same resource bytes under another section name: only the name decides whether they are
  // found.
  ASSERT_TRUE(kvtest::WriteFile(path, kvtest::MakeElf(".other", section)));
  std::vector<uint8_t> bytes;
  // ReadElfSection reports a sound file without the section with a result of its own, while
  // LoadFile answers null as for other failures.
  EXPECT_EQ(ReadElfSection(path, kResourceSectionName, bytes), ElfResult::kNoSection);
  EXPECT_EQ(ResourceModule::LoadFile(path), nullptr);

  size_t accepted = 0;
  for (size_t n = 0; n < elf.size(); n += 3) {
    kvtest::WriteFile(path, Prefix(elf, n));
    if (ResourceModule::LoadFile(path)) ++accepted;
  }
  EXPECT_EQ(accepted, 0u);
}

TEST(KVResourceLayouts, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  kvtest::TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes, and there is none here. A
  // loader that opened it the plain way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // Besides the FIFO, the list holds a directory, a character device and a path that does not
  // exist.
  for (const std::string& path : {dir.File("fifo"), dir.Path(), std::string("/dev/null"), dir.File("missing")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ResourceModule::LoadFile(path), nullptr);
  }
}

TEST(KVResourceLayouts, OwnResourcesHoldTheProgressDialogInBothLanguages) {
  const auto own = OwnResources();
  ASSERT_NE(own, nullptr);
  // Reads the same resources a second time from the module's file on disk, so the count below
  // compares the two ways of reaching them.
  const auto fromFile = ResourceModule::LoadFile(kvp::ModuleFilePath());
  ASSERT_NE(fromFile, nullptr) << kvp::ModuleFilePath();
  EXPECT_EQ(fromFile->Resources().size(), own->Resources().size());
  struct Case {
    uint16_t language;
    std::u16string caption;
    std::u16string button;
  };
  const Case cases[] = {{kLangEnglishUS, u"Process", u"Cancel"}, {kLangChinesePRC, u"正在处理数据", u"取消"}};
  for (const Case& c : cases) {
    const ResourceRef* ref = fromFile->Find(ResName::Id(kTypeDialog), ResName::Id(30729), c.language);
    ASSERT_NE(ref, nullptr);
    DialogTemplate d;
    ASSERT_TRUE(ParseDialogTemplate(fromFile->Data(*ref), ref->size, d));
    EXPECT_EQ(d.title, c.caption);
    // Style, size and item ids are the same for both languages; just the caption and the button
    // text differ.
    EXPECT_EQ(d.style, 0x80C000C0u);
    EXPECT_EQ(d.cx, 248);
    EXPECT_EQ(d.cy, 56);
    EXPECT_EQ(d.face, u"MS Sans Serif");
    ASSERT_EQ(d.items.size(), 2u);
    EXPECT_EQ(d.items[0].id, 1001u);
    EXPECT_TRUE(d.items[0].title == ResName::Text(u""));
    EXPECT_EQ(d.items[1].id, 1019u);
    EXPECT_TRUE(d.items[1].title == ResName::Text(c.button));
    EXPECT_EQ(d.items[1].x, 93);
    EXPECT_EQ(d.items[1].cy, 16);
  }
  EXPECT_EQ(own->LoadString(61419, kLangEnglishUS), u"Allocate Memory Failed!");
  EXPECT_EQ(own->LoadString(61636, kLangEnglishUS), u"Message");
  // The spaces between the characters belong to the stored text and must stay for the comparison
  // to hold.
  EXPECT_EQ(own->LoadString(61416, kLangChinesePRC), u"正 在 计 算 图 形 内 外 关 系，请 稍 等");
}

TEST(KVResourceLayouts, EveryDamagedByteIsHandledWithoutFault) {
  const std::vector<uint8_t> good = BuildResourceSection(kvtest::SampleProgramResources(), 0);
  size_t parsedSections = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    // Zero, the largest value without the top bit, and all bits set: in counts, offsets and the
    // high byte of an entry these give empty, far too large and directory-like values.
    for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bad = good;
      bad[at] = value;
      std::vector<ResourceRef> refs;
      // A refusal is a good outcome here. Only sections that still parse go on to the checks
      // below.
      if (!ParseResourceSection(bad.data(), bad.size(), 0, refs)) continue;
      ++parsedSections;
      for (const ResourceRef& r : refs) {
        // The parser's promise to its callers: each entry it returns lies inside the section. The
        // pointer taken next depends on it.
        ASSERT_LE(r.offset + r.size, bad.size());
        const uint8_t* data = bad.data() + r.offset;
        DialogTemplate d;
        MenuTemplate m;
        StringBlock s;
        // All three parsers get each entry whatever its type, so they also meet data that was
        // never meant for them. Their results do not matter, only that they return.
        ParseDialogTemplate(data, r.size, d);
        ParseMenuTemplate(data, r.size, m);
        ParseStringBlock(data, r.size, s);
      }
    }
  }
  // Most damage lies in the data, which the tree still reaches.
  EXPECT_GT(parsedSections, good.size());
}
