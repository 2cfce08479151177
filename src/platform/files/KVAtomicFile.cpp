/*
 * Writes a temporary file beside the target and renames it into place. The constructor resolves
 * the path once; then come Open, writing through the handle, and Commit or Abandon, which the
 * destructor also calls. Both endings reset the handle and temporary name, so the object can be
 * opened again.
 */
#include "platform/files/KVAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace kvp {
namespace {

constexpr int kMaxLinks = 40;
constexpr int kMaxTempAttempts = 100;

// Keeps the slash so that a name can be appended: "/a/b.txt" gives "/a/", and "b.txt" gives "./".
std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ReadLinkText(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // readlink cuts long text without an error, so a completely filled buffer may be incomplete
    // and is doubled for another try.
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // EINVAL counts as success because some file systems do not support fsync on a folder.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// The umask can be read only by replacing it, so it is put back at once. A mask of 022 gives mode
// 0644.
mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : target_(ResolveLinks(path)) {}

AtomicFile::~AtomicFile() { Abandon(); }

std::string AtomicFile::ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    const std::string next = ReadLinkText(current);
    if (next.empty()) return current;
    // A relative link counts from the link's own folder: "/a/l" naming "x/y" leads to "/a/x/y".
    current = next[0] == '/' ? next : FolderOfPath(current) + next;
  }
  return current;
}

bool AtomicFile::Open() {
  if (file_ != nullptr || target_.empty()) return false;
  static std::atomic<unsigned> counter{0};
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return false;
  const mode_t mode = exists ? (st.st_mode & 07777) : CreationMode();
  for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
    const std::string temp = target_ + ".tmp" + std::to_string(::getpid()) + "_" +
                             std::to_string(counter++);
    // O_EXCL refuses a name already in use, and the loop then tries the next counter value. Mode
    // 0600 keeps the file private until fchmod sets the final mode.
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    ::fchmod(fd, mode);
    FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    temp_ = temp;
    file_ = file;
    return true;
  }
  return false;
}

int AtomicFile::Descriptor() const { return file_ != nullptr ? ::fileno(file_) : -1; }

bool AtomicFile::Commit() {
  if (file_ == nullptr) return false;
  bool ok = std::ferror(file_) == 0 && std::fflush(file_) == 0;
  // The call stands before "&& ok" here and in the next line so that it runs even after an earlier
  // failure; otherwise the stream would stay open.
  ok = ::fsync(::fileno(file_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  temp_.clear();
  // The result is ignored because the rename has already replaced the target, and false would
  // claim it was untouched.
  SyncFolder(FolderOfPath(target_));
  return true;
}

void AtomicFile::Abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace kvp
