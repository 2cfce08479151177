#include "platform/mem/KVLargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kvp {

void AdviseLargePages(void* begin, size_t bytes) {
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  const uintptr_t start = reinterpret_cast<uintptr_t>(begin);
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = (start + bytes) & ~(kLargePage - 1);
  if (last <= first) return;
  // Only a hint: a refusal (no such pages, an old kernel) changes nothing.
  (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace kvp
