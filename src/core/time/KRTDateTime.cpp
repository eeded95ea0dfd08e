#include "core/time/KRTDateTime.h"

#include "core/storage/KRTIStorageReader.h"
#include "core/storage/KRTIStorageWriter.h"
#include "platform/base/Statics.h"

namespace KRTDateTime {

namespace {

constexpr std::string_view LATEST_LOCAL_READING_KEY = "LATEST_CLOCK_READING";
constexpr std::string_view LATEST_WALL_READING_KEY = "LATEST_CLOCK_READING_TICKS";
constexpr std::string_view LATEST_UTC_READING_KEY = "LATEST_UTC_CLOCK_READING";
/// Where builds before kept the latest local reading, for their timed boosters and hearts alone.
constexpr std::string_view OLDER_LATEST_READING_KEY = "INVENTORY_LATEST_CLOCK_READING";

struct Readings {
    DateTime local = DateTime::MinValue();
    DateTime wall = DateTime::MinValue();
    DateTime utc = DateTime::MinValue();
    bool loading = false;
    KRTEvent<const SetBack&> onSetBack;
};

Readings& readings() {
    static platform::Static<Readings> value;
    return *value;
}

/// Every reading passes here: it is the one place where a calendar set back is seen.
void Read(DateTime argLocal, DateTime argUtc) {
    Readings& latest = readings();
    if (latest.loading) {
        return;
    }
    const SetBack step{.local = std::max(latest.local - argLocal, TimeSpan()),
                       .wall = std::max(latest.wall - argLocal, TimeSpan()),
                       .utc = std::max(latest.utc - argUtc, TimeSpan())};
    latest.local = latest.wall = argLocal;
    latest.utc = argUtc;
    if (step.local > TimeSpan() || step.wall > TimeSpan() || step.utc > TimeSpan()) {
        latest.onSetBack.Trigger(step);
    }
}

}  // namespace

void SetBack::MoveBack(DateTime& argMoment) const {
    const TimeSpan step = argMoment.kind() == DateTimeKind::Utc     ? utc
                          : argMoment.kind() == DateTimeKind::Local ? local
                                                                    : wall;
    if (step > TimeSpan() && argMoment > DateTime::UnixEpoch() + step) {
        argMoment -= step;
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

KRTEvent<const SetBack&>& onSetBack() {
    return readings().onSetBack;
}

void SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LATEST_LOCAL_READING_KEY, readings().local);
    argWriter.SetLong(LATEST_WALL_READING_KEY, readings().wall.ticks());
    argWriter.SetDateTime(LATEST_UTC_READING_KEY, readings().utc);
}

void LoadMyData(KRTIStorageReader& argReader) {
    Readings& latest = readings();
    latest.local = argReader.GetDateTime(LATEST_LOCAL_READING_KEY,
                                         argReader.GetDateTime(OLDER_LATEST_READING_KEY, DateTime::MinValue()));
    // A moment of the years that a date can show.
    latest.wall = DateTime(argReader.GetLong(LATEST_WALL_READING_KEY, latest.local.ticks(), 0, DateTime::MAX_TICKS));
    latest.utc = argReader.GetDateTime(LATEST_UTC_READING_KEY, latest.local.ToUniversalTime());
    latest.loading = true;
}

void Settle() {
    readings().loading = false;
    Now();
}

}  // namespace KRTDateTime
