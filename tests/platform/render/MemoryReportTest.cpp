#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/MemoryReport.h"

using namespace platform;

namespace {

constexpr size_t MEGABYTE = 1 << 20;

const MemoryParts::Named* Row(const std::vector<MemoryParts::Named>& argRows, const std::string& argKey) {
    const auto found = std::ranges::find(argRows, argKey, &MemoryParts::Named::key);
    return found == argRows.end() ? nullptr : &*found;
}

}  // namespace

TEST(MemoryReportTest, AnAddedPartIsMeasuredByTheHeapItsCopyHoldsAndLeavesTheRest) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's heap tells nothing of its use";
#endif
    const std::vector<char> data(3 * MEGABYTE, 'x');
    const MemoryParts without = [] {
        MemoryParts::AddPart("data", "The data", [] { return size_t(0); });
        return MemoryParts::Measure();
    }();
    MemoryParts::AddPart("data", "The data", [&] {
        return MemoryParts::HeapHeldBy([&] { return std::make_shared<std::vector<char>>(data); });
    });
    const MemoryParts with = MemoryParts::Measure();
    const std::vector<MemoryParts::Named> rows = with.Rows();
    ASSERT_NE(Row(rows, "data"), nullptr);
    EXPECT_GE(Row(rows, "data")->bytes, 3 * MEGABYTE);
    EXPECT_LT(Row(rows, "data")->bytes, 3 * MEGABYTE + MEGABYTE / 4);
    EXPECT_EQ(std::ranges::count(rows, std::string("data"), &MemoryParts::Named::key), 1) << "added once, by its key";
    // What the part holds is no longer counted with the rest of the heap.
    EXPECT_NEAR(double(without.heapRest) - double(with.heapRest), double(3 * MEGABYTE), double(MEGABYTE / 4));
    EXPECT_EQ(rows.back().key, "resident");
}
