#pragma once

#include "core/Prelude.h"
#include "core/events/KRTEvent.h"
#include "platform/base/Clock.h"

class KRTIStorageReader;
class KRTIStorageWriter;

/// Where every game rule gets the time from.
///
/// What the game gains by as time passes (timed boosters, hearts, coin refills, the waits between ads, daily goals)
/// counts time forward only. The readings answer the calendar as it stands, but one behind the latest reading, as when
/// the calendar is set back, first moves every timer registered with `onSetBack` back as far: what was left of a period
/// stays left, and the time played after it counts as before. A calendar set forward spends time, as it always has.
namespace KRTDateTime {

/// How far the calendar went back since the latest reading (a change of zone moves local time alone).
struct SetBack {
    /// For a local time. One saved as a date-time reads back in the zone of the day it loads.
    TimeSpan local;
    /// For a time of no kind, such as the bare ticks of a local time, which keep the zone they were read in.
    TimeSpan wall;
    TimeSpan utc;

    /// Moves a moment back as far as the calendar went, by the step of its kind. A moment that is not set (the zero
    /// date or the Unix epoch) stays as it is.
    void MoveBack(DateTime& argMoment) const;
};

/// Debug builds of a game may shift the calendar here. This one shifts the platform's clock instead.
inline DateTime ApplyDebugSystemTimeOffset(DateTime argDateTime) {
    return argDateTime;
}

DateTime Now();
DateTime UtcNow();

inline DateTime Today() {
    return Now().date();
}

/// Raised before a reading behind the latest one is answered. Every owner of a timer that the calendar limits
/// subscribes, and unsubscribes when it goes.
KRTEvent<const SetBack&>& onSetBack();

/// The latest reading goes with the save, so that a calendar set back while the game was closed is seen too.
void SaveMyData(KRTIStorageWriter& argWriter);
/// Takes the latest reading from a save. Until `Settle`, while the rest of the save loads, readings move nothing.
void LoadMyData(KRTIStorageReader& argReader);
/// Takes a reading that moves the timers, ending the hold of a load: once every timer has loaded, a calendar behind
/// the saved reading moves them back now. The application reads so at the top of each frame too.
void Settle();

}  // namespace KRTDateTime
