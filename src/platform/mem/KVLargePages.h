#pragma once
// A hint for large blocks about to be filled.
#include <cstddef>

namespace kvp {

// Asks the system to back the whole 2 MiB pages inside [begin, begin + bytes)
// with large pages, so that filling a large fresh block takes a few page
// faults instead of one per 4 KiB page. Does nothing for smaller blocks or
// where the system has no such pages; the bytes are not changed.
void AdviseLargePages(void* begin, size_t bytes);

}  // namespace kvp
