/*
 * Exercises the global memory calls through a block's whole life: allocate, lock, resize, unlock
 * and free, for moveable and fixed blocks, and the refusal of handles already freed.
 */
#include "platform/mem/KVGlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace kvp;

TEST(GlobalMemory, MoveableBlocksCountLocksAndKeepBytesWhenResized) {
  HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 16u);
  uint8_t* p = static_cast<uint8_t*>(GlobalLock(block));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0) << i;
  std::memset(p, 0xAB, 16);
  EXPECT_EQ(GlobalLock(block), p);
  // The flags carry the lock count, which two locks have brought to 2.
  EXPECT_EQ(GlobalFlags(block), 2u);
  // A locked moveable block may not move without GMEM_MOVEABLE.
  EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_ZEROINIT), nullptr);
  // The result tells whether the block is still locked: 1 after the first unlock, 0 once the last
  // lock is gone. Only then does the resize succeed.
  EXPECT_EQ(GlobalUnlock(block), 1);
  EXPECT_EQ(GlobalUnlock(block), 0);
  EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_ZEROINIT), block);
  EXPECT_EQ(GlobalSize(block), 64u);
  KVGlobalLock lock(block);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(lock.get()[i], 0xAB) << i;
  for (int i = 16; i < 64; ++i) EXPECT_EQ(lock.get()[i], 0) << i;
  EXPECT_EQ(GlobalHandle(lock.get()), block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FixedBlocksAreTheirAddressAndUnknownHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GPTR, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  // Fixed blocks keep no lock count, so unlocking gives 0 at once.
  EXPECT_EQ(GlobalUnlock(block), 0);
  EXPECT_EQ(GlobalFree(block), nullptr);
  // Freed: refused everywhere without effect.
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalAlloc(0x1234, 8), nullptr);
  // One byte above the limit is enough for a refusal.
  EXPECT_EQ(GlobalAlloc(GHND, kMaxGlobalBlockBytes + 1), nullptr);
}

}  // namespace
