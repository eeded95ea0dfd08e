/*
 * Formats countdowns and dates, turns outside timestamps and texts into dates, and does calendar
 * arithmetic on months, weekdays and weeks. The week functions rest on the two helpers that
 * measure the distance between weekdays and find where a year's first week starts. Apart from the
 * current culture, today's date and the log, results depend on the arguments alone.
 */
#include "core/time/KRTUtilDates.h"

#include "core/logging/KRTLogger.h"
#include "core/time/DateTimeExtensions.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTILocalizer.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"

namespace KRTUtil {
namespace {

/// 0 to 6.
int DaysFromTo(DayOfWeek argFrom, DayOfWeek argTo) {
    // Adding 7 keeps the remainder from going negative: from 6 to 0 gives 1, not -6.
    return (int(argTo) - int(argFrom) + 7) % 7;
}

/// In days from 1 January; negative when the first week starts in the year before.
int StartOfFirstWeek(int argYear, CalendarWeekRule argRule, DayOfWeek argFirstDayOfWeek) {
    // With weeks from Monday, 1 January 2021, a Friday, has 3 days before the first Monday.
    // FirstDay needs 1 day, so week 1 starts at 3 - 7 = -4, on 28 December; FirstFourDayWeek needs
    // 4, so it starts at 3, on 4 January. The distance is at most 6, so FirstFullWeek never steps
    // back.
    const int daysBeforeFullWeek = DaysFromTo(DateTime(argYear, 1, 1).dayOfWeek(), argFirstDayOfWeek);
    const int daysNeeded = argRule == CalendarWeekRule::FirstDay           ? 1
                           : argRule == CalendarWeekRule::FirstFourDayWeek ? 4
                                                                           : 7;
    return daysBeforeFullWeek >= daysNeeded ? daysBeforeFullWeek - 7 : daysBeforeFullWeek;
}

int DatePart(const std::vector<std::string>& argParts, size_t argIndex) {
    // A part that is absent and one that is not a number fail alike.
    if (const auto number = argIndex < argParts.size() ? ParseInt(argParts[argIndex]) : std::nullopt) {
        return *number;
    }
    throw std::invalid_argument("Expected a month, a day and a year");
}

}  // namespace

std::string GetUserFriendlyTimeString(int argSecondsCount, const Culture& argCulture) {
    // Hours are not wrapped into days: 3725 seconds give "1:02:05", 90000 give "25:00:00".
    const int hours = argSecondsCount / 3600;
    return Format(argCulture, hours == 0 ? "{1}:{2:D2}" : "{0}:{1:D2}:{2:D2}", hours, argSecondsCount % 3600 / 60,
                  argSecondsCount % 60);
}

std::string GetCultureAppropriateDateTimeString(DateTime argDate) {
    const Culture& culture = KRTILocalizer::instance().currentCulture();
    return Strings::EqualsIgnoreCase(culture.name, "en-us")
               ? DateTimeExtensions::ToShortDateStringNoLeadingZero(argDate)
               : ToText(argDate, "d", culture);
}

DateTime DateFromUnixTimestamp(double argSeconds) {
    return DateTime::UnixEpoch().AddSeconds(argSeconds).ToLocalTime();
}

DateTime DateFromJavaTimestamp(int64_t argMilliseconds) {
    // Dividing as a double keeps the fraction: 1500 milliseconds are 1.5 seconds.
    return DateFromUnixTimestamp(double(argMilliseconds) / 1000);
}

DateTime DateFromTimeIntervalSinceReferenceDate(double argSeconds) {
    return DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddSeconds(argSeconds).ToLocalTime();
}

DateTime DateFromMonthDayYearString(std::string_view argText, char argSplitChar) {
    if (argText.empty()) {
        return DateTime::MinValue();
    }
    try {
        const std::vector<std::string> parts = Strings::Split(argText, argSplitChar);
        // The text runs month, day, year, but the constructor takes the year first. Parts after
        // the third are ignored.
        return DateTime(DatePart(parts, 2), DatePart(parts, 0), DatePart(parts, 1));
    } catch (const std::logic_error& failure) {
        KRTLogger::LogErrorFormat("Error parsing Date String: {0}", KRTLogger::Describe(failure));
        return DateTime::MinValue();
    }
}

int GetMonthDifference(DateTime argDate1, DateTime argDate2) {
    // Days do not count: 31 January and 1 February are one month apart.
    return std::abs((argDate2.year() - argDate1.year()) * 12 + argDate2.month() - argDate1.month());
}

DateTime GetFirstDayOfMonth(DateTime argDate) {
    return DateTime(argDate.year(), argDate.month(), 1);
}

DateTime GetLastDayOfMonth(DateTime argDate) {
    return DateTime(argDate.year(), argDate.month(), DateTime::DaysInMonth(argDate.year(), argDate.month()));
}

DateTime GetFirstDayOfYear(DateTime argDate) {
    return DateTime(argDate.year(), 1, 1);
}

DateTime GetLastDayOfYear(DateTime argDate) {
    return DateTime(argDate.year(), 12, 31);
}

DateTime FindNextDayAfterDate(DateTime argStartingDate, DayOfWeek argTargetDayOfWeek) {
    const int days = DaysFromTo(argStartingDate.dayOfWeek(), argTargetDayOfWeek);
    // A distance of 0 means the date already falls on the target weekday, and the answer must be
    // later.
    return argStartingDate.AddDays(days == 0 ? 7 : days);
}

DateTime FindNextDayAfterToday(DayOfWeek argTargetDayOfWeek) {
    return FindNextDayAfterDate(KRTDateTime::Today(), argTargetDayOfWeek);
}

int GetWeekOfYear(DateTime argDate, CalendarWeekRule argRule, DayOfWeek argFirstDayOfWeek) {
    // By FirstFourDayWeek from Monday, 3 January 2021 gives 3 - 1 - 3 = -1, so it takes the number
    // of the last week of 2020, 53.
    const int days = argDate.dayOfYear() - 1 - StartOfFirstWeek(argDate.year(), argRule, argFirstDayOfWeek);
    if (days >= 0) {
        return days / 7 + 1;
    }
    // The zero date stands for "never" in saves, and no year lies before it.
    return argDate.year() == 1 ? 1 : GetTotalNumberOfWeeksInYear(argDate.year() - 1, argRule, argFirstDayOfWeek);
}

int GetTotalNumberOfWeeksInYear(int argYear, CalendarWeekRule argRule, DayOfWeek argFirstDayOfWeek) {
    // 31 December is at least 364 days after 1 January and the first week starts at most 6 days
    // after it, so this call never falls back to a year earlier still.
    return GetWeekOfYear(DateTime(argYear, 12, 31), argRule, argFirstDayOfWeek);
}

DateTime GetStartDateForWeekOfYear(int argWeekNumber, int argYear) {
    // 1 January 2023 is itself a Sunday, so week 1 starts on 8 January. Numbers outside 1 to 54
    // take the nearer limit.
    return FindNextDayAfterDate(DateTime(argYear, 1, 1), DayOfWeek::Sunday)
        .AddDays(7 * (Clamp(argWeekNumber, 1, 54) - 1));
}

}  // namespace KRTUtil
