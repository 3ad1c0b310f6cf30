/*
 * mmap gives a private anonymous mapping of zero-filled pages, and FreePages unmaps the same
 * length; a null pointer is ignored.
 */
#include "platform/page_memory.h"

#include <sys/mman.h>

#include <new>

namespace tw {

void* AllocatePages(std::size_t bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return at;
}

void FreePages(void* at, std::size_t bytes) noexcept {
    if (at != nullptr) {
        munmap(at, bytes);
    }
}

}  // namespace tw
