#pragma once

#include <vector>

#include "core/collections/KRTTuple.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTIUpdatable.h"

struct KRTIntTuple : KRTTuple<int, int> {
    using KRTTuple::KRTTuple;
};

/// Saves power: the full frame rate runs for a while after each touch and then steps down, unless a
/// blocker asks for it.
class KRTFrameRateLimiter : public KRTIUpdatable {
public:
    using Blocker = Callback<bool()>;

    static constexpr float MAX_TIMER_DURATION = 10;

    /// Each step is idle seconds and frames per second. The first is the full rate, the second follows as
    /// soon as the timer runs out. With fewer than two steps, the rates are 60 and 20.
    explicit KRTFrameRateLimiter(std::vector<KRTIntTuple> argTimeFrameRateSteps = {});

    static void SetFrameRate(int argNewFrameRate);
    static KRTEvent<>& OnFrameRateLimiterStarted();
    static KRTEvent<>& OnFrameRateLimiterStopped();

    /// Returns to the full rate, for that many seconds at least.
    void ResetTimer(float argTimeToAddToTimer);
    void DoUpdate(KRTTimeVals argTimeVals) override;

    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    void ResetAndPause();

    /// A blocker does not keep its owner alive.
    void AddFrameRateLimiterBlocker(const Blocker& argBlocker);
    void RemoveFrameRateLimiterBlocker(const Blocker& argBlocker);
    bool ShouldBeBlocked() const;
    bool IsBlocked() const { return frameRateLimiterBlocked || timerCount > 0; }
    /// Despite its name, true at the full rate.
    bool IsFrameRateBeingLimited() const { return currentFramerateIndex == 0; }

    KRTEvent<KRTTimeVals> OnFrameRateLimiterUpdateStart;
    KRTEvent<> OnFrameRateLimiterStepDown;

private:
    void GoToStep(size_t argIndex);
    void FollowIdleTime();

    std::vector<KRTIntTuple> timeFramerateSteps;
    size_t currentFramerateIndex = 0;
    /// Seconds of full rate left; below zero, the idle time so far.
    float timerCount = 0;
    bool isPaused = false;
    std::vector<Blocker> frameRateLimiterBlockers;
    bool frameRateLimiterBlocked = false;
};

/// Counts frames per second, over a second at a time.
class KRTFrameRateTracker : public KRTIUpdatable {
public:
    void DoUpdate(KRTTimeVals argTimeVals) override;
    float fps() const { return measuredFps; }

private:
    int fpsFrameCount = 0;
    float fpsDeltaTime = 0;
    float measuredFps = 0;
};
