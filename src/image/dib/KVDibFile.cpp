// BMP files: reading into and writing from packed-bitmap blocks.
#include <algorithm>
#include <cstring>

#include "image/dib/KVDibBytes.h"
#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/image/KVImageBuffer.h"
#include "platform/mem/KVGlobalMemory.h"

namespace KV {

namespace {

using namespace dib;

// The 14-byte file header and the 40 bytes after it, from a BMP file opened
// read-only; false unless all arrive, the type is "BM" and the header is
// of a known form.
bool ReadBmpStart(const char* path, Header& header) {
  kvp::CKVFile file;
  if (!path || !file.Open(path, kvp::CKVFile::modeRead | kvp::CKVFile::shareDenyNone)) return false;
  // Zeroed because a file with the short core header may end before the buffer is full.
  unsigned char bytes[kFileHeaderSize + kInfoHeaderSize] = {0};
  const UINT n = file.Read(bytes, sizeof bytes);
  if (n < kFileHeaderSize + kCoreHeaderSize || Load<uint16_t>(bytes) != kBmpType) return false;
  const uint32_t size = Load<uint32_t>(bytes + kFileHeaderSize);
  // The core form passes with fewer bytes, but an info header needs all 40 of its leading bytes.
  if (size != kCoreHeaderSize && (!IsInfoHeaderSize(size) || n < sizeof bytes)) return false;
  header = ReadHeader(bytes + kFileHeaderSize);
  return true;
}

// A short read counts as failure. A count of 0 can succeed, which a bitmap without a colour table
// relies on.
bool ReadExactly(void* file, void* buffer, DWORD count) {
  DWORD read = 0;
  return kvp::ReadFile(file, buffer, count, &read, nullptr) && read == count;
}

// Joins the two halves of the size, so high 1 and low 0 give 4294967296; -1 reports failure.
int64_t FileSize(void* file) {
  DWORD high = 0;
  const DWORD low = kvp::GetFileSize(file, &high);
  if (low == kvp::INVALID_FILE_SIZE) return -1;
  return static_cast<int64_t>((uint64_t{high} << 32) | low);
}

// The block's length to write (header, colour table, rows) after the image
// size of an uncompressed block is recomputed; 0 when the block cannot be
// written (not the 40-byte form, or shorter than its header says).
size_t PrepareForWriting(unsigned char* p, size_t blockSize) {
  if (blockSize < kInfoHeaderSize || Load<uint32_t>(p) != kInfoHeaderSize) return 0;
  Header h = ReadHeader(p);
  // Run-length data (1 and 2) has no size that follows from width and height, so the stored image
  // size is kept for it.
  if (h.compression != 1 && h.compression != 2) {
    // Rows are padded to 4 bytes. At 24 bits, 5 pixels wide and 3 high, (120 + 31) >> 5 is 4
    // units, and 4 * 3 * 4 gives 48 bytes.
    const uint64_t image =
        uint64_t{static_cast<uint32_t>((h.bitCount * h.width + 31) >> 5)} *
        static_cast<uint64_t>(h.height < 0 ? -h.height : h.height) * 4;
    if (image > 0xFFFFFFFFull) return 0;
    h.imageSize = static_cast<uint32_t>(image);
    // Byte 20 is the image size field. The caller's block itself is changed, so it must be
    // writable, and the change stays even if a later check refuses the block.
    std::memcpy(p + 20, &h.imageSize, 4);
  }
  const uint64_t length = uint64_t{kInfoHeaderSize} + PaletteBytes(h) + h.imageSize;
  // Only a block that agrees with its header is written (what is written
  // reads back), and never past its end.
  if (length > blockSize || length > 0xFFFFFFFFull - kFileHeaderSize ||
      !IsConsistent(p, blockSize))
    return 0;
  return static_cast<size_t>(length);
}

// Expects a block that PrepareForWriting has accepted, with the length it returned.
void FileHeaderOf(const unsigned char* p, size_t length, unsigned char out[kFileHeaderSize]) {
  const Header h = ReadHeader(p);
  const uint16_t type = kBmpType;
  const uint32_t fileSize = static_cast<uint32_t>(kFileHeaderSize + length);
  const uint16_t reserved = 0;
  // Position of the rows in the file: 14 + 40 = 54 without a colour table, or 1078 with a table of
  // 1024 bytes.
  const uint32_t offset = static_cast<uint32_t>(kFileHeaderSize + h.size + PaletteBytes(h));
  // Fields are copied one by one because the 4-byte values stand at offsets 2 and 10, where an
  // ordinary struct would insert padding.
  std::memcpy(out, &type, 2);
  std::memcpy(out + 2, &fileSize, 4);
  std::memcpy(out + 6, &reserved, 2);
  std::memcpy(out + 8, &reserved, 2);
  std::memcpy(out + 10, &offset, 4);
}

}  // namespace

// Both outputs keep their old values on failure.
bool GetBmpWidthHeight(const char* path, long& width, long& height) {
  Header h;
  if (!ReadBmpStart(path, h)) return false;
  width = static_cast<long>(h.width);
  height = static_cast<long>(h.height);
  return true;
}

bool GetBmpXYPelsPerMeter(const char* path, long& x, long& y) {
  kvp::CKVFile file;
  if (!path || !file.Open(path, kvp::CKVFile::modeRead | kvp::CKVFile::shareDenyNone)) return false;
  unsigned char bytes[kFileHeaderSize + kInfoHeaderSize] = {0};
  // All 54 bytes and an info header are required, because the core form has no resolution fields.
  if (file.Read(bytes, sizeof bytes) != sizeof bytes || Load<uint16_t>(bytes) != kBmpType ||
      !IsInfoHeaderSize(Load<uint32_t>(bytes + kFileHeaderSize)))
    return false;
  x = Load<int32_t>(bytes + kFileHeaderSize + 24);
  y = Load<int32_t>(bytes + kFileHeaderSize + 28);
  return true;
}

// Opens the file, leaves the work to ReadDIBFile and closes the handle on success and failure
// alike.
void* LoadDIB(const char* path) {
  void* file = kvp::CreateFileA(path, kvp::GENERIC_READ, kvp::FILE_SHARE_READ, nullptr,
                                kvp::OPEN_EXISTING, kvp::FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  void* dib = ReadDIBFile(file);
  kvp::CloseHandle(file);
  return dib;
}

// Reads from the current position, which must be the start of the file because the row offset is
// later used as an absolute position. The caller keeps the file handle and frees the returned
// block.
void* ReadDIBFile(void* file) {
  const int64_t fileSize = FileSize(file);
  unsigned char fileHeader[kFileHeaderSize];
  if (fileSize < 0 || !ReadExactly(file, fileHeader, kFileHeaderSize) ||
      Load<uint16_t>(fileHeader) != kBmpType)
    return nullptr;
  // Room for the longest info header, 124 bytes; a larger size accepted by IsInfoHeaderSize would
  // overrun it in the second read.
  unsigned char header[124] = {0};
  if (!ReadExactly(file, header, kInfoHeaderSize)) return nullptr;
  const uint32_t headerSize = Load<uint32_t>(header);
  // Old-form files are refused; a larger header is read whole, so its
  // colour table is taken from where it stands.
  if (!IsInfoHeaderSize(headerSize)) return nullptr;
  if (headerSize > kInfoHeaderSize &&
      !ReadExactly(file, header + kInfoHeaderSize, headerSize - kInfoHeaderSize))
    return nullptr;
  Header h = ReadHeader(header);
  // The header must agree with the bytes present, in 64-bit sizes.
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 &&
      h.bitCount != 24 && h.bitCount != 32)
    return nullptr;
  if (h.width <= 0 || h.height <= 0 || !kvp::ImageSizeAllowed(h.width, h.height)) return nullptr;
  // Zero stands for the full table of the bit depth. The real number is filled in so that the
  // table size below can be computed from it.
  if (h.coloursUsed == 0) h.coloursUsed = ColoursByBitCount(h.bitCount);
  // An 8-bit pixel can select at most 256 colours, so a longer table is refused.
  if (h.bitCount <= 8 && h.coloursUsed > (uint32_t{1} << h.bitCount)) return nullptr;
  const uint64_t rows = static_cast<uint64_t>(RowBytes(h.width, h.bitCount)) * h.height;
  // A run-length image must state its own size; for other images the size comes from the rows and
  // has to fit the 32-bit field.
  if (IsRunLength(h) ? h.imageSize == 0 : rows > 0xFFFFFFFFull) return nullptr;
  if (!IsRunLength(h)) h.imageSize = static_cast<uint32_t>(rows);
  const uint64_t paletteBytes = uint64_t{h.coloursUsed} * 4;
  const uint64_t afterHeader = kFileHeaderSize + uint64_t{headerSize};
  const uint32_t offset = Load<uint32_t>(fileHeader + 10);
  // A zero offset means that the rows follow the colour table directly.
  const uint64_t rowsAt = offset != 0 ? offset : afterHeader + paletteBytes;
  if (afterHeader + paletteBytes > static_cast<uint64_t>(fileSize) ||
      rowsAt + h.imageSize > static_cast<uint64_t>(fileSize))
    return nullptr;
  // The completed colour count and image size go back into the header, so the block describes
  // itself correctly to later readers.
  std::memcpy(header + 32, &h.coloursUsed, 4);
  std::memcpy(header + 20, &h.imageSize, 4);

  // The block is packed: a gap in the file between colour table and rows is not copied.
  const uint64_t total = headerSize + paletteBytes + h.imageSize;
  void* block = kvp::GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(total));
  if (!block) return nullptr;
  bool ok = false;
  {
    // The inner scope ends the lock before the block is freed or returned.
    kvp::KVGlobalLock lock(block);
    unsigned char* p = lock.get();
    if (p) {
      std::memcpy(p, header, headerSize);
      ok = ReadExactly(file, p + headerSize, static_cast<DWORD>(paletteBytes));
      // Skips any such gap. Without a stated offset the file already stands at the rows after the
      // table has been read.
      if (ok && offset != 0)
        ok = kvp::SetFilePointer(file, static_cast<int32_t>(offset), nullptr, kvp::FILE_BEGIN) ==
             offset;
      ok = ok && ReadExactly(file, p + headerSize + paletteBytes, h.imageSize);
    }
  }
  if (!ok) {
    kvp::GlobalFree(block);
    return nullptr;
  }
  return block;
}

// Takes everything from the current position to the end of the file, copied as it stands. Unlike
// the handle form, it does not complete the header fields.
void* ReadDIBFile(kvp::CKVFile& file) {
  const int64_t length = file.GetLength(), position = file.GetPosition();
  if (length < 0 || position < 0 || length - position < static_cast<int64_t>(kFileHeaderSize) ||
      static_cast<uint64_t>(length - position) > kvp::kMaxGlobalBlockBytes)
    return nullptr;
  const size_t size = static_cast<size_t>(length - position);
  unsigned char fileHeader[kFileHeaderSize];
  // This read moves the file past the file header, so the block begins with the bitmap header.
  if (file.Read(fileHeader, kFileHeaderSize) != kFileHeaderSize ||
      Load<uint16_t>(fileHeader) != kBmpType)
    return nullptr;
  void* block = kvp::GlobalAlloc(GHND, size);
  if (!block) return nullptr;
  bool ok = false;
  {
    kvp::KVGlobalLock lock(block);
    const size_t rest = size - kFileHeaderSize;
    // The block must hold what its header says it holds.
    ok = lock && file.Read(lock.get(), static_cast<UINT>(rest)) == rest &&
         IsConsistent(lock.get(), rest);
  }
  if (!ok) {
    kvp::GlobalFree(block);
    return nullptr;
  }
  return block;
}

// Success needs both the write and the close, so an error that only shows on closing is reported
// too.
bool SaveDIB(void* dib, const char* path) {
  if (!dib) return false;
  void* file = kvp::CreateFileA(path, kvp::GENERIC_WRITE, 0, nullptr, kvp::CREATE_ALWAYS,
                                kvp::FILE_ATTRIBUTE_NORMAL | kvp::FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteDIBFile(dib, file);
  // A failed write leaves the previous file in place.
  const bool closed = kvp::CloseHandle(file) != 0;
  return written && closed;
}

// Writes at the handle's current position and leaves the handle open. The stored image size in the
// block may be updated on the way.
bool WriteDIBFile(void* dib, void* file) {
  kvp::KVGlobalLock lock(dib);
  if (!lock) return false;
  // Must come before FileHeaderOf, which uses the length and the corrected header; 0 stops before
  // a byte is written.
  const size_t length = PrepareForWriting(lock.get(), lock.size());
  if (length == 0) return false;
  unsigned char fileHeader[kFileHeaderSize];
  FileHeaderOf(lock.get(), length, fileHeader);
  DWORD written = 0;
  if (!kvp::WriteFile(file, fileHeader, kFileHeaderSize, &written, nullptr) ||
      written != kFileHeaderSize)
    return false;
  // Every byte must arrive, not just some.
  return kvp::WriteFile(file, lock.get(), static_cast<DWORD>(length), &written, nullptr) &&
         written == length;
}

// Same steps as WriteDIBFile for an open file object, with 1 for success and 0 for failure.
int SaveDIBFile(void* dib, kvp::CKVFile& file) {
  kvp::KVGlobalLock lock(dib);
  if (!lock) return 0;
  const size_t length = PrepareForWriting(lock.get(), lock.size());
  if (length == 0) return 0;
  unsigned char fileHeader[kFileHeaderSize];
  FileHeaderOf(lock.get(), length, fileHeader);
  // A failed write is reported as 0 (no exception leaves the library).
  return file.Write(fileHeader, kFileHeaderSize) &&
                 file.Write(lock.get(), static_cast<UINT>(length))
             ? 1
             : 0;
}

namespace dib {

bool EncodeBmpFile(void* dib, std::vector<uint8_t>& out) {
  kvp::KVGlobalLock lock(dib);
  if (!lock) return false;
  const size_t length = PrepareForWriting(lock.get(), lock.size());
  if (length == 0) return false;
  // Built in a local vector and moved at the end, so out keeps its old content on failure.
  std::vector<uint8_t> bytes(kFileHeaderSize + length);
  FileHeaderOf(lock.get(), length, bytes.data());
  std::memcpy(bytes.data() + kFileHeaderSize, lock.get(), length);
  out = std::move(bytes);
  return true;
}

}  // namespace dib

// Ends the life of a block returned by the loading and converting functions; null is ignored.
void DestroyDIB(void* dib) {
  if (dib) kvp::GlobalFree(dib);
}

}  // namespace KV
