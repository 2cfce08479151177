/*
 * Splits paths at the last separator of either kind, tests whether a file can be opened, and
 * delivers the library's folder as UTF-16. The title is cut from the result of GetFileName,
 * whereas the extension is searched in the path itself. The buffer forms of GetModuleDirectoryW
 * rest on the string form.
 */
#include "foundation/util/KVFileNames.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/KVPaths.h"
#include "platform/text/KVCodePage.h"

namespace KV {
namespace {

const char kSeparators[] = "/\\";
// The buffer size the callers of the unsized form provide.
constexpr size_t kModuleDirectoryUnits = 256;

}  // namespace

std::string GetFileDirectory(const std::string& path) {
  const size_t cut = path.find_last_of(kSeparators);
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string GetFileName(const std::string& path) {
  const size_t cut = path.find_last_of(kSeparators);
  return cut == std::string::npos ? std::string() : path.substr(cut + 1);
}

std::string GetFileExt(const std::string& path) {
  // The extension is looked for in the file name only, never in a folder.
  const size_t cut = path.find_last_of(kSeparators);
  // In "a.b/c" the name starts at 4 and the dot is at 1, so there is no extension.
  const size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return std::string();
  return path.substr(dot + 1);
}

std::string GetFileTitle(const std::string& path) {
  // A path without a separator has an empty name here and so an empty title. "d/a.tar.gz" gives
  // "a.tar".
  const std::string name = GetFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsFileExisted(const char* fileName) {
  if (fileName == nullptr || *fileName == '\0') return false;
  const std::string path = kvp::NarrowToUtf8(fileName);
  std::error_code ec;
  // Some platforms let a folder be opened for reading, so it is ruled out first. The error code
  // form reports failure as false without throwing, and the open then decides.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

int GetModuleDirectoryW(char16_t* buffer) {
  return GetModuleDirectoryW(buffer, kModuleDirectoryUnits);
}

int GetModuleDirectoryW(char16_t* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const std::u16string folder = GetModuleDirectoryW();
  if (folder.size() + 1 > size) {
    buffer[0] = 0;
    return 0;
  }
  folder.copy(buffer, folder.size());
  buffer[folder.size()] = 0;
  // Unlike the text conversion counts, this length excludes the terminator, so 256 units carry at
  // most 255.
  return static_cast<int>(folder.size());
}

std::u16string GetModuleDirectoryW() {
  return kvp::NarrowToUtf16(kvp::ModuleFolder(), kvp::kCodePageUtf8);
}

}  // namespace KV
