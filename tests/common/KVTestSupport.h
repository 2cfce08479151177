#pragma once
// Small helpers shared by the test programs: a temporary folder of the test's
// own, streams over temporary files, bytes as hex text, and a full disk.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"

namespace kvtest {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "kvtest-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    path_ = made ? std::string(made) + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Ends in '/'.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// While it lives, a write that would take any file of the process past
// `bytes` fails (EFBIG), as it would on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  void (*handler_)(int) = SIG_DFL;
};

inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Runs writer on a stream over a temporary file and returns the bytes written.
inline std::vector<uint8_t> WriteBytes(const std::function<void(IKVStream*)>& writer) {
  IKVStream stream;
  FILE* file = std::tmpfile();
  stream.GetImpl()->AttachHandle(file);
  writer(&stream);
  std::fflush(file);
  std::vector<uint8_t> bytes;
  std::rewind(file);
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  return bytes;
}

// Runs reader on a stream over a temporary file holding bytes; returns its result.
inline bool ReadBytes(const std::vector<uint8_t>& bytes,
                      const std::function<bool(IKVStream*)>& reader, short version = 1002) {
  IKVStream stream;
  FILE* file = std::tmpfile();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  stream.GetImpl()->AttachHandle(file);
  stream.GetImpl()->SetVersion(version);
  const bool ok = reader(&stream);
  std::fclose(file);
  return ok;
}

// Every proper prefix of bytes must fail to read (and must not crash).
inline size_t CountTruncationsThatRead(const std::vector<uint8_t>& bytes,
                                       const std::function<bool(IKVStream*)>& reader) {
  size_t accepted = 0;
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    if (ReadBytes(cut, reader)) ++accepted;
  }
  return accepted;
}

}  // namespace kvtest
