#pragma once
#include <cstdint>
#include <cstdio>

class CKVStream {
 public:
  static constexpr int16_t kCurrentVersion = 1002;

  bool Open(const char* path, const char* mode);
  void Close();
  bool Write(const void* buffer, long n);
  bool Read(void* buffer, long n);
  int16_t GetVersion() const { return version_; }
  FILE* GetHandle() const { return file_; }
  long long GetRemaining() const;
  bool GetIsError() const { return failed_; }

  // Internal: the document reader stores the file's version; an owner may
  // hand over a file it opened itself.
  void SetVersion(int16_t version) { version_ = version; }
  void AttachHandle(FILE* file);
  void SetError() { failed_ = true; }
  void ClearError() { failed_ = false; }

 private:
  FILE* file_ = nullptr;
  int16_t version_ = kCurrentVersion;
  bool failed_ = false;
  mutable long end_ = -1;  // end of the file as last measured; -1 unknown
};
