/*
 * Works out where the library and the host executable lie, asking the dynamic loader for the first
 * and /proc/self/exe for the second. Each path is resolved once and cached for the life of the
 * process. The folder functions look at the overrides first, under their mutex, and fall back to
 * the cached path; ModuleFilePath ignores the overrides.
 */
#include "platform/files/KVPaths.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace kvp {
namespace {

struct Overrides {
  std::mutex mutex;
  std::string moduleFolder;
  std::string executableFolder;
};

Overrides& TheOverrides() {
  static Overrides overrides;
  return overrides;
}

std::string ReadLink(const char* link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(link, buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // readlink cuts a long target silently and adds no terminator, so a completely filled buffer
    // may hold only part of it. The size then doubles, 256 to 512 and on, until there is room to
    // spare.
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string RealPath(const char* path) {
  // realpath allocates the result with malloc, hence the deleter; if it fails, the path is used as
  // given.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : std::string(path);
}

// The object file that holds this function: the shared library, or the
// executable when these objects are linked into a program.
std::string FindModuleFile() {
  Dl_info info{};
  link_map* map = nullptr;
  if (::dladdr1(reinterpret_cast<void*>(&FindModuleFile), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0) {
    return ReadLink("/proc/self/exe");
  }
  // The loader leaves the name of the main program empty, so an empty name means the code is
  // linked into the executable.
  if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') {
    return ReadLink("/proc/self/exe");
  }
  return RealPath(map->l_name);
}

// Resolved once, at the first call (during load), before the host can
// change the current folder.
const std::string& ModuleFileCached() {
  static const std::string path = FindModuleFile();
  return path;
}

const std::string& ExecutableFileCached() {
  static const std::string path = ReadLink("/proc/self/exe");
  return path;
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  // The separator is kept: "/opt/a/b.so" gives "/opt/a/".
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string ModuleFolder() {
  {
    Overrides& o = TheOverrides();
    const std::lock_guard<std::mutex> lock(o.mutex);
    if (!o.moduleFolder.empty()) return o.moduleFolder;
  }
  return WithTrailingSlash(FolderOf(ModuleFileCached()));
}

std::string ModuleFilePath() { return ModuleFileCached(); }

std::string ExecutableFolder() {
  {
    Overrides& o = TheOverrides();
    const std::lock_guard<std::mutex> lock(o.mutex);
    if (!o.executableFolder.empty()) return o.executableFolder;
  }
  return WithTrailingSlash(FolderOf(ExecutableFileCached()));
}

void OverrideFolders(const std::string& moduleFolder, const std::string& executableFolder) {
  Overrides& o = TheOverrides();
  const std::lock_guard<std::mutex> lock(o.mutex);
  o.moduleFolder = moduleFolder.empty() ? std::string() : WithTrailingSlash(moduleFolder);
  o.executableFolder =
      executableFolder.empty() ? std::string() : WithTrailingSlash(executableFolder);
}

bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // An embedded NUL is refused because C file calls would stop reading the name there.
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace kvp
