/*
 * Turns the text of a resource script into binary resource entries. The text is first cut into
 * numbered lines of tokens; a Parser then walks them with one read position that its block readers
 * share and move forward. Dialogs, menus and bitmaps become entries when their block ends, while
 * strings gather by language and block and are written after the last line. A syntax error at any
 * depth is thrown as a Failure carrying its line number, and ParseSource turns it into false and a
 * message.
 */
#include "KVRcSource.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResStringBlock.h"

namespace kvrc {
namespace {

using kvp::res::ResName;

struct Token {
  std::string text;
  // Quoted text is data: Word gives an empty text for it and Number fails, so "END" in quotes does
  // not close a block.
  bool quoted = false;
};

struct Line {
  // Counted from 1 over all lines of the source, blank ones included, so messages match what an
  // editor shows.
  int number = 0;
  std::vector<Token> tokens;
};

// Thrown by Fail and caught in ParseSource; it does not derive from std::exception.
struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const Line& line, const std::string& message) {
  throw Failure{"line " + std::to_string(line.number) + ": " + message};
}

// The lead byte tells how many bytes form the character and gives its top bits; each byte after it
// adds six more.
std::u16string Utf8ToUtf16(const Line& line, const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    size_t n = 0;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      Fail(line, "bad UTF-8");
    }
    // Checked before the following bytes are read, so a character cut off at the end of the text
    // is an error.
    if (i + n > s.size()) Fail(line, "bad UTF-8");
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) Fail(line, "bad UTF-8");
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp >= 0x10000) {
      // Characters above 0xFFFF need two units: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D
      // and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

// Works line by line, so neither a token nor a quoted text can run over a line end. Blank and
// comment lines are counted but not returned.
std::vector<Line> Tokenize(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line;
    line.number = number;
    size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      // A carriage return counts as a blank, so files with Windows line ends read the same.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#' || (c == '/' && i + 1 < raw.size() && raw[i + 1] == '/')) {
        // Comment signs count only where a token could start: a//b stays one word, and a # inside
        // quotes is text.
        break;
      } else if (c == '"') {
        Token t;
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          char d = raw[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          // A backslash that ends the line has nothing to escape and is kept as it is; the text
          // then fails as unterminated.
          if (d == '\\' && i < raw.size()) {
            const char e = raw[i++];
            // Apart from t and n, the escaped character stands for itself, which is how a quote or
            // a backslash gets into a text.
            d = e == 't' ? '\t' : e == 'n' ? '\n' : e;
          }
          t.text.push_back(d);
        }
        if (!closed) Fail(line, "unterminated text");
        // Pushed even when empty, so "" still counts as a token and keeps later positions in
        // place.
        line.tokens.push_back(t);
      } else {
        Token t;
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') t.text.push_back(raw[i++]);
        line.tokens.push_back(t);
      }
    }
    if (!line.tokens.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Does no range check beyond the syntax; callers test limits or narrow the result themselves.
long Number(const Line& line, size_t index) {
  if (index >= line.tokens.size() || line.tokens[index].quoted) Fail(line, "number expected");
  const std::string& s = line.tokens[index].text;
  char* end = nullptr;
  // Base 0 takes the base from the prefix: 10 is ten, 0x10 sixteen and 010 eight.
  const long v = std::strtol(s.c_str(), &end, 0);
  // The whole token must be used up, so "12x" is an error and not 12.
  if (end == s.c_str() || *end != '\0') Fail(line, "bad number '" + s + "'");
  return v;
}

std::u16string Quoted(const Line& line, size_t index) {
  if (index >= line.tokens.size() || !line.tokens[index].quoted) Fail(line, "text expected");
  return Utf8ToUtf16(line, line.tokens[index].text);
}

// Never fails: a missing or quoted token gives an empty text, which matches no keyword and ends in
// the caller's error branch. The reference points into the line, so the line must outlive it.
const std::string& Word(const Line& line, size_t index) {
  static const std::string none;
  return index < line.tokens.size() && !line.tokens[index].quoted ? line.tokens[index].text : none;
}

// The six names must match exactly to become their predefined class numbers; any other spelling,
// such as "Button", stays a class name in text.
ResName ClassOf(const std::string& name) {
  static const std::map<std::string, uint16_t> atoms = {{"BUTTON", 0x80}, {"EDIT", 0x81},
                                                        {"STATIC", 0x82}, {"LISTBOX", 0x83},
                                                        {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
  const auto it = atoms.find(name);
  if (it != atoms.end()) return ResName::Id(it->second);
  return ResName::Text(std::u16string(name.begin(), name.end()));
}

// Good for one Run, which moves the collected entries out.
class Parser {
 public:
  explicit Parser(std::vector<Line> lines) : lines_(std::move(lines)) {}

  std::vector<kvp::res::ResourceEntry> Run() {
    while (pos_ < lines_.size()) {
      // Steps past the opening line before a block reader starts; StringTable relies on this to
      // find its opening line again. The reference stays valid because lines_ does not change
      // during parsing.
      const Line& line = lines_[pos_++];
      const std::string& keyword = Word(line, 0);
      if (keyword == "LANGUAGE") {
        // Holds for the blocks that follow, up to the next LANGUAGE line.
        language_ = static_cast<uint16_t>(Number(line, 1));
      } else if (keyword == "STRINGTABLE") {
        StringTable();
      } else if (keyword == "DIALOG" || keyword == "DIALOGEX") {
        Dialog(line, keyword == "DIALOGEX");
      } else if (keyword == "MENU" || keyword == "MENUEX") {
        Menu(line, keyword == "MENUEX");
      } else if (keyword == "BITMAP") {
        Bitmap(line);
      } else {
        Fail(line, "unknown block '" + keyword + "'");
      }
    }
    // Written last because several string tables may fill the same block of sixteen.
    for (const auto& [key, block] : strings_) {
      // The keys of the map are unique and string entries are added nowhere else, so this cannot
      // meet a duplicate and the number of line0_ reaches no message.
      Add(line0_, kvp::res::kTypeString, key.second, key.first, kvp::res::WriteStringBlock(block));
    }
    return std::move(entries_);
  }

 private:
  // When the lines run out, the error names the line that opened the block, since there is no
  // later line to point to.
  const Line& Next(const Line& opening) {
    if (pos_ >= lines_.size()) Fail(opening, "END missing");
    return lines_[pos_++];
  }

  void Add(const Line& line, uint16_t type, uint16_t id, uint16_t language, std::vector<uint8_t> data) {
    // Language is part of the key, so one id may appear once in each language.
    if (!seen_.insert(std::make_tuple(type, id, language)).second) Fail(line, "resource defined twice");
    kvp::res::ResourceEntry e;
    e.type = ResName::Id(type);
    e.name = ResName::Id(id);
    e.language = language;
    e.data = std::move(data);
    entries_.push_back(std::move(e));
  }

  void StringTable() {
    const Line& opening = lines_[pos_ - 1];
    for (;;) {
      const Line& line = Next(opening);
      if (Word(line, 0) == "END") return;
      const long id = Number(line, 0);
      if (id < 0 || id > 0xFFFF) Fail(line, "string id out of range");
      const auto key = std::make_pair(language_, kvp::res::StringBlockOfId(static_cast<uint32_t>(id)));
      // The low four bits pick the slot: id 35 is 2 * 16 + 3 and lands in slot 3.
      std::u16string& slot = strings_[key][static_cast<size_t>(id) & 15];
      // An empty slot means a free one. That is why empty strings are refused below: a second
      // definition of the same id would go unnoticed after one.
      if (!slot.empty()) Fail(line, "string defined twice");
      slot = Quoted(line, 1);
      if (slot.empty()) Fail(line, "empty string");
    }
  }

  void Dialog(const Line& opening, bool extended) {
    kvp::res::DialogTemplate d;
    d.extended = extended;
    const long id = Number(opening, 1);
    d.x = static_cast<int16_t>(Number(opening, 2));
    d.y = static_cast<int16_t>(Number(opening, 3));
    d.cx = static_cast<int16_t>(Number(opening, 4));
    d.cy = static_cast<int16_t>(Number(opening, 5));
    bool hasFont = false;
    // The lines may come in any order; a repeated STYLE, CAPTION or FONT replaces the earlier one.
    for (;;) {
      const Line& line = Next(opening);
      const std::string& keyword = Word(line, 0);
      if (keyword == "END") break;
      if (keyword == "STYLE") {
        d.style = static_cast<uint32_t>(Number(line, 1));
      } else if (keyword == "EXSTYLE") {
        d.exStyle = static_cast<uint32_t>(Number(line, 1));
      } else if (keyword == "CAPTION") {
        d.title = Quoted(line, 1);
      } else if (keyword == "FONT") {
        hasFont = true;
        d.pointSize = static_cast<uint16_t>(Number(line, 1));
        d.face = Quoted(line, 2);
        // The three extra values come together: with a fourth token present, Number fails if
        // either of the other two is missing.
        if (extended && line.tokens.size() > 3) {
          d.weight = static_cast<uint16_t>(Number(line, 3));
          d.italic = static_cast<uint8_t>(Number(line, 4));
          d.charset = static_cast<uint8_t>(Number(line, 5));
        }
      } else if (keyword == "CONTROL") {
        // CONTROL id CLASS style x y cx cy "text" [exstyle]
        kvp::res::DialogItem item;
        const long itemId = Number(line, 1);
        // Plain templates store 16-bit control ids and extended ones 32-bit: -1 becomes 0xFFFF or
        // 0xFFFFFFFF.
        item.id = extended ? static_cast<uint32_t>(itemId) : static_cast<uint16_t>(itemId);
        item.className = ClassOf(Word(line, 2));
        item.style = static_cast<uint32_t>(Number(line, 3));
        item.x = static_cast<int16_t>(Number(line, 4));
        item.y = static_cast<int16_t>(Number(line, 5));
        item.cx = static_cast<int16_t>(Number(line, 6));
        item.cy = static_cast<int16_t>(Number(line, 7));
        item.title = ResName::Text(Quoted(line, 8));
        if (line.tokens.size() > 9) item.exStyle = static_cast<uint32_t>(Number(line, 9));
        d.items.push_back(std::move(item));
      } else {
        Fail(line, "unknown dialog line '" + keyword + "'");
      }
    }
    // Set after the loop, because a STYLE line below the FONT line would overwrite the bit. The
    // flag tells the reader of the template that font data follows.
    if (hasFont) d.style |= 0x40;  // DS_SETFONT
    if (id < 0 || id > 0xFFFF) Fail(opening, "dialog id out of range");
    Add(opening, kvp::res::kTypeDialog, static_cast<uint16_t>(id), language_,
        kvp::res::WriteDialogTemplate(d));
  }

  // Reads one menu level up to its own END. A POPUP calls this again with its own line as the
  // opening, so a missing END is reported at the innermost popup still open.
  void MenuItems(const Line& opening, int depth, std::vector<kvp::res::MenuTemplateItem>& items) {
    if (depth > kvp::res::kMaxMenuDepth) Fail(opening, "menu nested too deep");
    for (;;) {
      const Line& line = Next(opening);
      const std::string& keyword = Word(line, 0);
      if (keyword == "END") {
        // The binary format marks the last item of each level, so a level without items cannot be
        // written.
        if (items.empty()) Fail(line, "empty menu level");
        return;
      }
      kvp::res::MenuTemplateItem item;
      if (keyword == "POPUP") {
        item.popup = true;
        item.text = Quoted(line, 1);
        MenuItems(line, depth + 1, item.children);
      } else if (keyword == "MENUITEM" && Word(line, 1) == "SEPARATOR") {
        item.separator = true;
        // The separator type bit exists in extended templates; a plain one keeps type 0 and relies
        // on the flag above.
        item.type = extended_ ? 0x0800 : 0;
      } else if (keyword == "MENUITEM") {
        const long id = Number(line, 1);
        // Plain templates hold 16-bit command ids; 0 is refused in both forms.
        if (id <= 0 || id > (extended_ ? 0x7FFFFFFF : 0xFFFF)) Fail(line, "command id out of range");
        item.id = static_cast<uint32_t>(id);
        item.text = Quoted(line, 2);
      } else {
        Fail(line, "unknown menu line '" + keyword + "'");
      }
      items.push_back(std::move(item));
    }
  }

  void Menu(const Line& opening, bool extended) {
    const long id = Number(opening, 1);
    if (id < 0 || id > 0xFFFF) Fail(opening, "menu id out of range");
    kvp::res::MenuTemplate m;
    m.extended = extended;
    // MenuItems reads this on every level, so it must be set before the call.
    extended_ = extended;
    MenuItems(opening, 0, m.items);
    Add(opening, kvp::res::kTypeMenu, static_cast<uint16_t>(id), language_, kvp::res::WriteMenuTemplate(m));
  }

  // BITMAP id width height, then one row a line, top row first: a hex digit
  // per pixel, the colour's index in the 16-colour palette; compiled as a
  // 4-bit packed bitmap (header, palette, rows bottom first, each padded to
  // 4 bytes).
  void Bitmap(const Line& opening) {
    // Stored as red, green, blue; the output below needs them the other way round.
    static const uint8_t kPalette[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    const long id = Number(opening, 1);
    const long width = Number(opening, 2);
    const long height = Number(opening, 3);
    if (id <= 0 || id > 0xFFFF) Fail(opening, "bitmap id out of range");
    if (width <= 0 || height <= 0 || width > 256 || height > 256) Fail(opening, "bitmap size out of range");
    std::vector<std::string> rows;
    for (;;) {
      const Line& line = Next(opening);
      const std::string& word = Word(line, 0);
      if (word == "END") break;
      // Checked here so that the digit conversion further down cannot fail.
      if (static_cast<long>(word.size()) != width || word.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        Fail(line, "bitmap row of " + std::to_string(width) + " hex digits expected");
      }
      rows.push_back(word);
    }
    if (static_cast<long>(rows.size()) != height) Fail(opening, "bitmap of " + std::to_string(height) + " rows expected");
    // Rounds the row up to whole 32-bit units: 9 pixels are 36 bits, (36 + 31) / 32 = 2 units, so
    // 8 bytes. The division must come before the last * 4.
    const size_t stride = static_cast<size_t>((width * 4 + 31) / 32 * 4);
    std::vector<uint8_t> data;
    // Writes the low byte first whatever the byte order of the building machine.
    auto put32 = [&data](uint32_t v) {
      for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&data](uint16_t v) {
      data.push_back(static_cast<uint8_t>(v));
      data.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The header starts with its own size, 40 bytes. No file header comes before it, as a bitmap
    // resource has none.
    put32(40);
    put32(static_cast<uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, which the reverse loop
    // below provides.
    put32(static_cast<uint32_t>(height));
    put16(1);
    // Four bits per pixel, matching the sixteen palette entries announced further down.
    put16(4);
    put32(0);  // BI_RGB
    put32(static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    put32(0);
    put32(0);
    put32(16);
    put32(0);
    for (const auto& rgb : kPalette) {
      // Palette entries are blue, green, red and a zero byte.
      data.push_back(rgb[2]);
      data.push_back(rgb[1]);
      data.push_back(rgb[0]);
      data.push_back(0);
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
      std::vector<uint8_t> packed(stride, 0);
      for (size_t x = 0; x < row->size(); ++x) {
        const uint8_t v = static_cast<uint8_t>(std::stoi(std::string(1, (*row)[x]), nullptr, 16));
        // The left pixel goes into the high half of the byte: the digits "1A" become 0x1A. With an
        // odd width the last low half stays 0.
        packed[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? v << 4 : v);
      }
      data.insert(data.end(), packed.begin(), packed.end());
    }
    Add(opening, kvp::res::kTypeBitmap, static_cast<uint16_t>(id), language_, std::move(data));
  }

  std::vector<Line> lines_;
  // Index of the next unread line, shared by all block readers.
  size_t pos_ = 0;
  // Applies to blocks that come before any LANGUAGE line.
  uint16_t language_ = kvp::res::kLangEnglishUS;
  bool extended_ = false;
  Line line0_;
  // Keyed by language and block number; the order of the map also fixes the order in which the
  // blocks are written.
  std::map<std::pair<uint16_t, uint16_t>, kvp::res::StringBlock> strings_;
  std::set<std::tuple<uint16_t, uint16_t, uint16_t>> seen_;
  std::vector<kvp::res::ResourceEntry> entries_;
};

}  // namespace

// On failure entries keeps its old content, because it is assigned only after Run has finished; on
// success error is left alone.
bool ParseSource(const std::string& text, std::vector<kvp::res::ResourceEntry>& entries,
                 std::string& error) {
  try {
    // Inside the try because cutting the text into tokens can fail as well.
    Parser parser(Tokenize(text));
    entries = parser.Run();
    return true;
  } catch (const Failure& f) {
    error = f.message;
    return false;
  }
}

}  // namespace kvrc
