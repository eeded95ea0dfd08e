#include "platform/base/Heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/MemoryReport.h"

using namespace platform;

TEST(HeapTest, PicturesGoBackToTheSystemAsTheyAreFreedThoughSmallerBlocksBetweenThemStay) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a checker keeps an allocator of its own";
#endif
    Heap::SetPolicy();
    // A large picture freed would by itself teach the allocator to keep blocks up to its size in the heap.
    std::make_unique<char[]>(8 << 20)[0] = 1;
    // Pictures of a quarter of a megabyte, each followed by something small that outlives them, so that in the heap
    // they would leave holes that stay resident.
    constexpr size_t PICTURE = 256 * 1024 + 16;
    constexpr int COUNT = 40;
    std::vector<std::unique_ptr<char[]>> pictures;
    std::vector<std::unique_ptr<char[]>> kept;
    const size_t before = MemoryParts::Resident();
    for (int picture = 0; picture < COUNT; ++picture) {
        pictures.push_back(std::make_unique<char[]>(PICTURE));
        std::memset(pictures.back().get(), 1, PICTURE);
        kept.push_back(std::make_unique<char[]>(64));
    }
    ASSERT_GT(MemoryParts::Resident(), before + COUNT * PICTURE * 9 / 10);
    pictures.clear();
    EXPECT_LT(MemoryParts::Resident(), before + COUNT * PICTURE / 10);
}
