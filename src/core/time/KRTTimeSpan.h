#pragma once

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

/// The distance between two moments, in time and in whole calendar days.
struct KRTTimeSpan {
    KRTTimeSpan(DateTime argStartDate, DateTime argEndDate)
        : spanBetweenTimes(argEndDate - argStartDate), spanBetweenDates(argEndDate.date() - argStartDate.date()) {}

    TimeSpan spanBetweenTimes;
    TimeSpan spanBetweenDates;
};
