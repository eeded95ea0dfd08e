#pragma once

#include "core/Prelude.h"
#include "platform/base/Clock.h"

/// Where every game rule gets the time from.
namespace KRTDateTime {

/// Debug builds of a game may shift the calendar here. This one shifts the platform's clock instead.
inline DateTime ApplyDebugSystemTimeOffset(DateTime argDateTime) {
    return argDateTime;
}

inline DateTime Now() {
    return ApplyDebugSystemTimeOffset(Clock::Now());
}

inline DateTime UtcNow() {
    return ApplyDebugSystemTimeOffset(Clock::UtcNow());
}

inline DateTime Today() {
    return Now().date();
}

}  // namespace KRTDateTime
