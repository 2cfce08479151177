#pragma once
// A file that takes its target's place only once it is complete: the data go
// to a temporary file in the target's folder, and Commit checks every write
// and the close, flushes the data to the disk, renames the temporary file
// over the target and flushes the folder. A target that is a symbolic link is
// written through the link, to the file it names; an existing target keeps
// its mode. Until Commit succeeds the target stays as it was, and an
// abandoned or failed file leaves no temporary file behind.
#include <cstdio>
#include <string>

namespace kvp {

class AtomicFile {
 public:
  // path is UTF-8.
  explicit AtomicFile(std::string path);
  ~AtomicFile();  // abandons the file unless it was committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false when the folder cannot take it or the
  // target exists and is no regular file.
  bool Open();
  // The temporary file for binary writing (and reading back); null before
  // Open. Its descriptor may be written directly.
  FILE* Handle() const { return file_; }
  int Descriptor() const;
  // The file that Commit replaces (the path with its links followed).
  const std::string& Target() const { return target_; }
  // False (and the target untouched) when a write, the flush, the close or
  // the rename failed.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();

  // The file a path names after following its symbolic links (at most 40).
  static std::string ResolveLinks(const std::string& path);

 private:
  std::string target_;
  std::string temp_;
  FILE* file_ = nullptr;
};

}  // namespace kvp
