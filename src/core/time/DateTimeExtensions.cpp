/*
 * Counts whole time units since the epoch, each coarser unit dividing the next finer one:
 * 90,000,000 ms give 90,000 s, 1,500 min, 25 h and 1 day.
 */
#include "core/time/DateTimeExtensions.h"

#include "platform/base/Format.h"

namespace DateTimeExtensions {

int64_t MillisecondsSinceEpoch(DateTime argDate) {
    return (argDate - EPOCH_TIME).ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}

int64_t SecondsSinceEpoch(DateTime argDate) {
    // Half a second before the epoch is -500 ms, which gives 0 here, not -1.
    return MillisecondsSinceEpoch(argDate) / 1000;
}

int64_t MinutesSinceEpoch(DateTime argDate) {
    return SecondsSinceEpoch(argDate) / 60;
}

int64_t HoursSinceEpoch(DateTime argDate) {
    return MinutesSinceEpoch(argDate) / 60;
}

int64_t DaysSinceEpoch(DateTime argDate) {
    return HoursSinceEpoch(argDate) / 24;
}

std::string ToShortDateStringNoLeadingZero(DateTime argDate) {
    return ToText(argDate, "M/d/yy");
}

}  // namespace DateTimeExtensions
