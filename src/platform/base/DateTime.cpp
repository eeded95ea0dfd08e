/*
 * Turns calendar dates, Unix times, written dates and stored 64-bit values into one count of ticks
 * from the start of year 1, and back. Dates built here end in the constructor that takes ticks,
 * which refuses a count outside the range, so the rest may rely on a count that is never negative.
 * Calendar work goes through std::chrono, whose days start at 1970 and are shifted by a fixed
 * number. Changes between local time and UTC ask Clock for the offset.
 */
#include "platform/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/base/Clock.h"
#include "platform/base/Parse.h"
#include "platform/base/Regex.h"

namespace platform {
namespace {

constexpr int DAYS_TO_UNIX_EPOCH = 719'162;
constexpr int KIND_SHIFT = 62;
// Above any valid tick count (about 3.16e18 against 4.61e18), so 62 bits hold every date and the
// two bits over them are free for the kind.
constexpr int64_t TICKS_CEILING = int64_t{1} << KIND_SHIFT;

TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    // Written as a negated "less than" so that NaN, which compares false with everything, is
    // refused too.
    if (!(std::abs(count * double(ticksPerUnit)) < double(TICKS_CEILING))) {
        throw std::out_of_range("The time span is too long");
    }
    // Whole units are multiplied as integers, which a double could not do exactly for spans of decades.
    const double whole = std::trunc(count);
    // For 1.5 seconds, 1 * 10,000,000 is exact and the rest rounds to 5,000,000, together
    // 15,000,000 ticks.
    return TimeSpan(int64_t(whole) * ticksPerUnit + std::llround((count - whole) * double(ticksPerUnit)));
}

bool IsInRange(int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MAX_TICKS;
}

DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MAX_TICKS), kind);
}

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH));
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    // DaysInMonth throws for a bad year or month itself, so the date built below is a real one. A
    // leap second, 60, is refused.
    if (day < 1 || day > DateTime::DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        throw std::out_of_range("There is no such date and time");
    }
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    // Days before 1970 are negative until the shift: 0001-01-01 is -719,162 and becomes 0.
    return (date.time_since_epoch().count() + DAYS_TO_UNIX_EPOCH) * TimeSpan::TICKS_PER_DAY +
           TimeSpan(hour, minute, second).ticks();
}

/// The groups of DatePattern.
enum Part { First = 1, Second, Third, Hours, Minutes, Seconds, Fraction, Half, Zone, ZoneHours, ZoneMinutes };

// The pattern is built once, on the first call. Its groups must keep the order of Part, by which
// FromParts reads them.
const Regex& DatePattern() {
    static const Regex pattern(R"(^\s*([0-9]{1,4})[-/]([0-9]{1,2})[-/]([0-9]{1,4}))"
                               R"((?:(?:T|\s+)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\.([0-9]+))?)?\s*(?:([AP])M)?)?)"
                               R"(\s*(Z|GMT|([-+][0-9]{1,2}):?([0-9]{2})?)?\s*$)",
                               Regex::Case::Ignore);
    return pattern;
}

DateTime FromParts(const Regex::Groups& parts) {
    const auto number = [&](Part part) { return ParseInt(parts[part]).value_or(0); };
    // More than two digits in front mean year, month, day; otherwise the order is month, day,
    // year.
    const bool isYearFirst = parts[First].size() > 2;
    int year = number(isYearFirst ? First : Third);
    // Two-digit years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
    if (!isYearFirst && parts[Third].size() <= 2) {
        year += year < 50 ? 2000 : 1900;
    }
    int hour = number(Hours);
    // 12 AM becomes 0 and 12 PM stays 12. An hour above 12 is already on the 24-hour clock and is
    // left alone.
    if (!parts[Half].empty() && hour <= 12) {
        hour = hour % 12 + (parts[Half] == "P" || parts[Half] == "p" ? 12 : 0);
    }
    const DateTime written = DateTime(year, number(isYearFirst ? Second : First), number(isYearFirst ? Third : Second),
                                      hour, number(Minutes), number(Seconds))
                                 .AddSeconds(ParseDouble("0." + parts[Fraction]).value_or(0));
    if (parts[Zone].empty()) {
        return written;
    }
    // The sign of the minutes comes from the text, as "-00:30" has hours of 0, which carry none.
    const TimeSpan offset(number(ZoneHours), parts[Zone][0] == '-' ? -number(ZoneMinutes) : number(ZoneMinutes), 0);
    // 18:30+01:00 becomes 17:30, still of unspecified kind, which ToLocalTime reads as UTC.
    return (written - offset).ToLocalTime();
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TICKS_PER_MILLISECOND);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TICKS_PER_SECOND);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TICKS_PER_MINUTE);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TICKS_PER_HOUR);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TICKS_PER_DAY);
}

std::string TimeSpan::ToString() const {
    // The sign is written once in front, so each part is shown without its own: -90.5 seconds
    // gives "-00:01:30.5000000".
    const int64_t fraction = std::abs(count % TICKS_PER_SECOND);
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", count < 0 ? "-" : "",
                       days() ? fmt::format("{}.", std::abs(days())) : "", std::abs(hours()), std::abs(minutes()),
                       std::abs(seconds()), fraction ? fmt::format(".{:07}", fraction) : "");
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : count(ticks), clockKind(kind) {
    if (!IsInRange(ticks)) {
        throw std::out_of_range("The date is outside the years 1 to 9999");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second), kind) {}

DateTime DateTime::UnixEpoch() {
    return DateTime(DAYS_TO_UNIX_EPOCH * TimeSpan::TICKS_PER_DAY, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromUnixTime(int64_t seconds, int64_t nanoseconds) {
    // Whole seconds are checked before they become ticks: a count of them far enough on overflows any product.
    constexpr int64_t EPOCH_SECONDS = int64_t{DAYS_TO_UNIX_EPOCH} * 86'400;
    constexpr int64_t NANOSECONDS_PER_TICK = 1'000'000'000 / TimeSpan::TICKS_PER_SECOND;
    if (nanoseconds < 0 || nanoseconds >= 1'000'000'000 || seconds < -EPOCH_SECONDS ||
        seconds > MAX_TICKS / TimeSpan::TICKS_PER_SECOND - EPOCH_SECONDS) {
        return std::nullopt;
    }
    // The nanoseconds count forward even before 1970, so dropping the remainder goes to the
    // earlier tick: 199 ns is 1 tick.
    const int64_t ticks = (seconds + EPOCH_SECONDS) * TimeSpan::TICKS_PER_SECOND + nanoseconds / NANOSECONDS_PER_TICK;
    return IsInRange(ticks) ? std::optional(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range("There is no such month");
    }
    return int(unsigned((std::chrono::year(year) / month / std::chrono::last).day()));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto parts = DatePattern().Match(text);
    // A text may fit the pattern and still name no date, such as 2024-02-30, or leave the range
    // once its zone is applied; both give none.
    try {
        return parts ? std::optional(FromParts(*parts)) : std::nullopt;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

int64_t DateTime::ToBinary() const {
    // The instant of the earliest local times is negative; the mask stores it just below the ceiling.
    const int64_t stored = clockKind == DateTimeKind::Local ? count - LocalOffset().ticks() : count;
    return (stored & (TICKS_CEILING - 1)) | int64_t(uint64_t(clockKind) << KIND_SHIFT);
}

std::optional<DateTime> DateTime::FromBinary(int64_t packed) {
    int64_t ticks = packed & (TICKS_CEILING - 1);
    // Local is 2 and sets the sign bit, so only the other two kinds are stored as values of 0 or
    // more.
    if (packed >= 0) {
        return IsInRange(ticks) ? std::optional(DateTime(ticks, DateTimeKind(packed >> KIND_SHIFT))) : std::nullopt;
    }
    // Undoes the mask of ToBinary: an instant one hour before year 1 is stored as the ceiling less
    // one hour. No valid instant comes this near the ceiling.
    if (ticks > TICKS_CEILING - TimeSpan::TICKS_PER_DAY) {
        ticks -= TICKS_CEILING;
    }
    const DateTime nearest = Clamped(ticks, DateTimeKind::Utc);
    const int64_t local = ticks + Clock::UtcOffset(nearest).ticks();
    if (!IsInRange(local)) {
        return std::nullopt;
    }
    // An instant before year 1 cannot go through ToLocalTime, as the clamped one would shift the
    // result: one hour before, at an offset of +2 hours, is 01:00, not 02:00.
    return IsInRange(ticks) ? nearest.ToLocalTime() : DateTime(local, DateTimeKind::Local);
}

int DateTime::year() const {
    return int(CalendarDate(count).year());
}

int DateTime::month() const {
    return int(unsigned(CalendarDate(count).month()));
}

int DateTime::day() const {
    return int(unsigned(CalendarDate(count).day()));
}

int DateTime::dayOfYear() const {
    return (*this - DateTime(year(), 1, 1)).days() + 1;
}

// Day 719,162, which is 1970-01-01, gives 719,163 % 7 = 4, a Thursday.
DayOfWeek DateTime::dayOfWeek() const {
    // The first day of year 1 was a Monday.
    return DayOfWeek((count / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Capping a huge span keeps the sum from overflowing, and the result is still past the range,
    // so the constructor throws. A negative span needs no cap, as the count is at least 0.
    return DateTime(count + std::min(ticks, TICKS_CEILING), clockKind);
}

DateTime DateTime::AddClamped(TimeSpan span) const {
    // The span is compared with the room left before it is added, so the sum cannot overflow.
    const int64_t room = span < TimeSpan() ? -count : MAX_TICKS - count;
    return DateTime(count + (span < TimeSpan() ? std::max(span.ticks(), room) : std::min(span.ticks(), room)),
                    clockKind);
}

DateTime DateTime::AddMonths(int months) const {
    // Months are counted from year 0: 31 January 2024 plus 1 is 24,289, which gives year 2024,
    // month 2, and the day drops to 29. An index below year 1 makes DaysInMonth throw.
    const int64_t index = int64_t{year()} * 12 + month() - 1 + months;
    const int newYear = int(index / 12);
    const int newMonth = int(index % 12) + 1;
    return DateTime(newYear, newMonth, std::min(day(), DaysInMonth(newYear, newMonth)), 0, 0, 0, clockKind) +
           timeOfDay();
}

DateTime DateTime::ToLocalTime() const {
    if (clockKind == DateTimeKind::Local) {
        return *this;
    }
    const TimeSpan offset = Clock::UtcOffset(WithKind(DateTimeKind::Utc));
    DateTime local = Clamped(count + offset.ticks(), DateTimeKind::Local);
    // Where clocks go back from +2 to +1, 02:30 comes twice. If Clock answers +1 for that local
    // time, the pass converted with +2 is marked.
    local.isRepeatedHourFirstPass = Clock::UtcOffset(local) != offset;
    return local;
}

DateTime DateTime::ToUniversalTime() const {
    return clockKind == DateTimeKind::Utc ? *this : Clamped(count - LocalOffset().ticks(), DateTimeKind::Utc);
}

TimeSpan DateTime::LocalOffset() const {
    // For a marked time, the offset is asked for one day earlier, before the clocks went back.
    return Clock::UtcOffset(isRepeatedHourFirstPass ? Clamped(count - TimeSpan::TICKS_PER_DAY, clockKind) : *this);
}

}  // namespace platform
