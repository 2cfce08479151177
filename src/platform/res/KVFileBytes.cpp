/*
 * Opens a regular file and copies byte ranges out of it, each checked against the size taken at
 * opening.
 */
#include "platform/res/KVFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvp::res {

FileBytes::FileBytes(const std::string& path) : file_(nullptr, &std::fclose) {
  // Opened without waiting: a FIFO or device is refused instead of blocking the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  file_.reset(::fdopen(fd, "rb"));
  // fdopen takes over the descriptor only when it succeeds.
  if (!file_) {
    ::close(fd);
    return;
  }
  size_ = static_cast<uint64_t>(st.st_size);
}

bool FileBytes::Read(uint64_t offset, size_t n, std::vector<uint8_t>& out) const {
  // Written as a subtraction because offset + n could overflow: with size 100 and offset 90, n may
  // be 10 at most.
  if (!file_ || offset > size_ || n > size_ - offset) return false;
  out.assign(n, 0);
  if (n == 0) return true;
  if (::fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, n, file_.get()) == n;
}

}  // namespace kvp::res
