#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/MemoryReport.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/Template.h"
#include "support/IsolatedTest.h"

using namespace platform;

namespace {

constexpr size_t MEGABYTE = 1 << 20;

const MemoryParts::Named* Row(const std::vector<MemoryParts::Named>& argRows, const std::string& argKey) {
    const auto found = std::ranges::find(argRows, argKey, &MemoryParts::Named::key);
    return found == argRows.end() ? nullptr : &*found;
}

}  // namespace

/// Each test's added parts go with it.
class MemoryReportTest : public IsolatedTest {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "a checker's heap tells nothing of its use";
#endif
    }
};

TEST_F(MemoryReportTest, AnAddedPartIsMeasuredByTheHeapItsCopyHoldsAndLeavesTheRest) {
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

TEST_F(MemoryReportTest, ABlockThatAnotherThreadTakesWhileACopyIsMadeIsNotCounted) {
    std::vector<std::unique_ptr<char[]>> decoded;
    int tries = 0;
    const size_t held = MemoryParts::HeapHeldBy([&] {
        // As the picture decoder might, once, in the middle of a measure.
        if (tries++ == 0) {
            decoded.push_back(std::make_unique<char[]>(4 * MEGABYTE));
        }
        return std::make_shared<std::vector<char>>(MEGABYTE, 'x');
    });
    EXPECT_NEAR(double(held), double(MEGABYTE), double(MEGABYTE / 4));
}

TEST_F(MemoryReportTest, ATemplateBuiltCountsAsTemplatesAndNoLongerAsTheRestOfTheHeap) {
    // Long names, so that what the tree and its file hold is well above what a measure's own work leaves.
    std::string yaml = "name: Crowd\nchildren:\n";
    for (int child = 0; child < 2000; ++child) {
        yaml += "  - {name: " + std::string(200, 'a' + child % 26) + std::to_string(child) + "}\n";
    }
    const MemoryParts before = MemoryParts::Measure();
    DataNode::Define("templates/report/crowd", yaml);
    LoadPrototype("report/crowd");
    const MemoryParts after = MemoryParts::Measure();
    // Each of the 2000 names is held twice: once by the file as read and once by the tree built from it.
    const double grown = double(after.templates) - double(before.templates);
    EXPECT_GT(grown, 2 * 2000 * 200);
    EXPECT_LT(std::abs(double(after.heapRest) - double(before.heapRest)), grown / 10)
        << "what the templates hold is counted once";
}

TEST_F(MemoryReportTest, ThePartsAddUpToWhatIsResidentWithTheLibrariesWrittenPagesApart) {
    const MemoryParts parts = MemoryParts::Measure();
    const std::vector<MemoryParts::Named> rows = parts.Rows();
    size_t sum = 0;
    for (const MemoryParts::Named& row : rows) {
        sum += row.key == "resident" ? 0 : row.bytes;
    }
    EXPECT_NEAR(double(sum), double(parts.resident), double(MEGABYTE / 4));
    // Every program has some: the standard libraries fill in addresses as they load.
    ASSERT_NE(Row(rows, "writtenInFiles"), nullptr);
    EXPECT_GT(parts.writtenInFiles, 0U);
    EXPECT_LT(parts.writtenInFiles + parts.mappedFiles, parts.resident);
    // What the process makes is its own, however much it writes.
    std::vector<char> made(8 * MEGABYTE, 'x');
    const MemoryParts grown = MemoryParts::Measure();
    EXPECT_LT(std::abs(double(grown.writtenInFiles) - double(parts.writtenInFiles)), double(MEGABYTE / 4));
    EXPECT_GT(grown.resident, parts.resident + 7 * MEGABYTE) << made[1];
}
