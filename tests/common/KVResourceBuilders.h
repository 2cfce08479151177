/*
 * Small, fixed Win32 resources are built in memory here, so that tests know every id and text to
 * expect. MakeDialog and MakeMenu fill template structures, the writers of platform/res turn these
 * into bytes, and Entry labels the bytes with type, id and language. SampleProgramResources joins
 * them into one list, while MakeElf wraps a payload in an ELF container. WriteFile and ReadText
 * carry results to and from disk.
 */
#pragma once
// Resource builders shared by the tests and the fuzz seeds: a small dialog, a
// menu and string blocks in the Win32 layouts, and the files that carry them.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/res/KVByteWriter.h"
#include "platform/res/KVPeFile.h"
#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResSection.h"
#include "platform/res/KVResStringBlock.h"

namespace kvtest {

// Position and size are the same for every item, so items of one dialog overlap; tests can tell
// them apart by id, class and title.
inline kvp::res::DialogItem MakeItem(uint32_t id, uint16_t atom, std::u16string title, uint32_t style = 0x50000000) {
  kvp::res::DialogItem item;
  item.id = id;
  item.className = kvp::res::ResName::Id(atom);
  item.title = kvp::res::ResName::Text(std::move(title));
  item.style = style;
  item.x = 7;
  item.y = 12;
  item.cx = 60;
  item.cy = 13;
  return item;
}

// Caption, a static text 1001 (empty), an edit 1002 "Name", a combo box
// 1005, an item without id (65535 / -1) "Label", and a button 1019.
inline kvp::res::DialogTemplate MakeDialog(bool extended, const std::u16string& caption,
                                           const std::u16string& button) {
  kvp::res::DialogTemplate d;
  d.extended = extended;
  d.style = 0x80C000C0;
  d.cx = 248;
  d.cy = 56;
  d.title = caption;
  d.pointSize = 8;
  d.face = u"MS Sans Serif";
  d.items.push_back(MakeItem(1001, 0x82, u""));
  d.items.push_back(MakeItem(1002, 0x81, u"Name"));
  d.items.push_back(MakeItem(1005, 0x85, u""));
  // The missing id is all ones at the width of the id field, which has 32 bits in the extended
  // layout and 16 in the plain one.
  d.items.push_back(MakeItem(extended ? 0xFFFFFFFFu : 0xFFFFu, 0x82, u"Label"));
  d.items.push_back(MakeItem(1019, 0x80, button, 0x50010001));
  return d;
}

// Top level: "&File" (submenu: "&Open\tCtrl+O" 100, separator, "Recent"
// (submenu: "One" 110, "Two" 111, "Deep" (submenu: "X" 120))), "E&xit" 200.
inline kvp::res::MenuTemplate MakeMenu(bool extended) {
  using kvp::res::MenuTemplateItem;
  auto command = [](uint32_t id, std::u16string text) {
    MenuTemplateItem i;
    i.id = id;
    i.text = std::move(text);
    return i;
  };
  auto popup = [](std::u16string text, std::vector<MenuTemplateItem> children) {
    MenuTemplateItem i;
    i.popup = true;
    i.text = std::move(text);
    i.children = std::move(children);
    return i;
  };
  MenuTemplateItem separator;
  separator.separator = true;
  // Only the extended menu gets a type value; in the plain one the separator flag alone marks the
  // item.
  separator.type = extended ? 0x0800 : 0;
  kvp::res::MenuTemplate m;
  m.extended = extended;
  m.items.push_back(popup(u"&File", {command(100, u"&Open\tCtrl+O"), separator,
                                     popup(u"Recent", {command(110, u"One"), command(111, u"Two"),
                                                       popup(u"Deep", {command(120, u"X")})})}));
  m.items.push_back(command(200, u"E&xit"));
  return m;
}

inline kvp::res::ResourceEntry Entry(uint16_t type, uint16_t id, uint16_t language,
                                     std::vector<uint8_t> data) {
  kvp::res::ResourceEntry e;
  e.type = kvp::res::ResName::Id(type);
  e.name = kvp::res::ResName::Id(id);
  e.language = language;
  e.data = std::move(data);
  return e;
}

inline std::vector<uint8_t> StringBlockWith(const std::vector<std::pair<uint32_t, std::u16string>>& strings) {
  kvp::res::StringBlock block;
  // The low four bits pick one of the block's 16 slots: 61415 is 16 * 3838 + 7 and lands in slot
  // 7, 61417 in slot 9. The ids must share one block, since the block number is dropped here, and
  // a later string for the same slot replaces the earlier one.
  for (const auto& [id, text] : strings) block[id & 15] = text;
  return kvp::res::WriteStringBlock(block);
}

// A program file's resources: dialog 300 and menu 128 in English and
// Chinese, string block of 61408..61423 in both.
inline std::vector<kvp::res::ResourceEntry> SampleProgramResources() {
  using namespace kvp::res;
  // Dialog 300 and the string block appear once per language under the same type and id, so only
  // the language tells these pairs apart. Dialogs and menus come in both the plain and the
  // extended layout.
  return {
      Entry(kTypeDialog, 300, kLangEnglishUS, WriteDialogTemplate(MakeDialog(false, u"Setting", u"Cancel"))),
      Entry(kTypeDialog, 300, kLangChinesePRC, WriteDialogTemplate(MakeDialog(false, u"设置", u"取消"))),
      Entry(kTypeDialog, 301, kLangEnglishUS, WriteDialogTemplate(MakeDialog(true, u"", u"Close"))),
      Entry(kTypeMenu, 128, kLangEnglishUS, WriteMenuTemplate(MakeMenu(false))),
      Entry(kTypeMenu, 129, kLangEnglishUS, WriteMenuTemplate(MakeMenu(true))),
      Entry(kTypeString, StringBlockOfId(61415), kLangEnglishUS,
            StringBlockWith({{61415, u"Combine Curve"}, {61416, u"\nHidden"}, {61417, u"First\nSecond"}})),
      Entry(kTypeString, StringBlockOfId(61415), kLangChinesePRC, StringBlockWith({{61415, u"合并曲线"}})),
  };
}

// A minimal 64-bit ELF file with sections ".shstrtab" and name.
inline std::vector<uint8_t> MakeElf(const std::string& name, const std::vector<uint8_t>& payload) {
  kvp::res::ByteWriter w;
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  w.Raw(reinterpret_cast<const uint8_t*>("\x7f" "ELF\x02\x01\x01"), 7);
  // The identification field is 16 bytes long; the nine after the first seven stay zero.
  w.Bytes().resize(16, 0);
  w.U16(1);
  w.U16(62);
  w.U32(1);
  w.U64(0);
  w.U64(0);
  // The section table's place is not known yet, so its field, at offset 40, is written as zero and
  // patched below.
  const size_t shoffAt = w.Size();
  w.U64(0);
  w.U32(0);
  w.U16(64);
  w.U16(0);
  w.U16(0);
  w.U16(64);
  w.U16(3);
  w.U16(1);
  // The explicit length 11 keeps the zeros at both ends of the literal. So ".shstrtab" starts at
  // offset 1 and name at offset 11, the two name offsets used in the section headers.
  const std::string names = std::string("\0.shstrtab\0", 11) + name + '\0';
  const size_t namesAt = w.Size();
  w.Raw(reinterpret_cast<const uint8_t*>(names.data()), names.size());
  const size_t payloadAt = w.Size();
  w.Raw(payload.data(), payload.size());
  w.Align(8);
  const size_t table = w.Size();
  // Patches the 64-bit table offset low byte first, as the rest of the file is little-endian.
  for (int i = 0; i < 8; ++i) w.Bytes()[shoffAt + static_cast<size_t>(i)] = static_cast<uint8_t>(table >> (8 * i));
  auto header = [&w](uint32_t nameOffset, uint32_t type, uint64_t offset, uint64_t size) {
    w.U32(nameOffset);
    w.U32(type);
    w.U64(0);
    w.U64(0);
    w.U64(offset);
    w.U64(size);
    w.U32(0);
    w.U32(0);
    w.U64(1);
    w.U64(0);
  };
  // Section 0 is the empty entry that ELF demands; the name table follows as section 1, which the
  // file header points to, and the payload as section 2.
  header(0, 0, 0, 0);
  header(1, 3, namesAt, names.size());
  header(11, 1, payloadAt, payload.size());
  return std::move(w.Bytes());
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors of buffered writes; a file that could not be opened
  // gives false as well.
  return static_cast<bool>(out.flush());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kvtest
