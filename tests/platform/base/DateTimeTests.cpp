#include <time.h>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"
#include "support/IsolatedTest.h"

namespace platform {
namespace {

using DateTimeTest = IsolatedTest;

std::string Iso(DateTime date) {
    return ToText(date, "o");
}

TEST_F(DateTimeTest, FollowsTheCalendar) {
    EXPECT_EQ(DateTime::UnixEpoch().ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(Iso(DateTime::MaxValue()), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(2024, 12, 31).dayOfYear(), 366);
    EXPECT_EQ(DateTime(2025, 3, 14).dayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2024, 3, 31, 8).AddMonths(-1), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ((DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 3, 4, 5)).ToString(), "-1.03:04:05");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW((void)DateTime().AddDays(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime().AddMonths(-13), std::out_of_range);
    EXPECT_THROW((void)DateTime().AddSeconds(NAN), std::out_of_range);
}

TEST_F(DateTimeTest, ParsesTheUsualForms) {
    Clock::SetTimeZone("Europe/Berlin");
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-04", "2024-03-04T00:00:00.0000000"},
        {" 3/4/2024 12:30 am", "2024-03-04T00:30:00.0000000"},
        {"2024-07-01T10:00:05.25Z", "2024-07-01T12:00:05.2500000+02:00"},
        {"2024-01-01 10:00:00-03:30", "2024-01-01T14:30:00.0000000+01:00"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Iso(DateTime::Parse(text).value_or(DateTime())), expected);
    }
    for (const char* text : {"", "soon", "2024-13-01", "2024-01-01T25:00", "2024-01-01 x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST_F(DateTimeTest, AStoredLocalTimeIsTheSameInstantInAnotherZone) {
    Clock::SetTimeZone("Asia/Tokyo");
    const int64_t noon = DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Local).ToBinary();
    EXPECT_EQ(noon, DateTime(2024, 6, 1, 3).ticks() | INT64_MIN);
    EXPECT_EQ(DateTime::FromBinary(DateTime(0, DateTimeKind::Local).ToBinary()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromBinary(DateTime::UnixEpoch().ToBinary())->kind(), DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));

    Clock::SetTimeZone("America/New_York");
    EXPECT_EQ(Iso(*DateTime::FromBinary(noon)), "2024-05-31T23:00:00.0000000-04:00");
}

TEST_F(DateTimeTest, BothPassesOfTheRepeatedHourKeepTheirInstant) {
    Clock::SetTimeZone("Europe/Berlin");
    for (const int utcHour : {0, 1}) {
        const DateTime instant(2024, 10, 27, utcHour, 30, 0, DateTimeKind::Utc);
        EXPECT_EQ(instant.ToLocalTime().hour(), 2);
        EXPECT_EQ(DateTime::FromBinary(instant.ToLocalTime().ToBinary())->ToUniversalTime(), instant);
    }
}

TEST_F(DateTimeTest, MovingTheCalendarLeavesRunningTimeAlone) {
    const DateTime start = Clock::UtcNow();
    Clock::Advance(1.5);
    Clock::MoveCalendar(TimeSpan::FromDays(-1));
    EXPECT_EQ(Clock::Seconds(), 1.5);
    EXPECT_EQ(Clock::UtcNow(), start.AddDays(-1).AddSeconds(1.5));
    EXPECT_THROW(Clock::SetTimeZone("Nowhere/Land"), std::invalid_argument);
}

// The system's calendar, as seconds since 1970, is read as the date it names for every year there is, also past 2262,
// where a count of nanoseconds since 1970 overflows; past the years a date can show, it is read as their first or
// last moment, and said once.
TEST_F(DateTimeTest, TheSystemsCalendarIsReadForEveryYearAndPastThemSaidOnce) {
    const auto unixSeconds = [](DateTime argDate) {
        return (argDate - DateTime::UnixEpoch()).ticks() / TimeSpan::TICKS_PER_SECOND;
    };
    using enum DateTimeKind;
    for (const DateTime date :
         {DateTime(1, 1, 1, 0, 0, 0, Utc), DateTime(1969, 12, 31, 23, 59, 59, Utc), DateTime(2262, 4, 12, 0, 0, 0, Utc),
          DateTime(2326, 6, 11, 9, 0, 0, Utc), DateTime(9999, 12, 31, 23, 59, 59, Utc)}) {
        EXPECT_EQ(Iso(Clock::ReadCalendar(unixSeconds(date), 999'999'999)), Iso(date.AddTicks(9'999'999)));
    }
    EXPECT_TRUE(log.TakeWarnings().empty());
    const DateTime last = DateTime::MaxValue();
    for (const int64_t seconds : {unixSeconds(last) + 1, int64_t{1} << 62, INT64_MAX}) {
        EXPECT_EQ(Clock::ReadCalendar(seconds, 0), last) << seconds;
    }
    EXPECT_EQ(Clock::ReadCalendar(INT64_MIN, 0), DateTime::MinValue());
    EXPECT_EQ(log.TakeWarnings().size(), 1u);
    // A test's calendar moved past the last date reads as it too.
    Clock::MoveCalendar(last - Clock::UtcNow() + TimeSpan(1, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), last);
}

// The machine's reading comes from the system's own files, as the kernel's boot clock counts, and a test's folder of
// them stands in for the machine: what cannot be read there names no boot.
TEST_F(DateTimeTest, TheMachinesUptimeIsTheSystemsOwnReading) {
    Clock::UseSystem();
    const Clock::Uptime reading = Clock::MachineUptime();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    EXPECT_EQ(reading.boot, Strings::Trim(Files::Read("/proc/sys/kernel/random/boot_id")));
    EXPECT_NEAR(reading.span.totalSeconds(), double(boot.tv_sec) + boot.tv_nsec / 1e9, 0.5);

    // A folder of the test's own is read at once, and what cannot be read there names no boot.
    Files::CreateDirectory(data.Path("sys/kernel/random"));
    Files::Write(data.Path("sys/kernel/random/boot_id"), "a boot\n");
    // -1 for an uptime that cannot be read.
    const std::pair<const char*, double> uptimes[] = {
        {"12.5 3.25\n", 12.5}, {"7", 7},      {"", -1},      {"x 3", -1},     {"-5 3", -1},
        {"5x 3", -1},          {"nan 3", -1}, {"inf 3", -1}, {"1e300 3", -1},
    };
    for (const auto& [uptime, seconds] : uptimes) {
        Files::Write(data.Path("uptime"), uptime);
        Clock::ReadMachineFrom(data.path());
        const Clock::Uptime fixture = Clock::MachineUptime();
        EXPECT_EQ(fixture.boot, seconds < 0 ? "" : "a boot") << uptime;
        EXPECT_NEAR(fixture.span.totalSeconds(), seconds < 0 ? 0 : seconds, 0.1) << uptime;
    }
}

}  // namespace
}  // namespace platform
