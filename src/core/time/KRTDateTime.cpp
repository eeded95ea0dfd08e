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
    /// How far the calendar was set back and not set right since, by kind. Never below zero.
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

/// How far the timers move from the reading `argBefore` to `argAfter`, and what is owed then. Within one boot the
/// timers follow the boot clock, whatever the calendar does: a leap either way moves them as far, so that they count
/// the time that passed. What was set back is owed, and a leap forward pays it back first.
TimeSpan Step(DateTime argBefore, DateTime argAfter, const Passed& argPassed, TimeSpan& argOwed, TimeSpan& argDrift) {
    const TimeSpan tolerance = TimeSpan::FromSeconds(LEAP_SECONDS);
    const auto setBack = [&](TimeSpan argBack) {
        argOwed = std::min(argOwed + argBack, TimeSpan(DateTime::MAX_TICKS));
        return -argBack;
    };
    const auto setForward = [&](TimeSpan argAhead) {
        const TimeSpan repaid = std::min(argAhead, argOwed);
        argOwed -= repaid;
        return repaid;
    };
    if (!argPassed.exactly) {
        // The timers count no less than the time surely passed, however far the calendar went back. A calendar ahead
        // of that may be time that passed while the machine was off: it counts, once what is owed has been repaid.
        argDrift = {};
        const TimeSpan ahead = (argAfter - argBefore) - argPassed.atLeast;
        if (argAfter < argBefore || ahead < -tolerance) {
            return setBack(-ahead);
        }
        return ahead > TimeSpan() ? setForward(ahead) : TimeSpan();
    }
    const TimeSpan leap = (argAfter - argBefore) - *argPassed.exactly;
    if (leap < -tolerance) {
        return setBack(-leap) + std::exchange(argDrift, {});
    }
    if (leap > tolerance) {
        setForward(leap);
        return leap + std::exchange(argDrift, {});
    }
    // A clock that is corrected by a fraction at a time owes nothing, and leads the timers no further than that.
    argDrift += leap;
    return argDrift < -tolerance || argDrift > tolerance ? std::exchange(argDrift, {}) : TimeSpan();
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
    const bool isSet = argMoment > DateTime::UnixEpoch();
    if (isSet && argMoment - DateTime::UnixEpoch() > -step && DateTime::MaxValue() - argMoment >= step) {
        argMoment += step;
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
        return TimeSpan(argReader.GetLong(argKey, 0, 0, DateTime::MAX_TICKS));
    };
    latest.owed = {.local = owed(OWED_LOCAL_KEY), .wall = owed(OWED_WALL_KEY), .utc = owed(OWED_UTC_KEY)};
    // Without the uptime of its reading, or on another boot, the time the game was closed is not known.
    latest.uptime.reset();
    if (argReader.HasKey(UPTIME_KEY)) {
        latest.uptime = Clock::Uptime{.boot = argReader.GetText(UPTIME_BOOT_KEY, "", Ranges::MOST_NAME_BYTES),
                                      .span = TimeSpan(argReader.GetLong(UPTIME_KEY, 0, 0, DateTime::MAX_TICKS))};
    }
    latest.loading = true;
}

void Settle() {
    readings().loading = false;
    Now();
}

}  // namespace KRTDateTime
