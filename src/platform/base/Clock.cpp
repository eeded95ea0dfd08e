#include "platform/base/Clock.h"

#include <unicode/timezone.h>

#include <time.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace platform::Clock {
namespace {

/// The name the system gives this boot, or none if it cannot be read.
const std::string& BootName() {
    static const std::string name = [] {
        std::string line;
        std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), line);
        return line;
    }();
    return name;
}

struct State {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::optional<DateTime> virtualStart;
    TimeSpan virtualElapsed;
    TimeSpan calendarOffset;
    /// Restarts of the virtual machine, and its time when it last started.
    int virtualBoots = 0;
    TimeSpan virtualBootStart;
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

Uptime MachineUptime() {
    if (isVirtual()) {
        return {.boot = "virtual " + std::to_string(state().virtualStart->ticks()) + " " +
                        std::to_string(state().virtualBoots),
                .span = state().virtualElapsed - state().virtualBootStart};
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return {.boot = BootName(),
            .span = TimeSpan(int64_t{now.tv_sec} * TimeSpan::TICKS_PER_SECOND +
                             int64_t{now.tv_nsec} * TimeSpan::TICKS_PER_SECOND / 1'000'000'000)};
}

void UseVirtual(DateTime utcNow) {
    state().virtualStart = utcNow.WithKind(DateTimeKind::Utc);
    state().virtualElapsed = {};
    state().calendarOffset = {};
    state().virtualBoots = 0;
    state().virtualBootStart = {};
}

void UseSystem() {
    state() = State{.started = state().started};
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

void RestartMachine() {
    if (!isVirtual()) {
        throw std::logic_error("Only a virtual machine restarts at a test's word");
    }
    ++state().virtualBoots;
    state().virtualBootStart = state().virtualElapsed;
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
