#pragma once
// Files with the calls of the Win32 kernel (CreateFileA and its handle
// functions) and of the framework's file object (CKVFile, in place of CFile).
//
// Creating a file (CREATE_ALWAYS, CREATE_NEW, modeCreate) never destroys the
// file already there: the bytes go to a temporary file beside it, which
// closing moves over the target after every write succeeded (synced, the
// target's mode kept, a symbolic link written through). A failed write
// leaves the target as it was. Share modes are accepted and not enforced.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace kvp {

using HANDLE = void*;
inline HANDLE InvalidHandleValue() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
#define INVALID_HANDLE_VALUE (::kvp::InvalidHandleValue())

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

class CKVFileObject;

// The framework's file object. Read returns the bytes that arrived; Write
// reports a short write with false (where the framework threw).
class KV_API CKVFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CKVFile();
  ~CKVFile();  // closes the file; a created file is committed
  CKVFile(const CKVFile&) = delete;
  CKVFile& operator=(const CKVFile&) = delete;

  bool Open(const char* path, UINT flags);
  UINT Read(void* buffer, UINT count);
  bool Write(const void* buffer, UINT count);
  // New position, or -1 when the seek fails.
  int64_t Seek(int64_t offset, UINT from);
  int64_t GetLength() const;
  int64_t GetPosition() const;
  bool IsOpen() const;
  // False when a write failed or the file could not be committed.
  bool Close();
  // Closes without committing a created file.
  void Abort();

 private:
  std::unique_ptr<CKVFileObject> file_;
};

// Null-safe Win32 handle functions; INVALID_HANDLE_VALUE when the file
// cannot be opened. Handles are checked: an unknown handle is refused.
KV_API HANDLE CreateFileA(const char* path, DWORD access, DWORD share, void* security,
                          DWORD disposition, DWORD flags, HANDLE templateFile);
KV_API BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void* overlapped);
KV_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written,
                      void* overlapped);
KV_API DWORD SetFilePointer(HANDLE file, int32_t distance, int32_t* distanceHigh, DWORD method);
KV_API DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// False for an unknown handle, and for a created file whose writes failed
// or that could not be committed (the target then stays as it was).
KV_API BOOL CloseHandle(HANDLE file);

// Writes bytes to a file the safe way (as a created file above).
KV_API bool WriteWholeFile(const std::string& path, const void* bytes, size_t count);
// Reads a whole regular file of at most maxBytes; false otherwise.
KV_API bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes);

}  // namespace kvp
