/*
 * Places a day within a yearly period by turning day and month into one ordered number, so no year
 * takes part.
 */
#include "core/time/KRTEventPeriod.h"

namespace {

// No month has 32 days, so places sort as dates do: 31 January is 63, 1 February 65.
int PlaceInYear(KRTDayMonth argDate) {
    return argDate.month * 32 + argDate.day;
}

}  // namespace

bool KRTEventPeriod::ContainsDayMonth(KRTDayMonth argDate, bool argIgnoreEmbeddedPeriods) const {
    const auto contains = [&](const KRTEventPeriod& argPeriod) { return argPeriod.ContainsDayMonth(argDate); };
    if (!argIgnoreEmbeddedPeriods && std::ranges::any_of(embeddedPeriods, contains)) {
        return false;
    }
    const int start = PlaceInYear(startDate);
    const int end = PlaceInYear(endDate);
    const int place = PlaceInYear(argDate);
    // From 20 December (404) to 5 January (37) the end sorts before the start, so either side of
    // the new year matches.
    return end < start ? place <= end || place >= start : place >= start && place <= end;
}

bool KRTEventPeriod::ContainsDate(DateTime argDate, bool argIgnoreEmbeddedPeriods) const {
    return ContainsDayMonth(KRTDayMonth(argDate), argIgnoreEmbeddedPeriods);
}

bool KRTEventPeriod::ContainsEventPeriod(const KRTEventPeriod& argPeriod) const {
    return ContainsDayMonth(argPeriod.startDate) && ContainsDayMonth(argPeriod.endDate);
}

int KRTEventPeriod::GetStartYearForDate(DateTime argDate) const {
    return ContainsDate(argDate) ? argDate.year() - (argDate.month() < startDate.month ? 1 : 0) : 1;
}
