#include "platform/base/Heap.h"

#include <malloc.h>

namespace platform::Heap {
namespace {

/// Pictures, and the driver's copies of them, come and go in blocks of megabytes: each in a mapping of its own, they
/// do not stay in the heap for good.
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;

}  // namespace

void SetPolicy() {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}

void GiveBackFreePages() {
    malloc_trim(0);
}

}  // namespace platform::Heap
