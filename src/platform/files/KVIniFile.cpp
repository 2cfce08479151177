/*
 * Holds an INI file as a plain list of lines and parses them anew on each lookup or edit, which is
 * how comments, blank lines and unknown text survive a round trip. Load fills the list and notes
 * the line ending, the editing methods change the list in memory, and Save writes it all back
 * through AtomicFile. Load has to come first for an existing file, because the constructor stores
 * only the path and Save would replace the file with whatever the list holds. The profile
 * functions at the end run that sequence for a single key.
 */
#include "platform/files/KVIniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/files/KVAtomicFile.h"
#include "platform/text/KVCodePage.h"

namespace kvp {
namespace {

const char* const kBlanks = " \t\v\f\r";

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  // Text made only of blanks has no first character to keep and gives an empty string.
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Names are compared with line breaks read as spaces, the form Set writes.
std::string OneLine(const std::string& text) {
  std::string out = text;
  // A break left inside a name or value would split the line at the next Load. Each break
  // character gives one space, so "\r\n" inside the text becomes two.
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return Trim(out);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Case is ignored for ASCII letters, but never in the trail byte of a
// double-byte character of the system code page.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Both bytes of the pair must match exactly and are stepped over together, so a trail byte
    // 0x41 is not taken for the letter A and matched with 0x61. A lead byte at the very end has no
    // partner and is compared alone.
    if (IsLeadByte(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsComment(const std::string& trimmed) {
  return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
}

// The name of a section line "[name]", or nothing.
std::optional<std::string> SectionName(const std::string& line) {
  const std::string t = Trim(line);
  // Text after the bracket is ignored: "[ Main ] ; note" gives "Main", and "[]" gives an empty
  // name. A line without the closing bracket is neither a section nor a key, as SplitKeyLine
  // refuses a leading '[' too.
  if (t.size() < 2 || t[0] != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return OneLine(t.substr(1, close - 1));
}

// Splits a key line "key = value"; false for lines that hold no key.
bool SplitKeyLine(const std::string& line, std::string& key, std::string& value) {
  const std::string t = Trim(line);
  if (t.empty() || IsComment(t) || t[0] == '[') return false;
  // The first '=' splits the line, so "path = a=b" gives the key "path" and the value "a=b". A ';'
  // after the value stays part of it.
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = OneLine(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return !key.empty();
}

std::string StripQuotes(const std::string& value) {
  // The length check keeps a lone quote character from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

bool IniFile::Load() {
  lines_.clear();
  lineEnd_ = "\r\n";
  struct stat st {};
  // Only a missing file or folder counts as an empty document. Other errors, such as denied
  // access, return false, so that a caller does not save over a file it could not read.
  if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (S_ISDIR(st.st_mode)) return false;
  FILE* file = std::fopen(path_.c_str(), "rb");
  if (file == nullptr) return false;
  std::string data;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and has to be asked
  // before fclose.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) return false;

  // The first line break decides for the whole file, so a file with mixed endings is saved with
  // one kind. The test for position 0 guards the look at the preceding character.
  const size_t firstBreak = data.find('\n');
  if (firstBreak != std::string::npos && (firstBreak == 0 || data[firstBreak - 1] != '\r')) {
    lineEnd_ = "\n";
  }
  size_t start = 0;
  // A final break adds no empty line: "a\nb\n" and "a\nb" both load as two lines, and Save ends
  // both with a break.
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool IniFile::Save() const {
  std::string data;
  for (const std::string& line : lines_) {
    data += line;
    data += lineEnd_;
  }
  AtomicFile file(path_);
  if (!file.Open()) return false;
  std::fwrite(data.data(), 1, data.size(), file.Handle());
  return file.Commit();
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const {
  const std::string wantSection = OneLine(section);
  const std::string wantKey = OneLine(key);
  bool inSection = false;
  bool seen = false;
  for (const std::string& line : lines_) {
    if (const auto name = SectionName(line)) {
      // The next section line after the match ends the search, so a repeated section further down
      // is not consulted.
      if (seen && inSection) break;
      inSection = SameName(*name, wantSection);
      seen = seen || inSection;
      continue;
    }
    if (!inSection) continue;
    std::string k, v;
    if (SplitKeyLine(line, k, v) && SameName(k, wantKey)) return StripQuotes(v);
  }
  return std::nullopt;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  const std::string wantSection = OneLine(section);
  const std::string wantKey = OneLine(key);
  const std::string text = OneLine(value);
  // SplitKeyLine rejects a line without a key, so such an entry could never be read back.
  if (wantKey.empty()) return;
  // The value lines_.size() stands for "section not found yet". insertAt follows the last key
  // line: for "[a]", "x=1", "", "[b]" it ends at 2, so a new key lands above the blank line.
  size_t sectionLine = lines_.size();
  size_t insertAt = lines_.size();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i])) {
      if (sectionLine != lines_.size()) break;
      if (SameName(*name, wantSection)) {
        sectionLine = i;
        insertAt = i + 1;
      }
      continue;
    }
    if (sectionLine == lines_.size()) continue;
    std::string k, v;
    if (SplitKeyLine(lines_[i], k, v)) {
      if (SameName(k, wantKey)) {
        // Keeps the key's spelling in the file but not the spacing or quotes: setting "key" to 2
        // turns "Key = 1" into "Key=2".
        lines_[i] = k + "=" + text;
        return;
      }
      insertAt = i + 1;
    }
  }
  if (sectionLine == lines_.size()) {
    lines_.push_back("[" + wantSection + "]");
    insertAt = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<long>(insertAt), wantKey + "=" + text);
}

// Removes one line at most, but unlike Get it goes on into repeated sections when the first one
// lacks the key.
void IniFile::RemoveKey(const std::string& section, const std::string& key) {
  const std::string wantSection = OneLine(section);
  const std::string wantKey = OneLine(key);
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i])) {
      inSection = SameName(*name, wantSection);
      continue;
    }
    std::string k, v;
    if (inSection && SplitKeyLine(lines_[i], k, v) && SameName(k, wantKey)) {
      lines_.erase(lines_.begin() + static_cast<long>(i));
      return;
    }
  }
}

void IniFile::RemoveSection(const std::string& section) {
  const std::string wantSection = OneLine(section);
  std::vector<std::string> kept;
  bool dropping = false;
  for (const std::string& line : lines_) {
    // The flag changes only at section lines, so comments and blank lines inside the section go
    // with it, as do repeated sections of the same name.
    if (const auto name = SectionName(line)) dropping = SameName(*name, wantSection);
    if (!dropping) kept.push_back(line);
  }
  lines_ = std::move(kept);
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    const auto name = SectionName(line);
    if (!name) continue;
    bool known = false;
    for (const std::string& n : names) known = known || SameName(n, *name);
    if (!known) names.push_back(*name);
  }
  return names;
}

// Gathers keys from all sections of that name, listing each once in its first spelling, so a key
// from a repeated section can appear here although Get does not find it.
std::vector<std::string> IniFile::Keys(const std::string& section) const {
  const std::string wantSection = OneLine(section);
  std::vector<std::string> keys;
  bool inSection = false;
  for (const std::string& line : lines_) {
    if (const auto name = SectionName(line)) {
      inSection = SameName(*name, wantSection);
      continue;
    }
    std::string k, v;
    if (!inSection || !SplitKeyLine(line, k, v)) continue;
    bool known = false;
    for (const std::string& n : keys) known = known || SameName(n, k);
    if (!known) keys.push_back(k);
  }
  return keys;
}

std::optional<std::string> ReadProfileString(const std::string& file, const std::string& section,
                                             const std::string& key) {
  IniFile ini(file);
  if (!ini.Load()) return std::nullopt;
  return ini.Get(section, key);
}

bool WriteProfileString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
  IniFile ini(file);
  // An unreadable file is left alone rather than replaced.
  if (!ini.Load()) return false;
  ini.Set(section, key, value);
  return ini.Save();
}

}  // namespace kvp
