#include "platform/base/Clock.h"

#include <unicode/timezone.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace platform::Clock {
namespace {

double SecondsAwakeOrAsleep() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct State {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    double startedWithSleep = SecondsAwakeOrAsleep();
    std::optional<DateTime> virtualStart;
    TimeSpan virtualElapsed;
    TimeSpan calendarOffset;
    std::unique_ptr<icu::TimeZone> zone{icu::TimeZone::createDefault()};
};

State& state() {
    static auto* current = new State;
    return *current;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch().AddTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

}  // namespace

DateTime UtcNow() {
    return (isVirtual() ? *state().virtualStart + state().virtualElapsed : SystemUtcNow()) + state().calendarOffset;
}

DateTime Now() {
    return UtcNow().ToLocalTime();
}

double Seconds() {
    if (isVirtual()) {
        return state().virtualElapsed.totalSeconds();
    }
    const auto started = state().started;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

double SecondsWithSleep() {
    return isVirtual() ? state().virtualElapsed.totalSeconds() : SecondsAwakeOrAsleep() - state().startedWithSleep;
}

void UseVirtual(DateTime utcNow) {
    state().virtualStart = utcNow.WithKind(DateTimeKind::Utc);
    state().virtualElapsed = {};
    state().calendarOffset = {};
}

void UseSystem() {
    state() = State{.started = state().started, .startedWithSleep = state().startedWithSleep};
}

bool isVirtual() {
    return state().virtualStart.has_value();
}

void Advance(double seconds) {
    state().virtualElapsed += TimeSpan::FromSeconds(seconds);
}

void MoveCalendar(TimeSpan offset) {
    state().calendarOffset += offset;
}

void SetTimeZone(std::string_view name) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    if (*zone == icu::TimeZone::getUnknown()) {
        throw std::invalid_argument("Unknown time zone: " + std::string(name));
    }
    state().zone = std::move(zone);
}

TimeSpan UtcOffset(DateTime moment) {
    int32_t standard = 0;
    int32_t summer = 0;
    UErrorCode status = U_ZERO_ERROR;
    state().zone->getOffset((moment - DateTime::UnixEpoch()).totalMilliseconds(), moment.kind() != DateTimeKind::Utc,
                            standard, summer, status);
    return TimeSpan::FromMilliseconds(standard + summer);
}

}  // namespace platform::Clock
