#pragma once
// Reads byte ranges of a file by offset, checked against the file's size.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kvp::res {

class FileBytes {
 public:
  // Path in UTF-8. Ok() is false when the file cannot be opened.
  explicit FileBytes(const std::string& path);
  bool Ok() const { return file_ != nullptr; }
  uint64_t Size() const { return size_; }
  // False when [offset, offset + n) is not inside the file.
  bool Read(uint64_t offset, size_t n, std::vector<uint8_t>& out) const;

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> file_;
  uint64_t size_ = 0;
};

}  // namespace kvp::res
