#include "core/time/KRTDateTime.h"

#include "core/storage/KRTIStorageReader.h"
#include "core/storage/KRTIStorageWriter.h"
#include "platform/base/Statics.h"

#include <algorithm>
#include <utility>

namespace KRTDateTime {

namespace {

constexpr std::string_view LATEST_LOCAL_READING_KEY = "LATEST_CLOCK_READING";
constexpr std::string_view LATEST_WALL_READING_KEY = "LATEST_CLOCK_READING_TICKS";
constexpr std::string_view LATEST_UTC_READING_KEY = "LATEST_UTC_CLOCK_READING";
/// Where builds before kept the latest local reading, for their timed boosters and hearts alone.
constexpr std::string_view OLDER_LATEST_READING_KEY = "INVENTORY_LATEST_CLOCK_READING";
constexpr std::string_view OWED_LOCAL_KEY = "CLOCK_SET_BACK_OWED";
constexpr std::string_view OWED_WALL_KEY = "CLOCK_SET_BACK_OWED_TICKS";
constexpr std::string_view OWED_UTC_KEY = "CLOCK_SET_BACK_OWED_UTC";
/// The drift of the calendar from the boot clock not taken yet.
constexpr std::string_view DRIFT_LOCAL_KEY = "CLOCK_DRIFT";
constexpr std::string_view DRIFT_WALL_KEY = "CLOCK_DRIFT_TICKS";
constexpr std::string_view DRIFT_UTC_KEY = "CLOCK_DRIFT_UTC";
constexpr std::string_view UPTIME_BOOT_KEY = "LATEST_CLOCK_READING_BOOT";
constexpr std::string_view UPTIME_KEY = "LATEST_CLOCK_READING_UPTIME";
/// A calendar a little off the time that passed is drift, not a calendar set back or set forward.
constexpr double LEAP_SECONDS = 1;

struct Readings {
    DateTime local = DateTime::MinValue();
    DateTime wall = DateTime::MinValue();
    DateTime utc = DateTime::MinValue();
    /// The machine's uptime at the latest reading, if it has one.
    std::optional<Clock::Uptime> uptime;
    /// How far the calendar was set back and not set right since, by kind; below zero, how far it was set forward.
    Shift owed;
    /// Drift of the calendar from the boot clock too small to be a leap, by kind, until it adds up to one.
    Shift drift;
    bool loading = false;
    KRTEvent<const Shift&> onShift;
};

Readings& readings() {
    static platform::Static<Readings> value;
    return *value;
}

/// What the machine's uptime tells of the time that passed since the latest reading.
struct Passed {
    /// How long, when both readings count from the same boot.
    std::optional<TimeSpan> exactly;
    /// Otherwise at least this long: a machine restarted since has been up for all of it, and may have run longer
    /// before. Zero when it cannot be told whether the machine restarted.
    TimeSpan atLeast;
};

/// A clock corrected by a fraction at a time owes nothing, and leads the timers by no more than a fraction: the
/// timers move once the fractions add up to more.
TimeSpan Drift(TimeSpan argLeap, TimeSpan& argDrift) {
    const TimeSpan tolerance = TimeSpan::FromSeconds(LEAP_SECONDS);
    argDrift += argLeap;
    return argDrift < -tolerance || argDrift > tolerance ? std::exchange(argDrift, {}) : TimeSpan();
}

/// How far the timers move from the reading `argBefore` to `argAfter`, and what is owed then. Within one boot the
/// timers follow the boot clock, whatever the calendar does: a leap either way moves them as far, so that they count
/// the time that passed, and what the calendar leapt back is owed, forward is owed back.
TimeSpan Step(DateTime argBefore, DateTime argAfter, const Passed& argPassed, TimeSpan& argOwed, TimeSpan& argDrift) {
    const TimeSpan tolerance = TimeSpan::FromSeconds(LEAP_SECONDS);
    const TimeSpan most(DateTime::MAX_TICKS);
    const auto owe = [&](TimeSpan argBack) {
        argOwed = std::clamp(argOwed + argBack, -most, most);
        return -argBack;
    };
    if (!argPassed.exactly) {
        // The timers count no less than the time surely passed, however far the calendar went back. A calendar ahead
        // of that may be time that passed while the machine was off: it counts, once what is owed has been repaid.
        const TimeSpan ahead = (argAfter - argBefore) - argPassed.atLeast;
        if (argAfter < argBefore || ahead < -tolerance) {
            return owe(-ahead);
        }
        if (ahead <= TimeSpan()) {
            return Drift(ahead, argDrift);
        }
        return argOwed > TimeSpan() ? owe(-std::min(ahead, argOwed)) : TimeSpan();
    }
    const TimeSpan leap = (argAfter - argBefore) - *argPassed.exactly;
    if (leap < -tolerance || leap > tolerance) {
        return owe(-leap) + std::exchange(argDrift, {});
    }
    return Drift(leap, argDrift);
}

/// Every reading passes here: it is the one place where the calendar is seen to be set back or right.
void Read(DateTime argLocal, DateTime argUtc) {
    Readings& latest = readings();
    if (latest.loading) {
        return;
    }
    Clock::Uptime uptime = Clock::MachineUptime();
    Passed passed;
    if (latest.uptime && !uptime.boot.empty() && !latest.uptime->boot.empty()) {
        if (latest.uptime->boot == uptime.boot) {
            passed.exactly = std::max(uptime.span - latest.uptime->span, TimeSpan());
        } else {
            passed.atLeast = std::max(uptime.span, TimeSpan());
        }
    }
    const Shift step{.local = Step(latest.local, argLocal, passed, latest.owed.local, latest.drift.local),
                     .wall = Step(latest.wall, argLocal, passed, latest.owed.wall, latest.drift.wall),
                     .utc = Step(latest.utc, argUtc, passed, latest.owed.utc, latest.drift.utc)};
    latest.local = latest.wall = argLocal;
    latest.utc = argUtc;
    latest.uptime = std::move(uptime);
    if (step.local != TimeSpan() || step.wall != TimeSpan() || step.utc != TimeSpan()) {
        latest.onShift.Trigger(step);
    }
}

}  // namespace

void Shift::Apply(DateTime& argMoment) const {
    const TimeSpan step = argMoment.kind() == DateTimeKind::Utc     ? utc
                          : argMoment.kind() == DateTimeKind::Local ? local
                                                                    : wall;
    // The zero date and the Unix epoch mark a moment that is not set; a moment moved never lands on either.
    const auto isMark = [](DateTime argAt) { return argAt == DateTime::MinValue() || argAt == DateTime::UnixEpoch(); };
    if (step == TimeSpan() || isMark(argMoment)) {
        return;
    }
    argMoment = argMoment.AddClamped(step);
    if (isMark(argMoment)) {
        argMoment = argMoment.AddTicks(1);
    }
}

DateTime Now() {
    const DateTime utc = ApplyDebugSystemTimeOffset(Clock::UtcNow());
    const DateTime local = utc.ToLocalTime();
    Read(local, utc);
    return local;
}

DateTime UtcNow() {
    const DateTime utc = ApplyDebugSystemTimeOffset(Clock::UtcNow());
    Read(utc.ToLocalTime(), utc);
    return utc;
}

KRTEvent<const Shift&>& onShift() {
    return readings().onShift;
}

void SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LATEST_LOCAL_READING_KEY, readings().local);
    argWriter.SetLong(LATEST_WALL_READING_KEY, readings().wall.ticks());
    argWriter.SetDateTime(LATEST_UTC_READING_KEY, readings().utc);
    argWriter.SetLong(DRIFT_LOCAL_KEY, readings().drift.local.ticks());
    argWriter.SetLong(DRIFT_WALL_KEY, readings().drift.wall.ticks());
    argWriter.SetLong(DRIFT_UTC_KEY, readings().drift.utc.ticks());
    argWriter.SetLong(OWED_LOCAL_KEY, readings().owed.local.ticks());
    argWriter.SetLong(OWED_WALL_KEY, readings().owed.wall.ticks());
    argWriter.SetLong(OWED_UTC_KEY, readings().owed.utc.ticks());
    if (const auto& uptime = readings().uptime) {
        argWriter.SetString(UPTIME_BOOT_KEY, uptime->boot);
        argWriter.SetLong(UPTIME_KEY, uptime->span.ticks());
    }
}

void LoadMyData(KRTIStorageReader& argReader) {
    Readings& latest = readings();
    latest.local = argReader.GetDateTime(LATEST_LOCAL_READING_KEY,
                                         argReader.GetDateTime(OLDER_LATEST_READING_KEY, DateTime::MinValue()));
    // A moment of the years that a date can show.
    latest.wall = DateTime(argReader.GetLong(LATEST_WALL_READING_KEY, latest.local.ticks(), 0, DateTime::MAX_TICKS));
    latest.utc = argReader.GetDateTime(LATEST_UTC_READING_KEY, latest.local.ToUniversalTime());
    const auto owed = [&](std::string_view argKey) {
        return TimeSpan(argReader.GetLong(argKey, 0, -DateTime::MAX_TICKS, DateTime::MAX_TICKS));
    };
    latest.owed = {.local = owed(OWED_LOCAL_KEY), .wall = owed(OWED_WALL_KEY), .utc = owed(OWED_UTC_KEY)};
    // Without the uptime of its reading, or on another boot, the time the game was closed is not known.
    latest.uptime.reset();
    if (argReader.HasKey(UPTIME_KEY)) {
        latest.uptime = Clock::Uptime{.boot = argReader.GetText(UPTIME_BOOT_KEY, "", Ranges::MOST_NAME_BYTES),
                                      .span = TimeSpan(argReader.GetLong(UPTIME_KEY, 0, 0, DateTime::MAX_TICKS))};
    }
    const auto drift = [&](std::string_view argKey) {
        const int64_t most = TimeSpan::FromSeconds(LEAP_SECONDS).ticks();
        return TimeSpan(argReader.GetLong(argKey, 0, -most, most));
    };
    latest.drift = {.local = drift(DRIFT_LOCAL_KEY), .wall = drift(DRIFT_WALL_KEY), .utc = drift(DRIFT_UTC_KEY)};
    latest.loading = true;
}

DateTime LatestReading() {
    return readings().local;
}

void Settle() {
    readings().loading = false;
    Now();
}

}  // namespace KRTDateTime
