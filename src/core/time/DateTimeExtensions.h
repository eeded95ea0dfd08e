#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

namespace DateTimeExtensions {

inline const DateTime EPOCH_TIME = DateTime::UnixEpoch();

// Whole units since 1970, truncated toward zero. A local time is not converted to UTC first.
int64_t MillisecondsSinceEpoch(DateTime argDate);
int64_t SecondsSinceEpoch(DateTime argDate);
int64_t MinutesSinceEpoch(DateTime argDate);
int64_t HoursSinceEpoch(DateTime argDate);
int64_t DaysSinceEpoch(DateTime argDate);

/// "3/4/24"
std::string ToShortDateStringNoLeadingZero(DateTime argDate);

}  // namespace DateTimeExtensions
