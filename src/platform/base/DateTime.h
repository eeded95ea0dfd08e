#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A signed length of time, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : count(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : count(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND) {}

    /// These round to the nearest tick and throw std::out_of_range for what does not fit.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t ticks() const { return count; }

    /// The parts a clock would show. All carry the sign of the span.
    constexpr int days() const { return int(count / TICKS_PER_DAY); }
    constexpr int hours() const { return int(count / TICKS_PER_HOUR % 24); }
    constexpr int minutes() const { return int(count / TICKS_PER_MINUTE % 60); }
    constexpr int seconds() const { return int(count / TICKS_PER_SECOND % 60); }
    constexpr int milliseconds() const { return int(count / TICKS_PER_MILLISECOND % 1000); }

    constexpr double totalDays() const { return double(count) / TICKS_PER_DAY; }
    constexpr double totalHours() const { return double(count) / TICKS_PER_HOUR; }
    constexpr double totalMinutes() const { return double(count) / TICKS_PER_MINUTE; }
    constexpr double totalSeconds() const { return double(count) / TICKS_PER_SECOND; }
    constexpr double totalMilliseconds() const { return double(count) / TICKS_PER_MILLISECOND; }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-count); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(count + other.count); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(count - other.count); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    int64_t count = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment of the years 1 to 9999, in ticks since 0001-01-01 00:00:00, with the clock it was read from. Comparison
/// and subtraction ignore the kind. Whatever would leave the range, or names no real date, throws std::out_of_range.
/// The current time comes from Clock.h, and texts from Format.h.
class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;

    /// The zero date, equal to MinValue().
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch();
    /// The UTC moment that many seconds and nanoseconds (0 to 999,999,999) after the Unix epoch, to the tick below;
    /// none for a moment outside the years 1 to 9999.
    static std::optional<DateTime> FromUnixTime(int64_t seconds, int64_t nanoseconds);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    /// Reads "2024-03-14" or "3/14/2024", then optionally a time ("T" or a blank, "18:30[:05[.25]]", AM or PM) and a
    /// zone ("Z", "+01:00"). With a zone the result is local time, otherwise of unspecified kind.
    static std::optional<DateTime> Parse(std::string_view text);

    /// The stored form: ticks, with the kind in the top two bits. A local time is kept as its UTC instant, so it reads
    /// back in the zone of that day.
    int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(int64_t packed);

    constexpr int64_t ticks() const { return count; }
    constexpr DateTimeKind kind() const { return clockKind; }
    int year() const;
    int month() const;
    int day() const;
    int dayOfYear() const;
    DayOfWeek dayOfWeek() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    int millisecond() const { return timeOfDay().milliseconds(); }
    TimeSpan timeOfDay() const { return TimeSpan(count % TimeSpan::TICKS_PER_DAY); }
    /// The same day at 00:00:00.
    DateTime date() const { return *this - timeOfDay(); }

    [[nodiscard]] DateTime AddTicks(int64_t ticks) const;
    /// As `+`, but a span that would leave the years 1 to 9999 stops at their first or last moment.
    [[nodiscard]] DateTime AddClamped(TimeSpan span) const;
    [[nodiscard]] DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
    [[nodiscard]] DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
    [[nodiscard]] DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
    [[nodiscard]] DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
    [[nodiscard]] DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
    /// A day that the new month lacks becomes its last day.
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddYears(int years) const { return AddMonths(years * 12); }

    [[nodiscard]] DateTime WithKind(DateTimeKind kind) const { return DateTime(count, kind); }
    /// An unspecified time is taken as UTC. The result is clamped to the range.
    [[nodiscard]] DateTime ToLocalTime() const;
    /// An unspecified time is taken as local. The result is clamped to the range.
    [[nodiscard]] DateTime ToUniversalTime() const;

    constexpr bool operator==(const DateTime& other) const { return count == other.count; }
    constexpr auto operator<=>(const DateTime& other) const { return count <=> other.count; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(count - other.count); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks()); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    TimeSpan LocalOffset() const;

    int64_t count = 0;
    DateTimeKind clockKind = DateTimeKind::Unspecified;
    /// The local hour that repeats when summer time ends needs this to find its instant again.
    bool isRepeatedHourFirstPass = false;
};

}  // namespace platform
