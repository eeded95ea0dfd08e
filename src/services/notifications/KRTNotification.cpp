/*
 * Turns the repeat setting of a notification into a length of time, as a TimeSpan or as
 * milliseconds.
 */
#include "services/notifications/KRTNotification.h"

TimeSpan KRTNotification::GetRepeatIntervalAsTimeSpan() const {
    switch (interval) {
        case RepeatInterval::Second:
            return TimeSpan::FromSeconds(1);
        case RepeatInterval::Minute:
            return TimeSpan::FromMinutes(1);
        case RepeatInterval::Hour:
            return TimeSpan::FromHours(1);
        case RepeatInterval::Day:
            return TimeSpan::FromDays(1);
        case RepeatInterval::Week:
            return TimeSpan::FromDays(7);
        // NoRepeat lands here and gets a default span.
        default:
            return {};
    }
}

// Week comes to 7 * 86,400,000 = 604,800,000.
int64_t KRTNotification::RepeatIntervalToMilliseconds() const {
    return GetRepeatIntervalAsTimeSpan().ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}
