// Global memory blocks: a table of blocks keyed by handle, the bytes on the
// C heap.
#include "platform/mem/KVGlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace kvp {

namespace {

struct Block {
  uint8_t* bytes = nullptr;  // never null: a block of no bytes still owns one
  size_t size = 0;
  bool moveable = false;
  uint32_t locks = 0;
};

// Both maps describe the same blocks and must change together under mutex: each entry of blocks
// has one in handleOfAddress for its bytes. A pointer from Find may be used only while the mutex
// is held and the entry is not erased.
class BlockTable {
 public:
  static BlockTable& Instance() {
    static BlockTable table;
    return table;
  }
  std::mutex mutex;
  std::unordered_map<uintptr_t, Block> blocks;
  std::unordered_map<const void*, uintptr_t> handleOfAddress;
  uintptr_t nextMoveable = 1;

  Block* Find(HGLOBAL handle) {
    auto it = blocks.find(reinterpret_cast<uintptr_t>(handle));
    return it == blocks.end() ? nullptr : &it->second;
  }
};

using Lock = std::lock_guard<std::mutex>;

uint8_t* AllocateBytes(size_t bytes, bool zero) {
  // At least one byte is allocated, so that a block of size 0 still has an address of its own; a
  // fixed block needs it as its handle.
  const size_t n = bytes == 0 ? 1 : bytes;
  return static_cast<uint8_t*>(zero ? std::calloc(n, 1) : std::malloc(n));
}

// Moveable handles are odd, so they never equal an address of the heap.
uintptr_t NewMoveableHandle(BlockTable& table) {
  // Handles run 3, 5, 7 and so on. The counter is shared, so the caller must hold the table's
  // mutex.
  const uintptr_t handle = (table.nextMoveable << 1) | 1;
  ++table.nextMoveable;
  return handle;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  if ((flags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) != 0 || bytes > kMaxGlobalBlockBytes)
    return nullptr;
  // Done before the mutex is taken, so clearing a large block does not hold up other threads.
  uint8_t* data = AllocateBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!data) return nullptr;
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  Block block;
  block.bytes = data;
  block.size = bytes;
  block.moveable = (flags & GMEM_MOVEABLE) != 0;
  const uintptr_t handle =
      block.moveable ? NewMoveableHandle(table) : reinterpret_cast<uintptr_t>(data);
  table.blocks.emplace(handle, block);
  table.handleOfAddress.emplace(data, handle);
  return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL handle) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  Block* block = table.Find(handle);
  if (!block || block->size == 0) return nullptr;
  // Fixed blocks are not counted. The count stops at 255, the largest value that GlobalFlags can
  // report in its low byte.
  if (block->moveable && block->locks < GMEM_LOCKCOUNT) ++block->locks;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  Block* block = table.Find(handle);
  if (!block || !block->moveable || block->locks == 0) return 0;
  --block->locks;
  return block->locks > 0 ? 1 : 0;
}

size_t GlobalSize(HGLOBAL handle) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  const Block* block = table.Find(handle);
  return block ? block->size : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t bytes, UINT flags) {
  if (bytes > kMaxGlobalBlockBytes) return nullptr;
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  Block* block = table.Find(handle);
  if (!block) return nullptr;
  if ((flags & GMEM_MODIFY) != 0) {
    // Only the moveable attribute of a fixed block can change, as in Win32.
    return handle;
  }
  const bool pinned = !block->moveable || block->locks > 0;
  if (pinned && (flags & GMEM_MOVEABLE) == 0) {
    // A block that may not move can only shrink in place.
    if (bytes > block->size) return nullptr;
    // Only the recorded size changes; the allocation stays as large as it was. After shrinking
    // from 100 to 40, growing in place to 60 is refused, as the test goes by the recorded 40.
    block->size = bytes;
    return handle;
  }
  // The new bytes are obtained before anything is changed, so running out of memory leaves the
  // block and its handle as they were.
  uint8_t* data = AllocateBytes(bytes, false);
  if (!data) return nullptr;
  std::memcpy(data, block->bytes, bytes < block->size ? bytes : block->size);
  if (bytes > block->size) {
    const size_t grown = bytes - block->size;
    // Growing from 10 to 16 bytes clears bytes 10 to 15. Without GMEM_ZEROINIT their content is
    // unspecified.
    if ((flags & GMEM_ZEROINIT) != 0) std::memset(data + block->size, 0, grown);
  }
  // A copy is needed because erasing the entry of a fixed block destroys what block points to. The
  // lock count is carried along, but addresses given out by earlier GlobalLock calls are no longer
  // valid once the old bytes are freed.
  Block moved = *block;
  table.handleOfAddress.erase(moved.bytes);
  std::free(moved.bytes);
  moved.bytes = data;
  moved.size = bytes;
  uintptr_t newHandle = reinterpret_cast<uintptr_t>(handle);
  // The handle of a fixed block is its address, so the entry must move to a new key. A moveable
  // block keeps its handle and only its entry is updated.
  if (!moved.moveable) {
    table.blocks.erase(newHandle);
    newHandle = reinterpret_cast<uintptr_t>(data);
    table.blocks.emplace(newHandle, moved);
  } else {
    *block = moved;
  }
  table.handleOfAddress.emplace(data, newHandle);
  return reinterpret_cast<HGLOBAL>(newHandle);
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  auto it = table.blocks.find(reinterpret_cast<uintptr_t>(handle));
  if (it == table.blocks.end()) return handle;
  // The address is taken out of the index while the entry still holds it. The lock count is not
  // looked at: a locked block is freed as well.
  table.handleOfAddress.erase(it->second.bytes);
  std::free(it->second.bytes);
  table.blocks.erase(it);
  return nullptr;
}

UINT GlobalFlags(HGLOBAL handle) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  const Block* block = table.Find(handle);
  return block ? block->locks & GMEM_LOCKCOUNT : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(const void* address) {
  BlockTable& table = BlockTable::Instance();
  Lock lock(table.mutex);
  auto it = table.handleOfAddress.find(address);
  return it == table.handleOfAddress.end() ? nullptr : reinterpret_cast<HGLOBAL>(it->second);
}

}  // namespace kvp
