#pragma once

#include <limits>

#include "core/singletons/KRTTimeVals.h"
#include "core/time/KRTDateTime.h"

/// The time left until the goals refresh. It counts frames and reads the calendar only now and then.
class WBNGoalRefreshCountdown {
public:
    static constexpr float SECONDS_BETWEEN_SYNCS = 10;

    float secondsLeft() const { return approxSecondsToRefreshTime; }

    void Advance(KRTTimeVals argTimeVals) {
        approxSecondsToRefreshTime -= argTimeVals.deltaRealTime();
        secondsSinceLastTimeSync += argTimeVals.deltaRealTime();
    }

    void SyncIfDue(DateTime argRefreshTime) {
        if (secondsSinceLastTimeSync > SECONDS_BETWEEN_SYNCS || approxSecondsToRefreshTime <= 0) {
            approxSecondsToRefreshTime = float((argRefreshTime - KRTDateTime::Now()).totalSeconds());
            secondsSinceLastTimeSync = 0;
        }
    }

private:
    float secondsSinceLastTimeSync = std::numeric_limits<float>::max();
    float approxSecondsToRefreshTime = std::numeric_limits<float>::max();
};
