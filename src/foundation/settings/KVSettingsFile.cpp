/*
 * Stores and fetches INI values as text, either in a file given by its path or in one inside the
 * library's own folder. Setters turn the value into text, build the path and end in Write; getters
 * lead to ReadOrWriteDefault, so a read can also change the file. Nothing is cached here, so each
 * call goes back to the profile helpers. Paths stay in UTF-8 internally, while callers pass and
 * receive narrow text.
 */
#include "foundation/settings/KVSettingsFile.h"

#include <cstring>
#include <optional>

#include "platform/files/KVIniFile.h"
#include "platform/files/KVPaths.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"

namespace KV {
namespace {

const char kSettingsFileName[] = "syscfg.INI";
// A value is read into 255 characters with the terminator.
constexpr size_t kMaxValueLength = 254;

// Null becomes empty text, because constructing a std::string from a null pointer is undefined.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Paths handed to the operating system are UTF-8; narrow names are in the
// system code page.
std::string OsPath(const char* narrowPath) { return kvp::NarrowToUtf8(Text(narrowPath)); }

// Joins without adding a separator, so the folder text has to end in '/'.
std::string SettingsPath(const std::string& fileName) { return kvp::ModuleFolder() + fileName; }

void Write(const std::string& path, const char* section, const char* key,
           const std::string& value) {
  // A null section or key ends the call with nothing written or reported, which lets
  // ReadOrWriteDefault pass its names on unchecked.
  if (section == nullptr || key == nullptr) return;
  kvp::WriteProfileString(path, section, key, value);
}

// The text read from the file (at most 254 characters), empty when missing.
std::string ReadRaw(const std::string& path, const char* section, const char* key) {
  // Null names read as empty text, so the getters answer with the default.
  if (section == nullptr || key == nullptr) return std::string();
  std::string value = kvp::ReadProfileString(path, section, key).value_or(std::string());
  // A 300-character value is cut to its first 254, and the read count is taken after the cut.
  if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
  return value;
}

// The value, or the default written back; read is the count read from the file.
std::string ReadOrWriteDefault(const std::string& path, const char* section, const char* key,
                               const char* defaultValue, size_t& read) {
  std::string value = ReadRaw(path, section, key);
  read = value.size();
  // The length is the only sign of success, so a key that is present but empty is treated like a
  // missing one.
  if (read != 0) return value;
  // A null default is written as empty text, so the next read finds nothing again and repeats this
  // path.
  const std::string fallback = Text(defaultValue);
  Write(path, section, key, fallback);
  return fallback;
}

// Returns the characters copied, without the terminator. The zero check must come before outSize -
// 1, which would wrap around to a huge limit. With ten characters and outSize 6, five are copied
// and out[5] gets the terminator.
size_t CopyOut(const std::string& text, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return 0;
  const size_t n = text.size() < outSize - 1 ? text.size() : outSize - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n;
}

// The largest size_t: CopyOut then takes the whole text, and nothing but the caller's buffer size
// limits the copy.
constexpr size_t kUnbounded = static_cast<size_t>(-1);

}  // namespace

// Converted back to the system code page for callers, whereas SettingsPath uses the UTF-8 folder
// directly.
std::string GetCurrentWorkPath() { return kvp::Utf8ToNarrow(kvp::ModuleFolder()); }

void KVWriteProfileString(const char* file, const char* section, const char* key,
                          const char* value) {
  Write(OsPath(file), section, key, Text(value));
}

void KVWriteProfileString(const char* file, const char* section, const char* key, short value) {
  Write(OsPath(file), section, key, kvp::FormatInt(value));
}

void KVWriteProfileString(const char* file, const char* section, const char* key, int value) {
  Write(OsPath(file), section, key, kvp::FormatInt(value));
}

void KVWriteProfileString(const char* file, const char* section, const char* key, long value) {
  Write(OsPath(file), section, key, kvp::FormatInt(value));
}

void KVWriteProfileString(const char* file, const char* section, const char* key, bool value) {
  Write(OsPath(file), section, key, kvp::FormatInt(value ? 1 : 0));
}

void KVWriteProfileString(const char* file, const char* section, const char* key,
                          unsigned char value) {
  Write(OsPath(file), section, key, kvp::FormatInt(value));
}

// Six decimals here against ten in WriteMachineCompositeCFG, so 0.05 is stored as 0.050000.
void KVWriteProfileString(const char* file, const char* section, const char* key, double value) {
  Write(OsPath(file), section, key, kvp::FormatFixed(value, 6));
}

std::string KVGetProfileString(const char* file, const char* section, const char* key,
                               const char* defaultValue) {
  size_t read = 0;
  return ReadOrWriteDefault(OsPath(file), section, key, defaultValue, read);
}

int KVGetProfileStringEx(const char* file, const char* section, const char* key,
                         const char* defaultValue, char* out) {
  return KVGetProfileStringEx(file, section, key, defaultValue, out, kUnbounded);
}

int KVGetProfileStringEx(const char* file, const char* section, const char* key,
                         const char* defaultValue, char* out, size_t outSize) {
  size_t read = 0;
  const std::string value = ReadOrWriteDefault(OsPath(file), section, key, defaultValue, read);
  const size_t copied = CopyOut(value, out, outSize);
  // Taking the smaller count covers both cases. A default leaves read at 0, so the result is 0
  // although out holds text; a ten-character value in a 6-byte buffer has read 10 and copied 5,
  // giving 5.
  return static_cast<int>(read < copied ? read : copied);
}

void WriteMachineCompositeCFG(const char* section, const char* key, const char* value) {
  Write(SettingsPath(kSettingsFileName), section, key, Text(value));
}

void WriteMachineCompositeCFG(const char* section, const char* key, short value) {
  Write(SettingsPath(kSettingsFileName), section, key, kvp::FormatInt(value));
}

void WriteMachineCompositeCFG(const char* section, const char* key, bool value) {
  Write(SettingsPath(kSettingsFileName), section, key, value ? "1" : "0");
}

void WriteMachineCompositeCFG(const char* section, const char* key, int value) {
  Write(SettingsPath(kSettingsFileName), section, key, kvp::FormatInt(value));
}

void WriteMachineCompositeCFG(const char* section, const char* key, long value) {
  Write(SettingsPath(kSettingsFileName), section, key, kvp::FormatInt(value));
}

void WriteMachineCompositeCFG(const char* section, const char* key, double value) {
  Write(SettingsPath(kSettingsFileName), section, key, kvp::FormatFixed(value, 10));
}

std::string GetMachineCompositeCFG(const char* section, const char* key,
                                   const char* defaultValue) {
  size_t read = 0;
  return ReadOrWriteDefault(SettingsPath(kSettingsFileName), section, key, defaultValue, read);
}

int GetMachineCompositeCFG(const char* section, const char* key, const char* defaultValue,
                           char* out) {
  return GetMachineCompositeCFG(section, key, defaultValue, out, kUnbounded);
}

// The length of a default counts here, unlike in KVGetProfileStringEx: a missing key with default
// "0.05" returns 4 if the buffer has room.
int GetMachineCompositeCFG(const char* section, const char* key, const char* defaultValue,
                           char* out, size_t outSize) {
  const std::string value = GetMachineCompositeCFG(section, key, defaultValue);
  return static_cast<int>(CopyOut(value, out, outSize));
}

void WriteMachineCompositeCFGExt(const char* fileName, const char* section, const char* key,
                                 const char* value) {
  // Only a file inside the library's folder may be named.
  const std::string name = OsPath(fileName);
  // Tests the converted name, the same text that is joined to the folder below; a refusal is
  // silent.
  if (!kvp::IsBareFileName(name)) return;
  Write(SettingsPath(name), section, key, Text(value));
}

std::string GetMachineCompositeCFGExt(const char* fileName, const char* section,
                                      const char* key, const char* defaultValue) {
  // Only a file inside the library's folder may be named.
  const std::string name = OsPath(fileName);
  // A refused name returns the default without touching a file, so no key is created in this case.
  if (!kvp::IsBareFileName(name)) return Text(defaultValue);
  size_t read = 0;
  return ReadOrWriteDefault(SettingsPath(name), section, key, defaultValue, read);
}

}  // namespace KV
