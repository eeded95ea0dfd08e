#include "platform/base/Clock.h"

#include <unicode/timezone.h>

#include <time.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"

namespace platform::Clock {
namespace {

constexpr std::string_view SYSTEM_FILES = "/proc";

struct State {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::optional<DateTime> virtualStart;
    TimeSpan virtualElapsed;
    TimeSpan calendarOffset;
    /// Restarts of the virtual machine, and its time when it last started.
    int virtualBoots = 0;
    TimeSpan virtualBootStart;
    /// Where the machine's own reading comes from, if not the system's files.
    std::string machineFiles;
    std::unique_ptr<icu::TimeZone> zone{icu::TimeZone::createDefault()};
};

State& state() {
    static auto* current = new State;
    return *current;
}

/// The machine's own reading from its files, taken once a start of the game: nothing but a restart of the machine,
/// which ends the game, changes its boot, and from there the kernel's boot clock counts on.
struct MachineReading {
    std::string directory;
    Uptime uptime;
    /// The boot clock when the files were read.
    TimeSpan readAt;
};
Static<std::optional<MachineReading>> machineReading;

/// The time since the machine started, the time it slept included.
TimeSpan BootClock() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return TimeSpan(int64_t{now.tv_sec} * TimeSpan::TICKS_PER_SECOND +
                    int64_t{now.tv_nsec} * TimeSpan::TICKS_PER_SECOND / 1'000'000'000);
}

/// The name of this boot and the seconds since it began, from the files in a folder laid out as `/proc`. A boot whose
/// name or uptime cannot be read has no name, so the reading is comparable with none.
Uptime ReadMachine(const std::string& directory) {
    const std::string boot =
        Strings::Trim(Files::TryRead(Paths::Join(directory, "sys/kernel/random/boot_id")).value_or(""));
    const std::string uptime = Files::TryRead(Paths::Join(directory, "uptime")).value_or("");
    double seconds = -1;
    const auto [end, error] = std::from_chars(uptime.data(), uptime.data() + uptime.size(), seconds);
    // No machine has been up for a century.
    constexpr double LONGEST = 100 * 366 * 86400.0;
    if (error != std::errc() || !(seconds >= 0 && seconds <= LONGEST) ||
        (end != uptime.data() + uptime.size() && !std::isspace(*end))) {
        return {};
    }
    return {.boot = boot, .span = TimeSpan::FromSeconds(seconds)};
}

Uptime MachineReadingFrom(const std::string& directory) {
    if (!*machineReading || (*machineReading)->directory != directory) {
        *machineReading =
            MachineReading{.directory = directory, .uptime = ReadMachine(directory), .readAt = BootClock()};
    }
    const MachineReading& reading = **machineReading;
    if (reading.uptime.boot.empty()) {
        return {};
    }
    return {.boot = reading.uptime.boot, .span = reading.uptime.span + (BootClock() - reading.readAt)};
}

/// Whether a reading past the years a date can show has been told of.
Static<bool> toldOutOfRange;

/// A calendar past the years a date can show is read as their first or last moment, and said once.
DateTime OutOfRange(bool argIsLate) {
    if (!std::exchange(*toldOutOfRange, true)) {
        Log::Warning(std::string("The calendar lies ") + (argIsLate ? "after the year 9999" : "before the year 1") +
                     ": the game reads it as the " + (argIsLate ? "last" : "first") + " moment of those years");
    }
    return (argIsLate ? DateTime::MaxValue() : DateTime::MinValue()).WithKind(DateTimeKind::Utc);
}

DateTime SystemUtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return ReadCalendar(now.tv_sec, now.tv_nsec);
}

DateTime VirtualUtcNow(TimeSpan argOffset) {
    int64_t ticks = 0;
    if (__builtin_add_overflow(state().virtualStart->ticks(), state().virtualElapsed.ticks(), &ticks) ||
        __builtin_add_overflow(ticks, argOffset.ticks(), &ticks)) {
        return OutOfRange(argOffset > TimeSpan());
    }
    if (ticks < 0 || ticks > DateTime::MAX_TICKS) {
        return OutOfRange(ticks > 0);
    }
    return DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime ReadCalendar(int64_t argSeconds, int64_t argNanoseconds) {
    const std::optional<DateTime> reading = DateTime::FromUnixTime(argSeconds, argNanoseconds);
    return reading ? *reading : OutOfRange(argSeconds > 0);
}

DateTime UtcNow() {
    if (isVirtual()) {
        return VirtualUtcNow(state().calendarOffset);
    }
    return state().calendarOffset == TimeSpan() ? SystemUtcNow() : SystemUtcNow().AddClamped(state().calendarOffset);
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
    if (!state().machineFiles.empty()) {
        return MachineReadingFrom(state().machineFiles);
    }
    if (isVirtual()) {
        return {.boot = "virtual " + std::to_string(state().virtualStart->ticks()) + " " +
                        std::to_string(state().virtualBoots),
                .span = state().virtualElapsed - state().virtualBootStart};
    }
    return MachineReadingFrom(std::string(SYSTEM_FILES));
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

void ReadMachineFrom(std::string directory) {
    state().machineFiles = std::move(directory);
    *machineReading = std::nullopt;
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
