/*
 * Feeds numbers to a set of records of different kinds and checks what each makes of them, in
 * memory and after a save. An update names the records it is meant for and returns one result for
 * each name, in the order given. MakeStatistics builds the same empty set on each call, so a
 * second set can load what the first one saved under the same keys.
 */
#include <gmock/gmock.h>

#include "core/statistics/KRTStatistics.h"
#include "core/storage/KRTDictionaryStorage.h"
#include "platform/base/Range.h"
#include "support/IsolatedTest.h"

namespace {

using testing::ElementsAre;
using StatisticsTest = IsolatedTest;

KRTStatistics MakeStatistics() {
    return KRTStatistics({std::make_shared<KRTCumulativeIntRecord>("total"),
                          std::make_shared<KRTMinimumIntTimeRecord>("fastest"),
                          std::make_shared<KRTMaximumIntRecord>("best"), std::make_shared<KRTAverageRecord>("mean"),
                          std::make_shared<KRTRecentValuesRecord>("recent", 3)});
}

TEST(Statistics, EachRecordFollowsItsRuleAndOthersAreSkipped) {
    KRTStatistics statistics = MakeStatistics();
    // A result tells whether the value became the new record. total is neither a minimum nor a
    // maximum, so it is left alone and answers false.
    EXPECT_THAT(statistics.UpdateMinMaxRecord(5, {"fastest", "best", "total"}), ElementsAre(true, true, false));
    EXPECT_THAT(statistics.UpdateMinMaxRecord(7, {"fastest", "best"}), ElementsAre(false, true));
    // A name given twice is updated twice, 4 and then 8; mean does not accumulate and answers 0.
    EXPECT_THAT(statistics.UpdateCumulativeRecord(4, {"total", "mean", "total"}), ElementsAre(4, 0, 8));
    // The record keeps three values, so the sum grows 2, 4, 6 and stays at 6 once the fourth
    // pushes out the first.
    EXPECT_THAT(statistics.UpdateRecentValuesRecord(2, {"recent", "recent", "recent", "recent"}),
                ElementsAre(2, 4, 6, 6));
    statistics.UpdateAverageRecord(2, {"mean"});
    EXPECT_THAT(statistics.UpdateAverageRecord(3, {"mean"}), ElementsAre(2.5));
    EXPECT_EQ(statistics.GetRecord<KRTAverageRecord>("mean")->intValue(), 2);
    // A record of the wrong kind is skipped, but a key that no record has is an error.
    EXPECT_THROW(statistics.UpdateIntRecord(1, {"unknown"}), std::out_of_range);
}

TEST(Statistics, ValuesAndTheirAbsenceSurviveASave) {
    KRTStatistics statistics = MakeStatistics();
    statistics.UpdateCumulativeRecord(1234, {"total"});
    statistics.UpdateMinMaxRecord(125, {"fastest"});
    statistics.UpdateAverageRecord(3, {"mean"});
    statistics.UpdateRecentValuesRecord(1, {"recent", "recent"});
    KRTDictionaryStorage storage;
    statistics.SaveMyData(storage);
    // best was never updated, so the save holds its mark for no value, the lowest int. The load
    // has to turn that back into a record without valid data.
    EXPECT_EQ(storage.GetInt("KRTStat.best", 0, INT32_MIN, INT32_MAX), INT_MIN);
    EXPECT_EQ(storage.GetLong("KRTStat.meanSum", 0, INT64_MIN, INT64_MAX), 3);
    EXPECT_EQ(storage.GetInt("KRTStat.recentVALUES1", 0, INT32_MIN, INT32_MAX), 1);

    KRTStatistics loaded = MakeStatistics();
    loaded.LoadMyData(storage);
    std::vector<std::string> shown;
    for (const auto& entry : loaded.records) {
        shown.push_back(entry.second->ValueString(Culture::Invariant()));
    }
    // In the order in which the records were made: 125 seconds show as 2:05, and best without a
    // value as 0.
    EXPECT_THAT(shown, ElementsAre("1,234", "2:05", "0", "3.00", "1, 1, "));
    EXPECT_FALSE(loaded.GetRecord("best")->hasValidData);
}

// A stored value past what a record can show reads as the nearest it can, told under its key, while each record's
// mark of no value reads as none; a value loaded at its most takes what is added, and a sum of many holds.
TEST_F(StatisticsTest, AtTheEdgesReadInRangeAndTheirSumsHold) {
    constexpr int MOST = Ranges::MOST_COUNT;
    KRTDictionaryStorage storage;
    storage.SetInt("KRTStat.total", INT32_MAX - 1);
    storage.SetInt("KRTStat.fastest", INT32_MIN + 1);
    storage.SetInt("KRTStat.best", INT32_MIN);
    storage.SetInt("KRTStat.recentNUM_VALUES_SAVED", 3);
    for (const char* key : {"KRTStat.recentVALUES0", "KRTStat.recentVALUES1", "KRTStat.recentVALUES2"}) {
        storage.SetInt(key, INT32_MAX);
    }
    KRTStatistics loaded = MakeStatistics();
    loaded.LoadMyData(storage);
    const std::vector<std::string> warnings = log.TakeWarnings();
    // One each for total, fastest and the three recent values; best holds its mark for no value
    // and so gives none.
    EXPECT_EQ(warnings.size(), 5U);
    EXPECT_EQ(loaded.GetRecord<KRTCumulativeIntRecord>("total")->value(), MOST);
    EXPECT_EQ(loaded.GetRecord<KRTMinimumIntTimeRecord>("fastest")->value(), -MOST);
    EXPECT_FALSE(loaded.GetRecord("best")->hasValidData);
    EXPECT_EQ(loaded.GetRecord<KRTRecentValuesRecord>("recent")->value(), MOST);

    EXPECT_THAT(loaded.UpdateCumulativeRecord(INT32_MAX, {"total"}), ElementsAre(MOST));
    // The new 1 pushes out one value, and the two left at MOST would still add up to more than
    // MOST, so the sum is held there.
    EXPECT_THAT(loaded.UpdateRecentValuesRecord(1, {"recent"}), ElementsAre(MOST));
    loaded.IncrementAllRecentValuesRecord(INT32_MAX, {"recent"});
    EXPECT_EQ(loaded.GetRecord<KRTRecentValuesRecord>("recent")->value(), MOST);
    EXPECT_TRUE(log.TakeWarnings().empty());
}

}  // namespace
