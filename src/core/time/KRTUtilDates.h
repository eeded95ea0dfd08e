#pragma once

#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/base/Culture.h"
#include "platform/base/DateTime.h"

/// Which week of a year is its first: the one with 1 January, the first whole one, or the first with four days.
enum class CalendarWeekRule { FirstDay, FirstFullWeek, FirstFourDayWeek };

namespace KRTUtil {

inline constexpr int NUM_SECONDS_IN_DAY = 86400;
inline constexpr int NUM_MINUTES_IN_DAY = 1440;

/// A countdown: "0:59", or "1:00:00" from an hour up.
std::string GetUserFriendlyTimeString(int argSecondsCount, const Culture& argCulture);
/// The short date in the language being shown.
std::string GetCultureAppropriateDateTimeString(DateTime argDate);

// These three give local time.
DateTime DateFromUnixTimestamp(double argSeconds);
DateTime DateFromJavaTimestamp(int64_t argMilliseconds);
/// Counts from the start of 2001, UTC.
DateTime DateFromTimeIntervalSinceReferenceDate(double argSeconds);
/// The zero date for an empty text, and, with a logged error, for one that is no date.
DateTime DateFromMonthDayYearString(std::string_view argText, char argSplitChar = '/');

/// Never negative.
int GetMonthDifference(DateTime argDate1, DateTime argDate2);
DateTime GetFirstDayOfMonth(DateTime argDate);
DateTime GetLastDayOfMonth(DateTime argDate);
DateTime GetFirstDayOfYear(DateTime argDate);
DateTime GetLastDayOfYear(DateTime argDate);

/// One to seven days later, at the same time of day.
DateTime FindNextDayAfterDate(DateTime argStartingDate, DayOfWeek argTargetDayOfWeek);
DateTime FindNextDayAfterToday(DayOfWeek argTargetDayOfWeek);

/// Days before a year's first week belong to the last week of the year before.
int GetWeekOfYear(DateTime argDate, CalendarWeekRule argRule, DayOfWeek argFirstDayOfWeek);
int GetTotalNumberOfWeeksInYear(int argYear, CalendarWeekRule argRule, DayOfWeek argFirstDayOfWeek);
/// Week 1 starts on the first Sunday after 1 January.
DateTime GetStartDateForWeekOfYear(int argWeekNumber, int argYear);

}  // namespace KRTUtil
