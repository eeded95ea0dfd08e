/*
 * Declares the singleton that shares ownership of started timers and advances them on each of its
 * own updates.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "core/timers/KRTTimer.h"

/// Advances every started timer, in the order they were started.
class KRTTimerManager : public KRTSingletonManagerBehaviour<KRTTimerManager> {
public:
    using OnComplete = KRTTimerBase::OnTimerCompleteCallback;

    void StartTimer(std::shared_ptr<KRTTimerBase> argTimer);

    // For timers that nobody needs to stop or read.
    void StartCountdownTimer(float argStartingSeconds, OnComplete argOnComplete);
    // Counts up from 0.
    void StartCountupTimer(float argTargetSeconds, OnComplete argOnComplete);
    void StartIntervalTimer(float argIntervalSeconds, OnComplete argOnComplete);
    void StartFrameTimer(int argNumFrames, OnComplete argOnComplete);

    void DoUpdate(KRTTimeVals argTimeVals) override;
    void OnDestroy() override;

private:
    using Timers = std::vector<std::shared_ptr<KRTTimerBase>>;

    // Runs before the timers are advanced, so a new timer gets its first step in the same update.
    void TakeInNewTimers();
    void DropStoppedTimers();

    Timers managedTimers;
    // Filled by StartTimer, even from a callback during an update, and emptied by the next.
    Timers timersToAdd;
    Timers timersToRemove;
};
