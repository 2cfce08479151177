// Files over POSIX descriptors; created files are written beside the target
// and moved over it when closed.
#include "platform/files/KVFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "platform/files/KVAtomicFile.h"

namespace kvp {

// One open file: a descriptor, and for a created file the temporary path and
// the target it replaces when committed.
class CKVFileObject {
 public:
  // An object dropped without Close takes this path, so a created file that was never committed
  // leaves its target alone.
  ~CKVFileObject() { Abort(); }

  bool Open(const char* path, bool read, bool write, bool create, bool truncate,
            bool mustBeNew) {
    // A null or empty path is refused before target_ is set.
    if (!path || !*path) return false;
    target_ = path;
    // Creating with truncation goes through a temporary file. Creating without it (OPEN_ALWAYS,
    // modeNoTruncate) falls through and opens the target in place, so those writes change the real
    // file at once and Abort cannot undo them.
    if (create && truncate) return OpenCreated(mustBeNew);
    int flags = O_CLOEXEC | O_NOCTTY;
    flags |= read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    if (create) flags |= O_CREAT;
    // O_NONBLOCK lets open return on a FIFO that has no writer; without it the call would hang
    // before the type check below could refuse the file.
    fd_ = ::open(path, flags | O_NONBLOCK, 0666);
    if (fd_ < 0) return false;
    // Only regular files; a FIFO or device never blocks a reader here.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      Abort();
      return false;
    }
    // The flag was needed only for the open, so it is taken off once the file is known to be
    // regular.
    const int fl = ::fcntl(fd_, F_GETFL);
    if (fl >= 0) ::fcntl(fd_, F_SETFL, fl & ~O_NONBLOCK);
    return true;
  }

  // Loops because one read may deliver less than asked. With 60 bytes left and count 100, the
  // first pass gets 60, the next gets 0 and the result is 60. An error after some bytes arrived
  // also returns those bytes; -1 means that nothing was read.
  int64_t Read(void* buffer, size_t count) {
    if (fd_ < 0 || !buffer) return -1;
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return done > 0 ? static_cast<int64_t>(done) : -1;
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
  }

  // Repeats until all bytes are out, since write may take only part of them. A failure may leave
  // some bytes written and the position moved, so it is remembered in failed_, which no later
  // success clears.
  bool Write(const void* buffer, size_t count) {
    if (fd_ < 0 || (!buffer && count > 0)) return false;
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  int64_t Seek(int64_t offset, int whence) {
    if (fd_ < 0) return -1;
    const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
    return at < 0 ? -1 : static_cast<int64_t>(at);
  }

  // Asks the descriptor, so the position does not move; for a created file this is the size of the
  // temporary file so far.
  int64_t Length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
  }

  int64_t Position() const {
    return fd_ < 0 ? -1 : static_cast<int64_t>(::lseek(fd_, 0, SEEK_CUR));
  }

  bool IsOpen() const { return fd_ >= 0; }

  // Closes; a created file replaces its target when every write succeeded.
  bool Close() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    // Cleared before the close, so a second Close returns false and the destructor does not close
    // the same descriptor number again.
    fd_ = -1;
    if (!created_) return ::close(fd) == 0 && !failed_;
    // A failed write skips Commit altogether. The descriptor of a created file belongs to
    // created_, which is why ::close is called only for files opened in place.
    const bool ok = !failed_ && created_->Commit();
    created_.reset();
    return ok;
  }

  void Abort() {
    if (created_) {
      created_.reset();
    } else if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = -1;
  }

 private:
  // The bytes go to a temporary file that replaces the target on Close.
  bool OpenCreated(bool mustBeNew) {
    auto created = std::make_unique<AtomicFile>(target_);
    struct stat st {};
    // For CREATE_NEW an existing target is refused before a temporary file is opened.
    if (mustBeNew && ::stat(created->Target().c_str(), &st) == 0) return false;
    if (!created->Open()) return false;
    fd_ = created->Descriptor();
    // Stored only after everything succeeded, so a failed open leaves this object closed.
    created_ = std::move(created);
    return true;
  }

  // Owned by this object for a file opened in place, borrowed from created_ otherwise; -1 when
  // closed.
  int fd_ = -1;
  bool failed_ = false;
  std::string target_;
  std::unique_ptr<AtomicFile> created_;
};

// --- CKVFile -------------------------------------------------------------------

CKVFile::CKVFile() = default;
CKVFile::~CKVFile() { Close(); }

// A file still open here is dropped without a commit, even if the new open then fails.
bool CKVFile::Open(const char* path, UINT flags) {
  Abort();
  auto file = std::make_unique<CKVFileObject>();
  // The low two bits hold one value, not two flags. For 0x1001 (modeCreate with modeWrite) access
  // is 1 and truncate is true, so the target is replaced on Close; adding modeNoTruncate gives
  // 0x3001, which keeps the contents and writes in place.
  const UINT access = flags & 3;
  const bool read = access == modeRead || access == modeReadWrite;
  const bool write = access == modeWrite || access == modeReadWrite;
  const bool create = (flags & modeCreate) != 0;
  const bool truncate = create && (flags & modeNoTruncate) == 0;
  if (!file->Open(path, read, write, create, truncate, false)) return false;
  file_ = std::move(file);
  return true;
}

// An error gives 0, just like the end of the file, so callers cannot tell the two apart.
UINT CKVFile::Read(void* buffer, UINT count) {
  if (!file_) return 0;
  const int64_t n = file_->Read(buffer, count);
  return n < 0 ? 0 : static_cast<UINT>(n);
}

bool CKVFile::Write(const void* buffer, UINT count) {
  return file_ && file_->Write(buffer, count);
}

int64_t CKVFile::Seek(int64_t offset, UINT from) {
  if (!file_ || from > end) return -1;
  const int whence = from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END);
  return file_->Seek(offset, whence);
}

int64_t CKVFile::GetLength() const { return file_ ? file_->Length() : -1; }
int64_t CKVFile::GetPosition() const { return file_ ? file_->Position() : -1; }
bool CKVFile::IsOpen() const { return file_ && file_->IsOpen(); }

bool CKVFile::Close() {
  if (!file_) return false;
  const bool ok = file_->Close();
  file_.reset();
  return ok;
}

void CKVFile::Abort() { file_.reset(); }

// --- Handles -------------------------------------------------------------------

namespace {

// Owns the open file behind each handle; the mutex guards both the map and the counter.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::unique_ptr<CKVFileObject>> files;
  uintptr_t next = 0x1000;
};

HandleTable& Handles() {
  static HandleTable table;
  return table;
}

// An unknown, closed or null handle gives null, so the handle functions can refuse it without
// dereferencing it.
CKVFileObject* FindFile(HANDLE handle) {
  HandleTable& table = Handles();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.files.find(reinterpret_cast<uintptr_t>(handle));
  return it == table.files.end() ? nullptr : it->second.get();
}

}  // namespace

HANDLE CreateFileA(const char* path, DWORD access, DWORD share, void* security,
                   DWORD disposition, DWORD flags, HANDLE templateFile) {
  (void)share;
  (void)security;
  (void)flags;
  (void)templateFile;
  const bool read = (access & GENERIC_READ) != 0;
  const bool write = (access & GENERIC_WRITE) != 0;
  auto file = std::make_unique<CKVFileObject>();
  bool ok = false;
  switch (disposition) {
    case CREATE_NEW: ok = file->Open(path, read, write, true, true, true); break;
    case CREATE_ALWAYS: ok = file->Open(path, read, write, true, true, false); break;
    case OPEN_EXISTING: ok = file->Open(path, read, write, false, false, false); break;
    case OPEN_ALWAYS: ok = file->Open(path, read, write, true, false, false); break;
    // Requires write access and an existing file; the stat keeps a missing file from being
    // created. The old contents stay until the handle is closed, because this too writes a
    // temporary file.
    case TRUNCATE_EXISTING: {
      struct stat st {};
      ok = write && path && ::stat(path, &st) == 0 &&
           file->Open(path, read, write, true, true, false);
      break;
    }
    default: break;
  }
  if (!ok) return INVALID_HANDLE_VALUE;
  HandleTable& table = Handles();
  std::lock_guard<std::mutex> lock(table.mutex);
  // Handles run 0x1000, 0x1004, 0x1008 and are not given out again after closing, so a stale
  // handle is not mistaken for a newer file.
  const uintptr_t handle = table.next;
  table.next += 4;
  table.files.emplace(handle, std::move(file));
  return reinterpret_cast<HANDLE>(handle);
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, void* overlapped) {
  (void)overlapped;
  if (read) *read = 0;
  CKVFileObject* file = FindFile(handle);
  if (!file || (!buffer && count > 0)) return 0;
  // A count of zero succeeds without calling Read, which would refuse a null buffer. At the end of
  // the file the call also succeeds, with *read left at 0.
  const int64_t n = count == 0 ? 0 : file->Read(buffer, count);
  if (n < 0) return 0;
  if (read) *read = static_cast<DWORD>(n);
  return 1;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written,
               void* overlapped) {
  (void)overlapped;
  if (written) *written = 0;
  CKVFileObject* file = FindFile(handle);
  if (!file || !file->Write(buffer, count)) return 0;
  // Set only after the whole count went out; a partial write reports 0 bytes and failure.
  if (written) *written = count;
  return 1;
}

DWORD SetFilePointer(HANDLE handle, int32_t distance, int32_t* distanceHigh, DWORD method) {
  CKVFileObject* file = FindFile(handle);
  if (!file || method > FILE_END) return INVALID_SET_FILE_POINTER;
  int64_t offset = distance;
  if (distanceHigh) {
    // Both halves are joined as unsigned values, so the low half is not sign-extended over the
    // high one. High 1 and low 0x10 give 0x100000010; high -1 and low -16 give -16. Without
    // distanceHigh the distance is a signed 32-bit value.
    offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh))
                                   << 32) |
                                  static_cast<uint32_t>(distance));
  }
  const int whence = method == FILE_BEGIN ? SEEK_SET : (method == FILE_CURRENT ? SEEK_CUR : SEEK_END);
  const int64_t at = file->Seek(offset, whence);
  if (at < 0) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = static_cast<int32_t>(static_cast<uint64_t>(at) >> 32);
  return static_cast<DWORD>(at & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
  CKVFileObject* file = FindFile(handle);
  const int64_t size = file ? file->Length() : -1;
  if (size < 0) return INVALID_FILE_SIZE;
  // A file of 5 GiB is 0x140000000 bytes: the high part is 1 and the result 0x40000000. Without
  // sizeHigh the upper half is lost.
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size) >> 32);
  return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL CloseHandle(HANDLE handle) {
  std::unique_ptr<CKVFileObject> file;
  {
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.files.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.files.end()) return 0;
    // Taken out of the table under the lock but closed after it is released, so other handle calls
    // do not wait for the commit. The handle is gone even when Close fails.
    file = std::move(it->second);
    table.files.erase(it);
  }
  return file->Close() ? 1 : 0;
}

bool WriteWholeFile(const std::string& path, const void* bytes, size_t count) {
  CKVFileObject file;
  if (!file.Open(path.c_str(), false, true, true, true, false)) return false;
  if (!file.Write(bytes, count)) {
    file.Abort();
    return false;
  }
  return file.Close();
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
  CKVFileObject file;
  if (!file.Open(path.c_str(), true, false, false, false, false)) return false;
  const int64_t length = file.Length();
  // The limit is checked before the buffer is allocated, so an oversized file costs no memory.
  if (length < 0 || static_cast<uint64_t>(length) > maxBytes) return false;
  std::vector<uint8_t> data(static_cast<size_t>(length));
  // A file that shrank after its length was taken fails here; bytes is assigned only on success
  // and otherwise keeps its old contents.
  if (file.Read(data.data(), data.size()) != length) return false;
  bytes = std::move(data);
  return true;
}

}  // namespace kvp
