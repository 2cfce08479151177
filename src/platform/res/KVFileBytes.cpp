#include "platform/res/KVFileBytes.h"

#include <sys/stat.h>

namespace kvp::res {

FileBytes::FileBytes(const std::string& path) : file_(std::fopen(path.c_str(), "rb"), &std::fclose) {
  struct stat st {};
  if (file_ && (::fstat(::fileno(file_.get()), &st) != 0 || !S_ISREG(st.st_mode))) file_.reset();
  if (file_) size_ = static_cast<uint64_t>(st.st_size);
}

bool FileBytes::Read(uint64_t offset, size_t n, std::vector<uint8_t>& out) const {
  if (!file_ || offset > size_ || n > size_ - offset) return false;
  out.assign(n, 0);
  if (n == 0) return true;
  if (::fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, n, file_.get()) == n;
}

}  // namespace kvp::res
