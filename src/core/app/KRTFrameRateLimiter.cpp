/*
 * Lowers the target frame rate as idle time grows and separately measures the rate achieved. A
 * single timer drives the limiter: ResetTimer lifts it and returns to step 0, while DoUpdate runs
 * it down past zero and picks the step from how far below it is. The target rate and the started
 * and stopped events are shared by all limiters, whereas the timer, steps and blockers belong to
 * one.
 */
#include "core/app/KRTFrameRateLimiter.h"

#include "core/app/KRTTimingsReport.h"

#include "platform/scene/FrameTime.h"

KRTFrameRateLimiter::KRTFrameRateLimiter(std::vector<KRTIntTuple> argTimeFrameRateSteps)
    : timeFramerateSteps(std::move(argTimeFrameRateSteps)) {
    if (timeFramerateSteps.size() < 2) {
        timeFramerateSteps = {{0, 60}, {0, 20}};
    }
    ResetTimer(0);
}

KRTEvent<>& KRTFrameRateLimiter::OnFrameRateLimiterStarted() {
    static Static<KRTEvent<>> event;
    return *event;
}

KRTEvent<>& KRTFrameRateLimiter::OnFrameRateLimiterStopped() {
    static Static<KRTEvent<>> event;
    return *event;
}

void KRTFrameRateLimiter::SetFrameRate(int argNewFrameRate) {
    if (argNewFrameRate == FrameTime::current().targetFrameRate) {
        return;
    }
    // Rates from 1 to 59 count as limited; 60 and above, zero and negative values count as
    // unlimited. Listeners run before the target changes, so they still see the old rate.
    const bool isLimited = argNewFrameRate >= 1 && argNewFrameRate <= 59;
    (isLimited ? OnFrameRateLimiterStarted() : OnFrameRateLimiterStopped()).Trigger();
    FrameTime::current().targetFrameRate = argNewFrameRate;
}

void KRTFrameRateLimiter::ResetTimer(float argTimeToAddToTimer) {
    GoToStep(0);
    // A reset never shortens the time left: with 4 seconds left, asking for 2 keeps 4. From -7,
    // asking for 15 gives 10, the maximum.
    timerCount = std::max(timerCount, std::min(argTimeToAddToTimer, MAX_TIMER_DURATION));
}

void KRTFrameRateLimiter::ResetAndPause() {
    ResetTimer(0);
    Pause();
}

void KRTFrameRateLimiter::DoUpdate(KRTTimeVals argTimeVals) {
    if (isPaused) {
        return;
    }
    timerCount -= argTimeVals.deltaGameTime();
    // Listeners run before any step change, so they see the step this frame began with. A
    // ResetTimer call from one still counts in the check below.
    OnFrameRateLimiterUpdateStart.Trigger(argTimeVals);
    if (timerCount > 0) {
        return;
    }

    frameRateLimiterBlocked = ShouldBeBlocked();
    if (frameRateLimiterBlocked) {
        GoToStep(0);
    } else if (currentFramerateIndex == 0) {
        GoToStep(1);
        OnFrameRateLimiterStepDown.Trigger();
    } else {
        FollowIdleTime();
    }
}

void KRTFrameRateLimiter::FollowIdleTime() {
    size_t index = currentFramerateIndex;
    // The thresholds must ascend, as the search stops at the first one not reached. With
    // thresholds 0, 0, 20 and 60, a timer of -25 selects index 2 and -60 selects index 3.
    for (size_t i = 2; i < timeFramerateSteps.size() && std::abs(timerCount) >= timeFramerateSteps[i].item1; ++i) {
        index = i;
    }
    GoToStep(index);
}

void KRTFrameRateLimiter::GoToStep(size_t argIndex) {
    currentFramerateIndex = argIndex;
    SetFrameRate(timeFramerateSteps[argIndex].item2);
}

void KRTFrameRateLimiter::AddFrameRateLimiterBlocker(const Blocker& argBlocker) {
    std::erase_if(frameRateLimiterBlockers, std::mem_fn(&Blocker::isExpired));
    if (std::ranges::count(frameRateLimiterBlockers, argBlocker) == 0) {
        frameRateLimiterBlockers.push_back(argBlocker.Weak());
    }
}

void KRTFrameRateLimiter::RemoveFrameRateLimiterBlocker(const Blocker& argBlocker) {
    std::erase(frameRateLimiterBlockers, argBlocker);
}

bool KRTFrameRateLimiter::ShouldBeBlocked() const {
    return std::ranges::any_of(frameRateLimiterBlockers, [](const Blocker& argBlocker) { return argBlocker(); });
}

void KRTFrameRateTracker::DoUpdate(KRTTimeVals argTimeVals) {
    ++fpsFrameCount;
    fpsDeltaTime += argTimeVals.deltaRealTime();
    if (fpsDeltaTime >= 1) {
        // Dividing by the time actually elapsed corrects for overshoot: 31 frames in 1.02 seconds
        // give about 30.4. Both counters restart at zero.
        measuredFps = std::exchange(fpsFrameCount, 0) / std::exchange(fpsDeltaTime, 0);
        KRTTimingsReport::Note("fps", measuredFps);
    }
}
