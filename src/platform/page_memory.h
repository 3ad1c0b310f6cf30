#pragma once
// Memory in whole pages straight from the system, for large blocks that are filled from their
// start. A heap puts a header before such a block, and the header's few bytes cost a page of
// their own: 1.8 % more for a block of 56 pages.
#include <cstddef>

namespace tw {

// `bytes` of zeroed memory, rounded up to whole pages; pages never written take no memory.
// Throws std::bad_alloc when the system has none.
void* AllocatePages(std::size_t bytes);
// Gives back what AllocatePages(bytes) returned.
void FreePages(void* at, std::size_t bytes) noexcept;

}  // namespace tw
