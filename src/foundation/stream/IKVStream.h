#pragma once
// Binary stream over an open standard I/O file with the document format version.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/KVExport.h"

class CKVStream;

class KV_API IKVStream {
 public:
  IKVStream();
  virtual ~IKVStream();  // does not close the file
  IKVStream(const IKVStream&) = delete;
  IKVStream& operator=(const IKVStream&) = delete;

  bool Open(const char* path, const char* mode);
  void Close();
  // Both report a short transfer with false and set the sticky error state.
  bool Write(const void* buffer, long n);
  bool Read(void* buffer, long n);
  short GetVersion();
  FILE* GetHandle();

  // Bytes between the position and the end of the file; -1 when unknown.
  long long GetRemaining();
  // True once a Write or Read came up short (until the next Open).
  bool GetIsError();

  CKVStream* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVStream> impl_;
};
