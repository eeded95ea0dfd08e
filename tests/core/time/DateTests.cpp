/*
 * Pins how the date helpers turn numbers and text into dates, week numbers and countdown text,
 * largely through tables of input and expected result. Results that depend on today or on a zone
 * take them from the clock, so a zone must be set before the conversion that uses it. Bad stored
 * or typed input gives a fallback date, and the tests read what was logged about it from the
 * fixture.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/storage/KRTDictionaryStorage.h"
#include "core/time/DateTimeExtensions.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTEventPeriod.h"
#include "core/time/KRTUtilDates.h"
#include "support/IsolatedTest.h"

namespace {

using DateTest = IsolatedTest;

TEST_F(DateTest, CountdownsGainHoursWhenTheyNeedThem) {
    // 90061 seconds are 25 hours, 1 minute and 1 second: hours do not roll over into days. Below
    // zero each part carries its own sign, so -61 is -1 minute and -1 second.
    const std::pair<int, const char*> cases[] = {
        {59, "0:59"}, {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}, {-61, "-1:-01"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(KRTUtil::GetUserFriendlyTimeString(seconds, Culture::Invariant()), text);
    }
}

TEST_F(DateTest, APeriodRunsOverTheNewYearWithoutItsEmbeddedDays) {
    KRTEventPeriod winter(KRTMonth::December, 1, KRTMonth::January, 15);
    winter.AddEmbeddedPeriod({KRTMonth::December, 24, KRTMonth::December, 26});
    EXPECT_TRUE(winter.ContainsDate({2025, 1, 15}));
    EXPECT_FALSE(winter.ContainsDate({2025, 1, 16}));
    EXPECT_FALSE(winter.ContainsDate({2024, 12, 25}));
    EXPECT_TRUE(winter.ContainsDate({2024, 12, 25}, true));
    // A January date belongs to the winter that began the year before. A June date lies in no run
    // of the period and gives 1.
    EXPECT_EQ(winter.GetStartYearForDate({2025, 1, 5}), 2024);
    EXPECT_EQ(winter.GetStartYearForDate({2025, 6, 5}), 1);
}

TEST_F(DateTest, WeeksAreNumberedUnderEachRule) {
    using enum CalendarWeekRule;
    // 2000 is a leap year that begins on a Saturday, so January 1 is a week by itself and December
    // 31, a Sunday, opens week 54. Under FirstFullWeek, January 4, 2025 still counts in the old
    // year's week 52, as the first full week starts on the 5th.
    const std::tuple<DateTime, CalendarWeekRule, DayOfWeek, int> cases[] = {
        {{2025, 1, 4}, FirstDay, DayOfWeek::Sunday, 1},         {{2025, 1, 5}, FirstDay, DayOfWeek::Sunday, 2},
        {{2000, 12, 31}, FirstDay, DayOfWeek::Sunday, 54},      {{2025, 1, 4}, FirstFullWeek, DayOfWeek::Sunday, 52},
        {{2025, 1, 5}, FirstFullWeek, DayOfWeek::Sunday, 1},    {{2021, 1, 3}, FirstFourDayWeek, DayOfWeek::Monday, 53},
        {{2026, 1, 1}, FirstFourDayWeek, DayOfWeek::Monday, 1},
    };
    for (const auto& [date, rule, firstDay, week] : cases) {
        EXPECT_EQ(KRTUtil::GetWeekOfYear(date, rule, firstDay), week) << date.year() << " " << date.dayOfYear();
    }
    EXPECT_EQ(KRTUtil::GetStartDateForWeekOfYear(1, 2023), DateTime(2023, 1, 8));
    EXPECT_EQ(KRTUtil::GetStartDateForWeekOfYear(-3, 2025), DateTime(2025, 1, 5));
    // These two count from the clock's today, so the fixed dates hold only while that clock stands
    // in the week before Friday, March 21, 2025.
    EXPECT_EQ(KRTUtil::FindNextDayAfterToday(DayOfWeek::Friday), DateTime(2025, 3, 21));
    EXPECT_EQ(KRTUtil::FindNextDayAfterToday(DayOfWeek::Monday), DateTime(2025, 3, 17));
}

TEST_F(DateTest, TimestampsBecomeLocalButEpochOffsetsIgnoreTheZone) {
    Clock::SetTimeZone("Asia/Tokyo");
    // Timestamp 0 is 09:00 in Tokyo, and the hours are counted from that local reading without
    // taking the zone off again.
    EXPECT_EQ(DateTimeExtensions::HoursSinceEpoch(KRTUtil::DateFromUnixTimestamp(0)), 9);
    EXPECT_EQ(DateTimeExtensions::SecondsSinceEpoch(DateTime::UnixEpoch().AddSeconds(-0.5)), 0);
}

// The clock's latest reading, stored as ticks outside the years a date can show, reads as the nearer end, told under
// its key; the next reading then takes its place.
TEST_F(DateTest, AClockReadingStoredPastTheYearsIsToldAndTheNextTakesItsPlace) {
    constexpr std::string_view KEY = "LATEST_CLOCK_READING_TICKS";
    for (const int64_t ticks : {int64_t{-1}, INT64_MAX}) {
        KRTDictionaryStorage store;
        store.SetLong(KEY, ticks);
        KRTDateTime::LoadMyData(store);
        EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr(fmt::format("{} of {} ", KEY, ticks))));
        KRTDateTime::Settle();
        KRTDictionaryStorage next;
        KRTDateTime::SaveMyData(next);
        const int64_t saved = next.GetLong(KEY, 0, 0, DateTime::MAX_TICKS);
        // An upper end left in place would lie far past this one-hour margin, so the check fails
        // unless the loaded reading was replaced.
        EXPECT_NEAR(double(saved), double(KRTDateTime::Now().ticks()), double(TimeSpan::TICKS_PER_HOUR));
    }
}

TEST_F(DateTest, AnImpossibleDateIsLoggedAndReadsAsTheZeroDate) {
    EXPECT_EQ(KRTUtil::DateFromMonthDayYearString("12/31/2024"), DateTime(2024, 12, 31));
    for (const char* text : {"", "31/12/2024", "1/2", "1/x/2024"}) {
        EXPECT_EQ(KRTUtil::DateFromMonthDayYearString(text), DateTime::MinValue()) << text;
    }
    // Four bad texts leave three errors, so one of them reads as the zero date silently.
    EXPECT_EQ(log.TakeErrors().size(), 3u);
}

}  // namespace
