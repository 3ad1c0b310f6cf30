/*
 * Takes whole pages straight from VirtualAlloc, reserved and committed at once, and throws
 * std::bad_alloc when that fails. FreePages releases the whole region, so it needs no size.
 */
#include "platform/page_memory.h"

#include <windows.h>

#include <new>

namespace tw {

void* AllocatePages(std::size_t bytes) {
    void* at = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (at == nullptr) {
        throw std::bad_alloc();
    }
    return at;
}

void FreePages(void* at, std::size_t) noexcept {
    if (at != nullptr) {
        VirtualFree(at, 0, MEM_RELEASE);
    }
}

}  // namespace tw
