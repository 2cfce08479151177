#pragma once
// Global memory blocks with the calls of the Win32 kernel: fixed and moveable
// blocks, zero-initialised on request, locked to reach their bytes.
//
// - A fixed block's handle is the address of its bytes; a moveable block's
//   handle is an opaque odd value that is never an address.
// - Handles are checked: an unknown or freed handle is refused without effect.
// - GlobalLock counts locks on a moveable block; GlobalReAlloc moves a
//   moveable block only while it is unlocked, unless GMEM_MOVEABLE is given.
// - Blocks above kMaxGlobalBlockBytes are refused (allocation returns null).
#include <cstddef>
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

namespace kvp {

constexpr size_t kMaxGlobalBlockBytes = size_t{1} << 31;

// Null when flags name no known form, the size is too large or memory runs
// out. A block of size 0 is allocated with no bytes (its lock gives null).
KV_API HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's bytes; null for an unknown handle or a block of no bytes.
KV_API void* GlobalLock(HGLOBAL block);
// False once the lock count reaches 0 (or for a fixed block), as Win32 has it.
KV_API BOOL GlobalUnlock(HGLOBAL block);
// The size asked for when the block was made or resized; 0 for unknown handles.
KV_API size_t GlobalSize(HGLOBAL block);
// New size keeping the bytes (grown bytes zeroed with GMEM_ZEROINIT). A fixed
// block or a locked moveable block moves only with GMEM_MOVEABLE, and then a
// fixed block's handle changes. Null on failure; the block stays as it was.
KV_API HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
// Null on success, the handle itself when it is unknown.
KV_API HGLOBAL GlobalFree(HGLOBAL block);
// The lock count in the low byte, GMEM_INVALID_HANDLE for unknown handles.
KV_API UINT GlobalFlags(HGLOBAL block);
// The handle of a fixed block's or a locked moveable block's address; null
// when the address starts no block.
KV_API HGLOBAL GlobalHandle(const void* address);

// Locks a block for the lifetime of the object.
class KVGlobalLock {
 public:
  explicit KVGlobalLock(HGLOBAL block) : block_(block), bytes_(GlobalLock(block)) {}
  ~KVGlobalLock() {
    if (bytes_) GlobalUnlock(block_);
  }
  KVGlobalLock(const KVGlobalLock&) = delete;
  KVGlobalLock& operator=(const KVGlobalLock&) = delete;
  uint8_t* get() const { return static_cast<uint8_t*>(bytes_); }
  size_t size() const { return bytes_ ? GlobalSize(block_) : 0; }
  explicit operator bool() const { return bytes_ != nullptr; }

 private:
  HGLOBAL block_;
  void* bytes_;
};

}  // namespace kvp
