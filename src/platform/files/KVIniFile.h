#pragma once
// Reader and writer of INI files with the semantics of the private-profile
// functions: case-insensitive section and key names, whitespace trimmed,
// a new key appended to its section, every other line kept.
#include <optional>
#include <string>
#include <vector>

namespace kvp {

class IniFile {
 public:
  explicit IniFile(std::string path);

  // Reads the file; a missing file gives an empty document and true.
  bool Load();
  // Writes atomically and durably (kvp::AtomicFile: the old file stays
  // whole until the new one is on the disk).
  // Lines end as in the loaded file; a new file gets "\r\n".
  bool Save() const;

  const std::string& Path() const { return path_; }

  // The value of a key, or nothing when the section or key is missing. The
  // first matching section and key count; one pair of matching quotes
  // around the value is removed.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  // Sets a key, creating its section at the end when needed. Line breaks in
  // the value are replaced by spaces.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void RemoveKey(const std::string& section, const std::string& key);
  void RemoveSection(const std::string& section);
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;

 private:
  std::string path_;
  std::vector<std::string> lines_;
  std::string lineEnd_ = "\r\n";
};

// One-shot forms over a file path.
std::optional<std::string> ReadProfileString(const std::string& file, const std::string& section,
                                             const std::string& key);
bool WriteProfileString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace kvp
