#pragma once
// Helpers shared by the fuzz targets: a stream over the input bytes, a sink
// stream, and a temporary folder of the process for readers that take a path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"

namespace kvfuzz {

// An IKVStream reading the given bytes; the bytes are copied.
class InputStream {
 public:
  InputStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {
    // A one-byte buffer stands in for empty input, so the file can be opened.
    if (bytes_.empty()) {
      bytes_.push_back(0);
      file_ = fmemopen(bytes_.data(), 1, "rb");
      if (file_ != nullptr) std::fgetc(file_);
    } else {
      file_ = fmemopen(bytes_.data(), bytes_.size(), "rb");
    }
    stream_.GetImpl()->AttachHandle(file_);
  }
  ~InputStream() {
    if (file_ != nullptr) std::fclose(file_);
  }
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  bool Ok() const { return file_ != nullptr; }
  IKVStream* Stream() { return &stream_; }
  FILE* File() { return file_; }

 private:
  std::vector<uint8_t> bytes_;
  FILE* file_ = nullptr;
  IKVStream stream_;
};

// An IKVStream that collects what is written.
class OutputStream {
 public:
  OutputStream() {
    file_ = open_memstream(&buffer_, &size_);
    stream_.GetImpl()->AttachHandle(file_);
  }
  ~OutputStream() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(buffer_);
  }
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  bool Ok() const { return file_ != nullptr; }
  IKVStream* Stream() { return &stream_; }
  // The bytes written so far.
  std::vector<uint8_t> Bytes() {
    std::fflush(file_);
    return std::vector<uint8_t>(buffer_, buffer_ + size_);
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  FILE* file_ = nullptr;
  IKVStream stream_;
};

// A folder of this process under the system's temporary folder, removed at exit.
class TempFolderOwner {
 public:
  TempFolderOwner() {
    std::string templ = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    path_ = made ? std::string(made) + "/" : std::string();
  }
  ~TempFolderOwner() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolderOwner(const TempFolderOwner&) = delete;
  TempFolderOwner& operator=(const TempFolderOwner&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Ends in '/'.
inline const std::string& TempFolder() {
  static const TempFolderOwner folder;
  return folder.Path();
}

// Writes the bytes to a file in the temporary folder and returns its path.
inline std::string WriteTempFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = TempFolder() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// Stops the run when a property that must hold does not.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "kvfuzz: check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace kvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
