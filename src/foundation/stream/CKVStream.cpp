#include "foundation/stream/CKVStream.h"

#include <string>

#include "platform/text/KVCodePage.h"

bool CKVStream::Open(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return false;
  // Narrow paths are in the system code page; the file system takes UTF-8.
  const std::string name = kvp::NarrowToUtf8(path);
  FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return false;
  file_ = file;
  failed_ = false;
  end_ = -1;
  return true;
}

void CKVStream::Close() {
  if (file_ == nullptr) return;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  end_ = -1;
}

void CKVStream::AttachHandle(FILE* file) {
  file_ = file;
  failed_ = false;
  end_ = -1;
}

// A short transfer is reported and latched, so a record reader or writer can
// fail as a whole.
bool CKVStream::Write(const void* buffer, long n) {
  if (n == 0) return true;
  if (n < 0) {
    failed_ = true;
    return false;
  }
  if (file_ == nullptr || buffer == nullptr) {
    failed_ = true;
    return false;
  }
  end_ = -1;
  if (std::fwrite(buffer, 1, static_cast<size_t>(n), file_) != static_cast<size_t>(n)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool CKVStream::Read(void* buffer, long n) {
  if (n == 0) return true;
  if (n < 0) {
    failed_ = true;
    return false;
  }
  if (file_ == nullptr || buffer == nullptr) {
    failed_ = true;
    return false;
  }
  if (std::fread(buffer, 1, static_cast<size_t>(n), file_) != static_cast<size_t>(n)) {
    failed_ = true;
    return false;
  }
  return true;
}

// The end is measured once (seeking there and back drops the read buffer) and
// measured again after a write.
long long CKVStream::GetRemaining() const {
  if (file_ == nullptr) return -1;
  const long here = std::ftell(file_);
  if (here < 0) return -1;
  if (end_ < 0) {
    if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
    end_ = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
  }
  if (end_ < here) return -1;
  return static_cast<long long>(end_ - here);
}
