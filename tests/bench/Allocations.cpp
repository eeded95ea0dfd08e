/*
 * Replaces the global operator new and delete so that each thread counts its own allocations.
 */
#include "bench/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t AllocationCount() {
    return allocations;
}

void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for failure here.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
