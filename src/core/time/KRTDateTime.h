#pragma once

#include "core/Prelude.h"
#include "core/events/KRTEvent.h"
#include "platform/base/Clock.h"

class KRTIStorageReader;
class KRTIStorageWriter;

/// Where every game rule gets the time from.
///
/// What the game gains by as time passes (timed boosters, hearts, coin refills, the waits between ads, daily goals)
/// counts the time that really passes, whatever is done to the calendar. The readings answer the calendar as it
/// stands, and the machine's boot clock says how much time passed since the latest one: a calendar that leapt further,
/// either way, first moves every timer registered with `onShift` as far, so that what was left of a period stays left
/// but for the time that passed. A step back is owed until the calendar is set right: across a restart of the
/// machine, when the boot clock can tell only that some time passed, a calendar further ahead pays back what is owed
/// before the rest counts as time that passed while the machine was off.
namespace KRTDateTime {

/// How far the timers move with the calendar (a change of zone moves local time alone): as far as it leapt from the
/// time that passed, or, after a restart of the machine, back as far as it was set back and forward as far as it
/// was set right over a step still owed.
struct Shift {
    /// For a local time. One saved as a date-time reads back in the zone of the day it loads.
    TimeSpan local;
    /// For a time of no kind, such as the bare ticks of a local time, which keep the zone they were read in.
    TimeSpan wall;
    TimeSpan utc;

    /// Moves a moment by the step of its kind. A moment that is not set (the zero date or the Unix epoch) stays as
    /// it is; one the step would take past the first or last date stops there.
    void Apply(DateTime& argMoment) const;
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

/// Raised before a reading that moves the timers is answered. Every owner of a timer that the calendar limits
/// subscribes, and unsubscribes when it goes.
KRTEvent<const Shift&>& onShift();

/// The latest reading, the machine's uptime then and the step owed go with the save, so that a calendar moved while
/// the game was closed is seen too, measured by the time that passed. After a restart of the machine that time is
/// known only to be at least the uptime since: the timers spend no less, however far the calendar went back, and of a
/// calendar ahead of that they spend what is left once what is owed has been paid back.
void SaveMyData(KRTIStorageWriter& argWriter);
/// Takes the latest reading from a save. Until `Settle`, while the rest of the save loads, readings move nothing.
void LoadMyData(KRTIStorageReader& argReader);
/// The latest local reading; while a save loads, the one it holds, which the timers it saved were measured from.
DateTime LatestReading();
/// Takes a reading that moves the timers, ending the hold of a load: once every timer has loaded, a calendar moved
/// since the saved reading moves them now. The application reads so at the top of each frame too.
void Settle();

}  // namespace KRTDateTime
